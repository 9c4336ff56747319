#include "register/Fdienynas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Klasesconfig.h"
#include "core/LogError.h"
#include "core/controls/Waitform.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"

TFormDienynas::TFormDienynas(QWidget* owner, int teacherId, int semesterId, bool classTeacherMode) : QDialog(owner) {
    setObjectName(QStringLiteral("FormDienynas"));
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* forms = MainMenu1->addMenu(QString());
    MFormos1 = forms->menuAction();
    MFormos1->setObjectName(QStringLiteral("MFormos1"));
    MPamokuSarasas1 = forms->addAction(QString());
    MPamokuSarasas1->setObjectName(QStringLiteral("MPamokuSarasas1"));
    connect(MPamokuSarasas1, &QAction::triggered, this, &TFormDienynas::MPamokuSarasas1Click);

    LbMokytojas = new QLabel(this);
    LbMokytojas->setObjectName(QStringLiteral("LbMokytojas"));
    LbSemestras = new QLabel(this);
    LbSemestras->setObjectName(QStringLiteral("LbSemestras"));
    // The way back to the lesson list, also as a button while the window has little else.
    BtPamokuSarasas = new QPushButton(this);
    BtPamokuSarasas->setObjectName(QStringLiteral("BtPamokuSarasas"));
    connect(BtPamokuSarasas, &QPushButton::clicked, this, &TFormDienynas::MPamokuSarasas1Click);
    BtAukletojoDienynas = new QPushButton(this);
    BtAukletojoDienynas->setObjectName(QStringLiteral("BtAukletojoDienynas"));
    connect(BtAukletojoDienynas, &QPushButton::clicked, this, &TFormDienynas::BtAukletojoDienynasClick);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(LbMokytojas);
    layout->addWidget(LbSemestras);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtPamokuSarasas);
    buttons->addWidget(BtAukletojoDienynas);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(800, 500);

    InitRegisterWindow(teacherId, semesterId, classTeacherMode);
}

TFormDienynas::~TFormDienynas() = default;

void TFormDienynas::InitRegisterWindow(int teacherId, int semesterId, bool classTeacherMode) {
    SwitchModeFlag = false;
    CloseForGoodFlag = true;
    TeacherId = teacherId;
    SemesterId = semesterId;
    ClassTeacherMode = classTeacherMode;
    ApplyLanguage();
    ShowTeacherAndSemester();
}

void TFormDienynas::Reinitialize() { InitRegisterWindow(TeacherId, SemesterId, ClassTeacherMode); }

bool TFormDienynas::IsAdminUser() { return App().LoggedUserIsAdmin; }

void TFormDienynas::MPamokuSarasas1Click() {
    CloseForGoodFlag = false;
    close();
}

void TFormDienynas::BtAukletojoDienynasClick() {
    CloseForGoodFlag = false;
    SwitchModeFlag = true;
    ClassTeacherMode = !ClassTeacherMode;
    close();
}

void TFormDienynas::ApplyLanguage() {
    setWindowTitle(ClassTeacherMode ? Lng(37) : Lng(47));
    MFormos1->setText(Lng(39));
    MPamokuSarasas1->setText(Lng(44));
    BtPamokuSarasas->setText(Lng(44));
    BtAukletojoDienynas->setText(ClassTeacherMode ? Lng(47) : Lng(37));
}

void TFormDienynas::ShowTeacherAndSemester() {
    LbMokytojas->setText(Lng(27) + QStringLiteral(": ") + App().LoggedUserName);
    LbSemestras->setText(Lng(25) + QStringLiteral(": "));
    try {
        QueryPtr query = Global::NewMainQuery();
        if (!query->IsValid()) return;
        const QString sql = QStringLiteral("SELECT ") + Global::MokytojasName(QStringLiteral("m.")) +
                            QStringLiteral(
                                ", CONVERT(Concat(a.Pavadinimas, ', ', s.Pavadinimas), CHAR(255)) FROM am_sem s "
                                "JOIN am a ON a.ID = s.MetaiID LEFT JOIN mokytojai m ON m.ID = %1 WHERE s.ID = %2;")
                                .arg(TeacherId)
                                .arg(SemesterId);
        if (query->Open(sql) && !query->IsEmpty()) {
            LbMokytojas->setText(Lng(27) + QStringLiteral(": ") + query->AsWideString(0));
            LbSemestras->setText(Lng(25) + QStringLiteral(": ") + query->AsWideString(1));
        }
        query->Close();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TFormDienynas::ShowTeacherAndSemester()"), QString::fromUtf8(e.what()));
    }
}

namespace {

// The register window as the wait window's register opener drives it.
class WaitFormRegisterWindow final : public TAbsRegisterWindow {
public:
    explicit WaitFormRegisterWindow(std::unique_ptr<TFormDienynas> form) : Form(std::move(form)) {}
    int exec() override { return Form->exec(); }
    void Reinitialize() override { Form->Reinitialize(); }
    bool CloseForGood() override { return Form->CloseForGood(); }
    bool SwitchModeFlag() override { return Form->SwitchModeFlag; }
    bool IsAdminUser() override { return TFormDienynas::IsAdminUser(); }

private:
    std::unique_ptr<TFormDienynas> Form;
};

}  // namespace

void RegisterRegisterWindowForWaitForm() {
    WaitFormWindows().RegisterWindow = [](QWidget* owner, int teacherId, int semesterId, bool classTeacherMode) {
        return std::make_unique<WaitFormRegisterWindow>(
            std::make_unique<TFormDienynas>(owner, teacherId, semesterId, classTeacherMode));
    };
}
