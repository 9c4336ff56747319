#pragma once
// The statement of the user settings dialog (TFormVartotojoNustatymai), apart from the window so
// that tests read it without building it.
#include <QString>

namespace UserSettingsSql {

// The 13 target classes of params row 1, one row each: number (ID), name (Name) and use flag
// (Used).
QString TargetClasses();

}  // namespace UserSettingsSql
