// The day's lessons popup against the demo school, offscreen: the grade book's header click
// opening the real popup, the list of the day, the rights of each kind of user, the two notes,
// delete, new lesson and the double click.
//
// The suite adds a small class of its own to the semester holding the server's today (IDs from
// 8000): class 8401 with two pupils, register 8201 of teacher 301 and 8202 of teacher 302 on it
// (mathematics, target class 9), and per test lessons 8001 (301's, today), 8002 (302's, today)
// and 8003 (301's, yesterday). The list is the lesson list's own statement of the day's values.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "core/GlobalAccess.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "register/Fdienospamokos.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/OfficeRights.h"
#include "support/PanelChoice.h"
#include "support/RowChoice.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

namespace {

using registertest::DemoDb;

// The two notes: the column, a user who may write it, and the texts of a save and of a failed one.
struct NoteKind {
    const char* Column;
    unsigned int User;
    bool Admin;
    int Saved, NotSaved;
};
constexpr NoteKind NoteKinds[] = {{"AsmPastaba", 301, false, 603, 604}, {"AdminPastaba", 303, true, 627, 628}};

struct CardCall {
    unsigned int LessonId;
    QDate Day;  // DataNuo of the values handed over
};

// The grade book's window with the list and the other tabs quiet.
class QuietRegister : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    void LoadSemesters() override {}
    void LoadRegisterList() override {}
    void AdvGlowButtonRefreshLessonCalendarClick(QObject* /*sender*/) override {}
    void AdvGlowButtonMessagesReloadClick() override {}
};

class DayLessonsTest : public registertest::RegisterWindowTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemoDb().Ok);
        Semester = CurrentSemester();
        Today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        Slot = Value(QStringLiteral("SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE SemestrasID = %1").arg(Semester))
                   .toInt();
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES (8401, %1, 9, 'x');"
                           "INSERT INTO mokiniai (ID, Pavarde, Vardas) VALUES (8601, 'Aras', 'Jonas'), "
                           "(8602, 'Beržas', 'Ona');"
                           "INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr) VALUES "
                           "(8401, 8601, %1, 1), (8401, 8602, %1, 2);"
                           "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, "
                           "KlasesGrupesList, UzsiemimoTipasID) VALUES (8201, %1, 301, 9, 1, 0, 'K8401', 1), "
                           "(8202, %1, 302, 9, 1, 0, 'K8401', 1);")
                .arg(Semester)));
    }

    void SetUp() override {
        RegisterWindowTest::SetUp();
        MessageBoxSeam::Intercept(true);
        WaitFormWindows().LessonCard = [this](QWidget*, unsigned int lessonId, const LessonFilterValues& values, int,
                                              int, bool, bool, bool) -> std::unique_ptr<QDialog> {
            Cards.push_back({lessonId, values.DataNuo.Date()});
            return nullptr;
        };
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, AsmPastaba, AdminPastaba) VALUES "
                           "(8001, %1, '%2', %4, '08:00', '08:45', 301, 9, 1, 0, 1, 'Mano', 'Patikrinta'), "
                           "(8002, %1, '%2', %4, '09:00', '09:45', 302, 9, 1, 0, 1, '', ''), "
                           "(8003, %1, '%3', %4, '08:00', '08:45', 301, 9, 1, 0, 1, '', '');"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8001, 1, 8401), "
                           "(8002, 1, 8401), (8003, 1, 8401);")
                .arg(Semester)
                .arg(Today.toString(Qt::ISODate), Today.addDays(-1).toString(Qt::ISODate))
                .arg(Slot)));
        MaxLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();  // what a test makes lies above
    }

    void TearDown() override {
        Popup.reset();
        MessageBoxSeam::Intercept(false);
        Sql(QStringLiteral(
                "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID BETWEEN 8000 AND 8999 OR PamokosID > %1;"
                "DELETE FROM pam_faktas_mokiniai WHERE PamokosID BETWEEN 8000 AND 8999 OR PamokosID > %1;"
                "DELETE FROM pam_faktas WHERE ID BETWEEN 8000 AND 8999 OR ID > %1;"
                "DELETE FROM mokytojai_privilegijos_grupes WHERE KlasesID = 8401;"
                "DELETE FROM kontrolinis_darbas WHERE KlasesGrupesID = 8401;"
                "UPDATE params SET DaysToEditLessons = 0;")
                .arg(MaxLesson));
        TDateTime::ClearClock();
        RegisterWindowTest::TearDown();
    }

    // The day's values as the grade book's header click builds them for register 8201.
    static LessonFilterValues DayOf(QDate day) { return Class9MathsDay(Semester, 8401, day); }

    // The popup as the register window makes it, on the register window's kind of query.
    void Make(int registerId = 8201, QDate day = {}, bool classTeacherMode = false) {
        Popup.reset();
        RegisterQuery = Global::NewMainQuery();
        Popup = std::make_unique<TTFDienosPamokos>(&Owner, RegisterQuery.get(), DayOf(day.isValid() ? day : Today),
                                                   &Owner, registerId, QStringLiteral("Matematika"), classTeacherMode,
                                                   false, QString());
        Popup->show();
    }

    QStringList Listed() const {
        QStringList ids;
        const QAbstractItemModel* model = Popup->GridPamokos2->model();
        for (int row = 0; model && row < model->rowCount(); ++row) ids << model->index(row, 0).data().toString();
        return ids;
    }
    // Clicks the row of the lesson as the user would.
    void ClickLesson(const QString& id) {
        const int row = static_cast<int>(Listed().indexOf(id));
        ASSERT_GE(row, 0) << id.toStdString();
        TSarnDBGridC* grid = Popup->GridPamokos2;
        int column = 0;
        while (grid->isColumnHidden(column)) ++column;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        testenv::Settle();
    }
    // The delete question for the lesson: text 18, then the lesson as its row shows it.
    QString DeleteQuestion(const QString& id) const {
        return testenv::LessonDeleteQuestion(Popup->GridPamokos2->model(), static_cast<int>(Listed().indexOf(id)));
    }

    inline static int Semester = 0;
    inline static QDate Today;
    inline static int Slot = 0;
    int MaxLesson = 0;
    QWidget Owner;  // the main window the register window belongs to
    QueryPtr RegisterQuery;
    std::unique_ptr<TTFDienosPamokos> Popup;
    std::vector<CardCall> Cards;
};

TEST_F(DayLessonsTest, TheHeaderClickOpensThePopupOnTheClickedDayWithTheRegistersClassAndTest) {
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO kontrolinis_darbas (IvedimoData, KontrolinioData, MokytojoID, "
                                   "DisciplinosID, LygisID, ArKlase, KlasesGrupesID, Komentaras) VALUES (NOW(), '%1', "
                                   "301, 1, 0, 1, 8401, 'Trupmenos');")
                        .arg(Today.toString(Qt::ISODate))));
    QuietRegister form(&Owner, 301, Semester, false);
    auto* item = new QListWidgetItem(QStringLiteral("Matematika 9 x"), form.TntListBoxDienynai);
    item->setData(Qt::UserRole, 8201);
    form.TntListBoxDienynai->setCurrentItem(item);  // builds the grade book
    ASSERT_EQ(form.Grid4->ColCount(), 6);           // yesterday's lesson and today's two
    form.EdLktrpNuo2->setDate(Today);               // the filter hides yesterday's
    ASSERT_EQ(form.HiddenLessonColumns, 1);

    bool seen = false;
    testenv::WhenModal([&](QWidget* window) {
        auto* popup = qobject_cast<TTFDienosPamokos*>(window);
        ASSERT_NE(popup, nullptr);
        seen = true;
        EXPECT_EQ(popup->parentWidget(), &form);
        EXPECT_EQ(popup->MainForm, &Owner);
        EXPECT_EQ(popup->RegisterId, 8201);
        EXPECT_EQ(popup->FilterValues.DataNuo.Date(), Today);
        EXPECT_EQ(popup->FilterValues.DataIki.Date(), Today);
        EXPECT_TRUE(popup->FilterValues.IsKlase);
        EXPECT_EQ(popup->FilterValues.KlasesGrupesID, 8401u);
        EXPECT_EQ(popup->LbDienynasPav->text(), QStringLiteral("Matematika 9 x"));
        EXPECT_TRUE(popup->LbKontrolinis->isVisible());
        EXPECT_EQ(popup->LbKontrolinis->text(), Lng(237) + QStringLiteral(": Trupmenos"));
        // Any teacher's lesson of that day and class, none of another day.
        const QAbstractItemModel* model = popup->GridPamokos2->model();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("8001"));
        EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("8002"));
        testenv::ClickButton(window, "BtClose");
    });
    form.Grid4->OnClickCell(0, 4);
    EXPECT_TRUE(seen);
    EXPECT_EQ(form.MainQuery->IsActive(), false);
}

// The activity-type combo emptied by the teacher shows every type in the grade book (the combo
// keeps the item chosen before): a header click then lists every type's lessons of the day. A
// type's name typed in the box then and Enter choose nothing: the grade book still shows every
// type, and so does the day's lessons of a header click.
TEST_F(DayLessonsTest, AfterTheActivityTypeIsEmptiedTheHeaderClickListsEveryTypesLessons) {
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                           "MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                           "(8004, %1, '%2', %3, '10:00', '10:45', 301, 9, 1, 0, 2), "
                           "(8005, %1, '%2', %3, '11:00', '11:45', 301, 9, 1, 0, 3);"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8004, 1, 8401), "
                           "(8005, 1, 8401);")
                .arg(Semester)
                .arg(Today.toString(Qt::ISODate))
                .arg(Slot)));
    QuietRegister form(&Owner, 301, Semester, false);
    form.show();
    auto* item = new QListWidgetItem(QStringLiteral("Matematika 9 x"), form.TntListBoxDienynai);
    item->setData(Qt::UserRole, 8201);
    form.TntListBoxDienynai->setCurrentItem(item);
    ASSERT_EQ(form.Grid4->ColCount(), 6) << "the register's own type: yesterday's lesson and today's two";
    ASSERT_GE(form.CbDienApjungtiUzsiemimus->currentIndex(), 0);
    // The keys go where the keyboard sends them: to the focus widget.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.CbDienApjungtiUzsiemimus->setFocus(Qt::TabFocusReason);
    QWidget* typed = QApplication::focusWidget();
    ASSERT_NE(typed, nullptr);
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(typed, Qt::Key_Backspace);
    ASSERT_EQ(form.CbDienApjungtiUzsiemimus->currentText(), QString());
    ASSERT_EQ(form.Grid4->ColCount(), 8) << "every type: today's other two lessons too";
    form.EdLktrpNuo2->setDate(Today);

    const auto listedOnHeaderClick = [&] {
        QStringList listed;
        testenv::WhenModal([&](QWidget* window) {
            auto* popup = qobject_cast<TTFDienosPamokos*>(window);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->FilterValues.UzsiemimoTipasID, 0) << "every type";
            const QAbstractItemModel* model = popup->GridPamokos2->model();
            for (int row = 0; model && row < model->rowCount(); ++row) listed << model->index(row, 0).data().toString();
            testenv::ClickButton(window, "BtClose");
        });
        form.Grid4->OnClickCell(0, form.Grid4->ColCount() - 1);  // the third type's lesson
        return listed;
    };
    const QStringList everyType{"8001", "8002", "8004", "8005"};
    EXPECT_EQ(listedOnHeaderClick(), everyType);

    QTest::keyClicks(typed, QStringLiteral("Konsultacija"));
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_EQ(form.CbDienApjungtiUzsiemimus->currentText(), QStringLiteral("Konsultacija"));
    ASSERT_EQ(form.Grid4->ColCount(), 8) << "a typed name chooses nothing";
    EXPECT_EQ(listedOnHeaderClick(), everyType);
}

TEST_F(DayLessonsTest, TheWindowShowsTheDayTheTestsTheListedColumnsAndLetsEscapeCloseAndTabLeaveOutsideTheNotes) {
    // The date in each language file; the tests label with and without a text.
    const struct {
        const char* Language;
        const char* Date;
    } languages[] = {{"LT-LT", "2024 m. rugsėjo 5 d."}, {"EN-GB", "2024 m. September 5 d."}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.Language);
        ASSERT_TRUE(StartLanguageEngine(QString::fromLatin1(l.Language) + QStringLiteral(".lang")));
        App().LanguageCode = QString::fromLatin1(l.Language);
        RegisterQuery = Global::NewMainQuery();
        TTFDienosPamokos popup(&Owner, RegisterQuery.get(), DayOf(QDate(2024, 9, 5)), &Owner, 8201, QString(), false,
                               true, QString());
        EXPECT_EQ(popup.LbData->text(), QString::fromUtf8(l.Date));
        EXPECT_EQ(popup.LbKontrolinis->text(), Lng(237));
        EXPECT_FALSE(popup.LbKontrolinis->isHidden());
        EXPECT_EQ(popup.BtNew->text(), Lng(33));
        EXPECT_EQ(popup.RdAdminPastaba->text(), Lng(625));
        EXPECT_EQ(popup.GridPamokos2->FieldTitle(QStringLiteral("KlasesGrupesList")), Lng(66));
    }
    ASSERT_TRUE(StartLanguageEngine(QStringLiteral("LT-LT.lang")));
    App().LanguageCode = QStringLiteral("LT-LT");

    // The popups above listed no lesson and stored a layout of no columns, which leaves the
    // columns in the statement's order: the list below starts without a stored layout.
    QFile::remove(App().ExeDir + QStringLiteral("/Config/GridPamokos2.txt"));
    Make();
    EXPECT_TRUE(Popup->LbKontrolinis->isHidden());
    EXPECT_EQ(Listed(), (QStringList{"8001", "8002"}));
    // Only the twelve listed columns show.
    QStringList shown;
    const QHeaderView* header = Popup->GridPamokos2->horizontalHeader();
    for (int position = 0; position < header->count(); ++position) {
        const int column = header->logicalIndex(position);
        if (!Popup->GridPamokos2->isColumnHidden(column)) shown << Popup->GridPamokos2->ColumnFieldName(column);
    }
    EXPECT_EQ(shown, (QStringList{"MetaiSemestrasName", "Data", "EilesNrName", "Pradzia", "Pabaiga", "MokytojasName",
                                  "TikslineKlaseName", "DisciplinaName", "LygisName", "UzsiemimoTipasName", "Tema",
                                  "KlasesGrupesList"}));
    // A note takes at most 255 typed characters.
    ClickLesson("8001");
    ASSERT_TRUE(Popup->PanelAsmPastaba->isVisible());
    Popup->MemAsmPastaba->clear();
    testenv::TypeText(Popup->MemAsmPastaba, QString(300, QLatin1Char('a')));
    EXPECT_EQ(Popup->MemAsmPastaba->toPlainText().size(), 255);

    // Tab leaves the notes; Escape in a note does nothing, on the list it closes and releases the
    // query.
    EXPECT_EQ(testenv::BoxesKeepingTab(*Popup), "");
    Popup->MemAsmPastaba->setFocus();
    QTest::keyClick(Popup->MemAsmPastaba, Qt::Key_Escape);
    EXPECT_TRUE(Popup->isVisible());
    EXPECT_NE(Popup->Query, nullptr);
    Popup->GridPamokos2->setFocus();
    MessageBoxSeam::PushAnswer(Zinute::No);  // the typed note is not kept
    QTest::keyClick(Popup->GridPamokos2, Qt::Key_Escape);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Popup->Query, nullptr);
    EXPECT_EQ(Popup->MainForm, nullptr);

    // Without the list's query (no main connection to make it on): the list stays empty, a
    // refresh says so.
    Popup.reset();
    RegisterQuery = Global::NewMainQuery();
    TAbsDBConnect* main = std::exchange(App().MainConnection, nullptr);
    TTFDienosPamokos plain(&Owner, RegisterQuery.get(), DayOf(Today), &Owner, 8201, QString(), false, false, QString());
    App().MainConnection = main;
    EXPECT_EQ(plain.SelectedLessonId(), -1);
    EXPECT_FALSE(plain.Query && plain.Query->IsActive());
    plain.BtRefresh->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(189)});
}

// A note typed and not saved: the close button and Escape ask first (Yes saves the note and
// closes, No closes, Cancel keeps the window with the note); with nothing typed they close.
TEST_F(DayLessonsTest, ClosingWithATypedNoteAsksFirst) {
    SignIn(301, false);
    const QString stored = QStringLiteral("SELECT AsmPastaba FROM pam_faktas WHERE ID = 8001");
    const struct {
        const char* Name;
        std::function<void(TTFDienosPamokos&)> Close;
    } ways[] = {
        {"the close button", [](TTFDienosPamokos& popup) { popup.BtClose->click(); }},
        {"Escape on the list",
         [](TTFDienosPamokos& popup) {
             popup.GridPamokos2->setFocus();
             QTest::keyClick(popup.GridPamokos2, Qt::Key_Escape);
         }},
    };
    const struct {
        const char* Name;
        int Answer;  // 0: nothing typed
        QStringList Shown;
        bool Closes;
        QString Stored;
    } answers[] = {
        {"nothing typed", 0, {}, true, "Mano"},
        {"No", Zinute::No, {Lng(862)}, true, "Mano"},
        {"Cancel", Zinute::Cancelled, {Lng(862)}, false, "Mano"},
        {"Yes", Zinute::Yes, {Lng(862), Lng(603)}, true, "Mano, papildyta"},
    };
    for (const auto& way : ways)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.Name) + ", " + a.Name);
            ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET AsmPastaba = 'Mano' WHERE ID = 8001;")));
            Make();
            ClickLesson("8001");
            ASSERT_TRUE(Popup->PanelAsmPastaba->isVisible());
            if (a.Answer) {
                testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta"));
                MessageBoxSeam::PushAnswer(a.Answer);
            }
            way.Close(*Popup);
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), a.Shown);
            EXPECT_EQ(Popup->isVisible(), !a.Closes);
            if (!a.Closes) EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), QStringLiteral("Mano, papildyta"));
            EXPECT_EQ(Value(stored), a.Stored);
        }
}

// A note typed for lesson 8001 and not saved, then what would replace it or leave it: another
// row's click (the selection has moved by then), a double click on the note's row and a new
// lesson (the popup closes after the card). Each asks first; Yes stores the note in 8001, No goes
// on without it, Cancel keeps the teacher on 8001's row with the note as typed.
TEST_F(DayLessonsTest, ATypedNoteIsSavedToItsLessonOrKeptBeforeAnythingReplacesOrLeavesIt) {
    SignIn(301, false);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301 WHERE ID = 8002;")));
    const QString stored = QStringLiteral(
        "SELECT CONCAT(AsmPastaba, '|', (SELECT AsmPastaba FROM pam_faktas WHERE "
        "ID = 8002)) FROM pam_faktas WHERE ID = 8001");
    const QString typed = QStringLiteral("Mano, papildyta");
    const struct {
        const char* Name;
        std::function<void()> Act;
        int Question;
        const char* GoesTo;  // where the popup went on when the teacher did not stay
    } ways[] = {
        {"a click on another row", [this] { ClickLesson("8002"); }, 864, "row 8002"},
        {"a double click on the note's row",
         [this] {
             TSarnDBGridC* grid = Popup->GridPamokos2;
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
         },
         862, "card 8001"},
        {"a new lesson", [this] { Popup->BtNew->click(); }, 862, "card new"},
    };
    const struct {
        const char* Name;
        int Answer;
        bool Stays;
        QString Stored;
    } answers[] = {
        {"No", Zinute::No, false, "Mano|"},
        {"Cancel", Zinute::Cancelled, true, "Mano|"},
        {"Yes", Zinute::Yes, false, typed + "|"},
    };
    const auto where = [this] {
        if (Popup->isVisible()) return QStringLiteral("row %1").arg(Popup->SelectedLessonId());
        QStringList cards;
        for (const CardCall& card : Cards)
            cards << (static_cast<int>(card.LessonId) > MaxLesson ? QStringLiteral("new")
                                                                  : QString::number(card.LessonId));
        return "card " + cards.join(',');
    };
    for (const auto& way : ways)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.Name) + ", " + a.Name);
            ASSERT_TRUE(
                Sql(QStringLiteral("UPDATE pam_faktas SET AsmPastaba = IF(ID = 8001, 'Mano', '') WHERE ID IN "
                                   "(8001, 8002);")));
            Cards.clear();
            Make();
            ClickLesson("8001");
            ASSERT_TRUE(Popup->PanelAsmPastaba->isVisible());
            testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta"));
            MessageBoxSeam::PushAnswer(a.Answer);
            way.Act();
            QStringList shown{Lng(way.Question)};
            if (a.Answer == Zinute::Yes) shown << Lng(603);
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), shown);
            EXPECT_EQ(Value(stored), a.Stored);
            EXPECT_EQ(where(), a.Stays ? QStringLiteral("row 8001") : QString::fromLatin1(way.GoesTo));
            if (a.Stays) {
                EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), typed);
                EXPECT_TRUE(Popup->HoldsUnsavedNote());
            } else if (Popup->isVisible()) {
                EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), QString()) << "the other lesson's note";
            }
        }
}

// A double click on another lesson while a note is typed: the question comes up under the pointer
// as the double click goes on, and the rest of it lands on the question's buttons. The question
// waits for the teacher: until she answers, the note is neither dropped nor stored; her Taip
// (Enter, at once) stores it on its own lesson. The double click opens no lesson.
TEST_F(DayLessonsTest, ADoubleClickOnAnotherLessonWaitsForTheAnswerAboutTheTypedNote) {
    SignIn(301, false);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301 WHERE ID = 8002;")));
    const QString notes =
        QStringLiteral("SELECT GROUP_CONCAT(ID, ':', AsmPastaba ORDER BY ID) FROM pam_faktas WHERE ID IN (8001, 8002)");
    for (const testenv::DoubleClickCase& c : testenv::DoubleClickCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(
            QStringLiteral("UPDATE pam_faktas SET AsmPastaba = IF(ID = 8001, 'Mano', '') WHERE ID IN (8001, 8002);")));
        Cards.clear();
        Make();
        ClickLesson("8001");
        testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta"));
        TSarnDBGridC* grid = Popup->GridPamokos2;
        const QModelIndex other = grid->currentIndex().siblingAtRow(static_cast<int>(Listed().indexOf("8002")));
        QString storedWhileAsked, typedWhileAsked;
        MessageBoxSeam::Intercept(false);
        const bool up = testenv::DoubleClickUnderTheQuestion(grid, other, c, [&](QWidget*) {
            storedWhileAsked = Value(notes);
            typedWhileAsked = Popup->MemAsmPastaba->toPlainText();
            MessageBoxSeam::Intercept(true);  // the save's own message
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        if (!MessageBoxSeam::Intercepting()) MessageBoxSeam::Intercept(true);
        EXPECT_TRUE(up) << "the rest of the double click answered the question";
        EXPECT_EQ(storedWhileAsked, "8001:Mano,8002:");
        EXPECT_EQ(typedWhileAsked, "Mano, papildyta");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(603)});
        EXPECT_EQ(Value(notes), "8001:Mano, papildyta,8002:");
        EXPECT_EQ(Popup->SelectedLessonId(), 8002);
        EXPECT_TRUE(Cards.empty());
    }
}

// The note stays with the lesson it was typed for: the keys that would move the choice off it ask
// first, Atšaukti keeps its lesson highlighted, and its save stores it there; a refresh and a click
// on its own row keep it as typed; the second press of a double click whose first press went back
// to the note's row opens nothing; deleting its lesson takes it away, and the close after asks
// nothing.
TEST_F(DayLessonsTest, ATypedNoteStaysWithItsLessonUntilItIsSavedOrItsLessonIsDeleted) {
    SignIn(301, false);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301 WHERE ID = 8002;")));
    const QString notes = QStringLiteral(
        "SELECT GROUP_CONCAT(AsmPastaba ORDER BY ID SEPARATOR '|') FROM pam_faktas "
        "WHERE ID IN (8001, 8002)");
    const auto typeNote = [this] { testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta")); };
    Make();
    ClickLesson("8001");
    typeNote();
    Popup->GridPamokos2->setFocus();
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    testenv::PressKey(Qt::Key_Down);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(864)});
    ASSERT_EQ(Popup->SelectedLessonId(), 8001);
    Popup->BtAsmPastabaSave->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(603)});
    EXPECT_EQ(Value(notes), QStringLiteral("Mano, papildyta|"));

    Make();
    ClickLesson("8001");
    typeNote();
    Popup->BtRefresh->click();
    ClickLesson("8001");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), QStringLiteral("Mano, papildyta, papildyta"));
    // Cancel to the first press on 8002 goes back to 8001: the second press opens nothing.
    TSarnDBGridC* grid = Popup->GridPamokos2;
    int column = 0;
    while (grid->isColumnHidden(column)) ++column;
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(1, column)).center());
    testenv::Settle();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(864)});
    EXPECT_TRUE(Cards.empty());
    EXPECT_EQ(Popup->SelectedLessonId(), 8001);

    const QString question = DeleteQuestion(QStringLiteral("8001"));
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    Popup->BtDelete->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{question});
    EXPECT_FALSE(Popup->HoldsUnsavedNote());
    Popup->BtClose->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
    EXPECT_FALSE(Popup->isVisible());
}

// Both notes and the buttons follow the lesson chosen in the list at every move of the keys and the
// mouse (the teacher's notes of the moved-to lesson as stored; with none chosen, empty notes and no
// buttons); a typed note asks before the move, and Atšaukti keeps its lesson highlighted. A save
// after any move writes the highlighted lesson's note and no other lesson's.
TEST_F(DayLessonsTest, TheNotesFollowTheChosenLessonAndTheSaveWritesItsNoteOnly) {
    SignIn(301, false);
    const QStringList day{"8001", "8002", "8004", "8005"};  // by start time
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301, AsmPastaba = CONCAT('Asm ', ID), "
                           "AdminPastaba = CONCAT('Admin ', ID) WHERE ID IN (8001, 8002);"
                           "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, AsmPastaba, AdminPastaba) VALUES "
                           "(8004, %1, '%2', %3, '10:00', '10:45', 301, 9, 1, 0, 1, 'Asm 8004', ''), "
                           "(8005, %1, '%2', %3, '11:00', '11:45', 301, 9, 1, 0, 1, '', 'Admin 8005');"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8004, 1, 8401), "
                           "(8005, 1, 8401);")
                .arg(Semester)
                .arg(Today.toString(Qt::ISODate))
                .arg(Slot)));
    const QString notes = QStringLiteral(
        "SELECT GROUP_CONCAT(ID, ':', AsmPastaba, '/', AdminPastaba ORDER BY ID SEPARATOR '|') FROM pam_faktas "
        "WHERE ID IN (8001, 8002, 8004, 8005)");
    const auto stored = [](int lesson) {
        if (lesson < 1) return QStringList{QString(), QString()};
        return QStringList{Value(QStringLiteral("SELECT AsmPastaba FROM pam_faktas WHERE ID = %1").arg(lesson)),
                           Value(QStringLiteral("SELECT AdminPastaba FROM pam_faktas WHERE ID = %1").arg(lesson))};
    };
    const auto start = [this, &day] {
        Make();
        ASSERT_EQ(Listed(), day);
        testenv::ClickRow(Popup->GridPamokos2, 1);
    };
    testenv::PanelList list;
    list.Name = "day's lessons";
    list.View = [this] { return Popup->GridPamokos2; };
    list.Start = start;
    list.RecordOf = [](const QModelIndex& item) {
        for (int column = 0; column < item.model()->columnCount(); ++column)
            if (item.model()->headerData(column, Qt::Horizontal).toString() == QLatin1String("ID"))
                return item.siblingAtColumn(column).data().toInt();
        return 0;
    };
    list.Stored = stored;
    list.Shown = [this] {
        return QStringList{Popup->MemAsmPastaba->toPlainText(), Popup->MemAdminPastaba->toPlainText()};
    };
    list.Enabled = [this] {
        const bool on[] = {Popup->BtAsmPastabaSave->isEnabled(), Popup->BtDelete->isEnabled(),
                           Popup->PanelAsmPastaba->isVisible(), Popup->RdAdminPastaba->isVisible()};
        const bool all = std::all_of(std::begin(on), std::end(on), [](bool b) { return b; });
        const bool any = std::any_of(std::begin(on), std::end(on), [](bool b) { return b; });
        if (any && !all) ADD_FAILURE() << "some of the panel's controls are on, some off";
        return all;
    };
    list.Type = [this] { testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", įvesta")); };
    list.Question = UnsavedText::BeforeAnotherLesson;
    testenv::RunPanelMoves(list);

    const QString before = Value(notes);
    for (const testenv::PanelMove& move : testenv::PanelMoves()) {
        SCOPED_TRACE(std::string("save after ") + move.Name);
        ASSERT_TRUE(Sql(QStringLiteral(
            "UPDATE pam_faktas SET AsmPastaba = IF(ID IN (8001, 8002, 8004), CONCAT('Asm ', ID), '') WHERE ID IN "
            "(8001, 8002, 8004, 8005);")));
        ASSERT_EQ(Value(notes), before);
        start();
        move.Act(Popup->GridPamokos2);
        testenv::Settle();
        const int chosen = testenv::ChosenRecord(list);
        if (chosen >= 1) {
            testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(" +"));
            testenv::ClickButton(Popup.get(), "BtAsmPastabaSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(603)});
        } else {
            EXPECT_FALSE(Popup->BtAsmPastabaSave->isEnabled());
        }
        // Only the highlighted lesson's personal note changed.
        const QStringList after = Value(notes).split('|');
        const QStringList was = before.split('|');
        ASSERT_EQ(after.size(), was.size());
        for (int i = 0; i < was.size(); ++i) {
            const bool highlighted = chosen >= 1 && was[i].startsWith(QString::number(chosen) + ':');
            if (highlighted)
                EXPECT_EQ(after[i], QString(was[i]).replace('/', QStringLiteral(" +/")));
            else
                EXPECT_EQ(after[i], was[i]);
        }
    }
}

TEST_F(DayLessonsTest, EachKindOfUserGetsTheButtonsAndNotePanelsOfItsRights) {
    const struct {
        const char* Name;
        unsigned int User;
        bool Admin;
        bool Privilege;  // AllowCommentLesson on class 8401
        bool NewAndDelete, PersonalTicked, AdminTicked, PersonalSave, AdminSave;
        const char* Panel;  // the note panel shown, "" none
    } cases[] = {
        {"main teacher", 301, false, false, true, true, false, true, false, "PanelAsmPastaba"},
        {"administrator, not the main teacher", 303, true, false, true, false, true, false, true, "PanelAdminPastaba"},
        {"another teacher", 5, false, false, false, false, false, false, false, ""},
        {"main teacher with the comment privilege", 301, false, true, true, false, true, true, true,
         "PanelAdminPastaba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SignIn(c.User, c.Admin);
        Sql(c.Privilege ? QStringLiteral("INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, "
                                         "AllowCommentLesson) VALUES (301, 8401, 1);")
                        : QStringLiteral("DELETE FROM mokytojai_privilegijos_grupes WHERE KlasesID = 8401;"));
        Make();
        // Nothing selected: everything off.
        EXPECT_FALSE(Popup->BtNew->isEnabled());
        EXPECT_FALSE(Popup->RdAsmPastaba->isVisible());
        ClickLesson("8001");
        EXPECT_EQ(Popup->BtNew->isEnabled(), c.NewAndDelete);
        EXPECT_EQ(Popup->BtDelete->isEnabled(), c.NewAndDelete);
        EXPECT_TRUE(Popup->RdAsmPastaba->isVisible() && Popup->RdAdminPastaba->isVisible());
        EXPECT_EQ(Popup->RdAsmPastaba->isChecked(), c.PersonalTicked);
        EXPECT_EQ(Popup->RdAdminPastaba->isChecked(), c.AdminTicked);
        EXPECT_EQ(Popup->BtAsmPastabaSave->isEnabled(), c.PersonalSave);
        EXPECT_EQ(Popup->BtAdminPastabaSave->isEnabled(), c.AdminSave);
        EXPECT_EQ(Popup->PanelAsmPastaba->isVisible(), QLatin1String(c.Panel) == QLatin1String("PanelAsmPastaba"));
        EXPECT_EQ(Popup->PanelAdminPastaba->isVisible(), QLatin1String(c.Panel) == QLatin1String("PanelAdminPastaba"));
        if (QLatin1String(c.Panel) == QLatin1String("PanelAsmPastaba"))
            EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), QStringLiteral("Mano"));
        if (QLatin1String(c.Panel) == QLatin1String("PanelAdminPastaba"))
            EXPECT_EQ(Popup->MemAdminPastaba->toPlainText(), QStringLiteral("Patikrinta"));
        // Anyone may tick a radio to read a note; the save stays as the rights say.
        Popup->RdAsmPastaba->click();
        EXPECT_TRUE(Popup->PanelAsmPastaba->isVisible());
        EXPECT_FALSE(Popup->PanelAdminPastaba->isVisible());
        EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), QStringLiteral("Mano"));
        EXPECT_EQ(Popup->BtAsmPastabaSave->isEnabled(), c.PersonalSave);
    }
}

TEST_F(DayLessonsTest, NotesAreStoredAsTypedOrRefusedAndTheListReloadsEveryTime) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    for (const auto& note : NoteKinds) {
        SCOPED_TRACE(note.Column);
        SignIn(note.User, note.Admin);
        Make();
        ClickLesson("8001");
        const bool personal = QLatin1String(note.Column) == QLatin1String("AsmPastaba");
        QPlainTextEdit* memo = personal ? Popup->MemAsmPastaba : Popup->MemAdminPastaba;
        QPushButton* save = personal ? Popup->BtAsmPastabaSave : Popup->BtAdminPastabaSave;
        const QString stored = QStringLiteral("SELECT %1 FROM pam_faktas WHERE ID = 8001").arg(note.Column);
        for (const auto& [name, text] : testenv::HostileTexts()) {
            SCOPED_TRACE(name);
            const QString before = admin.Value(stored);
            memo->clear();
            testenv::TypeText(memo, text);
            const QString typed = memo->toPlainText();
            EXPECT_TRUE(testenv::FitsUtf8mb3(typed)) << "the box leaves out what the database cannot hold";
            ASSERT_TRUE(save->isEnabled());
            save->click();
            const bool fits = testenv::FitsUtf8mb3(typed);
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(fits ? note.Saved : note.NotSaved)});
            EXPECT_EQ(admin.Value(stored), fits ? typed : before);
            EXPECT_EQ(canary.Changed(), fits && typed != before ? QStringList{"pam_faktas"} : QStringList());
            // Reloaded with the row still selected: the panel reads the stored note again.
            EXPECT_EQ(Popup->SelectedLessonId(), 8001);
            if (fits) EXPECT_EQ(personal ? Popup->CurrentPersonalNote() : Popup->CurrentAdminNote(), typed);
        }
    }

    // Refused: the lesson passed to another teacher behind the popup (492), the privilege gone
    // (629); nothing stored, the list reloaded (it shows the change made behind it).
    SignIn(301, false);
    for (const bool personal : {true, false}) {
        SCOPED_TRACE(personal ? "personal" : "administration");
        Sql(
            QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301, AsmPastaba = 'Mano' WHERE ID = 8001;"
                           "INSERT IGNORE INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, "
                           "AllowCommentLesson) VALUES (301, 8401, 1);"));
        Make();
        ClickLesson("8001");
        QPlainTextEdit* memo = personal ? Popup->MemAsmPastaba : Popup->MemAdminPastaba;
        QPushButton* save = personal ? Popup->BtAsmPastabaSave : Popup->BtAdminPastabaSave;
        ASSERT_TRUE(save->isEnabled());
        canary.Changed();
        Sql(personal ? QStringLiteral("UPDATE pam_faktas SET MokytojoID = 302, AsmPastaba = 'Kita' WHERE ID = 8001;")
                     : QStringLiteral("DELETE FROM mokytojai_privilegijos_grupes WHERE KlasesID = 8401;"));
        canary.Changed();
        memo->setPlainText(QStringLiteral("Nauja"));
        save->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(personal ? 492 : 629)});
        EXPECT_EQ(canary.Changed(), QStringList());
        // The lesson stays chosen with the note as typed; the list shows the change made behind it.
        EXPECT_EQ(Popup->SelectedLessonId(), 8001);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Nauja"));
        EXPECT_EQ(Popup->CurrentPersonalNote(), personal ? QStringLiteral("Kita") : QStringLiteral("Mano"));
    }
}

// A note whose lesson was deleted after the right to it was read stores nothing and is not
// reported as stored; a note saved as it stands, which changes no row, still is. The rights are
// read on a session of their own, and the lesson goes in front of the note's write.
TEST_F(DayLessonsTest, ANoteWhoseLessonWentMeanwhileIsNotReportedAsStored) {
    TMySQLQuery rights(Login.get());
    for (const auto& note : NoteKinds)
        for (const bool gone : {false, true}) {
            SCOPED_TRACE(std::string(note.Column) + (gone ? ", lesson gone" : ", saved as it stands"));
            // A copy of lesson 8001 on the same day: 8004.
            ASSERT_TRUE(Sql(QStringLiteral(
                "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID = 8004; DELETE FROM pam_faktas WHERE ID = 8004;"
                "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
                "DisciplinaID, LygisID, UzsiemimoTipasID, AsmPastaba, AdminPastaba) SELECT 8004, SemestrasID, Data, "
                "EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, "
                "AsmPastaba, AdminPastaba FROM pam_faktas WHERE ID = 8001;"
                "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8004, 1, 8401);")));
            SignIn(note.User, note.Admin);
            Make();
            ClickLesson("8004");
            const bool personal = QLatin1String(note.Column) == QLatin1String("AsmPastaba");
            QPushButton* save = personal ? Popup->BtAsmPastabaSave : Popup->BtAdminPastabaSave;
            ASSERT_TRUE(save->isEnabled());
            Popup->RegisterQuery = &rights;
            if (gone) ASSERT_TRUE(Global::SendWithNext(QStringLiteral("DELETE FROM pam_faktas WHERE ID = 8004;")));
            save->click();
            Popup->RegisterQuery = RegisterQuery.get();
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(gone ? note.NotSaved : note.Saved)});
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = 8004")), gone ? "0" : "1");
        }
}

// Another copy of the program (a second connection) changes a note while the popup shows it; here
// the teacher presses the note's save without changing it: the note stays as the other copy stored
// it, and the popup shows it so.
TEST_F(DayLessonsTest, ANoteSavedUnchangedKeepsWhatAnotherCopyStoredMeanwhile) {
    for (const auto& note : NoteKinds) {
        SCOPED_TRACE(note.Column);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET %1 = 'Skaityta' WHERE ID = 8001;").arg(note.Column)));
        SignIn(note.User, note.Admin);
        Make();
        ClickLesson("8001");
        const bool personal = QLatin1String(note.Column) == QLatin1String("AsmPastaba");
        QPlainTextEdit* memo = personal ? Popup->MemAsmPastaba : Popup->MemAdminPastaba;
        ASSERT_EQ(memo->toPlainText(), QStringLiteral("Skaityta"));
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET %1 = 'Kito lango' WHERE ID = 8001;").arg(note.Column)));
        (personal ? Popup->BtAsmPastabaSave : Popup->BtAdminPastabaSave)->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(note.Saved)});
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM pam_faktas WHERE ID = 8001").arg(note.Column)),
                  QStringLiteral("Kito lango"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Kito lango"));
    }
}

// A note written in the web register is shown whole and saved back byte for byte: one longer than
// the memo takes, one with CR LF line breaks (which the memo shows as lines).
TEST_F(DayLessonsTest, AStoredNoteIsShownWholeAndSavedBackByteForByte) {
    const struct {
        QString Sql;  // the note as an SQL text
        QString Shown;
    } notes[] = {
        {QString::fromUtf8("Pastaba ąčę. ").repeated(25), QString::fromUtf8("Pastaba ąčę. ").repeated(25)},
        {QStringLiteral("Pirma\\r\\nAntra\\r\\n"), QStringLiteral("Pirma\nAntra\n")},
    };
    const QString hex = QStringLiteral("SELECT HEX(AsmPastaba) FROM pam_faktas WHERE ID = 8001");
    SignIn(301, false);
    for (const auto& note : notes) {
        ASSERT_TRUE(Sql("UPDATE pam_faktas SET AsmPastaba = '" + note.Sql + "' WHERE ID = 8001;"));
        const QString stored = Value(hex);
        Make();
        ClickLesson("8001");
        EXPECT_EQ(Popup->MemAsmPastaba->toPlainText(), note.Shown);
        Popup->BtAsmPastabaSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(603)});
        EXPECT_EQ(Value(hex), stored);
    }
}

TEST_F(DayLessonsTest, ARefusedDeleteKeepsTheFileRowsAndAllowedDeletesEmptyTheList) {
    // Lesson 8001 with a topic file and a homework file.
    ASSERT_TRUE(Sql(QStringLiteral(
        "INSERT INTO pam_faktas_temos (ID, PamokosID, Tema) VALUES (8801, 8001, 'Trupmenos');"
        "INSERT INTO pam_faktas_temos_uzd (ID, TemosID, UzdPavadinimas) VALUES (8811, 8801, 'Pratimai');"
        "INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas) VALUES (8801, 'tema.pdf');"
        "INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas) VALUES (8811, 'uzd.pdf');")));
    const QString files = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM pam_faktas_temos_failai WHERE TemosID = 8801) + "
        "(SELECT COUNT(*) FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID = 8811)");

    SignIn(301, false);
    Make();
    ClickLesson("8001");
    ASSERT_TRUE(Popup->BtDelete->isEnabled());
    const QString question = DeleteQuestion(QStringLiteral("8001"));
    MessageBoxSeam::PushAnswer(2);  // No
    Popup->BtDelete->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{question});
    EXPECT_EQ(Value(files), QStringLiteral("2"));
    // The lesson given to another teacher behind the popup: the routine refuses.
    Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 302 WHERE ID = 8001;"));
    MessageBoxSeam::PushAnswer(1);
    MessageBoxSeam::PushAnswer(0);
    Popup->BtDelete->click();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{question, Lng(17)}));
    EXPECT_EQ(Value(files), QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = 8001")), QStringLiteral("1"));

    // An administrator deletes both lessons, one after the other.
    SignIn(303, true);
    Make();
    for (const QStringList& left : {QStringList{"8002"}, QStringList{}}) {
        ClickLesson(Listed().first());
        const QString named = DeleteQuestion(Listed().first());
        MessageBoxSeam::PushAnswer(1);
        Popup->BtDelete->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{named});
        EXPECT_EQ(Listed(), left);
    }
    EXPECT_EQ(Value(files), QStringLiteral("0"));
    EXPECT_EQ(Popup->SelectedLessonId(), -1);
    Sql(QStringLiteral(
        "DELETE FROM pam_faktas_temos_uzd WHERE ID = 8811; DELETE FROM pam_faktas_temos WHERE ID = 8801;"));
}

TEST_F(DayLessonsTest, ANewLessonIsMadeOnlyWhereItMayBeOpenedAndTheCardClosesThePopup) {
    const QString newLessons = QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1");
    SignIn(301, false);
    Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = 3;"));
    const struct {
        const char* Name;
        int Register;
        int DaysBack;
        const char* Refusal;  // "" = made and opened
    } cases[] = {
        {"own register, today", 8201, 0, ""},
        {"own register, outside the edit window", 8201, 10, "666"},
        {"another teacher's register", 8202, 0, "492"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Cards.clear();
        const QDate day = Today.addDays(-c.DaysBack);
        // The day's list needs a lesson of 301 to select: 8003 is yesterday's, 8001 today's.
        Sql(QStringLiteral("UPDATE pam_faktas SET Data = '%1' WHERE ID = 8003;").arg(day.toString(Qt::ISODate)));
        Make(c.Register, day);
        ClickLesson(c.DaysBack == 0 ? QStringLiteral("8001") : QStringLiteral("8003"));
        ASSERT_TRUE(Popup->BtNew->isEnabled());
        const QString before = Value(newLessons.arg(MaxLesson));
        Popup->BtNew->click();
        if (*c.Refusal) {
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(QString::fromLatin1(c.Refusal).toInt())});
            EXPECT_EQ(Value(newLessons.arg(MaxLesson)), before);
            EXPECT_TRUE(Cards.empty());
            EXPECT_TRUE(Popup->isVisible());
        } else {
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
            ASSERT_EQ(Cards.size(), 1u);
            EXPECT_EQ(Value(QStringLiteral("SELECT Data FROM pam_faktas WHERE ID = %1").arg(Cards[0].LessonId)),
                      day.toString(Qt::ISODate));
            EXPECT_EQ(Cards[0].Day, day);
            EXPECT_FALSE(Popup->isVisible());
            EXPECT_EQ(Popup->result(), QDialog::Accepted);
        }
    }
}

// Rights are those of now: the office switches teacher 301 off, or removes her row, while her
// day's lessons are open. A new lesson, deleting her lesson and both notes are refused with the
// switched-off account's text, and nothing is made, deleted or stored.
TEST_F(DayLessonsTest, ATeacherSwitchedOffOrRemovedMeanwhileIsRefusedWithTheSwitchedOffText) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301) +
                    QStringLiteral("INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, "
                                   "AllowCommentLesson) VALUES (301, 8401, 1);")));
    // The teacher comes back for the suite's other tests however this one ends.
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString notes =
        QStringLiteral("SELECT CONCAT(AsmPastaba, '|', AdminPastaba) FROM pam_faktas WHERE ID = 8001");
    const QString refused = Lng(Global::TeacherSwitchedOffText);
    for (const auto& office : testenv::SwitchOffOrRemove(301)) {
        SCOPED_TRACE(office.What);
        SignIn(301, false);
        Make();
        ClickLesson("8001");
        ASSERT_TRUE(Popup->BtNew->isEnabled() && Popup->BtDelete->isEnabled());
        ASSERT_TRUE(Popup->BtAsmPastabaSave->isEnabled() && Popup->BtAdminPastabaSave->isEnabled());
        const QString question = DeleteQuestion(QStringLiteral("8001"));
        ASSERT_TRUE(Sql(office.Sql));

        Popup->BtNew->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{refused});
        EXPECT_TRUE(Cards.empty());
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(MaxLesson)), "0");

        MessageBoxSeam::PushAnswer(1);
        Popup->BtDelete->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{question, refused}));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = 8001")), "1");

        // The note buttons the row's click enabled (a click now would find no right to enable them).
        Popup->MemAsmPastaba->setPlainText(QStringLiteral("Nauja"));
        Popup->BtAsmPastabaSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{refused});
        Popup->MemAdminPastaba->setPlainText(QStringLiteral("Nauja"));
        Popup->BtAdminPastabaSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{refused});
        EXPECT_EQ(Value(notes), "Mano|Patikrinta");
        ASSERT_TRUE(Sql(restore));
    }
}

// Rights are those of now: teacher 301 types a note, then asks for a new lesson; the office switches
// her off, or removes her row, while the note's question is open. Whether she then keeps the note
// (Yes) or goes on without it (No), no lesson is made, her note is not stored, and she is told why
// with the switched-off account's text.
TEST_F(DayLessonsTest, ANewLessonOfATeacherSwitchedOffWhileTheNotesQuestionIsOpenIsNotMade) {
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(301)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString made = QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(MaxLesson);
    for (const int answer : {Zinute::Yes, Zinute::No})
        for (const auto& office : testenv::SwitchOffOrRemove(301)) {
            SCOPED_TRACE(std::string(answer == Zinute::Yes ? "Yes, " : "No, ") + office.What);
            SignIn(301, false);
            Make();
            ClickLesson("8001");
            testenv::TypeAtEnd(Popup->MemAsmPastaba, QStringLiteral(", papildyta"));
            MessageBoxSeam::PushAnswer(answer, [&] { EXPECT_TRUE(Sql(office.Sql)); });
            Popup->BtNew->click();
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(862), Lng(Global::TeacherSwitchedOffText)}));
            EXPECT_EQ(Value(made), "0");
            EXPECT_TRUE(Cards.empty());
            EXPECT_TRUE(Popup->isVisible());
            EXPECT_EQ(Value(QStringLiteral("SELECT AsmPastaba FROM pam_faktas WHERE ID = 8001")), "Mano");
            ASSERT_TRUE(Sql(restore));
        }
}

TEST_F(DayLessonsTest, ADoubleClickOpensTheRowDoubleClickedExceptInClassTeacherMode) {
    SignIn(301, false);
    for (const bool classTeacherMode : {true, false}) {
        SCOPED_TRACE(classTeacherMode ? "class-teacher mode" : "subject-teacher mode");
        Cards.clear();
        Make(8201, {}, classTeacherMode);
        ClickLesson("8001");
        TSarnDBGridC* grid = Popup->GridPamokos2;
        const QRect cell = grid->visualRect(grid->currentIndex());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (classTeacherMode) {
            EXPECT_TRUE(Cards.empty());
            EXPECT_TRUE(Popup->isVisible());
        } else {
            ASSERT_EQ(Cards.size(), 1u);
            EXPECT_EQ(Cards[0].LessonId, 8001u);
            EXPECT_FALSE(Popup->isVisible());
        }
    }
    // The second row, double-clicked straight away and after a click on it: the first press
    // shows the row's note, and the window has its turn before the second press, which comes at
    // the same place on the screen.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 301 WHERE ID = 8002;")));
    for (const bool clickedFirst : {false, true}) {
        SCOPED_TRACE(clickedFirst ? "clicked first" : "double-clicked at once");
        Cards.clear();
        Make();
        QCoreApplication::processEvents();
        if (clickedFirst) {
            ClickLesson("8002");
            QCoreApplication::processEvents();
        }
        TSarnDBGridC* grid = Popup->GridPamokos2;
        int column = 0;
        while (grid->isColumnHidden(column)) ++column;
        const QPoint onScreen =
            grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(1, column)).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFromGlobal(onScreen));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Popup->PanelAsmPastaba->isVisible());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFromGlobal(onScreen));
        ASSERT_EQ(Cards.size(), 1u);
        EXPECT_EQ(Cards[0].LessonId, 8002u);
    }
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET MokytojoID = 302 WHERE ID = 8002;")));

    // Another teacher's lesson: the access rule says no and nothing opens.
    Cards.clear();
    Make();
    ClickLesson("8002");
    Popup->GridPamokos2DblClick();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(492)});
    EXPECT_TRUE(Cards.empty());
    EXPECT_TRUE(Popup->isVisible());
}

}  // namespace

// Delete takes the lesson the teacher sees highlighted, the framed one of several, or none: never
// a row that only has the keyboard (Ctrl+arrows, Ctrl+click on and off), whatever it holds (its
// pupils' rows go with it). The question names the lesson it deletes, and Enter on it answers No.
TEST_F(DayLessonsTest, DeleteRemovesTheHighlightedLessonOrNothing) {
    const QStringList day{"8001", "8002", "8004", "8005"};  // by start time
    const QString remaining =
        QStringLiteral("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM pam_faktas WHERE ID IN (8001, 8002, 8004, 8005)");
    // The day's four lessons, each with its pupils' rows, as they were before any delete.
    const auto fourLessons = [] {
        ASSERT_TRUE(
            Sql(QStringLiteral(
                    "DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN (8004, 8005);"
                    "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN (8004, 8005);"
                    "DELETE FROM pam_faktas WHERE ID IN (8004, 8005);"
                    "INSERT IGNORE INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                    "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) VALUES "
                    "(8001, %1, '%2', %3, '08:00', '08:45', 301, 9, 1, 0, 1), "
                    "(8002, %1, '%2', %3, '09:00', '09:45', 302, 9, 1, 0, 1), "
                    "(8004, %1, '%2', %3, '10:00', '10:45', 301, 9, 1, 0, 1), "
                    "(8005, %1, '%2', %3, '11:00', '11:45', 302, 9, 1, 0, 1);"
                    "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN (8001, 8002, 8004, 8005);"
                    "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (8001, 1, 8401), "
                    "(8002, 1, 8401), (8004, 1, 8401), (8005, 1, 8401);"
                    "DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN (8001, 8002, 8004, 8005);"
                    "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) SELECT p.ID, m.ID FROM pam_faktas p "
                    "JOIN mokiniai m ON m.ID IN (8601, 8602) WHERE p.ID IN (8001, 8002, 8004, 8005);")
                    .arg(Semester)
                    .arg(Today.toString(Qt::ISODate))
                    .arg(Slot)));
    };
    const auto pressDelete = [this] {
        // A button the teacher cannot press does nothing.
        if (Popup->BtDelete->isEnabled()) testenv::ClickButton(Popup.get(), "BtDelete");
    };
    SignIn(303, true);  // the administrator may delete every lesson of the day
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        fourLessons();
        Make();
        ASSERT_EQ(Listed(), day);
        TSarnDBGridC* grid = Popup->GridPamokos2;
        c.Act(grid, 1, -1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, grid, 1);
        const QString deleted = chosen ? day.value(*chosen) : QString();
        const QString question = chosen ? DeleteQuestion(deleted) : QString();
        if (chosen) MessageBoxSeam::PushAnswer(Zinute::Yes);
        pressDelete();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), chosen ? QStringList{question} : QStringList());
        QStringList left = day;
        left.removeAll(deleted);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(Value(remaining), left.join(','));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID IN (8001, 8002, "
                                       "8004, 8005)")),
                  QString::number(2 * left.size()))
            << "the pupils' rows go with their lesson only";
    }

    // Enter on the real question answers No: the clicked lesson stays.
    fourLessons();
    Make();
    testenv::ClickRow(Popup->GridPamokos2, 2);
    MessageBoxSeam::Intercept(false);
    QString asked;
    testenv::WhenModal([&asked](QWidget* question) {
        if (const auto* text = question->findChild<QLabel*>(QStringLiteral("MemoText"))) asked = text->text();
        ASSERT_TRUE(QTest::qWaitFor([question] { return QApplication::activeWindow() == question; }));
        testenv::PressKey(Qt::Key_Return);
    });
    pressDelete();
    MessageBoxSeam::Intercept(true);
    EXPECT_EQ(asked, DeleteQuestion(QStringLiteral("8004")));
    EXPECT_EQ(Value(remaining), QStringLiteral("8001,8002,8004,8005"));
}
