// The program's window rules, offscreen: windows opening within the screen's free area, date
// pickers and month calendars in the program's language, and Qt's standard dialogs in it where
// Qt ships a catalogue for it.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Typinglimit.h"
#include "core/texts/ProgramLanguage.h"
#include "support/Typing.h"

namespace {

TEST(ProgramWindows, AWindowKeepsItsSizeWhereTheScreenHasRoomAndIsCutAndMovedInsideWhereNot) {
    const QRect screen(0, 0, 1366, 768);
    const QMargins frame(5, 35, 5, 5);  // the inside of the free area: (5, 35) to (1360, 762)
    const struct {
        const char* name;
        QRect geometry;
        bool placed;
        QRect fitted;
    } cases[] = {
        {"fits as it is", {100, 100, 760, 640}, true, {100, 100, 760, 640}},
        {"too tall, nobody placed it: only cut", {0, 0, 1024, 863}, false, {0, 0, 1024, 728}},
        {"too tall and too wide", {0, 0, 1400, 900}, false, {0, 0, 1356, 728}},
        {"too tall, placed above the screen", {83, -16, 1200, 800}, true, {83, 35, 1200, 728}},
        {"placed partly below and right of the screen", {900, 500, 600, 400}, true, {761, 363, 600, 400}},
        {"placed left of the screen", {-50, 200, 300, 200}, true, {5, 200, 300, 200}},
        {"as large as the inside", {5, 35, 1356, 728}, true, {5, 35, 1356, 728}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProgramWindows::FitWithin(c.geometry, frame, screen, c.placed), c.fitted) << c.name;
    EXPECT_EQ(TProgramWindows::FitWithin({0, 0, 800, 600}, frame, {0, 0, 8, 30}, true), QRect(0, 0, 800, 600))
        << "a screen with no room inside the frame changes nothing";
}

// The program's rules are installed for every test, as the program installs them (TestMain).
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { Screen = QGuiApplication::primaryScreen()->availableGeometry(); }
    void TearDown() override {
        SetProgramLanguage(QStringLiteral("EN-GB"));  // no Qt catalogue stays installed
        App().LanguageCode = QStringLiteral("LT-LT");
    }
    QRect Screen;
};

// No box of a window is forgotten: every line edit and multi-line box a window shows leaves out
// what the school's database cannot hold, with no guard of its own; a spin box's is left alone.
TEST_F(ProgramWindowsTest, EveryTextBoxAWindowShowsLeavesOutCharactersTheDatabaseCannotHold) {
    const QString emoji = QString::fromUtf8("😀");
    TypedTextNotices::RecordScope notes;
    QDialog dialog;
    auto* line = new QLineEdit(&dialog);
    auto* memo = new QPlainTextEdit(&dialog);
    auto* spin = new QSpinBox(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* box : std::initializer_list<QWidget*>{line, memo, spin}) layout->addWidget(box);
    line->setText("a" + emoji);  // the program's own text is kept
    dialog.show();
    for (QWidget* box : std::initializer_list<QWidget*>{line, memo}) testenv::TypeText(box, "b" + emoji + "c");
    EXPECT_EQ(line->text(), "a" + emoji + "bc");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bc"));
    EXPECT_EQ(TypedTextNotices::TakeShown().size(), 2);
    EXPECT_FALSE(spin->findChild<QObject*>(QStringLiteral("vesmarTypedLine")));
}

TEST_F(ProgramWindowsTest, EveryKindOfWindowOpensWithinTheScreensFreeAreaAndSmallOnesKeepTheirSize) {
    const QSize larger = Screen.size() + QSize(300, 200);
    QMainWindow main;  // a main window larger than the screen, its minimum too
    main.setMinimumSize(larger - QSize(100, 100));
    main.resize(larger);
    QDialog dialog;  // a dialog larger than the screen with fixed size, placed off the screen
    dialog.setFixedSize(larger);
    dialog.move(Screen.bottomRight());
    QDialog small;  // a dialog the screen has room for
    small.resize(300, 200);
    QWidget popup(nullptr, Qt::Popup);  // popups place and size themselves
    popup.resize(larger);

    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&dialog)}) {
        window->show();
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_TRUE(Screen.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y()
                                                         << " " << window->width() << "x" << window->height();
        EXPECT_LE(window->minimumHeight(), Screen.height());
        EXPECT_LE(window->minimumWidth(), Screen.width());
    }
    EXPECT_TRUE(Screen.contains(dialog.frameGeometry().topLeft())) << "the placed dialog is moved inside";
    small.show();
    EXPECT_EQ(small.size(), QSize(300, 200));
    popup.show();
    EXPECT_EQ(popup.size(), larger);

    // Shown again after it was made larger, a window is fitted again.
    main.hide();
    main.resize(larger);
    main.show();
    EXPECT_TRUE(Screen.contains(main.geometry()));

    // A window shown maximised stays so; restored, it has a normal size that fits.
    QDialog maximised;
    maximised.resize(larger);
    maximised.setWindowState(Qt::WindowMaximized);
    maximised.show();
    EXPECT_TRUE(maximised.isMaximized());
    maximised.showNormal();
    EXPECT_LE(maximised.width(), Screen.width());
    EXPECT_LE(maximised.height(), Screen.height());
}

// A shown window the program makes larger (a pane opened in it) is moved back inside the free area
// as far as it grew past it, keeping its new size; made smaller, it stays where it is.
TEST_F(ProgramWindowsTest, AShownWindowTheProgramMakesLargerIsMovedBackInsideTheScreensFreeArea) {
    QDialog dialog;
    dialog.resize(400, 300);
    dialog.move(Screen.right() - 500, 100);
    dialog.show();
    ASSERT_TRUE(Screen.contains(dialog.frameGeometry()));
    const int top = dialog.y();
    dialog.setMinimumWidth(700);  // as a window whose pane opens asks for its room
    EXPECT_EQ(dialog.width(), 700);
    EXPECT_TRUE(Screen.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " " << dialog.frameGeometry().width();
    EXPECT_EQ(dialog.y(), top);
    const QPoint grown = dialog.pos();
    dialog.setMinimumWidth(0);
    dialog.resize(400, 300);
    EXPECT_EQ(dialog.pos(), grown);
}

// A window with the controls that show dates: a picker in the locale's long date format, one with
// a fixed format and a calendar popup, a time picker and a month calendar starting on Sunday.
struct DateWindow : QDialog {
    DateWindow() {
        Long = new QDateEdit(QDate(2026, 12, 9), this);
        Long->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        Fixed = new QDateEdit(QDate(2026, 12, 9), this);
        Fixed->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        Fixed->setCalendarPopup(true);
        Month = new QCalendarWidget(this);
        Month->setFirstDayOfWeek(Qt::Sunday);
        Month->setCurrentPage(2026, 12);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control : std::initializer_list<QWidget*>{Long, Fixed, Month}) layout->addWidget(control);
    }
    QDateEdit* Long;
    QDateEdit* Fixed;
    QCalendarWidget* Month;
};

TEST_F(ProgramWindowsTest, DatesMonthAndDayNamesFollowTheProgramsLanguageAndNotTheWorkstations) {
    const struct {
        const char* code;
        const char* month;  // December as a name on its own
        const char* longDate;
    } languages[] = {
        {"LT-LT", "gruodis", "2026 m. gruodžio 9 d., trečiadienis"},
        {"EN-GB", "December", "Wednesday, 9 December 2026"},
    };
    const double before = QLocale().toDouble(QStringLiteral("1.5"));
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        SetProgramLanguage(QString::fromLatin1(language.code));
        DateWindow window;
        window.show();
        EXPECT_EQ(window.Long->text(), QString::fromUtf8(language.longDate));
        EXPECT_EQ(window.Fixed->text(), "2026-12-09");
        EXPECT_EQ(window.Fixed->calendarWidget()->locale().name(), LanguageLocale(language.code).name());
        EXPECT_EQ(window.Month->locale().standaloneMonthName(12), QString::fromUtf8(language.month));
        EXPECT_EQ(window.Month->firstDayOfWeek(), Qt::Sunday);
    }
    EXPECT_EQ(QLocale().toDouble(QStringLiteral("1.5")), before) << "numbers keep the workstation's locale";

    // A window made before a switch keeps its language until it follows the new one.
    DateWindow older;
    older.show();
    SetProgramLanguage(QStringLiteral("LT-LT"));
    EXPECT_EQ(older.Long->text(), "Wednesday, 9 December 2026");
    TProgramWindows::FollowLanguage(&older);
    EXPECT_EQ(older.Long->text(), QString::fromUtf8("2026 m. gruodžio 9 d., trečiadienis"));
    EXPECT_EQ(older.Month->locale().name(), "lt_LT");
    EXPECT_EQ(older.Month->firstDayOfWeek(), Qt::Sunday);
}

TEST_F(ProgramWindowsTest, TheFileDialogsLabelsAndButtonsFollowTheProgramsLanguageWhereQtShipsItsTexts) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qt_lt.qm")))
        GTEST_SKIP() << "Qt's Lithuanian catalogue (qt6-translations-l10n) is not installed";
    const struct {
        const char* code;
        const char* lookIn;
        const char* cancel;
    } languages[] = {
        {"LT-LT", "Vieta:", "Atsisakyti"}, {"EN-GB", "Look in:", "Cancel"}, {"LT-LT", "Vieta:", "Atsisakyti"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        SetProgramLanguage(QString::fromLatin1(language.code));
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(lookIn && buttons);
        EXPECT_EQ(lookIn->text(), QString::fromUtf8(language.lookIn));
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(language.cancel));
    }
}

}  // namespace
