// The small dialogs the register's reports ask before a request that read nothing from the
// school database, driven through their named controls: the date range, the achievements
// options, the number of years, the students report's columns and the safety briefing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "core/controls/Unsavedtext.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/DateTime.h"
#include "register/Fchooseclasssemesteratributes.h"
#include "register/Fchoosekelimetai.h"
#include "register/Fformchoosedates.h"
#include "register/Finstruktazai.h"
#include "register/Freportchecklist.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"
#include "support/TypedTextTable.h"
#include "support/Typing.h"

namespace {

// A TDateTime for the given calendar day, to compare with the dialog's answers.
TDateTime Day(int year, int month, int day) {
    return TDateTime::FromDate(QDate(year, month, day));
}

// The combo's captions in order. An empty combo gives an empty list.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// --- The date range ---

TEST(ChooseDates, BothPickersStayInsideTheRangeAndTheFirstPushesTheSecondForward) {
    // The range is 1 September 2012 to 30 June 2013. Both pickers start at its ends, and a date
    // outside it is held to the nearest end.
    TFormChooseDates dates(nullptr, Day(2012, 9, 1), Day(2013, 6, 30));
    EXPECT_EQ(dates.windowTitle(), Lng(632));
    EXPECT_EQ(dates.Label1->text(), Lng(633));
    EXPECT_EQ(dates.TntButtonOK->text(), Lng(51));
    EXPECT_EQ(dates.TntButtonCancel->text(), Lng(54));
    EXPECT_EQ(dates.DateFrom(), Day(2012, 9, 1));
    EXPECT_EQ(dates.DateTo(), Day(2013, 6, 30));
    for (QDateEdit* picker : {dates.TntDateTimePicker1, dates.TntDateTimePicker2}) {
        SCOPED_TRACE(picker->objectName().toStdString());
        picker->setDate(QDate(2012, 8, 31));
        EXPECT_GE(picker->date(), QDate(2012, 9, 1));
        picker->setDate(QDate(2013, 7, 1));
        EXPECT_LE(picker->date(), QDate(2013, 6, 30));
    }

    // Traced: with the first on 1 October and the second on 20 December, moving the first to 10
    // January 2013 drags the second to the same day.
    dates.TntDateTimePicker1->setDate(QDate(2012, 10, 1));
    dates.TntDateTimePicker2->setDate(QDate(2012, 12, 20));
    dates.TntDateTimePicker1->setDate(QDate(2013, 1, 10));
    EXPECT_EQ(dates.DateTo(), Day(2013, 1, 10));
    // The second may go before the first; the first does not follow it.
    dates.TntDateTimePicker2->setDate(QDate(2012, 11, 5));
    EXPECT_EQ(dates.DateFrom(), Day(2013, 1, 10));
    EXPECT_EQ(dates.DateTo(), Day(2012, 11, 5));
}

// OK alone sets Accepted, yet every way of closing leaves the dates read back as chosen.
TEST(ChooseDates, OnlyOkAcceptsAndTheDatesAreReadableHoweverItClosed) {
    const struct {
        const char* What;
        std::function<void(QWidget*)> Close;
        bool Accepted;
    } cases[] = {
        {"OK", [](QWidget* w) { testenv::ClickButton(w, "TntButtonOK"); }, true},
        {"Cancel", [](QWidget* w) { testenv::ClickButton(w, "TntButtonCancel"); }, false},
        {"close box", [](QWidget* w) { w->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFormChooseDates dates(nullptr, Day(2012, 9, 1), Day(2013, 6, 30));
        // The step runs once the dialog's modal loop is up, so exec below returns when the step
        // closes it.
        testenv::WhenModal([&](QWidget* w) {
            dates.TntDateTimePicker1->setDate(QDate(2012, 9, 3));
            dates.TntDateTimePicker2->setDate(QDate(2012, 9, 7));
            c.Close(w);
        });
        dates.exec();
        EXPECT_EQ(dates.Accepted, c.Accepted);
        EXPECT_EQ(dates.DateFrom(), Day(2012, 9, 3));
        EXPECT_EQ(dates.DateTo(), Day(2012, 9, 7));
    }
}

// A caller that wants a single day changes the title and label and hides the second picker before
// exec. The dialog must keep those changes when shown.
TEST(ChooseDates, ACallerAskingForOneDateShowsItsOwnTexts) {
    TFormChooseDates dates(nullptr, Day(2012, 9, 1), Day(2013, 6, 30));
    dates.setWindowTitle("Pavadavimas");
    dates.Label1->setText("Kurią dieną?");
    dates.TntDateTimePicker2->hide();
    testenv::WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Pavadavimas");
        EXPECT_TRUE(dates.Label1->isVisible());
        EXPECT_EQ(dates.Label1->text(), "Kurią dieną?");
        EXPECT_TRUE(dates.TntDateTimePicker1->isVisible());
        EXPECT_FALSE(dates.TntDateTimePicker2->isVisible());
        testenv::ClickButton(w, "TntButtonOK");
    });
    dates.exec();
    EXPECT_TRUE(dates.Accepted);
}

// --- Options, years, columns, briefing ---

TEST(ClassSemesterOptions, TheNoteShowsOnRequestAndOnlyBtnOkAnswersOk) {
    // Counts the check boxes visible relative to the dialog, which works before it is shown: 6
    // without the note and 7 with it.
    const auto visibleBoxes = [](const TFormChooseClassSemesterAtributes& options) {
        int shown = 0;
        for (const QCheckBox* box : options.findChildren<QCheckBox*>()) shown += box->isVisibleTo(&options);
        return shown;
    };
    TFormChooseClassSemesterAtributes plain(nullptr, false);
    EXPECT_EQ(visibleBoxes(plain), 6);
    EXPECT_FALSE(plain.lbPastabosTekstas->isVisibleTo(&plain));
    EXPECT_FALSE(plain.edPastabosTekstas->isVisibleTo(&plain));
    EXPECT_EQ(plain.windowTitle(), Lng(763));

    // A note typed goes only with btnOk: btnCancel and the close box ask first, and Taip answers
    // as btnOk does. The ticks alone are nothing typed.
    const auto cancel = [](QWidget* w) { testenv::ClickButton(w, "btnCancel"); };
    const auto closeBox = [](QWidget* w) { w->close(); };
    const struct {
        const char* What;
        std::function<void(QWidget*)> Close;
        const char* Note;
        int Answer;  // to the question; None: no question
        int Result;
    } cases[] = {
        {"btnOk", [](QWidget* w) { testenv::ClickButton(w, "btnOk"); }, "Pastaba | tėvams", Zinute::None, 1},
        {"btnCancel, Ne", cancel, "Pastaba | tėvams", Zinute::No, 2},
        {"btnCancel, Taip", cancel, "Pastaba | tėvams", Zinute::Yes, 1},
        {"close box, Ne", closeBox, "Pastaba | tėvams", Zinute::No, 0},
        {"close box, Taip", closeBox, "Pastaba | tėvams", Zinute::Yes, 1},
        {"btnCancel, no note", cancel, "", Zinute::None, 2},
        {"close box, no note", closeBox, "", Zinute::None, 0},
    };
    MessageBoxSeam::InterceptScope seam;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFormChooseClassSemesterAtributes options(nullptr, true);
        EXPECT_EQ(visibleBoxes(options), 7);
        // The answer is queued before exec, so it is ready when the close asks.
        if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
        testenv::WhenModal([&](QWidget* w) {
            EXPECT_TRUE(options.lbPastabosTekstas->isVisible());
            EXPECT_TRUE(options.edPastabosTekstas->isVisible());
            // Three boxes are clicked in every case. The expected vector below is true at exactly
            // those three positions.
            options.chArPralElgPagalPazTipa->click();
            options.chArRodytiPazIntervalusProc->click();
            options.chArRodytiPastabaPrieMokinio->click();
            // An empty note types nothing, so no question is asked on close.
            if (*c.Note) testenv::TypeText(options.edPastabosTekstas, QString::fromUtf8(c.Note));
            c.Close(w);
        });
        EXPECT_EQ(options.exec(), c.Result);
        const auto shown = MessageBoxSeam::TakeShown();
        EXPECT_EQ(shown.size(), c.Answer == Zinute::None ? 0 : 1);
        if (c.Answer != Zinute::None) EXPECT_EQ(shown.value(0).Text, Lng(UnsavedText::BeforeClose));
        // Each box answers for itself only.
        EXPECT_EQ(
            (std::vector<bool>{options.ArDiscTrump(), options.ArPralElgPagalPazTipa(), options.ArRodytiPraleidimus(),
                               options.ArRodytiElgesius(), options.ArRodytiPazIntervalusSk(),
                               options.ArRodytiPazIntervalusProc(), options.ArRodytiPastabaPrieMokinio()}),
            (std::vector<bool>{false, true, false, false, false, true, true}));
        // The typed note reads back whatever the dialog's answer, including after Ne.
        EXPECT_EQ(options.PastabosTekstas(), QString::fromUtf8(c.Note));
    }
}

// The list holds 1 to 13, is not editable and starts on 1, so pressing the button at once answers
// 1 year.
TEST(ChooseYears, ListsOneToThirteenWithTheFirstChosenAndAnswersAtOnceWithOne) {
    TChooseKeliMetai years(nullptr);
    QStringList expected;
    for (int n = 1; n <= 13; ++n) expected << QString::number(n);
    EXPECT_EQ(Items(years.TntComboBox1), expected);
    EXPECT_FALSE(years.TntComboBox1->isEditable());
    EXPECT_EQ(years.windowTitle(), Lng(787));
    testenv::WhenModal([](QWidget* w) { testenv::ClickButton(w, "TntButton1"); });
    EXPECT_EQ(years.exec(), 1);
    EXPECT_EQ(years.SelectedYears(), 1);

    // Closing without the button keeps the choice; nothing chosen answers 0.
    testenv::WhenModal([&](QWidget* w) {
        years.TntComboBox1->setCurrentIndex(4);
        w->close();
    });
    EXPECT_NE(years.exec(), 1);
    EXPECT_EQ(years.SelectedYears(), 5);
    years.TntComboBox1->setCurrentIndex(-1);
    EXPECT_EQ(years.SelectedYears(), 0);
}

TEST(StudentListColumns, TheButtonCopiesTheBoxesAndTheCloseBoxConfirmsNothing) {
    {
        // Fifteen boxes. Closing through the close box leaves Confirmed false and the flags false
        // even though two boxes were ticked, so the flags are filled only by the button.
        TRptChekBoxList columns(nullptr);
        EXPECT_EQ(columns.windowTitle(), QString::fromUtf8("Rodomų laukų pasirinkimas"));
        EXPECT_EQ(columns.TntButton1->text(), "Ok");
        EXPECT_EQ(columns.findChildren<QCheckBox*>().size(), 15);
        // Captions of their own where the report's column title differs.
        EXPECT_EQ(columns.Ch_AsmensKodas->text(), Lng(219));
        EXPECT_EQ(columns.Ch_MokGyv->text(), Lng(222));
        EXPECT_EQ(columns.Ch_Parasas->text(), Lng(154));
        testenv::WhenModal([&](QWidget* w) {
            columns.Ch_EPastas->click();
            columns.Ch_MokDel->click();
            w->close();
        });
        columns.exec();
        EXPECT_FALSE(columns.Confirmed);
        EXPECT_FALSE(columns.EPastas || columns.MokDel);
    }
    // A fresh dialog: the button copies the three ticked boxes into their flags, and the unticked
    // ones stay false.
    TRptChekBoxList columns(nullptr);
    testenv::WhenModal([&](QWidget* w) {
        columns.Ch_EPastas->click();
        columns.Ch_MokDel->click();
        columns.Ch_Parasas->click();
        testenv::ClickButton(w, "TntButton1");
    });
    columns.exec();
    EXPECT_TRUE(columns.Confirmed);
    EXPECT_TRUE(columns.EPastas && columns.MokDel && columns.Parasas);
    EXPECT_FALSE(columns.MokinioKodas || columns.AsmensKodas || columns.MokGyv || columns.TevasEPastas);
}

TEST(SafetyBriefing, StartsAtTheClientsNowAndOnlyTheCreateButtonFillsIt) {
    // A fixed clock, so both pickers start on 14 March 2024 whatever day the test runs.
    TDateTime::SetClock(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    {
        TFSaugosInstruktazas briefing(nullptr);
        EXPECT_EQ(briefing.windowTitle(), Lng(224));
        EXPECT_EQ(briefing.TntButton1->text(), Lng(231));
        EXPECT_TRUE(briefing.TntCheckBoxSaugoti->isChecked());
        EXPECT_EQ(briefing.DateTimePickerDate->date(), QDate(2024, 3, 14));
        EXPECT_EQ(briefing.DateTimePickerIsakDate->date(), QDate(2024, 3, 14));
        // A name typed and the close box answered Ne: nothing handed over.
        MessageBoxSeam::InterceptScope seam;
        MessageBoxSeam::PushAnswer(Zinute::No);
        testenv::WhenModal([&](QWidget* w) {
            briefing.EdVardas->setText("Rasa");
            w->close();
        });
        briefing.exec();
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(UnsavedText::BeforeClose));
        EXPECT_TRUE(briefing.Cancelled);
        EXPECT_EQ(briefing.OrganiserFirstName, "");
        EXPECT_EQ(briefing.BriefingDate, TDateTime());
    }
    // Through the create button: the order date as picked, the box unticked by the click, and the
    // contents' line break handed over as CR LF.
    TFSaugosInstruktazas briefing(nullptr);
    testenv::WhenModal([&](QWidget* w) {
        briefing.DateTimePickerIsakDate->setDate(QDate(2024, 2, 1));
        briefing.MemoTurinys->setPlainText("Elgesys kelyje\nprie vandens");
        briefing.TntCheckBoxSaugoti->click();
        testenv::ClickButton(w, "TntButton1");
    });
    briefing.exec();
    // The clock is released before the checks, so a failed check leaves no fixed clock behind.
    TDateTime::ClearClock();
    EXPECT_FALSE(briefing.Cancelled);
    EXPECT_EQ(briefing.BriefingDate.Date(), QDate(2024, 3, 14));
    EXPECT_EQ(briefing.OrderDate.Date(), QDate(2024, 2, 1));
    EXPECT_EQ(briefing.Contents, "Elgesys kelyje\r\nprie vandens");
    EXPECT_TRUE(briefing.OrderNumber.isEmpty() && briefing.OrganiserFirstName.isEmpty() &&
                briefing.OrganiserLastName.isEmpty() && briefing.OrganiserPosition.isEmpty());
    EXPECT_FALSE(briefing.SaveToRegister);
}

// With the register box ticked the create button stores what was given: the close box asks
// first, Taip runs the button. Unticked, the texts only fill the one report and nothing asks.
TEST(SafetyBriefing, TheCloseBoxAsksBeforeItDropsWhatTheRegisterWouldKeep) {
    // The rig drives one briefing through typing and closing. It compares what the create button
    // handed over, before and after, with the strings built below.
    TDateTime::SetClock(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    std::unique_ptr<TFSaugosInstruktazas> briefing;
    testenv::TypedTextRig rig;
    rig.Name = "safety briefing";
    rig.Open = [&] {
        briefing = std::make_unique<TFSaugosInstruktazas>(nullptr);
        briefing->show();
    };
    rig.Type = [&] { testenv::TypeText(briefing->EdVardas, QStringLiteral("Rasa")); };
    // What the create button handed over: the dates, the texts and the register flag.
    rig.Stored = [&] {
        const TFSaugosInstruktazas& b = *briefing;
        if (b.Cancelled) return QString();
        return QStringList{b.BriefingDate.Date().toString(Qt::ISODate),
                           b.OrderDate.Date().toString(Qt::ISODate),
                           b.OrderNumber,
                           b.Contents,
                           b.OrganiserFirstName,
                           b.OrganiserLastName,
                           b.OrganiserPosition,
                           b.SaveToRegister ? "1" : "0"}
            .join('|');
    };
    // Builds the expected hand-over: the clock's day first, then the given order date and texts,
    // and a register flag of 1.
    const auto handed = [](const QString& orderDate, const QString& texts) {
        return QStringLiteral("2024-03-14|%1|%2|1").arg(orderDate, texts);
    };
    rig.Before = QString();
    rig.After = handed("2024-03-14", "||Rasa||");
    rig.Typing = [&] { return briefing->EdVardas->text(); };
    // The one moment that must ask: the close box, with the before-close text. It has closed once
    // the dialog is no longer visible.
    rig.Moments = {{"the close box", UnsavedText::BeforeClose, [&] { briefing->close(); },
                    [&] { return !briefing->isVisible(); }}};
    // Each input, typed alone, must be handed over by the create button in its own position among
    // the texts.
    rig.Inputs = {
        {"the order's number", [&] { testenv::TypeText(briefing->EdIsakNr, "V-12"); },
         handed("2024-03-14", "V-12||||")},
        {"the contents", [&] { testenv::TypeText(briefing->MemoTurinys, "Elgesys kelyje\nprie vandens"); },
         handed("2024-03-14", "|Elgesys kelyje\r\nprie vandens|||")},
        {"the organiser's position", [&] { testenv::TypeText(briefing->EdPareigos, "Mokytoja"); },
         handed("2024-03-14", "||||Mokytoja")},
        {"the order's date stepped",
         [&] {
             // End and then Down step the order date. Its expected string is built from the
             // picker's own date after the keys, not from a fixed day.
             testenv::PressKey(briefing->DateTimePickerIsakDate, Qt::Key_End);
             testenv::PressKey(briefing->DateTimePickerIsakDate, Qt::Key_Down);
         },
         {},
         [&] { return handed(briefing->DateTimePickerIsakDate->date().toString(Qt::ISODate), "||||"); }},
    };
    // Space on the focused box unticks it, as a user would.
    const auto unticked = [&] { testenv::PressKey(briefing->TntCheckBoxSaugoti, Qt::Key_Space); };
    // With the box unticked, the close box asks nothing, even with a name typed.
    rig.Unstored = {
        {"the register box unticked", unticked},
        {"the register box unticked, a name typed",
         [&] {
             unticked();
             testenv::TypeText(briefing->EdVardas, QStringLiteral("Rasa"));
         }},
    };
    rig.Close = [&] { briefing.reset(); };
    testenv::RunTypedTextTable({rig});
    TDateTime::ClearClock();
}

// A report not made leaves the briefing open as it was before its create button: nothing handed
// over, and the close box asks again before it drops what the register would keep; its Taip asks
// for the report once more and stays while that is not made either.
TEST(SafetyBriefing, AReportNotMadeLeavesTheBriefingUnsentAndItsCloseBoxAsking) {
    // MakeReport counts its calls and always fails, so the create button never completes.
    MessageBoxSeam::InterceptScope seam;
    TFSaugosInstruktazas briefing(nullptr);
    int requests = 0;
    briefing.MakeReport = [&] {
        ++requests;
        return false;
    };
    briefing.show();
    testenv::TypeText(briefing.EdVardas, QStringLiteral("Rasa"));
    // After the failed report the dialog is still open, still counts as cancelled and still holds
    // unsaved text.
    testenv::ClickButton(&briefing, "TntButton1");
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(briefing.isVisible());
    EXPECT_TRUE(briefing.Cancelled);
    EXPECT_TRUE(briefing.HoldsUnsavedText());
    // Taip to the close box's question runs the report again. It fails too, so the dialog stays
    // open with the name kept.
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    briefing.close();
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1);
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(briefing.isVisible()) << "the close box dropped the briefing its report was not made of";
    EXPECT_EQ(briefing.EdVardas->text(), "Rasa");
}

TEST(SafetyBriefing, EscKeepsTheDialogWithItsTypedTextsAndTabLeavesTheContents) {
    TFSaugosInstruktazas briefing(nullptr);
    // The texts are set directly before the Esc and Tab probes. Both probes must report nothing.
    briefing.EdVardas->setText(QStringLiteral("Rasa"));
    briefing.MemoTurinys->setPlainText(QStringLiteral("Elgesys kelyje"));
    EXPECT_EQ(testenv::EscLosesTypedText(briefing), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(briefing), "");
}

}  // namespace
