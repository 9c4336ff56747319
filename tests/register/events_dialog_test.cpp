// The events dialog against the real server: which occurrences it offers, how it opens on an
// occurrence, what an attachment stores, and its refusals.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/studentcard_fixture.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

using cardtest::CardSchool;

namespace {

class EventsDialogTest : public CardSchool {
protected:
    static QStringList Items(const TTIvykiai& dialog) {
        QStringList items;
        for (int i = 0; i < dialog.TntComboBoxIvykis->count(); ++i) items << dialog.TntComboBoxIvykis->itemText(i);
        return items;
    }
    static void Choose(TTIvykiai& dialog, const QString& text) {
        dialog.TntComboBoxIvykis->setCurrentIndex(dialog.TntComboBoxIvykis->findText(text));
    }
    QStringList Attachments(int student) const {
        return Rows(
            QStringLiteral("SELECT IvykioFaktoID, BaluSkc, ViesumoTipas, HEX(Pastaba), Sprendimas, SprIvykdytas, "
                           "SprendimoData IS NOT NULL FROM ivykiai_faktas_mok WHERE MokinioID = %1 "
                           "ORDER BY IvykioFaktoID")
                .arg(student));
    }
};

TEST_F(EventsDialogTest, EscKeepsTheDialogWithItsTypedNoteAndTabLeavesTheNote) {
    TTIvykiai dialog(nullptr, 2, -1);
    dialog.TntEditPastaba->setPlainText(QStringLiteral("Pastaba"));
    EXPECT_EQ(testenv::EscLosesTypedText(dialog), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(dialog), "");
}

}  // namespace

TEST_F(EventsDialogTest, OffersTheDatesOccurrencesNotYetAttachedToTheStudentWithNothingChosen) {
    struct Case {
        int Student;
        QStringList Items;
    };
    const Case cases[] = {
        {1, {"-ID:6- [0]", "Trukdė pamokoje [-1]"}},                   // occurrence 1 is attached already
        {2, {"Olimpiada [5]", "-ID:6- [0]", "Trukdė pamokoje [-1]"}},  // and stays offered to the others
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Student);
        TTIvykiai dialog(nullptr, c.Student, -1);
        EXPECT_EQ(dialog.windowTitle(), Lng(365));
        EXPECT_EQ(dialog.TntButtonAdd->text(), Lng(348));
        EXPECT_EQ(dialog.TntLabelBaluSk->text(), Lng(350));
        EXPECT_EQ(dialog.TntDateTimePickerIvykioDate->date(), QDate::currentDate());
        EXPECT_EQ(Items(dialog), c.Items);
        EXPECT_EQ(dialog.TntComboBoxIvykis->currentIndex(), -1);
        EXPECT_EQ(dialog.SelectedOccurrence(), nullptr);
        EXPECT_TRUE(dialog.TntEditBaluSk->text().isEmpty());
        EXPECT_TRUE(dialog.TntStaticTextAprasymas->text().isEmpty());

        // Choosing shows the default points and the description; another date empties them.
        Choose(dialog, "Trukdė pamokoje [-1]");
        EXPECT_EQ(dialog.TntEditBaluSk->text(), "-1");
        EXPECT_EQ(dialog.TntStaticTextAprasymas->text(), "Triukšmas");
        dialog.TntDateTimePickerIvykioDate->setDate(QDate::currentDate().addDays(-5));
        EXPECT_EQ(Items(dialog), QStringList{"Olimpiada [5]"});
        EXPECT_TRUE(dialog.TntEditBaluSk->text().isEmpty());
        EXPECT_TRUE(dialog.TntStaticTextAprasymas->text().isEmpty());
        dialog.ReleaseQuery();
        EXPECT_EQ(dialog.Query, nullptr);
        EXPECT_TRUE(dialog.Occurrences.empty());
    }
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

TEST_F(EventsDialogTest, OpensOnTheDateOfTheOccurrenceToPreselect) {
    TTIvykiai dialog(nullptr, 2, 4);
    EXPECT_EQ(dialog.TntDateTimePickerIvykioDate->date(), QDate::currentDate().addDays(-5));
    EXPECT_EQ(dialog.TntComboBoxIvykis->currentText(), "Olimpiada [5]");
    ASSERT_NE(dialog.SelectedOccurrence(), nullptr);
    EXPECT_EQ(dialog.SelectedOccurrence()->OccurrenceId, 4);
    EXPECT_EQ(dialog.TntEditBaluSk->text(), "5");
    EXPECT_EQ(dialog.TntStaticTextAprasymas->text(), "Šalies olimpiada");

    // An occurrence the student already has is not offered, so nothing is chosen.
    TTIvykiai attached(nullptr, 1, 1);
    EXPECT_EQ(attached.TntDateTimePickerIvykioDate->date(), QDate::currentDate());
    EXPECT_EQ(attached.SelectedOccurrence(), nullptr);
}

TEST_F(EventsDialogTest, AttachingStoresThePointsTheNoteAndTheTypesTaskOfThatMoment) {
    TTIvykiai dialog(nullptr, 2, -1);
    Choose(dialog, "Olimpiada [5]");
    dialog.TntEditBaluSk->setText("7");
    const QString note = "Tėvų 'sutikimas' \\ gautas\nantra eilutė";
    dialog.TntEditPastaba->setPlainText(note);
    MessageBoxSeam::PushAnswer(1);
    dialog.TntButtonAdd->click();

    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(344));
    EXPECT_EQ(shown[0].Kind, 3);
    EXPECT_EQ(dialog.result(), ModalResultOk);
    EXPECT_EQ(Attachments(2), QStringList{"1\t7\t0\t" + QString::fromLatin1(note.toUtf8().toHex().toUpper()) +
                                          "\tPaskelbti svetainėje\t0\t1"});
}

// Rights are those of now: the signed-in teacher (2) is switched off, or her row removed, while the
// dialogs are open. A new occurrence and an attachment are refused with the switched-off account's
// text, nothing is stored and both dialogs stay open.
TEST_F(EventsDialogTest, ATeacherSwitchedOffOrRemovedMeanwhileAddsAndAttachesNothing) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(2)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString stored = QStringLiteral(
        "SELECT CONCAT((SELECT COUNT(*) FROM ivykiai_faktas), ' ', (SELECT COUNT(*) FROM ivykiai_faktas_mok))");
    const QueryPtr query = Global::NewMainQuery();
    for (const auto& office : testenv::SwitchOffOrRemove(2)) {
        SCOPED_TRACE(office.What);
        TTIvykis occurrence(nullptr, query.get());
        occurrence.TntComboBoxIvykis->setCurrentIndex(occurrence.TntComboBoxIvykis->findText("-ID:6- [0]"));
        ASSERT_GE(occurrence.TntComboBoxIvykis->currentIndex(), 0);
        occurrence.TntMemoAprasymas->setPlainText(QStringLiteral("Išvyka"));
        TTIvykiai attach(nullptr, 2, -1);
        Choose(attach, "Olimpiada [5]");
        attach.TntEditBaluSk->setText("7");
        const QString before = Value(stored);
        ASSERT_TRUE(Sql(office.Sql));

        occurrence.TntButtonAdd->click();
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(Global::TeacherSwitchedOffText));
        EXPECT_NE(occurrence.result(), ModalResultOk);
        MessageBoxSeam::PushAnswer(1);
        attach.TntButtonAdd->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].Text, Lng(344));
        EXPECT_EQ(shown[1].Text, Lng(Global::TeacherSwitchedOffText));
        EXPECT_NE(attach.result(), ModalResultOk);
        EXPECT_EQ(Value(stored), before);
        occurrence.ReleaseBinder();
        ASSERT_TRUE(Sql(restore));
    }
}

TEST_F(EventsDialogTest, RefusalsLeaveTheDialogOpenWithNothingStored) {
    struct Case {
        const char* What;
        int Student;
        QString Choice;  // empty: none
        QString Points;
        int Answer;   // to the question; 0 when none is asked
        int Message;  // the last text shown
    };
    const Case cases[] = {
        {"nothing chosen", 2, "", "5", 0, 366},
        {"points not a number", 2, "Olimpiada [5]", "7x", 0, 367},
        {"no points", 2, "Olimpiada [5]", "", 0, 367},
        {"the question answered No", 2, "Olimpiada [5]", "5", 2, 344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTIvykiai dialog(nullptr, c.Student, -1);
        if (!c.Choice.isEmpty()) Choose(dialog, c.Choice);
        dialog.TntEditBaluSk->setText(c.Points);
        if (c.Answer) MessageBoxSeam::PushAnswer(c.Answer);
        dialog.TntButtonAdd->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().Text, Lng(c.Message));
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_EQ(Attachments(2), QStringList());

    // Every occurrence of the date attached: nothing is offered at all.
    Sql("INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID) VALUES (2, 1), (3, 1);");
    TTIvykiai full(nullptr, 1, -1);
    EXPECT_EQ(full.TntComboBoxIvykis->count(), 0);
    full.TntButtonAdd->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(366));
}

TEST_F(EventsDialogTest, AFailedSaveOrListIsReportedAndTheDialogStaysOpen) {
    TTIvykiai dialog(nullptr, 2, -1);
    Choose(dialog, "Olimpiada [5]");
    // Meanwhile someone else attached the same occurrence.
    Sql("INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID) VALUES (1, 2);");
    MessageBoxSeam::PushAnswer(1);
    dialog.TntButtonAdd->click();
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(345));
    EXPECT_EQ(shown[1].Kind, 1);
    EXPECT_EQ(dialog.result(), 0);

    // Without a connection there is no query: the list cannot be read.
    App().MainConnection = nullptr;
    TTIvykiai offline(nullptr, 2, 4);
    EXPECT_EQ(offline.Query, nullptr);
    EXPECT_EQ(offline.TntDateTimePickerIvykioDate->date(), QDate::currentDate());
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(342));
    EXPECT_EQ(shown[0].Kind, 1);
}

TEST_F(EventsDialogTest, AnOccurrenceDeletedMeanwhileTakesNoAttachmentAndTheDialogKeepsTheNote) {
    TTIvykiai dialog(nullptr, 2, -1);
    dialog.show();
    testenv::ChooseItem(dialog.TntComboBoxIvykis, QStringLiteral("Olimpiada [5]"));
    const QString note = QString::fromUtf8("Tėvai informuoti");
    testenv::TypeText(dialog.TntEditPastaba, note);
    // Another window deletes the occurrence.
    ASSERT_TRUE(Sql("DELETE FROM ivykiai_faktas WHERE ID = 1;"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    dialog.TntButtonAdd->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].Text, Lng(344));
    EXPECT_EQ(shown[1].Text, Lng(941));
    EXPECT_EQ(shown[1].Kind, Zinute::Error);
    // Nothing stored for anyone, the dialog open with the note, the date's occurrences as they are.
    EXPECT_EQ(Attachments(2), QStringList());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.TntEditPastaba->toPlainText(), note);
    EXPECT_EQ(Items(dialog), (QStringList{"-ID:6- [0]", "Trukdė pamokoje [-1]"}));
    EXPECT_EQ(dialog.SelectedOccurrence(), nullptr);

    // The note still counts as typed: the close box asks, and Atšaukti keeps it.
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    dialog.close();
    EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(862));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.TntEditPastaba->toPlainText(), note);

    // Another occurrence of the date takes the attachment with the note kept.
    testenv::ChooseItem(dialog.TntComboBoxIvykis, QString::fromUtf8("Trukdė pamokoje [-1]"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    dialog.TntButtonAdd->click();
    EXPECT_EQ(dialog.result(), ModalResultOk);
    EXPECT_EQ(Value("SELECT CONCAT(BaluSkc, ' ', Pastaba) FROM ivykiai_faktas_mok WHERE MokinioID = 2"),
              QString::fromUtf8("-1 Tėvai informuoti"));
}

// Both event dialogs ask before their close box or their Cancel button throws a chosen type or
// occurrence with a typed description, note or points away (text 862): Yes adds (after the attach
// question of its own), No closes, Cancel keeps the text; with nothing given they close without a
// question.
TEST_F(EventsDialogTest, TheCloseBoxAndTheCancelButtonAskBeforeTypedTextIsThrownAway) {
    QueryPtr query = Global::NewMainQuery();
    ASSERT_TRUE(query);
    const QString occurrences = QStringLiteral("SELECT COUNT(*) FROM ivykiai_faktas");
    const QString attached = QStringLiteral("SELECT COUNT(*) FROM ivykiai_faktas_mok WHERE MokinioID = 2");
    // The occurrence or the type is chosen with the rest of the typing: a choice counts as typed.
    const auto eventsOfPupil = [] { return std::unique_ptr<QDialog>(std::make_unique<TTIvykiai>(nullptr, 2, -1)); };
    const auto chosen = [](QComboBox* combo) { testenv::ChooseItem(combo, QStringLiteral("Olimpiada [5]")); };
    const struct {
        const char* Name;
        std::function<std::unique_ptr<QDialog>()> Open;
        std::function<void(QDialog*)> Type;
        QString Stored;          // a count of the rows a save adds
        QStringList ShownOnYes;  // after 862, each answered Yes
    } windows[] = {
        {"new occurrence, description",
         [&] { return std::unique_ptr<QDialog>(std::make_unique<TTIvykis>(nullptr, query.get())); },
         [&](QDialog* d) {
             chosen(static_cast<TTIvykis*>(d)->TntComboBoxIvykis);
             testenv::TypeText(static_cast<TTIvykis*>(d)->TntMemoAprasymas, "Rajono olimpiada");
         },
         occurrences,
         {}},
        {"events of a pupil, note",
         eventsOfPupil,
         [&](QDialog* d) {
             chosen(static_cast<TTIvykiai*>(d)->TntComboBoxIvykis);
             testenv::TypeText(static_cast<TTIvykiai*>(d)->TntEditPastaba, "Tėvai informuoti");
         },
         attached,
         {Lng(344)}},
        {"events of a pupil, points",
         eventsOfPupil,
         [&](QDialog* d) {
             chosen(static_cast<TTIvykiai*>(d)->TntComboBoxIvykis);
             auto* points = static_cast<TTIvykiai*>(d)->TntEditBaluSk;
             points->selectAll();
             QTest::keyClicks(points, "7");
         },
         attached,
         {Lng(344)}},
    };
    const struct {
        const char* Name;
        bool Typed;
        int Answer;
        bool Closed;
    } answers[] = {
        {"nothing typed", false, Zinute::Yes, true},
        {"typed, No", true, Zinute::No, true},
        {"typed, Cancel", true, Zinute::Cancelled, false},
        {"typed, Yes", true, Zinute::Yes, true},
    };
    for (const auto& w : windows)
        for (const bool button : {false, true})
            for (const auto& a : answers) {
                SCOPED_TRACE(std::string(w.Name) + (button ? ", the Cancel button: " : ", the close box: ") + a.Name);
                std::unique_ptr<QDialog> dialog = w.Open();
                dialog->show();
                MessageBoxSeam::TakeShown();
                const int before = Value(w.Stored).toInt();
                if (a.Typed) w.Type(dialog.get());
                const bool asked = a.Typed;
                const bool yes = asked && a.Answer == Zinute::Yes;
                if (asked) MessageBoxSeam::PushAnswer(a.Answer);
                if (yes)
                    for (int i = 0; i < w.ShownOnYes.size(); ++i) MessageBoxSeam::PushAnswer(Zinute::Yes);
                if (button)
                    testenv::ClickButton(dialog.get(), "TntButtonCancel");
                else
                    dialog->close();
                QStringList shown;
                for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
                QStringList expected;
                if (asked) expected << Lng(862);
                if (yes) expected << w.ShownOnYes;
                EXPECT_EQ(shown, expected);
                EXPECT_EQ(dialog->isVisible(), !a.Closed);
                EXPECT_EQ(Value(w.Stored).toInt(), before + (yes ? 1 : 0));
                if (auto* occurrence = qobject_cast<TTIvykis*>(dialog.get())) {
                    if (occurrence->NewOccurrenceId > 0)
                        Sql(QStringLiteral("DELETE FROM ivykiai_faktas WHERE ID = %1")
                                .arg(occurrence->NewOccurrenceId));
                    occurrence->ReleaseBinder();
                }
                if (auto* events = qobject_cast<TTIvykiai*>(dialog.get())) events->ReleaseQuery();
                Sql(QStringLiteral("DELETE FROM ivykiai_faktas_mok WHERE MokinioID = 2 AND IvykioFaktoID = 1"));
            }
}
