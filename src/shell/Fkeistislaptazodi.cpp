#include "shell/Fkeistislaptazodi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/CodePage.h"
#include "shell/Keistislaptazodisql.h"

namespace {

constexpr int MaxPasswordLength = 40;

QLineEdit* MakePasswordEdit(QWidget* parent, const char* name, int top) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(206, top, 150, 24);
    edit->setMaxLength(MaxPasswordLength);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(12, top, 190, 24);
    return label;
}

// A new password holding a letter outside the code page: it would be stored as the hash of a
// '?' in its place, and any such letter would then open the account.
constexpr int OutsideCodePageText = 970;

// The stored password hashes were made of the 8-bit text (Windows-1257) of what was typed:
// the typed text goes through that code page before it is hashed.
QString Typed(const QLineEdit* edit) {
    return CodePage::ThroughWin1257(edit->text());
}

// Whether the code page holds every letter typed, so that the hash is made of what was typed.
bool HeldByCodePage(const QLineEdit* edit) {
    return Typed(edit) == edit->text();
}

}  // namespace

TFormKeistiSlaptazodi::TFormKeistiSlaptazodi(QWidget* owner, TAbsDBQuery* query) : QDialog(owner), Query(query) {
    setObjectName(QStringLiteral("FormKeistiSlaptazodi"));
    setFixedSize(368, 200);

    LbOldPass = MakeLabel(this, "LbOldPass", 24);
    LbNewPassFirst = MakeLabel(this, "LbNewPassFirst", 60);
    LbNewPassSecond = MakeLabel(this, "LbNewPassSecond", 96);
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setGeometry(276, 150, 80, 28);
    BtOk = new QPushButton(this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setGeometry(186, 150, 80, 28);
    EdOldPass = MakePasswordEdit(this, "EdOldPass", 24);
    EdNewPassFirst = MakePasswordEdit(this, "EdNewPassFirst", 60);
    EdNewPassSecond = MakePasswordEdit(this, "EdNewPassSecond", 96);

    ApplyLanguage();

    connect(BtOk, &QPushButton::clicked, this, &TFormKeistiSlaptazodi::BtOkClick);
    connect(BtCancel, &QPushButton::clicked, this, &TFormKeistiSlaptazodi::BtCancelClick);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

void TFormKeistiSlaptazodi::ApplyLanguage() {
    setWindowTitle(Lng(443));
    LbOldPass->setText(Lng(444));
    LbNewPassFirst->setText(Lng(445));
    LbNewPassSecond->setText(Lng(446));
    BtOk->setText(Lng(51));
    BtCancel->setText(Lng(54));
}

void TFormKeistiSlaptazodi::Refuse(int text, int kind, QLineEdit* focus) {
    Global::RodytiZinute(this, Lng(text), kind);
    focus->setFocus();
}

void TFormKeistiSlaptazodi::ClearEdits() {
    EdOldPass->clear();
    EdNewPassFirst->clear();
    EdNewPassSecond->clear();
}

void TFormKeistiSlaptazodi::BtOkClick() {
    const unsigned int userId = App().LoggedUserID;
    if (userId == 0) return;
    const QString oldPass = Typed(EdOldPass);
    const QString newPass = Typed(EdNewPassFirst);
    const QString repeated = Typed(EdNewPassSecond);
    if (oldPass.isEmpty()) return Refuse(452, Zinute::Information, EdOldPass);
    if (newPass.isEmpty()) return Refuse(453, Zinute::Information, EdNewPassFirst);
    // The old password is read as the sign-in reads it (stored ones keep working); a new one is
    // only what the code page holds as typed.
    if (!HeldByCodePage(EdNewPassFirst)) {
        EdNewPassFirst->clear();
        EdNewPassSecond->clear();
        return Refuse(OutsideCodePageText, Zinute::Information, EdNewPassFirst);
    }
    if (newPass == oldPass) return Refuse(735, Zinute::Information, EdNewPassFirst);
    if (repeated.isEmpty()) return Refuse(454, Zinute::Information, EdNewPassSecond);
    // As typed: a letter outside the code page in the repetition is no letter of the new one.
    if (EdNewPassFirst->text() != EdNewPassSecond->text()) {
        EdNewPassFirst->clear();
        EdNewPassSecond->clear();
        return Refuse(455, Zinute::Information, EdNewPassFirst);
    }

    // One statement checks the old password and writes the new one: the change happened when
    // it changed the row.
    bool ran = false;
    int rows = 0;
    if (TAbsDBConnect* connection = App().LoginConnection; connection && Query) {
        ran = Guarded(false, [&] {
            return Query->ExecSQL(PasswordSql::Change(*connection, userId, oldPass, newPass, App().HashOfPassArg));
        });
        rows = ran ? Query->RowsAffected() : 0;
        Query->Close();
    }
    ClearEdits();
    if (ran && rows == 1) {
        Changed = true;
        Global::RodytiZinute(this, Lng(451), Zinute::Success);
        accept();
        return;
    }
    // No row changed: the teacher was switched off or removed meanwhile, or the old password was
    // wrong. The statement failing: the change failed.
    if (ran && rows == 0 && Global::TellWhenTeacherSwitchedOff(this, App().LoginConnection)) {
        EdOldPass->setFocus();
        return;
    }
    Refuse(ran && rows == 0 ? 449 : 450, Zinute::Error, EdOldPass);
}

void TFormKeistiSlaptazodi::BtCancelClick() {
    reject();
}
