// The register window's language menu and captions, and the register rename with hostile names,
// against the demo school.
#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include "core/GlobalAccess.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/texts/ProgramLanguage.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "platform/Planner.h"
#include "platform/PlannerCalendar.h"
#include "register/Fformchoosedates.h"
#include "register/Fkontrolinis.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/StatementCounter.h"

namespace {

using registertest::RegisterWindowTest;

// The texts of a language file as its numbers give them (a missing number shows as itself).
class LanguageFile {
public:
    // Reads the file as UTF-8 and keeps each line of the form number=text. An escaped \n in the
    // text becomes a real line break, so "7=First\nSecond" is stored under 7 as two lines. Other
    // lines are skipped.
    explicit LanguageFile(const QString& path) {
        QFile file(path);
        // A file that cannot be opened leaves the map empty, and the test's
        // ASSERT_FALSE(IsEmpty()) stops there instead of comparing every caption with bare
        // numbers.
        if (!file.open(QIODevice::ReadOnly)) return;
        // The pattern is anchored and the key must be digits only, so headers, blank lines and
        // lines with text before the number never enter the map.
        const QRegularExpression entry(QStringLiteral("^(\\d+)=(.*)$"));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const auto match = entry.match(line);
            // QMap::insert replaces the value, so if a number appears twice the later line wins.
            if (match.hasMatch())
                Texts.insert(match.captured(1).toInt(), match.captured(2).replace(QLatin1String("\\n"), "\n"));
        }
    }
    // A missing number comes back as its own digits, not an empty string, so a caption checked
    // against an absent entry fails and the failure message shows which number was asked for.
    QString Text(int number) const { return Texts.value(number, QString::number(number)); }
    bool IsEmpty() const { return Texts.isEmpty(); }

private:
    QMap<int, QString> Texts;
};

// The caption a person sees on the named menu, item, panel, control or tab.
QString Caption(const TFormDienynas& form, const QString& name) {
    // The lookups go from the most specific type to the least, and the first hit wins. A tab is
    // tried last: any widget with that name counts only if it is a page of AdvPageControl1, and
    // its caption is the page's tab text.
    if (const auto* menu = form.findChild<QMenu*>(name)) return menu->title();
    if (const auto* item = form.findChild<QAction*>(name)) return item->text();
    if (const auto* panel = form.findChild<TAdvPanel*>(name)) return panel->Caption();
    if (const auto* button = form.findChild<QAbstractButton*>(name)) return button->text();
    if (const auto* label = form.findChild<QLabel*>(name)) return label->text();
    if (auto* tab = form.findChild<QWidget*>(name); tab && form.AdvPageControl1->indexOf(tab) >= 0)
        return form.AdvPageControl1->tabText(form.AdvPageControl1->indexOf(tab));
    // ADD_FAILURE does not stop the test, so the caption loop goes on and reports every bad name
    // in one run; the empty string returned then fails that name's comparison as well.
    ADD_FAILURE() << "nothing named " << name.toStdString();
    return QString();
}

// Items are matched by the language code in their data, not by their text, so an item can be found
// whatever language the menu is showing. The function returns nullptr when no item carries the
// code.
QAction* LanguageItem(const TFormDienynas& form, const QString& code) {
    for (QAction* item : form.KalbaSelect->actions())
        if (item->data().toString() == code) return item;
    return nullptr;
}

// Captions are checked against the English language file itself, so a text edited there changes
// the expectation with it.
TEST_F(RegisterWindowTest, ChoosingALanguageRecaptionsTheWindowAndStoresTheChoiceAtOnce) {
    const LanguageFile english(Folder.File(QStringLiteral("Lng/EN-GB.lang")));
    ASSERT_FALSE(english.IsEmpty());
    auto form = Open(301, CurrentSemester(), false);
    const QString settingsFile = Folder.File(QStringLiteral("Config/Config_301.ini"));
    // The settings file is deleted first, so if it exists after the trigger, the trigger wrote it.
    QFile::remove(settingsFile);
    QAction* englishItem = LanguageItem(*form, QStringLiteral("EN-GB"));
    QAction* lithuanianItem = LanguageItem(*form, QStringLiteral("LT-LT"));
    ASSERT_TRUE(englishItem && lithuanianItem);
    // SetUp made LT-LT the program's language, so the Lithuanian item starts out checked.
    EXPECT_TRUE(lithuanianItem->isChecked());
    englishItem->trigger();

    // Each row pairs an object name with a text number of the English file. FormDienynas is the
    // window itself, not a child, so the loop reads windowTitle for it.
    const struct {
        const char* name;
        int text;
    } captions[] = {
        {"FormDienynas", 330},
        {"MFunkcijos1", 38},
        {"MFormos1", 39},
        {"MPamokuSarasas1", 44},
        {"MPavadavimas1", 45},
        {"PavadavimoVedlys1", 340},
        {"MAtaskaitos1", 40},
        {"AsmeninisTvarkarastis", 616},
        {"PravestuPamSuvestine", 780},
        {"MAtaskaita11", 133},
        {"MAtaskaita21", 41},
        {"MAtaskaita31", 42},
        {"UgdymoPlanas1", 166},
        {"KlGrMokiniai", 369},
        {"MSkelbimai", 138},
        {"emos1", 232},
        {"KalbaSelect", 303},
        {"MNustatymai", 448},
        {"MKeistiSlaptazodi", 447},
        {"MVartotojoNustatymai", 703},
        {"AdvPanel1", 36},
        {"ChPagalSemestra", 304},
        {"BtNewPamDienynas", 131},
        {"BtPaskutineVesmar", 102},
        {"AdvGlowButtonTvarkarasciai", 261},
        {"AdvGlowButtonKontrolinis", 46},
        {"AdvGlowButtonEditDien", 503},
        {"BtAukletojoDienynas", 329},
        {"AdvGlowButtonDisconnect", 480},
        {"AdvPanel3", 122},
        {"LbDisciplina2", 62},
        {"LbPamokosTipas2", 305},
        {"LbAddKlaseGrupe2", 29},
        {"LbTikslineKlase2", 26},
        {"LbLygis2", 63},
        {"BtAddDienynas", 306},
        {"BtDelDienynas", 307},
        {"AdvPanel4", 370},
        {"BtPralPam", 308},
        {"BtKlasLank", 770},
        {"BtKlPasiekimai", 309},
        {"BtKlPasiekimaiDoubleExtended", 786},
        {"BtKlMokSar", 310},
        {"BtKlMokVid", 311},
        {"AdvGlowButton1", 312},
        {"BtKlasesDalyvavimai", 371},
        {"AdvGlowButtonKlasesElgesys", 438},
        {"AdvGlowButtonWebTevuLankomumas", 479},
        {"BtMokinioPazyma", 673},
        {"BtMokinioCharakteristika", 791},
        {"AdvTabSheet1", 313},
        {"AdvTabSheet2", 314},
        {"AdvTabSheetCalendar", 413},
        {"LbCalVertinimai", 116},
        {"ChSumuotiIvertinimus", 441},
        {"LbLktrpNuo2", 316},
        {"TntLabel1", 317},
        {"TntButtonApjungtiGrupes", 318},
        {"LbSkelbimai", 314},
        {"BtNewSkelbimas", 319},
        {"BtDelSkelbimas", 320},
        {"TntButton1", 321},
        {"AdvGlowButtonSaveLessonCalendar", 414},
        {"AdvGlowButtonRefreshLessonCalendar", 415},
        {"Ch_14DFormat", 420},
        {"Ch_DetalusLaikas", 428},
        {"Ch_NerodytiPertr", 429},
        {"Ch_NerodytiLangu", 430},
        {"LbDetalusLaikasSk", 771},
        {"AdvGlowButtonMessagesReload", 116},
        {"AdvGlowButtonMessagesDel", 35},
        {"RadioButtonGautiPran", 392},
        {"RadioButtonIssiustiPran", 393},
        {"AdvGlowButtonMessagesSend", 402},
        {"AdvTabSheetIvykiai", 346},
        {"TntButtonLoadStudents", 358},
        {"TntButtonAddIvykis", 359},
        {"TntButtonAddEvent", 368},
    };
    for (const auto& caption : captions) {
        SCOPED_TRACE(caption.name);
        const QString name = QString::fromLatin1(caption.name);
        // Each row runs under SCOPED_TRACE, so a mismatch names the object it belongs to.
        EXPECT_EQ(name == "FormDienynas" ? form->windowTitle() : Caption(*form, name), english.Text(caption.text));
    }
    // The messages tab keeps its count suffix through the switch. It is three because the
    // signed-in teacher 301 has three unread messages in the demo school.
    EXPECT_EQ(Caption(*form, "AdvTabSheet3"), english.Text(315) + " (3)") << "the count stays after the switch";
    // The planner's navigator buttons: hints only.
    EXPECT_EQ(form->Planner1->findChild<QToolButton*>("PlannerPrev")->toolTip(), english.Text(427));
    EXPECT_EQ(form->Planner1->findChild<QToolButton*>("PlannerNext")->toolTip(), english.Text(426));
    // The lesson count label is expected to stay empty after the switch rather than take up a
    // caption.
    EXPECT_TRUE(form->LbPamokuKiekis->text().isEmpty());
    // The header rows of the messages grid and the two events grids (0 = an empty title).
    const struct {
        // Each grid is listed with its expected header texts, one per column. 0 stands for an
        // empty title and is not looked up in the file.
        const TAdvStringGrid* grid;
        std::vector<int> texts;
    } headers[] = {{form->AdvStringGridPM, {0, 327, 323, 328}},
                   {form->AdvStringGridIvykiaiStudents, {236, 279}},
                   {form->AdvStringGridIvykiaiEvents, {56, 353, 354, 350, 349, 355, 356, 357}}};
    for (const auto& header : headers) {
        SCOPED_TRACE(header.grid->objectName().toStdString());
        // The column count is asserted before the loop, so texts[col] is never read past the end
        // of the list.
        ASSERT_EQ(header.grid->ColCount(), static_cast<int>(header.texts.size()));
        for (int col = 0; col < header.grid->ColCount(); ++col)
            EXPECT_EQ(header.grid->Cells(col, 0), header.texts[col] ? english.Text(header.texts[col]) : QString());
    }
    // The announcements grid's titles are looked up by field name, not by column position.
    const struct {
        const char* field;
        int text;
    } titles[] = {{"SukurimoData", 322},  {"SiuntejasName", 323}, {"Pavadinimas", 206}, {"GavejoTipasName", 324},
                  {"KlaseGrupeName", 29}, {"SemestrasName", 205}, {"GavejasName", 325}, {"Tekstas", 326}};
    for (const auto& title : titles)
        EXPECT_EQ(form->GridSkelbimai->FieldTitle(QLatin1String(title.field)), english.Text(title.text)) << title.field;
    // Pointers to members let one loop check texts the window keeps as QString fields, used later
    // in questions, notices and calendar labels, which no widget shows at the moment of the
    // switch.
    const struct {
        QString TFormDienynas::*member;
        int text;
    } cached[] = {{&TFormDienynas::MsgDeleteQuestionReceived, 292}, {&TFormDienynas::MsgDeleteQuestionSent, 482},
                  {&TFormDienynas::MessagesTabCaption, 315},        {&TFormDienynas::UnreadMessagesNotice, 483},
                  {&TFormDienynas::CalendarAbsenceLabel, 804},      {&TFormDienynas::CalendarMainTeacherLabel, 634},
                  {&TFormDienynas::CalendarActivityLabel, 487},     {&TFormDienynas::CalendarRoomLabel, 488},
                  {&TFormDienynas::CalendarTopicLabel, 489},        {&TFormDienynas::CalendarTaskLabel, 782},
                  {&TFormDienynas::CalendarSubstituteLabel, 622},   {&TFormDienynas::CalendarSubstitutedLabel, 623},
                  {&TFormDienynas::LessonCountCaption, 635}};
    for (const auto& text : cached) EXPECT_EQ((*form).*(text.member), english.Text(text.text)) << text.text;
    // This cached text is the English text 212 with a colon added after it.
    EXPECT_EQ(form->CalendarFilesLabel, english.Text(212) + ":");

    // The choice is the program's language and is in the settings file at once.
    EXPECT_EQ(App().LanguageCode, "EN-GB");
    // Only one language item stays checked after a choice.
    EXPECT_TRUE(englishItem->isChecked());
    EXPECT_FALSE(lithuanianItem->isChecked());
    // The lambda returns the line after the exact marker line, splitting on LF or CRLF. A missing
    // file, a missing marker or a marker on the last line gives an empty string, which never
    // equals "EN-GB".
    const auto storedLanguage = [&] {
        QFile file(settingsFile);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"));
        const qsizetype at = lines.indexOf(QStringLiteral("=== FVesmar, LNG"));
        return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
    };
    EXPECT_EQ(storedLanguage(), "EN-GB");
    // Choosing it again writes the file again.
    QFile::remove(settingsFile);
    // English is already the language here. The file was deleted again just before, so it
    // reappearing proves that a repeated choice still writes it.
    englishItem->trigger();
    EXPECT_EQ(storedLanguage(), "EN-GB");

    // Without the language engine a choice changes nothing, not even the check marks.
    StopLanguageEngine();
    QFile::remove(settingsFile);
    lithuanianItem->trigger();
    EXPECT_FALSE(QFile::exists(settingsFile));
    EXPECT_EQ(App().LanguageCode, "EN-GB");
    EXPECT_EQ(form->AdvPanel1->Caption(), english.Text(36));
    EXPECT_TRUE(englishItem->isChecked());
    EXPECT_FALSE(lithuanianItem->isChecked());

    // The captions follow the mode after a reopening.
    ASSERT_TRUE(StartLanguageEngine(QStringLiteral("EN-GB.lang")));
    // Reinitialize is asked to rebuild in class-teacher mode. The title then takes text 329, which
    // in normal mode is the class-teacher button's caption, and that button takes text 47.
    form->ClassTeacherMode = true;
    form->Reinitialize();
    EXPECT_EQ(form->windowTitle(), english.Text(329));
    EXPECT_EQ(form->BtAukletojoDienynas->text(), english.Text(47));
    // The English item is still the checked one after the rebuild.
    EXPECT_EQ(LanguageItem(*form, QStringLiteral("EN-GB"))->isChecked(), true);
}

// After a language switch the grade book's two toggles say, in the new language, what a click on
// them does in the state they are in.
TEST_F(RegisterWindowTest, AfterALanguageSwitchTheGradeBooksTogglesKeepSayingTheirState) {
    const LanguageFile english(Folder.File(QStringLiteral("Lng/EN-GB.lang")));
    auto form = Open(301, CurrentSemester(), false);
    // Both toggles start off. Each pass clicks each toggle once while in Lithuanian, so the first
    // pass turns them on and the second turns them off. The English text is then checked for each
    // state: 772 and 339 when on, 317 and 318 when off.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        LanguageItem(*form, QStringLiteral("LT-LT"))->trigger();
        form->TntLabel1Click();
        form->TntButtonApjungtiGrupesClick();
        ASSERT_EQ(form->ShowFinalGrades, on);
        ASSERT_EQ(form->MergeLikeRegisters, on);
        LanguageItem(*form, QStringLiteral("EN-GB"))->trigger();
        EXPECT_EQ(form->TntLabel1->text(), english.Text(on ? 772 : 317));
        EXPECT_EQ(form->TntButtonApjungtiGrupes->text(), english.Text(on ? 339 : 318));
    }
}

// The month a month calendar shows, as its navigation bar names it.
QString MonthShown(const QCalendarWidget& calendar) {
    // qt_calendar_monthbutton is the object name Qt gives to the month button in QCalendarWidget's
    // navigation bar. If no such button is found, the function returns an empty string, so the
    // comparison fails.
    const auto* button = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    return button ? button->text() : QString();
}

// The windows a teacher opens from the register window: its test calendar (a month calendar) and
// the dates asked before a report (two pickers with a month calendar each), shown on December 9.
struct DateWindows {
    // The struct owns both windows, so they are destroyed when the value that holds them goes out
    // of scope.
    std::unique_ptr<TKontrolinisForm> Tests;
    std::unique_ptr<TFormChooseDates> Dates;
};

TEST_F(RegisterWindowTest, DatePickersAndMonthCalendarsOfAWindowMadeAfterALanguageSwitchUseTheSwitchedLanguage) {
    // The guard runs however the test ends, including a failed ASSERT that returns early.
    const auto restore = qScopeGuard([] {
        SetProgramLanguage(QStringLiteral("EN-GB"));  // no Qt catalogue stays for the suite's later tests
        App().LanguageCode = QStringLiteral("LT-LT");
    });
    // Setting LT-LT explicitly makes the starting language independent of what earlier tests left
    // behind.
    SetProgramLanguage(QStringLiteral("LT-LT"));
    auto form = Open(301, CurrentSemester(), false);
    form->show();
    // The date is fixed, so every check knows the month to expect, 12. The second picker is built
    // with this date plus thirty days, 2027-01-08, which falls in January.
    const QDate day(2026, 12, 9);
    // Each call builds a new pair of windows on the register window. The test calendar gets
    // teacher 301's mathematics register of 9a for the current semester (501 or 511) and is moved
    // to the fixed day.
    const auto open = [&] {
        DateWindows made{std::make_unique<TKontrolinisForm>(form.get()),
                         std::make_unique<TFormChooseDates>(form.get(), TDateTime::FromDate(day),
                                                            TDateTime::FromDate(day.addDays(30)))};
        made.Tests->SetDienynas(CurrentSemester() == 3 ? 501 : 511, form->MainQuery.get(), form->SecondQuery.get());
        made.Tests->PlannerCalendar1->SetDate(day);
        made.Tests->show();
        made.Dates->show();
        return made;
    };
    // What the teacher reads: month names in the navigation bars, the day names over the columns,
    // and the pickers' locale (their calendars open on the picked date's month).
    const auto expectLanguage = [&](const DateWindows& made, const QString& code) {
        SCOPED_TRACE(code.toStdString());
        const QLocale locale = LanguageLocale(code);
        TPlannerCalendar& tests = *made.Tests->PlannerCalendar1;
        EXPECT_EQ(MonthShown(tests), locale.standaloneMonthName(12));
        EXPECT_EQ(tests.locale().dayName(1, QLocale::ShortFormat), locale.dayName(1, QLocale::ShortFormat));
        EXPECT_EQ(tests.firstDayOfWeek(), Qt::Monday) << "the calendar keeps its own first day";
        for (QDateEdit* picker : {made.Dates->TntDateTimePicker1, made.Dates->TntDateTimePicker2}) {
            EXPECT_EQ(picker->locale().name(), locale.name()) << picker->objectName().toStdString();
            QCalendarWidget* month = picker->calendarWidget();
            month->ensurePolished();  // as when it drops down
            // The expected month comes from each picker's own date, so the two pickers are checked
            // against the months of their own dates.
            EXPECT_EQ(MonthShown(*month), locale.standaloneMonthName(picker->date().month()))
                << picker->objectName().toStdString();
            EXPECT_EQ(picker->displayFormat(), "yyyy-MM-dd") << "a fixed format stays";
        }
    };

    // This pair is kept alive across the switch, to show that windows already open keep the
    // language they were made in.
    const DateWindows before = open();
    expectLanguage(before, QStringLiteral("LT-LT"));
    // The literal name checks the locale mapping itself, not just that both sides of the
    // comparison agree.
    EXPECT_EQ(MonthShown(*before.Tests->PlannerCalendar1), QString::fromUtf8("gruodis"));

    LanguageItem(*form, QStringLiteral("EN-GB"))->trigger();
    // These pairs are temporaries destroyed at the end of each statement. Each is built only after
    // the switch.
    expectLanguage(open(), QStringLiteral("EN-GB"));
    EXPECT_EQ(MonthShown(*open().Tests->PlannerCalendar1), "December");
    // EdLktrpNuo2 belongs to the window that switched, so it changes without a new window being
    // built.
    EXPECT_EQ(form->EdLktrpNuo2->locale().name(), "en_GB") << "the window that switched follows at once";
    EXPECT_EQ(MonthShown(*before.Tests->PlannerCalendar1), QString::fromUtf8("gruodis")) << "open windows keep theirs";

    LanguageItem(*form, QStringLiteral("LT-LT"))->trigger();
    // Switching back proves that newly made windows follow every switch, not only the first.
    expectLanguage(open(), QStringLiteral("LT-LT"));
}

// Rights are those of now: the office switched the teacher off after she signed in. Her register
// keeps its name, and she is told with the switched-off account's text.
TEST_F(RegisterWindowTest, ARenameByATeacherSwitchedOffMeanwhileIsRefusedWithTheSwitchedOffText) {
    // The admin session is separate from the program's two connections, so the account is switched
    // off behind the open window's back.
    testenv::AdminSession admin(registertest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    auto form = Open(301, CurrentSemester(), false);
    // The list is replaced by one row holding register 501, so the rename targets 501 whichever
    // semester is current.
    form->TntListBoxDienynai->clear();
    auto* item = new QListWidgetItem(QStringLiteral("Matematika 9a"), form->TntListBoxDienynai);
    item->setData(Qt::UserRole, 501);
    form->TntListBoxDienynai->setCurrentRow(0);
    const QString stored = QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 501");
    const QString before = admin.Value(stored);
    admin.Exec(QStringLiteral("UPDATE mokytojai SET Aktyvus = 0 WHERE ID = 301"));
    // The guard switches the account back on even when an assertion ends the test early, so later
    // tests still find teacher 301 active.
    const auto back =
        qScopeGuard([&] { admin.Exec(QStringLiteral("UPDATE mokytojai SET Aktyvus = 1 WHERE ID = 301")); });
    // Message boxes are captured instead of shown. Each PushAnswer queues the answer the next
    // question receives, and answer 1 goes ahead with the rename.
    MessageBoxSeam::InterceptScope seam;
    form->TntEditDienynas->setText(QStringLiteral("Algebra"));
    // The count is reset so that only a reload caused by this rename would show.
    form->ListLoads = 0;
    MessageBoxSeam::PushAnswer(1);
    form->AdvGlowButtonEditDien->click();
    const auto shown = MessageBoxSeam::TakeShown();
    // The question comes first, then the refusal as an error. There is no list reload, the stored
    // name is unchanged and the edit still holds the typed name.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].Text, Lng(667));
    EXPECT_EQ(shown[1].Text, Lng(Global::TeacherSwitchedOffText));
    EXPECT_EQ(shown[1].Kind, Zinute::Error);
    EXPECT_EQ(form->ListLoads, 0);
    EXPECT_EQ(admin.Value(stored), before);
    EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra")) << "the typed name stays";
}

TEST_F(RegisterWindowTest, ARenameStoresTheNameAsTypedOrSaysItWasNotStored) {
    testenv::AdminSession admin(registertest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    auto form = Open(301, CurrentSemester(), false);
    // Two registers of the teacher, listed by the test in place of the list the window loaded.
    form->TntListBoxDienynai->clear();
    // Two rows, 501 and 502, make it possible to check later that the rename only touches the
    // register shown.
    for (const auto& [text, id] : {std::pair{"Matematika 9a", 501}, std::pair{"Matematika 9b (sustiprinta)", 502}}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), form->TntListBoxDienynai);
        item->setData(Qt::UserRole, id);
    }
    form->TntListBoxDienynai->setCurrentRow(0);
    const QString stored = QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 501");
    // Each call of Changed reports the tables changed since the call before. The bare calls after
    // each reset throw away the reset's own change.
    testenv::DbCanary canary(admin);
    MessageBoxSeam::InterceptScope seam;
    for (const auto& [name, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(name);
        form->TntEditDienynas->setText(text);  // the edit takes at most 255 characters
        // The name is read back from the edit because the edit cuts long texts, so every check
        // uses what the edit actually holds.
        const QString typed = form->TntEditDienynas->text();
        form->ListLoads = 0;
        MessageBoxSeam::PushAnswer(1);
        form->AdvGlowButtonEditDien->click();
        const bool fits = testenv::FitsUtf8mb3(typed);
        const auto shown = MessageBoxSeam::TakeShown();
        // A name that fits utf8mb3 gives the question alone, one reload and the typed text stored.
        // Any other name adds text 504, gives no reload and leaves the stored value as the last
        // pass reset it.
        ASSERT_EQ(shown.size(), fits ? 1 : 2);
        EXPECT_EQ(shown[0].Text, Lng(667));
        EXPECT_EQ(shown[0].Kind, 3);
        if (!fits) {
            EXPECT_EQ(shown[1].Text, Lng(504));
        }
        EXPECT_EQ(form->ListLoads, fits ? 1 : 0);
        EXPECT_EQ(admin.Value(stored), fits ? typed : QString());
        const QStringList changed = canary.Changed();
        // An empty name writes the value the row already holds, so no table counts as changed.
        EXPECT_EQ(changed, fits && !typed.isEmpty() ? QStringList{"dienynai"} : QStringList());
        // The name is reset to an empty string so every pass starts from the same stored value.
        admin.Exec(QStringLiteral("UPDATE dienynai SET Pavadinimas = '' WHERE ID = 501"));
        canary.Changed();
    }

    // No: no statement and nothing shown.
    const auto session = static_cast<unsigned long>(Main->SelectInt(QStringLiteral("SELECT CONNECTION_ID();")));
    testenv::StatementCounter statements(registertest::DemoDb(), session);
    form->TntEditDienynas->setText(QStringLiteral("Algebra"));
    // Answer 2 declines the question. Nothing may reach the server, and the only message shown is
    // the question.
    MessageBoxSeam::PushAnswer(2);
    form->AdvGlowButtonEditDien->click();
    EXPECT_EQ(statements.Since(), 0);
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1) << "the question alone";
    EXPECT_EQ(admin.Value(stored), QString());

    // A highlight taken off goes back to the register shown, and a row the focus made current
    // without selecting it (as Tab into the list does) chooses nothing: the rename renames the
    // register shown.
    const QString secondName = admin.Value(QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 502"));
    form->TntListBoxDienynai->clearSelection();
    form->TntListBoxDienynai->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(form->TntListBoxDienynai->currentRow(), 1);
    // The selection is back on row 0 while the current row is 1. The rename has to resolve this
    // state to register 501.
    ASSERT_EQ(form->TntListBoxDienynai->selectedItems(), QList{form->TntListBoxDienynai->item(0)});
    MessageBoxSeam::PushAnswer(1);
    form->AdvGlowButtonEditDien->click();
    EXPECT_EQ(MessageBoxSeam::TakeShown().size(), 1) << "the question alone";
    // The edit still holds Algebra from the declined attempt above, and this time it is stored on
    // 501 only.
    EXPECT_EQ(admin.Value(stored), QStringLiteral("Algebra"));
    EXPECT_EQ(admin.Value(QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 502")), secondName);
    // The reset and the reselection of row 0 restore the starting state for the other-teacher
    // case.
    admin.Exec(QStringLiteral("UPDATE dienynai SET Pavadinimas = '' WHERE ID = 501"));
    canary.Changed();
    form->TntListBoxDienynai->setCurrentRow(0);

    // Another teacher's list: 505, nothing stored.
    form->TeacherId = 302;
    MessageBoxSeam::PushAnswer(1);
    form->AdvGlowButtonEditDien->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(505));
    EXPECT_EQ(shown[1].Kind, 0);
    EXPECT_TRUE(canary.Changed().isEmpty());
}

}  // namespace
