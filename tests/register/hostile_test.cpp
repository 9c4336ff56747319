// A hostile note typed into the events dialog against the real server: stored as the memo holds
// it, or the dialog says it was not stored and nothing changed; no statement does anything else.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include "core/texts/Lng.h"
#include "lesson/studentcard_fixture.h"
#include "register/Fivykiai.h"
#include "support/HostileStrings.h"
#include "support/Typing.h"

namespace {

class HostileEventNote : public cardtest::CardSchool {};

TEST_F(HostileEventNote, TheNoteIsStoredAsTheMemoHoldsItOrTheDialogSaysItWasNot) {
    testenv::AdminSession admin(Db);
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    const QString note = "SELECT Pastaba FROM ivykiai_faktas_mok WHERE IvykioFaktoID = 1 AND MokinioID = 2";
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        TTIvykiai dialog(nullptr, 2, -1);
        dialog.TntComboBoxIvykis->setCurrentIndex(dialog.TntComboBoxIvykis->findText("Olimpiada [5]"));
        dialog.show();
        testenv::TypeText(dialog.TntEditPastaba, text);  // the memo takes at most 480 typed characters
        const QString typed = dialog.TntEditPastaba->toPlainText();
        EXPECT_TRUE(testenv::FitsUtf8mb3(typed)) << "the box leaves out what the database cannot hold";
        MessageBoxSeam::PushAnswer(1);
        dialog.TntButtonAdd->click();

        const bool fits = testenv::FitsUtf8mb3(typed);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), fits ? 1 : 2);
        EXPECT_EQ(shown.last().Text, Lng(fits ? 344 : 345));
        EXPECT_EQ(dialog.result(), fits ? ModalResultOk : 0);
        EXPECT_EQ(admin.Value(note), fits ? typed : QString());
        const QStringList changed = canary.Changed();
        EXPECT_EQ(changed, fits ? QStringList{"ivykiai_faktas_mok"} : QStringList());
        if (fits) {
            admin.Exec("DELETE FROM ivykiai_faktas_mok WHERE IvykioFaktoID = 1 AND MokinioID = 2");
            canary.Changed();
        }
    }
}

}  // namespace
