// Esc in every dialog the program has, against the demo school: only the few windows whose Esc is
// theirs close on it (a message box, the finish dialog, the day's lessons, the announcement, the
// connection parameters, the timetable editor); every other one stays open, whichever of its
// controls has the focus. A window whose close ends the program (the login, the register window)
// or throws typed text away must not go on a stray Esc.
//
// The dialogs are found in the program's own headers (every class derived from QDialog), so a new
// dialog fails the test until it is given its row here.
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/controls/Waitform.h"
#include "core/db/Fdownloaddbconnectionfile.h"
#include "core/db/Tdbparametraiform.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Fchoosetime.h"
#include "lessoncard/Fteminioplanotemos.h"
#include "lessoncard/Fvesmar.h"
#include "lessoncard/Fvesmarbaigti.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "lessoncard/Mokinioikeltipamokosfailai.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Fskelbimas.h"
#include "register/Fchooseclasssemesteratributes.h"
#include "register/Fchoosekelimetai.h"
#include "register/Fdalyvavimotipopasirinkimas.h"
#include "register/Fdienospamokos.h"
#include "register/Fdienynas.h"
#include "register/Fformchoosedates.h"
#include "register/Finstruktazai.h"
#include "register/Fivykiai.h"
#include "register/Fivykis.h"
#include "register/Fkontrolinis.h"
#include "register/Fmokiniocharakteristikarpt.h"
#include "register/Fmokiniopazymarpt.h"
#include "register/Fpazymiotipoparinkimas.h"
#include "register/Freportchecklist.h"
#include "shell/Fkeistislaptazodi.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell/Login.h"
#include "shell/Programupdater.h"
#include "shell_fixture.h"
#include "timetable/Frptasmeninistvark.h"
#include "timetable/Fselecttvark.h"
#include "timetable/Ftvarkarasciai.h"
#include "timetable/Pavadavimowizard.h"

namespace {

// Every window class of the program's headers derived from QDialog, also through a base of the
// program's own (a base that other dialogs derive from is no window of its own).
std::set<QString> ProgramDialogClasses() {
    // Maps each class name found in the headers to the public base named right after its colon. A
    // class defined twice keeps the base of the last match read.
    std::map<QString, QString> baseOf;
    // Matches declarations such as "class TChooseTime : public QDialog", with an optional final:
    // group 1 is the class and group 2 its first public base. Because \w stops at punctuation,
    // only a plain single-word name is captured as the base.
    static const QRegularExpression derived(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"));
    // VESMAR_SOURCE_DIR is pasted as a string literal, so the scan covers every .h file under the
    // source tree's src folder, including subfolders.
    QDirIterator headers(QStringLiteral(VESMAR_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        QFile header(headers.next());
        // A header that cannot be opened is skipped without a failure, so its classes are simply
        // absent from the result.
        if (!header.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(header.readAll());
        // globalMatch yields every declaration in the text, so a header defining several classes
        // contributes each of them.
        for (auto match = derived.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            baseOf[found.captured(1)] = found.captured(2);
        }
    }
    // Climbs the base chain at most 8 steps and returns true as soon as it reaches QDialog. It
    // stops early at a name with no recorded base, such as a Qt class other than QDialog. Example:
    // TA : TBase and TBase : QDialog go TA, then TBase, then QDialog, giving true on the second
    // step. The step limit also ends a chain whose names loop.
    const auto isDialog = [&](QString name) {
        for (int depth = 0; depth < 8 && baseOf.count(name); ++depth) {
            name = baseOf[name];
            if (name == QLatin1String("QDialog")) return true;
        }
        return false;
    };
    // bases collects the program's own intermediate classes between a dialog and QDialog.
    std::set<QString> classes, bases;
    for (const auto& [name, base] : baseOf)
        if (isDialog(name)) {
            classes.insert(name);
            if (base != QLatin1String("QDialog")) bases.insert(base);
        }
    // A class that another dialog derives from is dropped. With TA : TBase : QDialog, both TA and
    // TBase pass isDialog, but only TA stays.
    for (const QString& base : bases) classes.erase(base);
    return classes;
}

// The controls of a window that can take the focus, the window first.
QList<QWidget*> FocusTakers(QWidget* window) {
    // The window comes first so that Esc is also tried when no child holds the focus.
    QList<QWidget*> controls{window};
    // findChildren searches recursively. The window() check drops widgets that are their own
    // top-level windows, so their Esc is not taken for this dialog's.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(window) && control->isEnabled() &&
            control->window() == window)
            controls << control;
    return controls;
}

using ProgramDialogsEscape = shelltest::ShellDbTest;

TEST_F(ProgramDialogsEscape, OnlyTheWindowsWhoseEscIsTheirsCloseOnEsc) {
    // Intercepting message boxes keeps any box that a dialog raises from blocking the test. Each
    // row drains them at its end.
    MessageBoxSeam::InterceptScope seam;
    // Picks the semester of MetaiID 2 whose date range covers today. Several constructors below
    // take it.
    const int semester = Value(QStringLiteral("SELECT ID FROM am_sem WHERE MetaiID = 2 AND CURDATE() BETWEEN DataNuo "
                                              "AND DataIki"))
                             .toInt();
    // Teacher 301 is signed in before anything is built, matching the id that the register,
    // reports and wizard rows are given.
    SignIn(301, false);
    // MIN(ID) gives this teacher's lowest lesson. The assert stops the test when the demo school
    // has none, because a lesson id of 0 would make the lesson-card rows meaningless.
    const auto lesson = static_cast<unsigned int>(
        Value(QStringLiteral("SELECT MIN(ID) FROM pam_faktas WHERE MokytojoID = 301")).toInt());
    ASSERT_GT(lesson, 0u);
    // query owns the statement object that q points to. Because the factories capture q by
    // reference, query must outlive every dialog; it does, since each dialog is destroyed within
    // its loop turn.
    const QueryPtr query = Global::NewMainQuery();
    TAbsDBQuery* q = query.get();
    const TDateTime today = TDateTime::Today();

    // Closes means a single Esc must hide the window. StaysOpen means Esc pressed on any of its
    // focusable controls must leave the window shown.
    enum Esc { Closes, StaysOpen };
    struct Window {
        Esc OnEsc;
        std::function<std::unique_ptr<QDialog>()> Make;
    };
    // Keyed by class name so the keys can be compared with the classes scanned from the headers.
    // The factories build each dialog only when its turn in the alphabetical walk comes.
    const std::map<QString, Window> windows = {
        // Esc is theirs.
        {"TZinute",
         {Closes,
          [] {
              return std::make_unique<TZinute>(nullptr, QStringLiteral("Vesmar"), QStringLiteral("?"),
                                               QStringLiteral("OK"), QStringLiteral("Taip"), QStringLiteral("Ne"),
                                               QStringLiteral("Atšaukti"), Zinute::Question, -1);
          }}},
        {"TTFVesmarBaigti", {Closes, [] { return std::make_unique<TTFVesmarBaigti>(nullptr); }}},
        {"TTFDienosPamokos",
         {Closes,
          [&] {
              return std::make_unique<TTFDienosPamokos>(nullptr, q, LessonFilterValues{}, nullptr, 0, QString(), false,
                                                        false, QString());
          }}},
        {"TTFSkelbimas", {Closes, [&] { return std::make_unique<TTFSkelbimas>(nullptr, q, nullptr, nullptr); }}},
        {"TParamsForm", {Closes, [] { return std::make_unique<TParamsForm>(nullptr, nullptr); }}},
        {"TTvarkarasciai", {Closes, [&] { return std::make_unique<TTvarkarasciai>(nullptr, QString(), semester); }}},
        // Closing these ends the program.
        {"TFormLogin", {StaysOpen, [] { return std::make_unique<TFormLogin>(nullptr, nullptr); }}},
        {"TFormDienynas", {StaysOpen, [&] { return std::make_unique<TFormDienynas>(nullptr, 301, semester, false); }}},
        // The rest: their windows give Esc no meaning.
        {"TFormUpdater", {StaysOpen, [] { return std::make_unique<TFormUpdater>(nullptr); }}},
        {"TDownloadConnectionFileForm",
         {StaysOpen, [] { return std::make_unique<TDownloadConnectionFileForm>(nullptr); }}},
        {"TFormKeistiSlaptazodi", {StaysOpen, [&] { return std::make_unique<TFormKeistiSlaptazodi>(nullptr, q); }}},
        {"TFormVartotojoNustatymai", {StaysOpen, [] { return std::make_unique<TFormVartotojoNustatymai>(nullptr); }}},
        {"TFormVesmar",
         {StaysOpen,
          [&] {
              return std::make_unique<TFormVesmar>(nullptr, lesson, LessonFilterValues{}, 0, 0, false, true, false);
          }}},
        {"TChooseTime", {StaysOpen, [] { return std::make_unique<TChooseTime>(nullptr); }}},
        {"TTeminioPlanoTemos", {StaysOpen, [] { return std::make_unique<TTeminioPlanoTemos>(nullptr); }}},
        {"TFormVesmarNuorodaEdit",
         {StaysOpen,
          [&] {
              return std::make_unique<TFormVesmarNuorodaEdit>(nullptr, q, lesson, QStringLiteral("tema"), QString());
          }}},
        {"TFormMokinioIkeltiPamokosFailai",
         {StaysOpen, [&] { return std::make_unique<TFormMokinioIkeltiPamokosFailai>(nullptr, q, lesson); }}},
        {"TFormMessage",
         {StaysOpen, [&] { return std::make_unique<TFormMessage>(nullptr, 0, TFormMessage::Compose, 0, q); }}},
        {"TFormMessageAnswerButtons",
         {StaysOpen, [&] { return std::make_unique<TFormMessageAnswerButtons>(nullptr, 0, q); }}},
        {"TFormMessageReplay", {StaysOpen, [] { return std::make_unique<TFormMessageReplay>(nullptr); }}},
        {"TMessagePatvirtinimoForm",
         {StaysOpen, [&] { return std::make_unique<TMessagePatvirtinimoForm>(nullptr, q); }}},
        {"TFormChooseDates", {StaysOpen, [&] { return std::make_unique<TFormChooseDates>(nullptr, today, today); }}},
        {"TChooseKeliMetai", {StaysOpen, [] { return std::make_unique<TChooseKeliMetai>(nullptr); }}},
        {"TFormChooseClassSemesterAtributes",
         {StaysOpen, [] { return std::make_unique<TFormChooseClassSemesterAtributes>(nullptr, true); }}},
        {"TFDalyvavimoTipas", {StaysOpen, [&] { return std::make_unique<TFDalyvavimoTipas>(nullptr, q); }}},
        {"TFPazTipPas", {StaysOpen, [&] { return std::make_unique<TFPazTipPas>(nullptr, q); }}},
        {"TRptChekBoxList", {StaysOpen, [] { return std::make_unique<TRptChekBoxList>(nullptr); }}},
        {"TFSaugosInstruktazas", {StaysOpen, [] { return std::make_unique<TFSaugosInstruktazas>(nullptr); }}},
        {"TTIvykis", {StaysOpen, [&] { return std::make_unique<TTIvykis>(nullptr, q); }}},
        {"TTIvykiai", {StaysOpen, [] { return std::make_unique<TTIvykiai>(nullptr, 0, -1); }}},
        {"TKontrolinisForm", {StaysOpen, [] { return std::make_unique<TKontrolinisForm>(nullptr); }}},
        {"TMokinioPazymaRpt",
         {StaysOpen, [&] { return std::make_unique<TMokinioPazymaRpt>(nullptr, q, 301, semester); }}},
        {"TMokinioCharakteristikaRpt",
         {StaysOpen, [&] { return std::make_unique<TMokinioCharakteristikaRpt>(nullptr, q, 301, semester); }}},
        {"TSelectTvark", {StaysOpen, [&] { return std::make_unique<TSelectTvark>(nullptr, q, semester); }}},
        {"TRptAsmeninisTvark",
         {StaysOpen, [&] { return std::make_unique<TRptAsmeninisTvark>(nullptr, today, today); }}},
        {"TFormPavadavimoWizard",
         {StaysOpen,
          [&] { return std::make_unique<TFormPavadavimoWizard>(nullptr, semester, q, 301, LessonFilterValues{}); }}},
    };

    std::set<QString> listed;
    for (const auto& [name, window] : windows) listed.insert(name);
    // Set equality fails both for a dialog class that has no row here and for a row whose class is
    // no longer a dialog in the headers.
    EXPECT_EQ(ProgramDialogClasses(), listed) << "every dialog of the program has its row here";

    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QDialog> dialog = window.Make();
        ASSERT_TRUE(dialog);
        // Confirms that the factory builds exactly the class named by the key, not a subclass or a
        // different dialog.
        EXPECT_EQ(QString::fromLatin1(dialog->metaObject()->className()), name);
        // The window must be shown first; otherwise isVisible is already false and a close could
        // not be detected.
        dialog->show();
        if (window.OnEsc == Closes) {
            // For these rows, one Esc sent to the window itself must be enough to hide it.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            continue;
        }
        QStringList closedBy;
        // The list of controls is taken once, before any key is sent. Each control then receives
        // its own Esc in turn.
        for (QWidget* control : FocusTakers(dialog.get())) {
            // Once the window is hidden, further keys would go to a closed dialog, so the walk
            // ends there.
            if (!dialog->isVisible()) break;
            QTest::keyClick(control, Qt::Key_Escape);
            // Records which control's Esc hid the window, as objectName/className, for example
            // "name/QLineEdit".
            if (!dialog->isVisible()) closedBy << control->objectName() + "/" + control->metaObject()->className();
        }
        EXPECT_TRUE(dialog->isVisible());
        // The joined list is empty when nothing closed the window. Otherwise the failure names the
        // control responsible.
        EXPECT_EQ(closedBy.join(QStringLiteral(", ")).toStdString(), "") << "Esc pressed there closed the window";
        // Discards the message boxes this window raised, so none carries over into the next row.
        MessageBoxSeam::TakeShown();
    }
}

}  // namespace
