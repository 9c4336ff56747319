// The new-occurrence dialog against the real server: the event types it offers and the task it
// shows, its refusals, what a saved occurrence stores, and how the events dialog then opens on it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "lesson/studentcard_fixture.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "support/HostileStrings.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

namespace {

// Each test gets its own main query, made after the school is set up and dropped before it is torn
// down, so every dialog built on Query.get() lives inside the school's lifetime.
class NewEventDialogTest : public cardtest::CardSchool {
protected:
    void SetUp() override {
        cardtest::CardSchool::SetUp();
        Query = Global::NewMainQuery();
        ASSERT_TRUE(Query);
    }
    void TearDown() override {
        Query.reset();
        cardtest::CardSchool::TearDown();
    }
    // Picks a type by the text the combo shows, name with its bracketed number; a text it does not
    // hold fails the assertion and ends the helper before the choice changes, so the dialog keeps
    // its earlier type.
    static void Choose(TTIvykis& dialog, const QString& text) {
        const int index = dialog.TntComboBoxIvykis->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        dialog.TntComboBoxIvykis->setCurrentIndex(index);
    }
    // Every occurrence row with its description in hex, so comparing before and after catches any
    // insert, edit or delete byte for byte, quotes and line breaks included.
    QStringList Occurrences() const {
        return Rows(QStringLiteral("SELECT ID, IvykioID, IvykioData, HEX(Aprasymas) FROM ivykiai_faktas ORDER BY ID"));
    }

    QueryPtr Query;
};

TEST_F(NewEventDialogTest, ListsTheTypesByNameAndShowsTheChosenTypesTask) {
    TTIvykis dialog(nullptr, Query.get());
    EXPECT_EQ(dialog.windowTitle(), Lng(359));
    EXPECT_EQ(dialog.TntLabelData->text(), Lng(360));
    EXPECT_EQ(dialog.TntLabelIvykioTipas->text(), Lng(347));
    EXPECT_EQ(dialog.TntLabelAprasymas->text(), Lng(354));
    EXPECT_EQ(dialog.TntButtonAdd->text(), Lng(348));
    EXPECT_EQ(dialog.TntButtonCancel->text(), Lng(54));
    EXPECT_EQ(dialog.TntDateTimePickerIvykioDate->date(), QDate::currentDate());
    EXPECT_TRUE(dialog.TntStaticTextAprasymas->text().isEmpty());

    // Both the shown text and the carried type ID are collected, so the expected order can be
    // checked against the IDs: it follows the shown text alphabetically, which puts ID 6's
    // placeholder first and IDs out of order.
    QStringList items;
    QList<int> ids;
    for (int i = 0; i < dialog.TntComboBoxIvykis->count(); ++i) {
        items << dialog.TntComboBoxIvykis->itemText(i);
        ids << dialog.TntComboBoxIvykis->itemData(i).toInt();
    }
    // A type without a name shows its ID.
    EXPECT_EQ(items, (QStringList{"-ID:6- [0]", "Aktyvus [2]", "Olimpiada [5]", "Pagirtas [0]", "Trukdė pamokoje [-1]",
                                  "Vėlavo [-2]"}));
    EXPECT_EQ(ids, (QList<int>{6, 4, 5, 3, 1, 2}));

    Choose(dialog, "Olimpiada [5]");
    EXPECT_EQ(dialog.TntStaticTextAprasymas->text(), Lng(361) + "Paskelbti svetainėje");
    Choose(dialog, "Aktyvus [2]");  // a type without a task
    EXPECT_EQ(dialog.TntStaticTextAprasymas->text(), Lng(361));
    // Once released, both the selector and its adapter must read null, and the whole walk through
    // the dialog must have shown no message box.
    dialog.ReleaseBinder();
    EXPECT_EQ(dialog.TypeSelector, nullptr);
    EXPECT_EQ(dialog.TypeAdapter, nullptr);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(NewEventDialogTest, RefusalsLeaveTheDialogOpenWithNothingStored) {
    const QStringList before = Occurrences();
    struct Case {
        const char* What;
        QString Type;  // empty: none chosen
        QString Description;
        bool WithQuery;
        // Message is the Lng text the single box must carry; Kind is the kind the seam records for
        // it.
        int Message;
        int Kind;
    };
    const Case cases[] = {
        {"no type", "", "Aprašymas", true, 362, 0},
        {"no description", "Olimpiada [5]", "", true, 363, 0},
        {"nothing to save through", "Olimpiada [5]", "Aprašymas", false, 364, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The third case passes a null query with a valid type and description, so its refusal can
        // only come from having nothing to save through.
        TTIvykis dialog(nullptr, c.WithQuery ? Query.get() : nullptr);
        if (!c.Type.isEmpty()) Choose(dialog, c.Type);
        dialog.TntMemoAprasymas->setPlainText(c.Description);
        dialog.TntButtonAdd->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.Message));
        EXPECT_EQ(shown[0].Kind, c.Kind);
        // A result of 0 and an ID of 0 mean the dialog neither accepted nor stored; the check
        // after the loop proves no case left a row behind.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.NewOccurrenceId, 0);
    }
    EXPECT_EQ(Occurrences(), before);
}

TEST_F(NewEventDialogTest, ASavedOccurrenceIsTheOneTheEventsDialogThenOpensOn) {
    TTIvykis dialog(nullptr, Query.get());
    Choose(dialog, "-ID:6- [0]");
    // Two days back, so the events dialog's date can only have come from the stored occurrence and
    // not from today's default.
    const QDate date = QDate::currentDate().addDays(-2);
    dialog.TntDateTimePickerIvykioDate->setDate(date);
    // Quotes, a backslash, a dash outside ASCII and a line break: the stored hex must equal this
    // text's UTF-8 bytes, so any escaping, trimming or re-encoding shows.
    const QString description = "Išvyka į \"Rytą\" – mokytojo 'pastaba' \\ ir\nantra eilutė";
    dialog.TntMemoAprasymas->setPlainText(description);
    dialog.TntButtonAdd->click();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_EQ(dialog.result(), ModalResultOk);
    ASSERT_GT(dialog.NewOccurrenceId, 4);
    EXPECT_EQ(Rows(QStringLiteral("SELECT IvykioID, IvykioData, HEX(Aprasymas) FROM ivykiai_faktas WHERE ID = %1")
                       .arg(dialog.NewOccurrenceId)),
              QStringList{"6\t" + date.toString(Qt::ISODate) + "\t" +
                          QString::fromLatin1(description.toUtf8().toHex().toUpper())});
    dialog.ReleaseBinder();

    // Opened on the new ID, the events dialog must take its date, type text and description from
    // that stored row.
    TTIvykiai attach(nullptr, 2, dialog.NewOccurrenceId);
    EXPECT_EQ(attach.TntDateTimePickerIvykioDate->date(), date);
    ASSERT_NE(attach.SelectedOccurrence(), nullptr);
    EXPECT_EQ(attach.SelectedOccurrence()->OccurrenceId, dialog.NewOccurrenceId);
    EXPECT_EQ(attach.TntComboBoxIvykis->currentText(), "-ID:6- [0]");
    EXPECT_EQ(attach.TntStaticTextAprasymas->text(), description);
    attach.ReleaseQuery();

    // Cancelled: nothing saved, nothing to open on.
    const QStringList before = Occurrences();
    TTIvykis cancelled(nullptr, Query.get());
    Choose(cancelled, "Olimpiada [5]");
    cancelled.TntMemoAprasymas->setPlainText("Neišsaugotas");
    cancelled.TntButtonCancel->click();
    EXPECT_EQ(cancelled.result(), 0);
    EXPECT_EQ(cancelled.NewOccurrenceId, 0);
    EXPECT_EQ(Occurrences(), before);
}

TEST_F(NewEventDialogTest, AHostileDescriptionIsStoredAsTypedOrRefusedWithNothingChanged) {
    testenv::AdminSession admin(Db);
    ASSERT_TRUE(admin.Ok());
    // The canary lists the tables changed since its previous call; each text that fits must change
    // only ivykiai_faktas.
    testenv::DbCanary canary(admin);
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        TTIvykis dialog(nullptr, Query.get());
        Choose(dialog, "Olimpiada [5]");
        dialog.show();
        testenv::TypeText(dialog.TntMemoAprasymas, text);  // the memo takes at most 480 typed characters
        const QString typed = dialog.TntMemoAprasymas->toPlainText();
        EXPECT_TRUE(testenv::FitsUtf8mb3(typed)) << "the box leaves out what the database cannot hold";
        // An empty box would only repeat the "no description" refusal, so nothing is clicked for
        // it.
        if (typed.isEmpty()) continue;  // refused as empty, shown above
        dialog.TntButtonAdd->click();

        const bool fits = testenv::FitsUtf8mb3(typed);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), fits ? 0 : 1);
        if (!fits) EXPECT_EQ(shown[0].Text, Lng(364));
        EXPECT_EQ(dialog.result(), fits ? ModalResultOk : 0);
        EXPECT_EQ(canary.Changed(), fits ? QStringList{"ivykiai_faktas"} : QStringList());
        if (fits) {
            EXPECT_EQ(
                admin.Value(
                    QStringLiteral("SELECT Aprasymas FROM ivykiai_faktas WHERE ID = %1").arg(dialog.NewOccurrenceId)),
                typed);
            // The row is deleted through the admin session and Changed() is called once more, so
            // the delete is taken up before the next text is compared.
            admin.Exec(QStringLiteral("DELETE FROM ivykiai_faktas WHERE ID = %1").arg(dialog.NewOccurrenceId));
            canary.Changed();
        }
    }
}

// Both helpers answer an empty string when they find nothing wrong, so the typed description set
// here is what Esc must leave in place.
TEST_F(NewEventDialogTest, EscKeepsTheDialogWithItsTypedDescriptionAndTabLeavesIt) {
    TTIvykis dialog(nullptr, Query.get());
    dialog.TntMemoAprasymas->setPlainText(QStringLiteral("Aprašymas"));
    EXPECT_EQ(testenv::EscLosesTypedText(dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(dialog), "");
}

}  // namespace
