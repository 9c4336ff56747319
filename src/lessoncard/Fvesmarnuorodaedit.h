#pragma once
// The editor of a named link of a lesson's topic or homework. Start-up makes the one instance
// (App().FormVesmarNuorodaEdit) before the message loop; the lesson card shows it.
#include <QDialog>

class TFormVesmarNuorodaEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormVesmarNuorodaEdit(QWidget* owner);
};
