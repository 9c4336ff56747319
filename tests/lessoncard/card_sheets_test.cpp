// The lesson card's attendance and daily-grades tabs against the demo school: what the sheets
// show, what a click stores, the keyboard's way through the card into the sheets and what it
// enters there, the planned attendance offered when the calendar closes on a new date, the
// student card from a row, the input types of the daily grades, the confirmation buttons, and
// the statements a load sends.
//
// Tests that write work on copies of demo lessons (IDs from 9000 on), removed again afterwards.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "card_fixture.h"
#include "core/GlobalAccess.h"
#include "core/controls/Waitform.h"
#include "core/texts/LangEngineDLL.h"
#include "lesson/Tlessongridcommon.h"
#include "platform/AdvGrid.h"
#include "support/ModalDriver.h"
#include "support/StatementCounter.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using cardtest::TestLessons;

// Texts whose shape the tests look at; 22 and 23 go into the statements and must not change
// what they do.
const QByteArray SheetTexts =
    "22=gr'p\n"
    "23=c\\l\"s\n"
    "83=Singly\n"
    "92=Confirm all?\n"
    "93=Withdraw all?\n"
    "94=Confirm main?\n"
    "95=Withdraw main?\n"
    "143=Typed\n"
    "481=Planned?\n";

// Columns of the sheets once their rows are grouped by class or group.
constexpr int AttendanceStar = 1;
constexpr int AttendanceName = 2;
constexpr int FirstType = 4;
constexpr int GradeDelete = 2;
constexpr int GradeName = 3;
constexpr int GradeStored = 5;

constexpr int Yes = 1;
constexpr int No = 2;
constexpr int Cancel = 3;

// A card that counts its daily-grade loads (and still loads).
class CountingCard : public TFormVesmar {
public:
    using TFormVesmar::TFormVesmar;
    int DailyLoads = 0;
    void BtLoadClick2() override {
        ++DailyLoads;
        TFormVesmar::BtLoadClick2();
    }
};

class SheetsTest : public cardtest::LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        Folder.Write(QStringLiteral("Lng/TEST.lang"), cardtest::CardTexts + SheetTexts);
        ASSERT_TRUE(StartLanguageEngine(QStringLiteral("TEST.lang")));
        PlannedBefore = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM numat_dalyvavimas")).toInt();
    }

    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID >= %1;"
                           "DELETE FROM numat_dalyvavimas_mok_sar WHERE NumatDalID > %2;"
                           "DELETE FROM numat_dalyvavimas_disc_sar WHERE NumatDalID > %2;"
                           "DELETE FROM numat_dalyvavimas WHERE ID > %2;"
                           "DELETE FROM dalyvavimo_tipai WHERE ID >= %1;"
                           "DELETE FROM vertinimo_sistemos_reiksmes WHERE SistemosID >= %1;"
                           "DELETE FROM vertinimo_sistemos WHERE ID >= %1;")
                .arg(TestLessons)
                .arg(PlannedBefore));
        LessonCardTest::TearDown();
    }

    // A copy of a demo lesson under a test ID: its row, its class and group links and its
    // students with their attendance and grades.
    void CopyLesson(int from, int to) const {
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                           "SELECT %2, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, "
                           "DisciplinaID, LygisID, UzsiemimoTipasID FROM pam_faktas WHERE ID = %1;"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, "
                           "RecPavadinimas) SELECT %2, Klase, RecID, RecTikslineKlase, RecPavadinimas "
                           "FROM pam_faktas_klasesgrupes WHERE PamokosID = %1;"
                           "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID, "
                           "PazymioSistemaID, Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv, "
                           "Pazymys_Info) SELECT %2, mf.MokinioID, nk.ID, mf.DalyvavimoTipasID, mf.PazymioSistemaID, "
                           "mf.Pazymys_ListId, mf.Pazymys_Skaitinis, mf.Pazymys_Value, mf.PazymysPatv, mf.Pazymys_Info "
                           "FROM pam_faktas_mokiniai mf "
                           "LEFT JOIN pam_faktas_klasesgrupes ok ON ok.ID = mf.IkeltasSuKlGrID "
                           "LEFT JOIN pam_faktas_klasesgrupes nk ON nk.PamokosID = %2 AND nk.Klase = ok.Klase "
                           "AND nk.RecID = ok.RecID WHERE mf.PamokosID = %1;")
                .arg(from)
                .arg(to)));
    }

    template <class Card = TFormVesmar>
    std::unique_ptr<Card> Shown(unsigned int lessonId) const {
        auto card = Open<Card>(lessonId);
        card->resize(1500, 1000);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        return card;
    }

    static const TStudent* Record(const LessonGrid::Students& students, unsigned int id) {
        for (const auto& student : students)
            if (student->MokinioID == id) return student.get();
        return nullptr;
    }

    static int RowOf(const TAdvStringGrid& grid, int col, unsigned int studentId) {
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.Objects(col, row) == static_cast<qintptr>(studentId)) return row;
        return -1;
    }

    // The element (header object) whose radio is chosen in the student's row; 0 for none.
    static int Chosen(const TAdvStringGrid& grid, int nameCol, int firstCol, unsigned int studentId) {
        const int row = RowOf(grid, nameCol, studentId);
        for (int col = firstCol; row > 0 && col < grid.ColCount(); ++col)
            if (grid.IsRadio(col, row) && grid.RadioIdx(col, row) == 0) return static_cast<int>(grid.Objects(col, 0));
        return 0;
    }

    static void Click(TAdvStringGrid& grid, const QRect& rect) {
        ASSERT_FALSE(rect.isEmpty()) << "nothing to click there";
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The attendance type stored for each student of the lesson: "student:type".
    QStringList StoredTypes(int lesson) const {
        return Rows(QStringLiteral("SELECT CONCAT(MokinioID, ':', IFNULL(DalyvavimoTipasID, 0)) FROM "
                                   "pam_faktas_mokiniai WHERE PamokosID = %1 ORDER BY MokinioID")
                        .arg(lesson));
    }

    static QDate DateOf(int lesson) {
        return QDate::fromString(Value(QStringLiteral("SELECT Data FROM pam_faktas WHERE ID = %1").arg(lesson)),
                                 Qt::ISODate);
    }

    // Chooses a day in the date picker's calendar as a teacher does: opens it, moves to the day
    // and takes it with Enter, which closes the calendar; then lets the card react.
    static void PickInCalendar(QDateEdit* edit, const QDate& day) {
        QCalendarWidget* calendar = edit->calendarWidget();
        ASSERT_TRUE(calendar);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));  // the arrow
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->window()->isVisible(); })) << "the calendar did not open";
        calendar->setSelectedDate(day);
        auto* days = calendar->findChild<QTableView*>();
        ASSERT_TRUE(days);
        QTest::keyClick(days, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->window()->isVisible(); })) << "the calendar did not close";
        QCoreApplication::processEvents();
    }

    int PlannedBefore = 0;
};

// The keyboard's way through a card: a copy of lesson 501 (class 9a and a student added singly),
// opened as its teacher opens it, active, with the focus where the card puts it.
class KeyboardSheetsTest : public SheetsTest {
protected:
    static constexpr int Lesson = TestLessons;

    void SetUp() override {
        SheetsTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn(301, false);
        CopyLesson(501, Lesson);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = NULL, PazymioSistemaID = "
                                       "NULL, Pazymys_ListId = 0, Pazymys_Skaitinis = NULL, Pazymys_Value = '', "
                                       "PazymysPatv = 'N' WHERE PamokosID = %1;")
                            .arg(Lesson)));
    }

    std::unique_ptr<TFormVesmar> ActiveCard() {
        auto card = Open(Lesson);
        card->resize(1366, 740);
        card->show();
        QApplication::setActiveWindow(card.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }

    // Presses a key where the focus is, once what came before it has been handled (as a key
    // typed reaches the program after the events already waiting).
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no control has the focus; active: "
                           << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                            : std::string("none"));
        QTest::keyClick(focus, key, modifiers);
    }
    static QString FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Tab until the focus is on the named control; false after limit presses.
    static bool TabTo(const QString& name, int limit = 30) {
        for (int i = 0; i < limit && FocusName() != name; ++i) Press(Qt::Key_Tab);
        return FocusName() == name;
    }

    // Whether the card shows the focus around control: its ring in the highlight colour just left
    // or right of it.
    static bool ShowsFocus(TFormVesmar& card, const QWidget* control) {
        const QImage image = card.grab().toImage();
        const QColor highlight = card.palette().color(QPalette::Highlight);
        const int middle = control->height() / 2;
        for (const QPoint& outside : {QPoint(-1, middle), QPoint(control->width(), middle)}) {
            const QPoint at = control->mapTo(&card, outside);
            if (image.rect().contains(at) && image.pixelColor(at) == highlight) return true;
        }
        return false;
    }
    // Whether the sheet's current cell has its frame in the highlight colour.
    static bool ShowsCurrentCell(const TAdvStringGrid& grid) {
        const QRect cell = grid.CellRect(grid.Col(), grid.Row());
        return !cell.isEmpty() && grid.viewport()->grab().toImage().pixelColor(cell.left() + 1, cell.center().y()) ==
                                      grid.palette().color(QPalette::Highlight);
    }
};

TEST_F(KeyboardSheetsTest, TabFollowsTheCardsLayoutIntoAndOutOfTheSheetAndEveryStopShowsTheFocus) {
    const auto card = ActiveCard();
    ASSERT_TRUE(card->PanelIndicate->isVisible()) << "the copy is a duplicate of 501";
    const QString topic = card->EdTema->toPlainText();
    const QString homework = card->EdUzduotis->toPlainText();
    // Every stop once, in the order Tab (or Shift+Tab) reaches them from the card's first control
    // round to it again; a control's own steps (the date's day, month and year) count once.
    const auto walk = [&](Qt::Key key) {
        QStringList stops{FocusName()};
        for (int i = 0; i < 60; ++i) {
            Press(key);
            if (FocusName() == stops.back()) continue;
            stops << FocusName();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(ShowsFocus(*card, focus)) << FocusName().toStdString();
            if (focus == card->Grid1) {
                EXPECT_EQ(card->Grid1->Col(), FirstType) << "on the first student's first value";
                EXPECT_EQ(card->Grid1->Objects(AttendanceName, card->Grid1->Row()), 401);
                EXPECT_TRUE(ShowsCurrentCell(*card->Grid1));
            }
            if (FocusName() == stops.front()) break;
        }
        return stops;
    };
    const QStringList compact = QStringLiteral(
                                    "EdData CbPamokuEile BtDeleteVesmar EdLastUzduotis EdTema LbFiles1Expand "
                                    "EdUzduotis LbFiles2Expand BtEnd BtMinimize qt_tabwidget_tabbar LbMokiniai "
                                    "ChLankomumasShowComments Grid1 EdData")
                                    .split(' ');
    ASSERT_EQ(FocusName(), "EdData") << "the first control has the focus when the card opens";
    EXPECT_EQ(walk(Qt::Key_Tab), compact);
    QStringList back = compact;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(walk(Qt::Key_Backtab), back);

    // The full header, switched to from the keyboard, in its columns.
    ASSERT_TRUE(TabTo(QStringLiteral("BtMinimize")));
    Press(Qt::Key_Space);
    ASSERT_FALSE(card->CompactHeader);
    card->CbTikslinesKlases->setFocus(Qt::TabFocusReason);
    const QStringList full = QStringLiteral(
                                 "CbTikslinesKlases CbLygiai CbPamokosTipai CbDiscGrupes CbDisciplinos EdData "
                                 "EdLaikasNuo EdLaikasIki CbPamokuEile CbMokytojai ListPapildomiMokytojai "
                                 "BtAddAdditionalTeatcher BtDelAdditionalTeatcher BtSave CbKlasesGrupes BtAdd "
                                 "EdAddMokByCode BtDeleteVesmar EdLastUzduotis EdTema LbFiles1Expand EdUzduotis "
                                 "LbFiles2Expand BtEnd BtMinimize qt_tabwidget_tabbar LbMokiniai "
                                 "ChLankomumasShowComments Grid1 CbTikslinesKlases")
                                 .split(' ');
    EXPECT_EQ(walk(Qt::Key_Tab), full);

    // Nothing was typed on the way.
    EXPECT_EQ(card->EdTema->toPlainText(), topic);
    EXPECT_EQ(card->EdUzduotis->toPlainText(), homework);
    EXPECT_EQ(card->EdAddMokByCode->text(), "");
}

TEST_F(KeyboardSheetsTest, TheAttendanceOfThirtyAndTypedDailyGradesAreEnteredWithKeysOnly) {
    // Thirty students: 9a's twelve and eighteen added singly.
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) SELECT %1, m.ID FROM "
                                   "mokiniai m WHERE m.ID BETWEEN 413 AND 424 OR m.ID BETWEEN 1 AND 5;")
                        .arg(Lesson)));
    MessageBoxSeam::InterceptScope seam;
    QStringList informed;
    LessonGrid::SetInformationBox([&informed](QWidget*, const QString& text) { informed << text; });
    const auto card = ActiveCard();
    TAdvStringGrid& attendance = *card->Grid1;
    ASSERT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);

    // From the first control into the sheet: the first student's first value.
    ASSERT_EQ(FocusName(), "EdData");
    ASSERT_TRUE(TabTo(QStringLiteral("Grid1")));
    ASSERT_EQ(attendance.Col(), FirstType);
    // Each student the first, second or third type in turn: Right to it, the space bar, Left back,
    // Down to the next student (over the group's header row).
    QStringList expected;
    int previousRow = 0;
    for (int i = 0; attendance.Row() != previousRow; ++i) {
        previousRow = attendance.Row();
        const int step = i % 3;
        for (int k = 0; k < step; ++k) Press(Qt::Key_Right);
        Press(Qt::Key_Space);
        const unsigned int student = attendance.Objects(AttendanceName, attendance.Row());
        expected << QStringLiteral("%1:%2").arg(student).arg(attendance.Objects(attendance.Col(), 0));
        for (int k = 0; k < step; ++k) Press(Qt::Key_Left);
        Press(Qt::Key_Down);
    }
    EXPECT_EQ(expected.size(), 30);
    expected.sort();
    QStringList stored = StoredTypes(Lesson);
    stored.sort();
    EXPECT_EQ(stored, expected);

    // Ctrl+Tab: the daily grades; the toggle to typed grades, then the sheet's first student.
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(card->PageControl->currentWidget(), card->TabVertinimai);
    ASSERT_TRUE(TabTo(QStringLiteral("BtChangeInputType")));
    Press(Qt::Key_Space);
    ASSERT_EQ(card->DailyInputType, "edit");
    ASSERT_TRUE(TabTo(QStringLiteral("Grid2")));
    TAdvStringGrid& grades = *card->Grid2;
    const auto type = [&](const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grades; })) << "still typing";
    };
    QList<unsigned int> students;
    for (const QString& text : {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("x")}) {
        ASSERT_TRUE(grades.IsEditable(grades.Col(), grades.Row()));
        students << static_cast<unsigned int>(grades.Objects(GradeName, grades.Row()));
        type(text);
        Press(Qt::Key_Down);
    }
    const auto grade = [&](unsigned int student) {
        return Value(QStringLiteral("SELECT CONCAT(IFNULL(PazymioSistemaID, 'none'), ' ', Pazymys_Value) FROM "
                                    "pam_faktas_mokiniai WHERE PamokosID = %1 AND MokinioID = %2")
                         .arg(Lesson)
                         .arg(student));
    };
    EXPECT_EQ(grade(students[0]), "1 10");
    EXPECT_EQ(grade(students[1]), "1 9");
    EXPECT_EQ(grade(students[2]), "none ") << "refused";
    EXPECT_EQ(informed, QStringList{"185"});
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());

    // Ctrl+Shift+Tab goes back to the attendance.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);
    LessonGrid::SetInformationBox({});
}

// A value the server refuses (11 of a ten-point system: its message answered with Enter), then a
// valid grade typed in the next pupil's cell and left as the teacher leaves the card's grades:
// a click on another tab, the close box, the finish dialog's save. The grade is stored each time,
// before anything says "saved".
TEST_F(KeyboardSheetsTest, AGradeTypedAfterARefusedValueIsStoredHoweverTheCellIsLeft) {
    const auto grade = [](unsigned int student) {
        return Value(QStringLiteral("SELECT IFNULL(Pazymys_Value, '') FROM pam_faktas_mokiniai WHERE PamokosID = %1 "
                                    "AND MokinioID = %2")
                         .arg(Lesson)
                         .arg(student));
    };
    const auto texts = [](QWidget* window) {
        QStringList shown;
        for (const QLabel* label : window->findChildren<QLabel*>()) shown << label->text();
        return shown.join(' ');
    };
    const struct {
        const char* What;
        std::function<void(TFormVesmar&)> Leave;
        bool Finish;  // the finish dialog shows first, and its save is answered
        bool Closes;
    } ways[] = {
        {"a click on another tab",
         [](TFormVesmar& card) {
             QTabBar* tabs = card.PageControl->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
         },
         false, false},
        {"the close box", [](TFormVesmar& card) { card.close(); }, false, true},
        {"the finish dialog's save",
         [](TFormVesmar& card) {
             card.EdTema->setPlainText(QStringLiteral("Trupmenos"));
             testenv::ClickButton(&card, "BtEnd");
         },
         true, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.What);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, Pazymys_ListId = 0, "
                                       "Pazymys_Skaitinis = NULL, Pazymys_Value = '', PazymysPatv = 'N' WHERE "
                                       "PamokosID = %1;")
                            .arg(Lesson)));
        const auto card = ActiveCard();
        Press(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(card->PageControl->currentWidget(), card->TabVertinimai);
        ASSERT_TRUE(TabTo(QStringLiteral("BtChangeInputType")));
        Press(Qt::Key_Space);
        ASSERT_EQ(card->DailyInputType, "edit");
        ASSERT_TRUE(TabTo(QStringLiteral("Grid2")));
        TAdvStringGrid& grades = *card->Grid2;
        ASSERT_TRUE(grades.IsEditable(grades.Col(), grades.Row()));
        const unsigned int first = static_cast<unsigned int>(grades.Objects(GradeName, grades.Row()));
        // 11, Down: refused, and the message answered with Enter.
        QString refused;
        testenv::WhenModal([&](QWidget* box) {
            refused = texts(box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        for (const QChar c : QStringLiteral("11")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        Press(Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_TRUE(refused.contains(Lng(181))) << refused.toStdString();
        // 7 on the next pupil, shown in the cell. The message gone, the keys reach the card's sheet
        // whether or not the desktop has made the card the active window again (a display without
        // a window manager does not): no focus moves away from the cell on the way out then.
        ASSERT_EQ(card->focusWidget(), &grades);
        const unsigned int next = static_cast<unsigned int>(grades.Objects(GradeName, grades.Row()));
        ASSERT_NE(next, first);
        QTest::keyClicks(card->focusWidget(), QStringLiteral("7"));
        ASSERT_TRUE(qobject_cast<QLineEdit*>(card->focusWidget()) && grades.isAncestorOf(card->focusWidget()))
            << "typing in the cell";
        // Each window the way out shows: what it says, and the pupil's grade stored by then.
        QStringList told;
        const testenv::ModalScript::Step record = [&](QWidget* window) {
            told << texts(window) + " @" + grade(next);
            window->close();
        };
        std::vector<testenv::ModalScript::Step> steps{record, record, record};
        if (way.Finish) steps.insert(steps.begin(), [](QWidget* dialog) { testenv::ClickButton(dialog, "BtSave"); });
        testenv::ModalScript script(steps);
        way.Leave(*card);
        QCoreApplication::processEvents();
        EXPECT_EQ(grade(next), "7");
        EXPECT_EQ(grade(first), "");
        EXPECT_EQ(card->isVisible(), !way.Closes);
        for (const QString& window : told) EXPECT_TRUE(window.endsWith(" @7")) << window.toStdString();
        if (way.Finish) EXPECT_TRUE(told.join('|').contains(Lng(80))) << told.join('|').toStdString();
    }
}

TEST_F(SheetsTest, AttendanceRowsNameTheirClassOrGroupAndStudentAndShowWhatIsStored) {
    // Lesson 651 holds class 9a and the module group; a student added singly, a class of target
    // class 14 with one student, two planned-attendance notes valid on the lesson's date (and one
    // of another discipline), a behaviour mark.
    const int lesson = 651;
    const QString day = DateOf(lesson).toString(Qt::ISODate);
    ASSERT_TRUE(Sql(
        QStringLiteral(
            "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID) "
            "VALUES (%1, 425, NULL, NULL);"
            "INSERT INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas) "
            "VALUES (9900, %1, 1, 9900, 14, 'x');"
            "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID) "
            "VALUES (%1, 1, 9900, 3);"
            "INSERT INTO numat_dalyvavimas (ID, DataNuo, DataIki, DalyvavimoTipasID, Pastaba) VALUES "
            "(9901, '%2', '%2', 5, 'First note'), (9902, '%2' - INTERVAL 3 DAY, '%2', 4, 'Second note'), "
            "(9903, '%2', '%2', 5, 'Other subject'), (9904, '%2' + INTERVAL 1 DAY, '%2' + INTERVAL 2 DAY, 5, 'Later');"
            "INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (9901, 408), (9902, 408), "
            "(9903, 408), (9904, 408);"
            "INSERT INTO numat_dalyvavimas_disc_sar (NumatDalID, DisciplinosID) VALUES (9903, 1);"
            "INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES (%1, 402, 5);"
            "INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) "
            "VALUES (%3, '', 'u', 'N', 0, 98);")
            .arg(lesson)
            .arg(day)
            .arg(TestLessons + 6)));
    const QString link9a = Value(
        QStringLiteral("SELECT ID FROM pam_faktas_klasesgrupes WHERE PamokosID = %1 AND Klase = 1 AND RecID = 501")
            .arg(lesson));

    const auto card = Open(lesson);
    Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = %1 AND MokinioID IN (1, 425);"
                       "DELETE FROM pam_faktas_klasesgrupes WHERE ID = 9900;"
                       "DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID = %1;")
            .arg(lesson));
    ASSERT_EQ(card->PageControl->currentWidget(), card->TabLankomumas);
    const LessonGrid::Students& students = card->AttendanceGrid->Students();
    EXPECT_EQ(students.size(), 20u);  // 9a's 12, the group's 6 not in 9a, the single one, the 14th class's

    const struct {
        unsigned int id;
        const char* group;
        const char* name;
        bool withGroup;
    } rows[] = {
        {401, "9 a (c\\l\"s)", "  1. Ališauskas Aistis", false},
        {407, "9 a (c\\l\"s)", "  7. Kasparavičius Lukas", false},
        {412, "9 a (c\\l\"s)", " 12. Žvirblytė Kornelija", false},
        {413, "9 - matematikos modulis (gr'p)", "  7. Andriuškevičius Karolis", true},
        {425, "Singly", "Naujokas Titas", false},
        {1, "14 x (c\\l\"s)", "Adomaitis Jonas", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const TStudent* student = Record(students, row.id);
        ASSERT_TRUE(student);
        EXPECT_EQ(student->GrupeKlaseName, QString::fromUtf8(row.group));
        EXPECT_EQ(student->MokinioName, QString::fromUtf8(row.name));
        EXPECT_EQ(student->ArGrupe, row.withGroup);
    }
    EXPECT_EQ(QString::number(Record(students, 401)->GrupeKlaseID), link9a);
    EXPECT_EQ(Record(students, 425)->GrupeKlaseID, 0);
    const QStringList notes = Record(students, 408)->Pastaba.split(',');
    EXPECT_EQ(QSet<QString>(notes.begin(), notes.end()), (QSet<QString>{"First note", "Second note"}));
    EXPECT_EQ(notes.size(), 2);
    EXPECT_TRUE(Record(students, 407)->Pastaba.isEmpty());
    EXPECT_TRUE(Record(students, 402)->ArElgesys);
    EXPECT_FALSE(Record(students, 401)->ArElgesys);
    EXPECT_EQ(Record(students, 401)->Tipas, "Mokinys");
    EXPECT_EQ(Record(students, 401)->IsejimoData.Date(), QDate(9999, 12, 31));
    EXPECT_LT(Record(students, 412)->IsejimoData.Date(), QDate(9999, 12, 31));

    // A column per attendance type in the school's order, the kind's sign before the name; a type
    // without a name (the test's own) shows its ID.
    QStringList types;
    for (const auto& element : card->AttendanceGrid->Elements()) types << element->Name;
    EXPECT_EQ(types, (QStringList{"+ Dalyvavo", "- Nedalyvavo", "- Pavėlavo", "- Serga", "- Atstovauja mokyklai",
                                  "+ Nuotolinis mokymasis", "- Išvykoje", "- -ID:9006-"}));
    // Each row shows the type stored.
    const TAdvStringGrid& grid = *card->Grid1;
    EXPECT_EQ(Chosen(grid, AttendanceName, FirstType, 1), 3);
    EXPECT_EQ(Chosen(grid, AttendanceName, FirstType, 425), 0);
    for (const QString& stored : StoredTypes(lesson)) {
        const unsigned int student = stored.section(':', 0, 0).toUInt();
        EXPECT_EQ(Chosen(grid, AttendanceName, FirstType, student), stored.section(':', 1).toInt()) << student;
    }

    // The notes box reloads the tab with the comments column.
    EXPECT_NE(grid.Cells(3, 0), Lng(349));
    card->ChLankomumasShowComments->click();
    EXPECT_EQ(grid.Cells(3, 0), Lng(349));
    EXPECT_EQ(card->AttendanceGrid->Students().size(), 18u) << "reloaded: the rows removed meanwhile are gone";
}

TEST_F(SheetsTest, ARadioClickedStoresTheAttendanceAndARefusedOneShowsWhatTheDatabaseHolds) {
    // A lesson on a day none of its students has another lesson: the first lesson of their day.
    const int lesson = TestLessons + 1;
    CopyLesson(501, lesson);
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE pam_faktas SET Data = '2001-01-08' WHERE ID = %1;"
                           "UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 1 WHERE PamokosID = %1;"
                           "INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) "
                           "VALUES (%2, 'Soon gone', 'g', 'N', 1, 99);")
                .arg(lesson)
                .arg(TestLessons + 5)));
    Settings->ParticipateFunctionUsed = true;
    Settings->ParticipateStartFromEducator = false;
    Settings->ParticipateTkList.clear();
    const auto card = Shown(lesson);
    TAdvStringGrid& grid = *card->Grid1;
    const auto typeColumn = [&](int type) {
        for (int col = FirstType; col < grid.ColCount(); ++col)
            if (grid.Objects(col, 0) == type) return col;
        return -1;
    };
    const auto stored = [&](int student) {
        return Value(QStringLiteral("SELECT IFNULL(DalyvavimoTipasID, 0) FROM pam_faktas_mokiniai WHERE PamokosID = %1 "
                                    "AND MokinioID = %2")
                         .arg(lesson)
                         .arg(student));
    };

    // "Serga" is stored, and the day's planned participation made of it.
    Click(grid, grid.RadioItemRect(typeColumn(4), RowOf(grid, AttendanceName, 402), 0));
    EXPECT_EQ(stored(402), "4");
    EXPECT_EQ(Rows(QStringLiteral("SELECT CONCAT(nd.DalyvavimoTipasID, ':', nd.DataNuo, ':', ms.MokinioID) FROM "
                                  "numat_dalyvavimas nd JOIN numat_dalyvavimas_mok_sar ms ON ms.NumatDalID = nd.ID "
                                  "WHERE nd.ID > %1 AND nd.CreatedOnFirstLesson = 1")
                       .arg(PlannedBefore)),
              QStringList{"4:2001-01-08:402"});

    // A type gone from the database meanwhile: the routine refuses and the row shows the stored one.
    Sql(QStringLiteral("DELETE FROM dalyvavimo_tipai WHERE ID = %1").arg(TestLessons + 5));
    Click(grid, grid.RadioItemRect(typeColumn(TestLessons + 5), RowOf(grid, AttendanceName, 403), 0));
    EXPECT_EQ(stored(403), "1");
    EXPECT_EQ(Chosen(grid, AttendanceName, FirstType, 403), 1);
    EXPECT_EQ(Chosen(grid, AttendanceName, FirstType, 402), 4);

    // Without its lesson record the card says so and stores nothing.
    MessageBoxSeam::InterceptScope seam;
    card->LessonRecord.reset();
    Click(grid, grid.RadioItemRect(typeColumn(2), RowOf(grid, AttendanceName, 404), 0));
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(91));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(stored(404), "1");
}

TEST_F(SheetsTest, ClosingTheCalendarOnADayWithPlannedAttendanceOffersToMarkIt) {
    // Lesson 501's date has planned attendance for students 403 (ill) and 405 (an olympiad in
    // the lesson's discipline).
    const int lesson = TestLessons + 2;
    CopyLesson(502, lesson);
    const QDate planned = DateOf(501);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET Data = '%2' - INTERVAL 14 DAY WHERE ID = %1;"
                                   "UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 1 WHERE PamokosID = %1;")
                        .arg(lesson)
                        .arg(planned.toString(Qt::ISODate))));
    const QDate own = DateOf(lesson);
    const QStringList before = StoredTypes(lesson);
    MessageBoxSeam::InterceptScope seam;
    const auto card = Shown(lesson);
    const auto asked = [] {
        const auto shown = MessageBoxSeam::TakeShown();
        return shown.size() == 1 && shown[0].Text == "Planned?" && shown[0].Kind == 3;
    };

    // No: the new date stays, nothing is marked.
    MessageBoxSeam::PushAnswer(No);
    PickInCalendar(card->EdData, planned);
    EXPECT_TRUE(asked());
    EXPECT_EQ(card->EdData->date(), planned);
    EXPECT_EQ(StoredTypes(lesson), before);
    // Cancel: the lesson's own date comes back.
    MessageBoxSeam::PushAnswer(Cancel);
    PickInCalendar(card->EdData, planned);
    EXPECT_TRUE(asked());
    EXPECT_EQ(card->EdData->date(), own);
    EXPECT_EQ(StoredTypes(lesson), before);
    // Yes: each student is marked with the type planned in the sheet; the save that stores the
    // date stores the marks (below), nothing is stored before it.
    MessageBoxSeam::PushAnswer(Yes);
    PickInCalendar(card->EdData, planned);
    EXPECT_TRUE(asked());
    EXPECT_EQ(card->EdData->date(), planned);
    EXPECT_EQ(StoredTypes(lesson), before);
    EXPECT_EQ(Chosen(*card->Grid1, AttendanceName, FirstType, 403), 4);
    EXPECT_EQ(Chosen(*card->Grid1, AttendanceName, FirstType, 405), 5);
    // Another date: the marks go, the sheet shows what is stored.
    card->EdData->setDate(planned.addDays(1));
    EXPECT_EQ(Chosen(*card->Grid1, AttendanceName, FirstType, 403), 1);
    EXPECT_TRUE(card->LessonRecord->PlannedMarks.isEmpty());

    // Nothing is asked for a day without planned attendance, for a date typed into the picker,
    // or for a lesson never saved.
    PickInCalendar(card->EdData, own);
    card->EdData->setDate(planned.addDays(-1));
    card->EdData->setFocus();
    card->EdData->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(card->EdData, Qt::Key_Up);
    EXPECT_EQ(card->EdData->date(), planned);
    QCoreApplication::processEvents();
    const auto unsaved = Shown(0);
    PickInCalendar(unsaved->EdData, planned);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// The planned attendance of a new date marked on the card (Yes to the question), then the card
// closed: No to the question about what is not saved leaves the lesson on its date with the
// attendance as stored; Yes stores the new date and the marks together. On the lesson's own date
// the marks are stored at once, as there is no date to wait for.
TEST_F(SheetsTest, APlannedAttendanceOfANewDateIsStoredWithTheDateOrNotAtAll) {
    const int lesson = TestLessons + 2;
    const QDate planned = DateOf(501);
    QStringList marked;
    const struct {
        const char* What;
        int Answer;  // to the question before the card closes
        bool Stored;
    } cases[] = {{"No", No, false}, {"Yes", Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID = %1; DELETE FROM pam_faktas_klasesgrupes "
                           "WHERE PamokosID = %1; DELETE FROM pam_faktas WHERE ID = %1;")
                .arg(lesson));
        CopyLesson(502, lesson);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas SET Data = '%2' - INTERVAL 14 DAY WHERE ID = %1;"
                                       "UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 1 WHERE PamokosID = %1;")
                            .arg(lesson)
                            .arg(planned.toString(Qt::ISODate))));
        const QDate own = DateOf(lesson);
        const QStringList before = StoredTypes(lesson);
        marked = before;
        marked.replaceInStrings(QRegularExpression("^403:1$"), "403:4");
        marked.replaceInStrings(QRegularExpression("^405:1$"), "405:5");
        MessageBoxSeam::InterceptScope seam;
        const auto card = Shown(lesson);
        MessageBoxSeam::PushAnswer(Yes);
        PickInCalendar(card->EdData, planned);
        ASSERT_EQ(Chosen(*card->Grid1, AttendanceName, FirstType, 403), 4);
        MessageBoxSeam::TakeShown();
        MessageBoxSeam::PushAnswer(c.Answer);
        card->close();
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown.value(0), Lng(862));
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(DateOf(lesson), c.Stored ? planned : own);
        EXPECT_EQ(StoredTypes(lesson), c.Stored ? marked : before);
    }

    // On the lesson's own date: stored at once.
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 1 WHERE PamokosID = %1;").arg(lesson)));
    MessageBoxSeam::InterceptScope seam;
    const auto card = Shown(lesson);
    MessageBoxSeam::PushAnswer(Yes);
    PickInCalendar(card->EdData, planned);
    EXPECT_EQ(StoredTypes(lesson), marked);
    EXPECT_FALSE(card->HoldsUnsavedChanges());
}

TEST_F(SheetsTest, TheRowButtonOpensTheStudentCardOfItsRowOnlyForASavedLesson) {
    const auto card = Shown(501);
    TAdvStringGrid& grid = *card->Grid1;
    Click(grid, grid.ButtonRect(AttendanceStar, RowOf(grid, AttendanceName, 403)));
    ASSERT_TRUE(card->DailyGradePopup->isVisible());
    EXPECT_EQ(card->DailyGradePopup->StudentID, 403u);
    EXPECT_EQ(card->DailyGradePopup->LessonID, 501u);
    card->DailyGradePopup->hide();

    // Neither button reaches the popup without a saved lesson and a student.
    MessageBoxSeam::InterceptScope seam;
    TStudent student(false, 0, QString(), 403, QStringLiteral("Čiurlys Mantas"));
    TStudent nobody(false, 0, QString(), 0, QString());
    const auto unsaved = Open(0);
    const struct {
        const char* what;
        TFormVesmar* card;
        TStudent* row;
    } cases[] = {{"unsaved lesson", unsaved.get(), &student},
                 {"no row", card.get(), nullptr},
                 {"no student", card.get(), &nobody}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool deleteGrade : {false, true}) {
            c.card->OnButtonClick(c.row, deleteGrade);
            EXPECT_FALSE(c.card->DailyGradePopup->isVisible());
        }
        c.card->OnButtonClick(c.row);
        EXPECT_FALSE(c.card->DailyGradePopup->isVisible());
    }
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
}

// The student card kept open with a typed comment (a click outside answered Cancel) while the
// sheet it was opened from builds its rows anew: the save still stores the comment for its pupil,
// and only for them, and the card's row shows it.
TEST_F(SheetsTest, AStudentCardKeptOpenOutlivesItsSheetsRowsAndSavesForItsPupil) {
    const int lesson = TestLessons + 8;
    CopyLesson(501, lesson);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 8, Pazymys_Value = '8', PazymysPatv = 'N', Pazymys_Info = '' "
                                   "WHERE PamokosID = %1;")
                        .arg(lesson)));
    const QString typed = QStringLiteral("Pamiršo sąsiuvinį");
    const auto comments = [&] {
        return Rows(QStringLiteral("SELECT CONCAT(MokinioID, ':', Pazymys_Info) FROM pam_faktas_mokiniai WHERE "
                                   "PamokosID = %1 ORDER BY MokinioID")
                        .arg(lesson));
    };
    const QStringList before = comments();
    QStringList after = before;
    after.replaceInStrings(QRegularExpression("^403:$"), "403:" + typed);
    ASSERT_NE(after, before);
    MessageBoxSeam::InterceptScope seam;

    using Rebuild = std::function<void(TFormVesmar&)>;
    // Away to another tab and back: the sheet loads again as its tab comes back.
    const auto away = [](QWidget* TFormVesmar::*tab, QWidget* TFormVesmar::*back) -> Rebuild {
        return [tab, back](TFormVesmar& card) {
            card.PageControl->setCurrentWidget(card.*tab);
            card.PageControl->setCurrentWidget(card.*back);
        };
    };
    // Ctrl+Tab through the three tabs to the one shown.
    const Rebuild ctrlTabRound = [](TFormVesmar& card) {
        for (int i = 0; i < card.PageControl->count(); ++i) QTest::keyClick(&card, Qt::Key_Tab, Qt::ControlModifier);
    };
    const struct {
        const char* name;
        bool daily;  // opened from the daily-grades sheet, else from the attendance sheet
        Rebuild rebuild;
        QStringList asked;  // besides the question of the click outside
    } cases[] = {
        {"attendance: show comments", false, [](TFormVesmar& c) { c.ChLankomumasShowComments->click(); }, {}},
        {"attendance: another tab and back", false, away(&TFormVesmar::TabVertinimai, &TFormVesmar::TabLankomumas), {}},
        {"attendance: Ctrl+Tab round", false, ctrlTabRound, {}},
        {"daily: show comments", true, [](TFormVesmar& c) { c.ChVertShowComments->click(); }, {}},
        {"daily: the attendance tab and back",
         true,
         away(&TFormVesmar::TabLankomumas, &TFormVesmar::TabVertinimai),
         {}},
        {"daily: the term grades tab and back",
         true,
         away(&TFormVesmar::TabMetiniaiVertinimai, &TFormVesmar::TabVertinimai),
         {}},
        {"daily: reload after confirming all",
         true,
         [](TFormVesmar& c) {
             MessageBoxSeam::PushAnswer(Yes);
             c.BtLpazToP->click();
         },
         {"Confirm all?"}},
        {"daily: Ctrl+Tab round", true, ctrlTabRound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET Pazymys_Info = '', PazymysPatv = 'N' WHERE "
                                       "PamokosID = %1")
                            .arg(lesson)));
        const auto card = Shown(lesson);
        QApplication::setActiveWindow(card.get());
        card->PageControl->setCurrentWidget(c.daily ? card->TabVertinimai : card->TabLankomumas);
        TAdvStringGrid& grid = c.daily ? *card->Grid2 : *card->Grid1;
        const int nameCol = c.daily ? GradeName : AttendanceName;
        Click(grid, grid.ButtonRect(AttendanceStar, RowOf(grid, nameCol, 403)));
        TTFSvarstyklesChar& popup = *card->DailyGradePopup;
        ASSERT_TRUE(popup.isVisible());
        const auto rows = [&]() -> const LessonGrid::Students& {
            return c.daily ? card->DailyGradesGrid->Students() : card->AttendanceGrid->Students();
        };
        // Marks the row the card was opened from: a row built anew comes without the mark.
        const QString mark = QStringLiteral("the row the card was opened from");
        for (const auto& student : rows())
            if (student->MokinioID == 403) student->Pastaba = mark;
        QApplication::setActiveWindow(&popup);
        testenv::TypeText(popup.EdPazymysInfo, typed);
        // A click on the card: asked, and the card stays with the typed comment.
        MessageBoxSeam::PushAnswer(Cancel);
        QApplication::setActiveWindow(card.get());
        c.rebuild(*card);
        // The card taking the activation back after a load asks again (answered Cancel as well).
        QStringList asked;
        for (const auto& message : MessageBoxSeam::TakeShown()) asked << message.Text;
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.first(), Lng(862));
        asked.removeAll(Lng(862));
        EXPECT_EQ(asked, c.asked);
        ASSERT_TRUE(Record(rows(), 403));
        EXPECT_NE(Record(rows(), 403)->Pastaba, mark) << "the rows were not built anew";
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.EdPazymysInfo->toPlainText(), typed);

        popup.BtSave->click();
        EXPECT_EQ(MessageBoxSeam::TakeShown().value(0).Text, Lng(385));
        EXPECT_EQ(comments(), after);
        EXPECT_FALSE(popup.HoldsUnsavedText());
        EXPECT_EQ(Record(rows(), 403)->Pazymys_Info, typed);
        popup.hide();
    }
}

TEST_F(SheetsTest, TheDailyGradesInputFollowsTheGradingSystemAndTheToggle) {
    // Grading systems of exactly 200 numbers (0.05 to 10 in steps of 0.05), of 201 (from 0), and
    // a list of 201 values.
    const int numeric200 = TestLessons, numeric201 = TestLessons + 1, list201 = TestLessons + 2;
    ASSERT_TRUE(Sql(
        QStringLiteral("INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES "
                       "(%1, 's200', '', 'Skaitinis', 0.05, 1), (%2, 's201', '', 'Skaitinis', 0.05, 1), "
                       "(%3, 'l201', '', 'Sarasas', 1, 1);"
                       "INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme, Skaitine) "
                       "SELECT %1, seq, CAST(seq * 0.05 AS DECIMAL(6, 2)), seq * 0.05 FROM seq_1_to_200;"
                       "INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme, Skaitine) "
                       "SELECT %2, seq, CAST(seq * 0.05 AS DECIMAL(6, 2)), seq * 0.05 FROM seq_0_to_200;"
                       "INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme, Skaitine) "
                       "SELECT %3, seq, CONCAT('v', seq), NULL FROM seq_1_to_201;")
            .arg(numeric200)
            .arg(numeric201)
            .arg(list201)));
    const auto card = Shown(501);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    const auto choose = [&](int system) {
        card->CbVertSistemos->setCurrentIndex(system < 0 ? -1 : card->CbVertSistemos->findData(system));
    };
    const auto columns = [&] { return static_cast<int>(card->DailyGradesGrid->Elements().size()); };
    const int rows = static_cast<int>(card->DailyGradesGrid->Students().size());
    ASSERT_GT(rows, 10);

    // The main system of ten points: a radio column per value, the toggle shown.
    EXPECT_EQ(columns(), 10);
    EXPECT_FALSE(card->BtChangeInputType->isHidden());
    // No system: the rows alone; the toggle as it was.
    choose(-1);
    EXPECT_EQ(columns(), 0);
    EXPECT_EQ(static_cast<int>(card->DailyGradesGrid->Students().size()), rows);
    EXPECT_FALSE(card->BtChangeInputType->isHidden());

    const struct {
        const char* what;
        int system;  // 0: press the toggle instead
        int columns;
        const char* input;
        bool toggleShown;
    } steps[] = {
        {"200 numbers still fit as radios", numeric200, 200, "radio", true},
        {"201 numbers are typed", numeric201, 1, "edit", true},
        {"and stay typed for a shorter system", numeric200, 1, "edit", true},
        {"the toggle gives radios back", 0, 200, "radio", true},
        {"and typing again", 0, 1, "edit", true},
        {"a list is chosen from, however long", list201, 201, "radio", false},
        {"the ten points stay radios after a list", 1, 10, "radio", true},
        {"typed again", 0, 1, "edit", true},
        {"a short list is chosen from", 2, 2, "radio", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.system == 0)
            QTest::mouseClick(card->BtChangeInputType, Qt::LeftButton);
        else
            choose(step.system);
        EXPECT_EQ(columns(), step.columns);
        EXPECT_EQ(card->DailyInputType, step.input);
        EXPECT_EQ(card->DailyGradesGrid->InputType(), step.input);
        EXPECT_EQ(!card->BtChangeInputType->isHidden(), step.toggleShown);
        if (step.columns == 1) {
            const TColElement& typed = *card->DailyGradesGrid->Elements().front();
            EXPECT_EQ(typed.Name, "Typed");
            EXPECT_TRUE(typed.VertSistSkaitine);
            EXPECT_EQ(static_cast<int>(typed.ID), typed.PazymioSistemaID);
        }
    }

    // A load while another tab shows brings the rows without value columns.
    card->PageControl->setCurrentWidget(card->TabLankomumas);
    choose(1);
    EXPECT_EQ(columns(), 0);
}

TEST_F(SheetsTest, ANumericGradeHasItsCodeAndShowsTheUsersDecimalSeparator) {
    const int lesson = TestLessons + 3;
    const int system = TestLessons;
    CopyLesson(501, lesson);
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO vertinimo_sistemos (ID, Trumpinys, Tipas, Zingsnis, Naudojama) "
                                   "VALUES (%2, 'quarters', 'Skaitinis', 0.25, 1);"
                                   "INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme, Skaitine) "
                                   "SELECT %2, seq, CAST(seq * 0.25 AS DECIMAL(6, 2)), seq * 0.25 FROM seq_4_to_40;"
                                   "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = %2, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 7.25, Pazymys_Value = '7.25', PazymysPatv = 'N' "
                                   "WHERE PamokosID = %1 AND MokinioID = 401;")
                        .arg(lesson)
                        .arg(system)));
    const auto card = Shown(lesson);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    card->CbVertSistemos->setCurrentIndex(card->CbVertSistemos->findData(system));
    for (const auto& [locale, shown] :
         {std::pair{QLocale(QLocale::Lithuanian, QLocale::Lithuania), "7,25"}, std::pair{QLocale::c(), "7.25"}}) {
        SCOPED_TRACE(shown);
        QLocale::setDefault(locale);
        QTest::mouseClick(card->LbVertinimai, Qt::LeftButton);
        const TStudent* student = Record(card->DailyGradesGrid->Students(), 401);
        ASSERT_TRUE(student);
        EXPECT_EQ(student->PazymysID, 1000725);
        EXPECT_EQ(student->Pazymys_Value, shown);
        EXPECT_TRUE(student->VertSistSkaitine);
        const TAdvStringGrid& grid = *card->Grid2;
        EXPECT_EQ(grid.Cells(GradeStored, RowOf(grid, GradeName, 401)), shown);
        EXPECT_EQ(Chosen(grid, GradeName, GradeStored + 1, 401), 1000725);
        int column = -1;
        for (int col = GradeStored + 1; col < grid.ColCount(); ++col)
            if (grid.Objects(col, 0) == 1000725) column = col;
        ASSERT_GT(column, 0);
        EXPECT_EQ(grid.Cells(column, 0), shown);
    }
}

TEST_F(SheetsTest, TheConfirmationButtonsAskAndLetTheServerFlipTheLessonsGrades) {
    // The lesson's grades are unconfirmed, in its main system (ten points) and one in a list.
    const int lesson = TestLessons + 4;
    CopyLesson(501, lesson);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymysPatv = 'N' WHERE PamokosID = %1;"
                                   "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 2, Pazymys_ListId = 11, "
                                   "Pazymys_Skaitinis = NULL, Pazymys_Value = 'įsk.' WHERE PamokosID = %1 AND "
                                   "MokinioID = 425;"
                                   "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 8, Pazymys_Value = '8' WHERE PamokosID = %1 AND "
                                   "MokinioID IN (401, 402);")
                        .arg(lesson)));
    // "main:list" confirmed counts, and the routines' traces.
    const auto confirmed = [&] {
        return Value(QStringLiteral("SELECT CONCAT(SUM(PazymioSistemaID = 1 AND PazymysPatv = 'T'), ':', "
                                    "SUM(PazymioSistemaID = 2 AND PazymysPatv = 'T')) FROM pam_faktas_mokiniai "
                                    "WHERE PamokosID = %1")
                         .arg(lesson));
    };
    const auto calls = [&] {
        return Value(QStringLiteral("SELECT COUNT(*) FROM vesmar_audit WHERE PamokosID = %1").arg(lesson)).toInt();
    };
    const int main = Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_mokiniai WHERE PamokosID = %1 AND "
                                          "PazymioSistemaID = 1")
                               .arg(lesson))
                         .toInt();
    ASSERT_GE(main, 2);
    const QString all = QStringLiteral("%1:1").arg(main);
    MessageBoxSeam::InterceptScope seam;
    const auto card = Shown<CountingCard>(lesson);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    const struct {
        QPushButton* button;
        int answer;
        const char* question;
        QString after;
    } steps[] = {
        {card->BtLpazToP, No, "Confirm all?", "0:0"},
        {card->BtLpazToP, Yes, "Confirm all?", all},
        {card->BtLpazToXOne, Yes, "Withdraw main?", "0:1"},
        {card->BtLpazToX, Yes, "Withdraw all?", "0:0"},
        {card->BtLpazToPOne, Yes, "Confirm main?", QStringLiteral("%1:0").arg(main)},
        {card->BtLpazToXOne, Cancel, "Withdraw main?", QStringLiteral("%1:0").arg(main)},
    };
    int expectedCalls = calls();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.question);
        const int loads = card->DailyLoads;
        MessageBoxSeam::PushAnswer(step.answer);
        QTest::mouseClick(step.button, Qt::LeftButton);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, step.question);
        EXPECT_EQ(shown[0].Kind, 3);
        EXPECT_EQ(confirmed(), step.after);
        if (step.answer == Yes) ++expectedCalls;
        EXPECT_EQ(calls(), expectedCalls) << "the routine runs on Yes only";
        EXPECT_EQ(card->DailyLoads, loads + (step.answer == Yes ? 1 : 0));
    }
    // After the reload a confirmed grade shows as text, without its radios.
    const int row = RowOf(*card->Grid2, GradeName, 401);
    EXPECT_FALSE(card->Grid2->IsRadio(GradeStored + 1, row));
    EXPECT_TRUE(Record(card->DailyGradesGrid->Students(), 401)->PazymysPatv);
}

TEST_F(SheetsTest, TheRowsDeleteButtonDeletesTheGradeWithoutShowingTheStudentCard) {
    const int lesson = TestLessons + 5;
    CopyLesson(501, lesson);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 9, Pazymys_Value = '9', PazymysPatv = 'N' WHERE PamokosID = %1 "
                                   "AND MokinioID IN (404, 406);")
                        .arg(lesson)));
    SignIn(301, false);  // the lesson's teacher may delete its grades
    MessageBoxSeam::InterceptScope seam;
    const auto card = Shown<CountingCard>(lesson);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    const int loads = card->DailyLoads;
    TAdvStringGrid& grid = *card->Grid2;
    ASSERT_EQ(grid.Cells(GradeStored, RowOf(grid, GradeName, 404)), "9");
    Click(grid, grid.ButtonRect(GradeDelete, RowOf(grid, GradeName, 404)));
    EXPECT_EQ(Rows(QStringLiteral("SELECT CONCAT(MokinioID, ':', IFNULL(PazymioSistemaID, 0)) FROM pam_faktas_mokiniai "
                                  "WHERE PamokosID = %1 AND MokinioID IN (404, 406) ORDER BY MokinioID")
                       .arg(lesson)),
              (QStringList{"404:0", "406:1"}));
    EXPECT_FALSE(card->DailyGradePopup->isVisible());
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    // Only the row is read again.
    EXPECT_EQ(card->DailyLoads, loads);
    EXPECT_TRUE(grid.Cells(GradeStored, RowOf(grid, GradeName, 404)).isEmpty());
    EXPECT_EQ(grid.Cells(GradeStored, RowOf(grid, GradeName, 406)), "9");
}

// Another copy of the program (a second connection) changes, deletes or confirms the grade the
// card shows, or the office locks the semester, before the teacher confirms it here through "*"
// and "Patvirtinti pažymį": only the grade shown is confirmed, its value is never written, a grade
// changed or deleted meanwhile stays as the other copy stored it, and the teacher is told.
TEST_F(SheetsTest, AConfirmConfirmsTheStoredGradeOnlyWhileItIsTheGradeShown) {
    const int lesson = TestLessons + 9;
    CopyLesson(501, lesson);
    SignIn(301, false);
    const QString pupil = QStringLiteral("PamokosID = %1 AND MokinioID = 407").arg(lesson);
    const QString semester = QStringLiteral("(SELECT SemestrasID FROM pam_faktas WHERE ID = %1)").arg(lesson);
    // The semester opens again however a case ends.
    const auto unlock = [&] { Sql("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = " + semester); };
    const auto unlocked = qScopeGuard(unlock);
    const struct {
        const char* name;
        QString meanwhile;  // what the other copy does while the card shows 8
        QString stored;     // the grade afterwards: "value/confirmed"
        QStringList told;   // after the question
        QString shown;
    } cases[] = {
        {"untouched", QString(), "8/T", {}, "8"},
        {"changed to 5",
         "UPDATE pam_faktas_mokiniai SET Pazymys_Skaitinis = 5, Pazymys_Value = '5' WHERE " + pupil,
         "5/N",
         {Lng(990)},
         "5"},
        {"deleted",
         "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, Pazymys_Skaitinis = NULL, Pazymys_Value = '' "
         "WHERE " +
             pupil,
         "/N",
         {Lng(990)},
         ""},
        {"confirmed", "UPDATE pam_faktas_mokiniai SET PazymysPatv = 'T' WHERE " + pupil, "8/T", {}, "8"},
        {"semester locked", "UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = " + semester, "8/N", {Lng(180)}, "8"},
    };
    MessageBoxSeam::InterceptScope seam;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlock();
        ASSERT_TRUE(
            Sql("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis "
                "= 8, Pazymys_Value = '8', PazymysPatv = 'N' WHERE " +
                pupil));
        const auto card = Shown(lesson);
        card->PageControl->setCurrentWidget(card->TabVertinimai);
        TAdvStringGrid& grid = *card->Grid2;
        const int row = RowOf(grid, GradeName, 407);
        ASSERT_EQ(grid.Cells(GradeStored, row), "8");
        if (!c.meanwhile.isEmpty()) ASSERT_TRUE(Sql(c.meanwhile));

        Click(grid, grid.ButtonRect(AttendanceStar, row));
        ASSERT_TRUE(card->DailyGradePopup->isVisible());
        EXPECT_EQ(cardtest::ConfirmedWithYes(card->DailyGradePopup->LbPatvirtintiIvertinima), c.told);
        EXPECT_EQ(
            Value("SELECT CONCAT(IFNULL(Pazymys_Value, ''), '/', PazymysPatv) FROM pam_faktas_mokiniai WHERE " + pupil),
            c.stored);
        EXPECT_EQ(grid.Cells(GradeStored, RowOf(grid, GradeName, 407)), c.shown) << "the row shows what is stored";
        card->DailyGradePopup->hide();
    }
}

// The office locks the semester while the card is open: the row's "X" deletes no grade, the
// confirmation of all the lesson's grades changes none, the lesson's own delete (its grades would
// go with it) deletes nothing, and the teacher is told why each time.
TEST_F(SheetsTest, AGradesDeleteConfirmationOrLessonDeleteInASemesterLockedMeanwhileIsRefusedWithItsReason) {
    const int lesson = TestLessons + 10;
    CopyLesson(501, lesson);
    SignIn(301, false);
    const QString semester = QStringLiteral("(SELECT SemestrasID FROM pam_faktas WHERE ID = %1)").arg(lesson);
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 9, Pazymys_Value = '9', PazymysPatv = 'N' WHERE PamokosID = %1 "
                                   "AND MokinioID = 404;")
                        .arg(lesson)));
    MessageBoxSeam::InterceptScope seam;
    const auto card = Shown(lesson);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    TAdvStringGrid& grid = *card->Grid2;
    ASSERT_TRUE(Sql("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID = " + semester));
    {
        const auto unlocked = qScopeGuard([&] { Sql("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID = " + semester); });
        Click(grid, grid.ButtonRect(GradeDelete, RowOf(grid, GradeName, 404)));
        MessageBoxSeam::PushAnswer(Yes);
        QTest::mouseClick(card->BtLpazToP, Qt::LeftButton);
        MessageBoxSeam::PushAnswer(Yes);
        QTest::mouseClick(card->BtDeleteVesmar, Qt::LeftButton);
    }
    QStringList shown;
    for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{Lng(180), "Confirm all?", Lng(180)}));
    EXPECT_EQ(shown[4], Lng(992)) << "the lesson's delete says why";
    EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(Pazymys_Value, PazymysPatv) FROM pam_faktas_mokiniai WHERE "
                                   "PamokosID = %1 AND MokinioID = 404")
                        .arg(lesson)),
              "9N");
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(lesson)), "1");
    EXPECT_TRUE(card->isVisible());
}

// "Patvirtinti visus" whose connection is lost: never sent, nothing changed and nothing said, as
// before; its answer lost, the server may have confirmed the grades: the tab shows what is stored
// now and the teacher is told it is not known whether they were confirmed.
TEST_F(SheetsTest, AConfirmationOfAllGradesWhoseAnswerWasLostShowsWhatIsStoredAndSaysItIsNotKnown) {
    const int lesson = TestLessons + 11;
    CopyLesson(501, lesson);
    SignIn(301, false);
    const QString pupil = QStringLiteral("PamokosID = %1 AND MokinioID = 404").arg(lesson);
    const auto confirmed = [&] { return Value("SELECT PazymysPatv FROM pam_faktas_mokiniai WHERE " + pupil); };
    testenv::TcpProxy proxy(cardtest::DemoDb().Host, cardtest::DemoDb().Port);
    ASSERT_TRUE(proxy.IsListening());
    MessageBoxSeam::InterceptScope seam;
    for (const faults::Fault& fault : faults::Faults) {
        SCOPED_TRACE(fault.Name);
        ASSERT_TRUE(
            Sql("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis "
                "= 9, Pazymys_Value = '9', PazymysPatv = 'N' WHERE " +
                pupil));
        proxy.SetRefuseNew(false);
        const auto proxied = faults::ConnectThrough(cardtest::DemoDb(), proxy, Folder.Path());
        App().MainConnection = proxied.get();
        const auto restore = qScopeGuard([&] { App().MainConnection = Connection.get(); });
        {
            const auto card = Shown(lesson);
            card->PageControl->setCurrentWidget(card->TabVertinimai);
            MessageBoxSeam::TakeShown();
            {
                const auto cut =
                    faults::Arm(fault, proxy, "CALL VESMAR_DELPATV_PAZ(", [&] { return confirmed() == "T"; });
                MessageBoxSeam::PushAnswer(Yes);
                QTest::mouseClick(card->BtLpazToP, Qt::LeftButton);
                ASSERT_TRUE(cut->Landed());
            }
            QStringList told;
            for (const auto& message : MessageBoxSeam::TakeShown()) told << message.Text;
            QStringList expected{"Confirm all?"};
            if (!fault.Unreachable) expected << Lng(Global::UnknownWriteText);
            EXPECT_EQ(told, expected);
            EXPECT_EQ(confirmed(), fault.ServerStores ? "T" : "N");
            if (!fault.Unreachable)
                EXPECT_EQ(LessonGrid::FindStudent(card->DailyGradesGrid->Students(), 404)->PazymysPatv,
                          fault.ServerStores)
                    << "the tab shows what is stored";
        }
    }
}

TEST_F(SheetsTest, ATabLoadSendsAsManyStatementsForThirtyStudentsAsForFive) {
    // Two lessons of the same kind, one with 5 students, one with 30 (9a, 9b and six others).
    const int small = TestLessons + 6, large = TestLessons + 7;
    for (const auto& [lesson, students] : {std::pair{small, "m.ID BETWEEN 401 AND 405"},
                                           std::pair{large, "m.ID BETWEEN 401 AND 424 OR m.ID BETWEEN 1 AND 6"}}) {
        AddDuplicate(501, lesson);
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID, "
                                       "PazymioSistemaID, Pazymys_Skaitinis, Pazymys_Value) SELECT %1, m.ID, 1, 1, 7, "
                                       "'7' FROM mokiniai m WHERE %2;")
                            .arg(lesson)
                            .arg(QLatin1String(students))));
    }
    const int session = Connection->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    ASSERT_GT(session, 0);
    testenv::StatementCounter counter(cardtest::DemoDb(), static_cast<unsigned long>(session));
    QList<qint64> attendance, grades;
    for (const int lesson : {small, large}) {
        const auto card = Open(lesson);
        counter.Restart();
        card->BtLoadClick();
        attendance << counter.Since();
        card->PageControl->setCurrentWidget(card->TabVertinimai);
        counter.Restart();
        card->BtLoadClick2();
        grades << counter.Since();
        EXPECT_EQ(card->AttendanceGrid->Students().size(), lesson == small ? 5u : 30u);
        EXPECT_EQ(card->DailyGradesGrid->Students().size(), lesson == small ? 5u : 30u);
        EXPECT_EQ(card->DailyGradesGrid->Elements().size(), 10u);
    }
    ASSERT_GT(attendance[0], 0);
    EXPECT_EQ(attendance[0], attendance[1]);
    EXPECT_EQ(grades[0], grades[1]);
}

// A card whose student loader can be made to fail, and which notes the wait window while it runs.
class FailingCard : public TFormVesmar {
public:
    using TFormVesmar::TFormVesmar;
    bool Fail = false;
    int Loads = 0;
    QList<bool> WaitShown;
    QList<QPoint> WaitCentre;
    void LoadStudents(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected) override {
        ++Loads;
        const auto waits = findChildren<TFWait*>();
        WaitShown << (waits.size() == 1 && waits[0]->isVisible());
        if (!waits.isEmpty()) WaitCentre << waits[0]->geometry().center() - frameGeometry().center();
        TFormVesmar::LoadStudents(students, selected);
        if (Fail) throw std::runtime_error("the load fails");
    }
};

TEST_F(SheetsTest, TheWaitWindowShowsDuringALoadAndGoesOnEveryWayOut) {
    const auto card = Shown<FailingCard>(501);
    card->BtLoadClick();
    const size_t rows = card->AttendanceGrid->Students().size();
    ASSERT_GT(rows, 0u);
    card->Fail = true;
    card->BtLoadClick();  // a failure after the rows were read: the sheet keeps what it showed
    EXPECT_EQ(card->Loads, 2);
    EXPECT_EQ(card->WaitShown, (QList<bool>{true, true}));
    for (const QPoint& offset : card->WaitCentre) EXPECT_LE(offset.manhattanLength(), 2);
    EXPECT_TRUE(card->findChildren<TFWait*>().isEmpty());
    EXPECT_EQ(card->AttendanceGrid->Students().size(), rows);

    // While the card is being built no tab loads.
    card->Constructing = true;
    card->BtLoadClick();
    card->BtLoadClick2();
    EXPECT_EQ(card->Loads, 2);
    EXPECT_TRUE(card->findChildren<TFWait*>().isEmpty());
}

}  // namespace
