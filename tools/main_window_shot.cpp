// Opens the main window of a signed-in teacher on the database of the program folder's
// connection file, without the login window and the register, maximised as the program shows it:
// for looking at the lesson list (scripts/shot-main.sh takes a screenshot of it). The windows below
// open as the program opens them, fitted to the screen by the program's window rules; the
// screenshots' X server runs no window manager, so a window the program maximises is given the
// screen's free area here, as a window manager would. With --lesson it opens the
// lesson card of that lesson instead (0: a new lesson), compact for a saved lesson and full for a
// new one, as the program opens them; --tab then shows the card's tab of that number (0 attendance,
// 1 daily grades, 2 term grades) in place of the one the teacher's settings name, and --focus the
// card's control of that name the keyboard's focus, as Tab gives it (Grid1: the attendance
// sheet, on its first value), --full-header switches a saved lesson's compact header to the full
// one as the card's button does, and --panes opens both of its attachment panes (the topic's and
// the homework's), as their "+" toggles do; --own-size shows the card at its own size where Qt
// places it instead of maximised, as a window manager that does not maximise a dialog leaves it
// (the card grows by the panes it opens). With --register
// it opens the teacher's register window of the semester holding today, in subject-teacher
// ("subject") or class-teacher ("class") mode; with --after-class the window opens in class-teacher
// mode first, its reports panel is opened, and the mode switch reopens it in subject-teacher mode,
// as the window's button and the wait window do. With --planner it shows a sample week in the week
// planner alone, without a database and without a password.
// With --timetable it opens the timetable editor over the teacher's registers of that register's
// semester, with that register chosen and 14 days shown. With --calendar the register window opens
// on its lesson calendar at today's week: "week" on the axis it starts with, a number of minutes on
// the detailed axis of that step.
// With --message it opens the message window of that message as the teacher's messages tab
// does: received when the teacher is among its recipients, sent otherwise.
// With --test-calendar it opens the test calendar of that register with its first test day
// from this week on chosen.
// With --day-lessons it opens the day's lessons popup of that register on the latest day up to
// today with at least four lessons in the register's semester (the demo school holds at most one
// lesson of a register a day, so the list is the whole school's day), with the second and the
// fourth row highlighted as a click and a Ctrl+click leave them: the fourth current and framed.
// --lang names the language file the program starts with; --switch-language then chooses another
// language (a code such as EN-GB) in the register window's language menu before the window asked
// for opens, with the settings kept in a temporary folder (the demo's stay as they are).
//
//   printf '%s\n' "$PASSWORD" | main_window_shot --user rimkiene [--lang LT-LT.lang] [--lesson 8 [--tab 1]]
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --lesson 501 --tab 0 --focus Grid1
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --lesson 501 --full-header --panes
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --lesson 0 --panes --own-size
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --register class
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --register subject --after-class
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --calendar 5
//   main_window_shot --planner
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --timetable 501
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --message 504
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --test-calendar 501
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --day-lessons 501
//   printf '%s\n' "$PASSWORD" | main_window_shot --user vaiciuliene --switch-language EN-GB --test-calendar 501
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "PlannerSample.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Nustatymai.h"
#include "core/controls/ProgramWindows.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/ProgramLanguage.h"
#include "lessoncard/Fvesmar.h"
#include "messaging/Fmessage.h"
#include "messaging/Tskelbimai.h"
#include "platform/AdvPanel.h"
#include "platform/MiniHtml.h"
#include "platform/PlannerCalendar.h"
#include "register/Fdienospamokos.h"
#include "register/Fdienynas.h"
#include "register/Fkontrolinis.h"
#include "shell/Fmain.h"
#include "shell/Login.h"
#include "shell/Vesmarmain.h"
#include "timetable/Ftvarkarasciai.h"
#include "timetable/Tlessoncalendar.h"

namespace {

// Shows the window maximised, with the screen's free area a window manager would give it.
void ShowMaximized(QWidget& window) {
    window.showMaximized();
    window.setGeometry(window.screen()->availableGeometry());
}

// The timetable editor over the teacher's registers of the register's semester (in ID order),
// the register chosen and both weeks shown.
int ShowTimetableEditor(QApplication& app, TAbsDBConnect& main, unsigned int teacher, int registerId) {
    const int semester =
        main.SelectInt(QStringLiteral("SELECT SemestrasID FROM dienynai WHERE ID = %1;").arg(registerId));
    const QString caption = QString::fromUtf8(
        main.SelectString(QStringLiteral("SELECT Pavadinimas FROM am_sem WHERE ID = %1;").arg(semester)));
    QueryPtr first = Global::NewMainQuery();
    QueryPtr second = Global::NewMainQuery();
    std::vector<int> registers;
    if (first->Open(QStringLiteral("SELECT ID FROM dienynai WHERE MokytojoID = %1 AND SemestrasID = %2 ORDER BY ID;")
                        .arg(teacher)
                        .arg(semester)))
        for (; !first->Eof(); first->Next()) registers.push_back(first->AsInteger(0));
    first->Close();
    if (registers.empty()) {
        std::fprintf(stderr, "main_window_shot: the teacher has no register in that semester\n");
        return 1;
    }
    TTvarkarasciai editor(nullptr, caption, semester);
    editor.SetParams(registers, first.get(), second.get(), static_cast<int>(teacher), false);
    editor.TntCheckBox14day->setChecked(true);
    editor.show();
    for (int row = 0; row < editor.ListDienynai->count(); ++row)
        if (editor.ListDienynai->item(row)->data(Qt::UserRole).toInt() == registerId)
            editor.ListDienynai->setCurrentRow(row);
    return app.exec();
}

// The message window of the message, received (its recipient row of the teacher) or sent.
int ShowMessage(QApplication& app, TAbsDBConnect& main, unsigned int teacher, int messageId) {
    const int recipientRow = main.SelectInt(
        QStringLiteral("SELECT IFNULL(MIN(ID), 0) FROM pranesimai_gavejai WHERE PranesimoID = %1 AND GavejoID = %2 "
                       "AND GavejoTipas = 'mokytojas';")
            .arg(messageId)
            .arg(teacher));
    QueryPtr query = Global::NewMainQuery();
    TFormMessage window(nullptr, recipientRow, recipientRow > 0 ? TFormMessage::Received : TFormMessage::Sent,
                        messageId, query.get());
    window.show();
    return app.exec();
}

// The register's test calendar, its first day from this week's Monday on that carries a test.
int ShowTestCalendar(QApplication& app, int registerId) {
    QueryPtr first = Global::NewMainQuery();
    QueryPtr second = Global::NewMainQuery();
    TKontrolinisForm calendar(nullptr);
    calendar.SetDienynas(registerId, first.get(), second.get());
    calendar.show();
    const QDate today = TDateTime::Today().Date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QList<QColor> tests = {MiniHtml::NamedColor("clYellow"), MiniHtml::NamedColor("clRed"),
                                 MiniHtml::NamedColor("clPurple")};
    for (const QDate& day : calendar.PlannerCalendar1->MarkedDays()) {
        if (day < monday) continue;
        const QList<QColor> marks = calendar.PlannerCalendar1->Markers(day);
        if (std::any_of(marks.begin(), marks.end(), [&](const QColor& c) { return tests.contains(c); })) {
            calendar.PlannerCalendar1->setSelectedDate(day);
            break;
        }
    }
    return app.exec();
}

// The day's lessons popup of the register (see the top of the file): two rows highlighted, the
// second of them current.
int ShowDayLessons(QApplication& app, TAbsDBConnect& main, int registerId) {
    const int semester =
        main.SelectInt(QStringLiteral("SELECT SemestrasID FROM dienynai WHERE ID = %1;").arg(registerId));
    const QString name = QString::fromUtf8(main.SelectString(
        QStringLiteral("SELECT IF(Pavadinimas = '', CONCAT('Dienynas ', ID), Pavadinimas) FROM dienynai WHERE ID = %1;")
            .arg(registerId)));
    const QDate day = QDate::fromString(
        QString::fromUtf8(main.SelectString(
            QStringLiteral("SELECT MAX(Data) FROM (SELECT Data FROM pam_faktas WHERE SemestrasID = %1 AND Data <= "
                           "CURDATE() GROUP BY Data HAVING COUNT(*) >= 4) AS days;")
                .arg(semester))),
        Qt::ISODate);
    if (!day.isValid()) {
        std::fprintf(stderr, "main_window_shot: no day with four lessons in the register's semester\n");
        return 1;
    }
    LessonFilterValues values;
    values.SemestrasID = static_cast<unsigned int>(semester);
    values.DataNuo = TDateTime::FromDate(day);
    values.DataIki = values.DataNuo;
    QueryPtr registerQuery = Global::NewMainQuery();
    QWidget owner;
    TTFDienosPamokos popup(&owner, registerQuery.get(), values, &owner, registerId, name, false, false, QString());
    popup.show();
    TSarnDBGridC* grid = popup.GridPamokos2;
    QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() < 4) {
        std::fprintf(stderr, "main_window_shot: the day lists fewer than four lessons\n");
        return 1;
    }
    int column = 0;
    while (column < model->columnCount() && grid->isColumnHidden(column)) ++column;
    const auto rows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    grid->selectionModel()->select(model->index(1, column), QItemSelectionModel::Clear | rows);
    grid->selectionModel()->select(model->index(3, column), rows);
    grid->selectionModel()->setCurrentIndex(model->index(3, column), QItemSelectionModel::NoUpdate);
    emit grid->CellClick(column);  // the buttons and the notes follow the chosen lesson, as after a click
    // The keyboard in the list once the window is up and active.
    QTimer::singleShot(1000, grid, [&popup, grid] {
        popup.activateWindow();
        grid->setFocus(Qt::MouseFocusReason);
    });
    return app.exec();
}

// Chooses the language in the register window's language menu, as a teacher would; the window is
// not shown and goes away again.
void SwitchLanguageInRegisterWindow(TAbsDBConnect& main, const QString& code) {
    RegisterAnnouncementsForRegisterWindow();
    const int semester = main.SelectInt(
        QStringLiteral("SELECT ID FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND DataIki ORDER BY ID LIMIT 1;"));
    TFormDienynas form(nullptr, static_cast<int>(App().LoggedUserID), semester, false);
    for (QAction* item : form.KalbaSelect->actions())
        if (item->data().toString() == code) item->trigger();
    if (App().LanguageCode != code) std::fprintf(stderr, "main_window_shot: no language %s\n", qPrintable(code));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption user("user", "Short name of the teacher.", "name", "rimkiene");
    const QCommandLineOption lang("lang", "Language file of the folder Lng.", "file", "LT-LT.lang");
    const QCommandLineOption lesson("lesson", "The lesson card of this lesson (0: a new lesson).", "id");
    const QCommandLineOption tab("tab", "The lesson card's tab to show (0, 1, 2).", "number");
    const QCommandLineOption focus("focus", "The lesson card's control with the keyboard's focus.", "name");
    const QCommandLineOption panes("panes", "The lesson card's two attachment panes open.");
    const QCommandLineOption fullHeader("full-header", "The lesson card's full header.");
    const QCommandLineOption ownSize("own-size", "The lesson card at its own size, not maximised.");
    const QCommandLineOption planner("planner", "A sample week in the week planner alone (no database).");
    const QCommandLineOption timetable("timetable", "The timetable editor with this register chosen.", "id");
    const QCommandLineOption registerWindow("register", "The register window: subject or class mode.", "mode");
    const QCommandLineOption registerRow("register-row", "With --register: the register list's row selected.", "row");
    const QCommandLineOption finalGrades("final-grades", "With --register-row: the final-grade columns shown.");
    const QCommandLineOption afterClass("after-class",
                                        "With --register subject: class-teacher mode first, its reports panel open.");
    const QCommandLineOption message("message", "The message window of this message.", "id");
    const QCommandLineOption calendar("calendar", "The register window's lesson calendar: week or minutes.", "axis");
    const QCommandLineOption testCalendar("test-calendar", "The test calendar of this register.", "id");
    const QCommandLineOption dayLessons("day-lessons", "The day's lessons popup of this register.", "id");
    const QCommandLineOption switchLanguage("switch-language",
                                            "Choose this language in the register window's menu first.", "code");
    parser.addOptions({user, lang, lesson, tab, planner, timetable, registerWindow, registerRow, finalGrades,
                       afterClass, message, calendar, testCalendar, switchLanguage, focus, dayLessons, panes,
                       fullHeader, ownSize});
    parser.process(app);
    if (parser.isSet(planner)) return ShowPlannerSample();

    TProgramWindows::Install();
    StaticSetUp(QCoreApplication::applicationDirPath());
    ProgramState& state = App();
    QTemporaryDir settingsFolder;
    if (parser.isSet(switchLanguage)) {
        delete state.Settings;
        state.Settings = new Nustatymai(settingsFolder.path(), QStringLiteral("Config"), 0);
    }
    StartLanguageEngine(parser.value(lang));
    QString startLanguage = parser.value(lang);
    startLanguage.chop(startLanguage.endsWith(QLatin1String(".lang")) ? 5 : 0);
    SetProgramLanguage(startLanguage);
    auto login = std::make_unique<TMySQLConnect>(nullptr, state.ExeDir);
    auto main = std::make_unique<TMySQLConnect>(nullptr, state.ExeDir);
    state.LoginConnection = login.get();
    state.MainConnection = main.get();
    int result = 1;
    QTextStream input(stdin);
    const QString password = input.readLine();
    if (!login->ReadConnectionFile() || !login->ConnectCurrent()) {
        std::fprintf(stderr, "main_window_shot: no database (connection file %s)\n", qPrintable(state.ExeDir));
    } else {
        TFormLogin form(nullptr, nullptr);
        const unsigned int teacher = form.AuthorizeUser(parser.value(user), password);
        if (teacher == 0 || !CopyConnectionParams() || !OpenMainConnection(main.get())) {
            std::fprintf(stderr, "main_window_shot: the teacher could not sign in\n");
        } else {
            state.LoggedUserName = form.UserName;
            state.LoggedUserIsAdmin = form.IsAdmin;
            if (parser.isSet(switchLanguage)) SwitchLanguageInRegisterWindow(*main, parser.value(switchLanguage));
            if (parser.isSet(message)) {
                result = ShowMessage(app, *main, teacher, parser.value(message).toInt());
            } else if (parser.isSet(timetable)) {
                result = ShowTimetableEditor(app, *main, teacher, parser.value(timetable).toInt());
            } else if (parser.isSet(calendar)) {
                RegisterAnnouncementsForRegisterWindow();
                TLessonCalendarState calendarState;
                RegisterLessonCalendarForRegisterWindow(calendarState);
                const int semester =
                    main->SelectInt(QStringLiteral("SELECT ID FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND DataIki "
                                                   "ORDER BY ID LIMIT 1;"));
                TFormDienynas form(nullptr, static_cast<int>(state.LoggedUserID), semester, false);
                form.show();
                form.AdvPageControl1->setCurrentWidget(form.AdvTabSheetCalendar);
                bool detailed = false;
                const int minutes = parser.value(calendar).toInt(&detailed);
                if (detailed) {
                    form.EdDetalusLaikasSk->setText(QString::number(minutes));
                    form.Ch_DetalusLaikas->click();
                }
                result = app.exec();
            } else if (parser.isSet(dayLessons)) {
                result = ShowDayLessons(app, *main, parser.value(dayLessons).toInt());
            } else if (parser.isSet(testCalendar)) {
                result = ShowTestCalendar(app, parser.value(testCalendar).toInt());
            } else if (parser.isSet(registerWindow)) {
                RegisterAnnouncementsForRegisterWindow();
                const int semester =
                    main->SelectInt(QStringLiteral("SELECT ID FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND DataIki "
                                                   "ORDER BY ID LIMIT 1;"));
                const bool firstInClassMode =
                    parser.value(registerWindow) == QLatin1String("class") || parser.isSet(afterClass);
                TFormDienynas form(nullptr, static_cast<int>(state.LoggedUserID), semester, firstInClassMode);
                form.show();
                if (parser.isSet(afterClass)) {
                    if (form.AdvPanel4->isVisible()) form.AdvPanel4CaptionClick();
                    form.BtAukletojoDienynasClick();  // closes the window for the other mode
                    form.Reinitialize();
                    form.show();
                }
                if (parser.isSet(registerRow)) {
                    form.TntListBoxDienynai->setCurrentRow(parser.value(registerRow).toInt());
                    if (parser.isSet(finalGrades)) form.TntLabel1Click();
                }
                result = app.exec();
            } else if (parser.isSet(lesson)) {
                const unsigned int lessonId = parser.value(lesson).toUInt();
                TFormVesmar card(nullptr, lessonId, LessonFilterValues{}, 0, 0, false, lessonId > 0, false);
                if (parser.isSet(tab) && card.PageControl) card.PageControl->setCurrentIndex(parser.value(tab).toInt());
                if (parser.isSet(ownSize))
                    card.show();
                else
                    ShowMaximized(card);
                if (parser.isSet(fullHeader) && card.CompactHeader && card.BtMinimize) card.BtMinimize->click();
                if (parser.isSet(panes) && card.LbFiles1Expand && card.LbFiles2Expand) {
                    card.LbFiles1Expand->click();
                    card.LbFiles2Expand->click();
                    // The least width the open panes ask for, within the screen's free area.
                    if (!parser.isSet(ownSize)) ShowMaximized(card);
                }
                // The focus once the window is up and active (without a window manager the
                // window activates itself a moment after it shows).
                if (QWidget* control = parser.isSet(focus) ? card.findChild<QWidget*>(parser.value(focus)) : nullptr)
                    QTimer::singleShot(1000, control, [&card, control] {
                        card.activateWindow();
                        control->setFocus(Qt::TabFocusReason);
                    });
                result = app.exec();
            } else {
                TFormMain window(nullptr);
                window.FirstActivation = false;
                ShowMaximized(window);
                result = app.exec();
            }
        }
    }
    state.LoginConnection = nullptr;
    state.MainConnection = nullptr;
    main.reset();
    login.reset();
    delete state.Settings;
    state.Settings = nullptr;
    StopLanguageEngine();
    return result;
}
