// The small dialogs the register's reports ask before a request, driven through their named
// controls: the date range, the attendance type, the achievements options, the number of years,
// the grade type, the students report's columns and the safety briefing.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "register/Fchooseclasssemesteratributes.h"
#include "register/Fchoosekelimetai.h"
#include "register/Fdalyvavimotipopasirinkimas.h"
#include "register/Fformchoosedates.h"
#include "register/Finstruktazai.h"
#include "register/Fpazymiotipoparinkimas.h"
#include "register/Freportchecklist.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"

namespace {

using Global::NewMainQuery;
using registertest::DemoDb;
using registertest::RegisterWindowTest;

TDateTime Day(int year, int month, int day) {
    return TDateTime::FromDate(QDate(year, month, day));
}

// A choice from a combo's list, as the list's own click makes it.
void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

int IndexOf(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) return i;
    return -1;
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// --- The date range ---

TEST(ChooseDates, BothPickersStayInsideTheRangeAndTheFirstPushesTheSecondForward) {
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

    dates.TntDateTimePicker1->setDate(QDate(2012, 10, 1));
    dates.TntDateTimePicker2->setDate(QDate(2012, 12, 20));
    dates.TntDateTimePicker1->setDate(QDate(2013, 1, 10));
    EXPECT_EQ(dates.DateTo(), Day(2013, 1, 10));
    // The second may go before the first; the first does not follow it.
    dates.TntDateTimePicker2->setDate(QDate(2012, 11, 5));
    EXPECT_EQ(dates.DateFrom(), Day(2013, 1, 10));
    EXPECT_EQ(dates.DateTo(), Day(2012, 11, 5));
}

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

// --- Options, years, columns, briefing: no database ---

TEST(ClassSemesterOptions, TheNoteShowsOnRequestAndOnlyBtnOkAnswersOk) {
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

    const struct {
        const char* What;
        std::function<void(QWidget*)> Close;
        int Result;
    } cases[] = {
        {"btnOk", [](QWidget* w) { testenv::ClickButton(w, "btnOk"); }, 1},
        {"btnCancel", [](QWidget* w) { testenv::ClickButton(w, "btnCancel"); }, 2},
        {"close box", [](QWidget* w) { w->close(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFormChooseClassSemesterAtributes options(nullptr, true);
        EXPECT_EQ(visibleBoxes(options), 7);
        testenv::WhenModal([&](QWidget* w) {
            EXPECT_TRUE(options.lbPastabosTekstas->isVisible());
            EXPECT_TRUE(options.edPastabosTekstas->isVisible());
            options.chArPralElgPagalPazTipa->click();
            options.chArRodytiPazIntervalusProc->click();
            options.chArRodytiPastabaPrieMokinio->click();
            options.edPastabosTekstas->setText("Pastaba | tėvams");
            c.Close(w);
        });
        EXPECT_EQ(options.exec(), c.Result);
        // Each box answers for itself only.
        EXPECT_EQ(
            (std::vector<bool>{options.ArDiscTrump(), options.ArPralElgPagalPazTipa(), options.ArRodytiPraleidimus(),
                               options.ArRodytiElgesius(), options.ArRodytiPazIntervalusSk(),
                               options.ArRodytiPazIntervalusProc(), options.ArRodytiPastabaPrieMokinio()}),
            (std::vector<bool>{false, true, false, false, false, true, true}));
        EXPECT_EQ(options.PastabosTekstas(), "Pastaba | tėvams");
    }
}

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
    TDateTime::SetClock(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    {
        TFSaugosInstruktazas briefing(nullptr);
        EXPECT_EQ(briefing.windowTitle(), Lng(224));
        EXPECT_EQ(briefing.TntButton1->text(), Lng(231));
        EXPECT_TRUE(briefing.TntCheckBoxSaugoti->isChecked());
        EXPECT_EQ(briefing.DateTimePickerDate->date(), QDate(2024, 3, 14));
        EXPECT_EQ(briefing.DateTimePickerIsakDate->date(), QDate(2024, 3, 14));
        testenv::WhenModal([&](QWidget* w) {
            briefing.EdVardas->setText("Rasa");
            w->close();
        });
        briefing.exec();
        EXPECT_TRUE(briefing.Cancelled);
        EXPECT_EQ(briefing.OrganiserFirstName, "");
        EXPECT_EQ(briefing.BriefingDate, TDateTime());
    }
    TFSaugosInstruktazas briefing(nullptr);
    testenv::WhenModal([&](QWidget* w) {
        briefing.DateTimePickerIsakDate->setDate(QDate(2024, 2, 1));
        briefing.MemoTurinys->setPlainText("Elgesys kelyje\nprie vandens");
        briefing.TntCheckBoxSaugoti->click();
        testenv::ClickButton(w, "TntButton1");
    });
    briefing.exec();
    TDateTime::ClearClock();
    EXPECT_FALSE(briefing.Cancelled);
    EXPECT_EQ(briefing.BriefingDate.Date(), QDate(2024, 3, 14));
    EXPECT_EQ(briefing.OrderDate.Date(), QDate(2024, 2, 1));
    EXPECT_EQ(briefing.Contents, "Elgesys kelyje\r\nprie vandens");
    EXPECT_TRUE(briefing.OrderNumber.isEmpty() && briefing.OrganiserFirstName.isEmpty() &&
                briefing.OrganiserLastName.isEmpty() && briefing.OrganiserPosition.isEmpty());
    EXPECT_FALSE(briefing.SaveToRegister);
}

// --- With the school database ---

using ChoiceDialogsTest = RegisterWindowTest;

TEST_F(ChoiceDialogsTest, TheAttendanceTypeListGivesTheChosenItemsOwnId) {
    // 'Serga' is also the name of another kind (4, 'N'); Pagrindinis 1 and other kinds are not listed.
    ASSERT_TRUE(Sql(
        QString::fromUtf8("INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) VALUES "
                          "(901, 'Serga', 's', 'D', 0, 9), (902, 'Išvyka į muziejų', 'iš', 'D', 0, 9), "
                          "(903, 'Pagrindinis D', 'pd', 'D', 1, 9), (904, 'Kitas P', 'kp', 'P', 0, 9)")));
    const QStringList expected =
        testenv::RootRows(DemoDb(), "SELECT Pavadinimas FROM dalyvavimo_tipai WHERE Tipas = 'D' AND Pagrindinis != 1");
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);

    const struct {
        const char* What;
        QString Choice;  // empty: nothing chosen
        bool Ok;
        int Id;
    } cases[] = {
        {"a name another kind uses", "Serga", true, 901},
        {"Lithuanian name", QString::fromUtf8("Išvyka į muziejų"), true, 902},
        {"nothing chosen", "", true, 0},
        {"closed after a choice", "Serga", false, 901},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFDalyvavimoTipas choice(nullptr, query.get());
        EXPECT_EQ(choice.TntLabel1->text(), Lng(372));
        EXPECT_EQ(Items(choice.TntComboBox1), expected);
        EXPECT_EQ(choice.TntComboBox1->currentIndex(), -1);
        testenv::WhenModal([&](QWidget* w) {
            if (!c.Choice.isEmpty()) Pick(choice.TntComboBox1, IndexOf(choice.TntComboBox1, c.Choice));
            if (c.Ok)
                testenv::ClickButton(w, "TntButton1");
            else
                w->close();
        });
        choice.exec();
        EXPECT_EQ(choice.Accepted, c.Ok);
        EXPECT_EQ(choice.SelectedTypeId, c.Id);
    }
    EXPECT_TRUE(query->IsValid()) << "the borrowed query lives on";

    // A list that cannot be read is empty; OK then gives 0.
    ASSERT_TRUE(Sql("RENAME TABLE dalyvavimo_tipai TO dalyvavimo_tipai_x"));
    TFDalyvavimoTipas failing(nullptr, query.get());
    EXPECT_EQ(failing.TntComboBox1->count(), 0);
    failing.TntButton1Click();
    EXPECT_TRUE(failing.Accepted);
    EXPECT_EQ(failing.SelectedTypeId, 0);
}

TEST_F(ChoiceDialogsTest, TheGradeTypePickerListsEveryNameAndNeedsAPick) {
    ASSERT_TRUE(
        Sql("INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas) VALUES (901, 'Dvigubas', 'S'), "
            "(902, 'Dvigubas', 'M')"));
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);
    MessageBoxSeam::InterceptScope seam;
    TFPazTipPas picker(nullptr, query.get());
    EXPECT_EQ(picker.TntLabel1->text(), Lng(218));
    EXPECT_EQ(Items(picker.TntComboBox1), testenv::RootRows(DemoDb(), "SELECT Pavadinimas FROM pazymiai_tipai"));
    EXPECT_EQ(picker.TntComboBox1->findText("Dvigubas"), picker.TntComboBox1->count() - 2);

    testenv::WhenModal([&](QWidget* w) {
        // OK without a pick says so and stays open; typing a name picks nothing.
        testenv::ClickButton(w, "TntButton1");
        EXPECT_TRUE(w->isVisible());
        picker.TntComboBox1->setFocus();
        QTest::keyClicks(picker.TntComboBox1->lineEdit(), "Dvigubas");
        EXPECT_EQ(picker.SelectedTypeId, 0);
        // Nor does Enter in the box or the focus moving away.
        QTest::keyClick(picker.TntComboBox1, Qt::Key_Return);
        picker.TntButton1->setFocus();
        EXPECT_EQ(picker.SelectedTypeId, 0);
        EXPECT_TRUE(w->isVisible());
        // Either of the two gives the first row's ID.
        Pick(picker.TntComboBox1, picker.TntComboBox1->count() - 1);
        EXPECT_EQ(picker.SelectedTypeId, 901);
        Pick(picker.TntComboBox1, 0);
        const int first = picker.SelectedTypeId;
        EXPECT_GT(first, 0);
        picker.TntComboBox1->lineEdit()->setText("Dvigubas");
        EXPECT_EQ(picker.SelectedTypeId, first) << "typing keeps the previous pick";
        testenv::ClickButton(w, "TntButton1");
    });
    picker.exec();
    EXPECT_TRUE(picker.Confirmed);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(769));
    EXPECT_EQ(shown[0].Kind, 0);
}

TEST_F(ChoiceDialogsTest, HostileGradeTypeNamesArePickedWithoutTouchingAnythingElse) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    QStringList names;
    for (const auto& hostile : testenv::HostileTexts()) {
        if (!testenv::FitsUtf8mb3(hostile.Text) || hostile.Text.size() > 100) continue;
        names << hostile.Text;
        ASSERT_TRUE(admin.Exec("INSERT INTO pazymiai_tipai (Pavadinimas, Tipas) VALUES (" +
                               admin.Literal(hostile.Text) + ", 'S')"));
    }
    testenv::DbCanary canary(admin);
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);
    TFPazTipPas picker(nullptr, query.get());
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(40).toStdString());
        const int index = IndexOf(picker.TntComboBox1, name);
        ASSERT_GE(index, 0);
        picker.SelectedTypeId = 0;
        Pick(picker.TntComboBox1, index);
        EXPECT_GT(picker.SelectedTypeId, 0);
    }
    EXPECT_EQ(canary.Changed(), QStringList());
}

TEST(SafetyBriefing, EscKeepsTheDialogWithItsTypedTextsAndTabLeavesTheContents) {
    TFSaugosInstruktazas briefing(nullptr);
    briefing.EdVardas->setText(QStringLiteral("Rasa"));
    briefing.MemoTurinys->setPlainText(QStringLiteral("Elgesys kelyje"));
    EXPECT_EQ(testenv::EscLosesTypedText(briefing), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(briefing), "");
}

}  // namespace
