#pragma once
// The statements of the grade-type choice (TFPazTipPas), apart from the dialog so that tests read
// them without building it. The one value, the type's name as chosen or typed, is escaped by the
// connection that runs the statement.
#include <QString>

class TAbsDBConnect;

namespace GradeTypeChoiceSql {

// The grade types' names (Pavadinimas), as the server keeps them.
QString GradeTypes();
// The ID of the grade type of that name; no row when there is none.
QString GradeTypeId(TAbsDBConnect& connection, const QString& name);

}  // namespace GradeTypeChoiceSql
