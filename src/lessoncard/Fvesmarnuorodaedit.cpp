#include "lessoncard/Fvesmarnuorodaedit.h"

TFormVesmarNuorodaEdit::TFormVesmarNuorodaEdit(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormVesmarNuorodaEdit"));
    resize(494, 147);
}
