#pragma once
// The class register window: the teacher's main working window. A collapsible top panel lists
// the registers (dienynai rows) of one teacher for one semester, with the semester choice, the
// buttons around the list and two inner panels (register management, class reports); below it
// five tabs: the grade book, announcements, personal messages, students' events and the lesson
// calendar. The wait window's register opener shows it modally, possibly several times:
//
//   TFormDienynas form(mainWindow, teacherId, semesterId, false);
//   form.exec();                                        // every close releases the resources
//   if (form.CloseForGood()) ... end the program ...
//   else if (form.SwitchModeFlag) { form.Reinitialize(); form.exec(); ... }   // the other mode
//   else ... back to the main window's lesson list ...
//
// The window works in subject-teacher mode (the teacher's own registers, lesson making, the
// management panel for administrators) or class-teacher mode (the registers of the teacher's
// classes and groups, the class reports panel, the events tab). InitRegisterWindow sets a
// (re)opening up: new queries, a new filter over the hidden management combos and the semester
// combo, a new announcements controller, the language menu, the captions. Every close releases
// them again (ReleaseResources), so a reopened window starts from fresh ones; what survives a
// reopening is the window object with its cached texts, its grade book maps, its period picker
// and its active tab.
//
// The announcements controller and the timetable editor live in higher layers: the window makes
// them through DienynasServices() (register/Dienynasservices.h), which start-up fills. The
// members of the grade book, the reports, the calendar and the messages tab, each in a unit of
// its own, are virtual so that tests can watch the window call them.
//
// The register list (each item a dienynai row of the teacher, its object the register's ID)
// chooses the one register the window shows (ShownRegisterId): its grade book, its name in the
// rename field, its row highlighted. The buttons beside the list, the grade book's header click,
// the reports and the calendar act on that register, never on a row that is only highlighted: a
// press that slides off a row chooses nothing. A name typed into the rename field goes only with
// the shared question (UnsavedText::Keeper): another register, another semester, the mode switch
// or the close box asks first, and Taip renames the register the name was typed for.
#include <QDialog>
#include <QLatin1String>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/GlobalLoaders.h"
#include "core/controls/Detailpanel.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tpamokosfilter.h"
#include "platform/DateTime.h"
#include "register/Gradebooksql.h"

class QAction;
class QColor;
struct TGridFont;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTabWidget;
class QToolButton;
class Planner;
struct PlannerItem;
namespace CalendarMoves {
struct TimetableRowMove;
struct SaveTally;
}  // namespace CalendarMoves
class TAbsAnnouncements;
class TAbsLessonCalendar;
class TAbsMessagesTab;
struct LessonEventItem;
class TAdvPanel;
class TAdvStringGrid;
class TDataNuoIki;
class TDataNuoIki_ForPamTipai;
class TPamokosFilterPanel;
class TRegisterListBox;
class TSarnDBGridC;

// The mark of an unread received message in the messages tab's first column.
inline constexpr QLatin1String UnreadMessageMark("(!)");
// The register's own copy of the report export type and file extension ("PDF" and ".pdf" at
// first), refreshed from the settings before every report request.
QString& ReportFormatText();
QString& ReportExtensionText();

class TFormDienynas : public QDialog, public TPamokosFilterOnFilterChanged {
    Q_OBJECT
public:
    TFormDienynas(QWidget* owner, int teacherId, int semesterId, bool classTeacherMode);
    ~TFormDienynas() override;

    // --- The frame: (re)opening, modes, the open-close protocol ---
    // Resets the window for a (re)opening: new queries, the mode's controls, a new filter, the
    // semesters and the register list, the announcements, the language menu and the captions.
    void InitRegisterWindow(int teacherId, int semesterId, bool classTeacherMode);
    // InitRegisterWindow again with the stored teacher, semester and mode (before each reopening).
    void Reinitialize();
    static bool IsAdminUser();  // LoggedUserIsAdmin
    bool CloseForGood() const { return CloseForGoodFlag; }
    // Deletes the filter, the activity-type pair, both queries and the announcements controller,
    // each on its own (a failure is logged and the rest still goes); every pointer is null after,
    // and a second call does nothing.
    void ReleaseResources();
    // --- TPamokosFilterOnFilterChanged: stores the values and follows a semester change ---
    void OnFilterChanged(const QString& tag, LessonFilterValues values) override;

    // --- Language, tabs, rights, semester ---
    // Loads "Lng/<languageName>.lang", makes it the program's language (and the settings file's,
    // written at once) and captions the window. Without the language engine it does nothing; a
    // name that is not a plain file name loads and stores nothing, the captions are set all the same.
    void ApplyLanguage(const QString& languageName);
    void LanguageMenuClick(QAction* item);  // the item carries its language's name
    // The tab the settings name (the grade book for any other key), made current without the
    // change handler, which then runs once.
    void RestoreActiveTab();
    // Refreshes what the active tab needs: the unread count (and its notice), the messages, the
    // calendar after the server's timetable update.
    void AdvPageControl1Change();
    // The window becomes the teacher's working window again: AdvPageControl1Change. Run by the
    // window itself, never for Qt's activation events (every closing message box or dialog of the
    // window would re-activate it and show the unread notice again without end): once the window
    // is up after each modal start, and right after another window of the program that it opened
    // returns (the lesson card through OpenLesson, the timetable editor, the test calendar, the
    // day's lessons, the substitution wizard). While it runs, it does not run again.
    void TntFormActivate();
    // True when the listed teacher is a class teacher or holds class or group privileges in the
    // semester (SemesterId while ChPagalSemestra is ticked, else the semesters holding today);
    // isClassTeacherOfClass is true only for a class teacher. False on any failure.
    bool CheckClassTeacherRights(bool& isClassTeacherOfClass);
    // The messages tab's caption with the number of unread received messages; true when above 0.
    bool UpdateUnreadMessageCount();

    // --- Handlers, named after their controls ---
    void TntFormClose();  // every close of the window
    void AdvPanel1CaptionClick();
    void AdvPanel3CaptionClick();
    void AdvPanel4CaptionClick();
    void MSkelbimaiClick();
    void MPamokuSarasas1Click();  // back to the lesson list
    void MPavadavimas1Click();
    void BtAukletojoDienynasClick();  // reopen in the other mode
    void AdvGlowButtonTvarkarasciaiClick();
    void AdvGlowButtonKontrolinisClick();
    void AdvGlowButtonDisconnectClick();
    void KlGrMokiniaiClick();
    // The announcements tab: each asks the controller (nothing without one); the label reloads
    // the first page; TntButton1 stays hidden and does nothing.
    void BtNewSkelbimasClick();
    void BtDelSkelbimasClick();
    void LbSkelbimaiClick();
    void TntButton1Click();
    // The menu's dialogs, made through DienynasServices() and shown modally; without a factory
    // the item does nothing. The wizard may open a lesson card: the activation runs after it.
    void PavadavimoVedlys1Click();
    void MKeistiSlaptazodiClick();
    void MVartotojoNustatymaiClick();

    // --- Reports (Fdienynasreports.cpp) ---
    // One request for one class of the teacher: "<code>.<user>_<suffix><extension>"; a failure
    // is shown (85) over `over` (null: this window). True when the report was made.
    bool RunServerReport(const QString& code, const QString& parameters, const QString& suffix,
                         QWidget* over = nullptr);
    // The classes of the semester whose class teacher is the teacher.
    QString TeacherClassSql(int semesterId, int teacherId) const;
    void UgdymoPlanas1Click();  // the education diary of the selected register
    void MAtaskaita11Click();   // safety briefings of the register's class or group
    void MAtaskaita21Click();   // averages of the register's class or group
    void MAtaskaita31Click();   // absences of the register's class or group
    // Per class of the teacher in the window's semester:
    void BtKlasLankClick();
    void BtPralPamClick();
    void BtKlPasiekimaiClick();
    void BtKlPasiekimaiDoubleExtendedClick();
    void BtKlMokSarClick();
    void BtKlMokVidClick();
    void AdvGlowButton1Click();
    void BtKlasesDalyvavimaiClick();             // after the attendance type is chosen
    void AdvGlowButtonKlasesElgesysClick();      // question 671 asked once for all classes
    void AdvGlowButtonWebTevuLankomumasClick();  // parents' visits to the website
    // The teacher's personal timetable: a timetable of the semester (chosen unless it is the only
    // one), the report's options, question 805.
    void AsmeninisTvarkarastisClick();
    // The summary of the lessons the teacher gave between two dates of the semester.
    void PravestuPamSuvestineClick();
    // The student certificate and characteristic dialogs, made for one modal run.
    void BtMokinioPazymaClick();
    void BtMokinioCharakteristikaClick();

    // --- The register list and register management (Fdienynasregisters.cpp; virtual: tests watch
    // the window call them) ---
    // The window shows one register at a time: its grade book, its name in the rename field, its
    // row highlighted in the list. Every command acts on it (ShownRegisterId). A register chosen in
    // the list by the mouse or the keys is shown, or, when the teacher keeps a name typed for the
    // shown one (the question 868), the highlight goes back to the shown register; a press
    // released off its row chooses nothing.
    // The semesters of the shown semester's school year into CbSemestrai2, SemesterId selected.
    virtual void LoadSemesters();
    // Rebuilds TntListBoxDienynai for the mode, the teacher and ChPagalSemestra, keeping the
    // shown register highlighted under its row's new title (nothing shown when it is no longer
    // listed); a failing statement leaves the list as it was.
    virtual void LoadRegisterList();
    // ChPagalSemestra changed: the list, an empty grade book, Ch_NerodytiLangu, the active tab,
    // the rights, the setting. Nothing while constructing.
    virtual void ChPagalSemestraClick();
    // Opens the lesson card (0: a new lesson) when the access rule lets the user, with this
    // window as caller and its filter values.
    virtual void OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester);
    // A lesson made by the window ("Nauja pamoka", the calendar's double clicks) whose COMMIT's
    // answer was lost: looked up by its own ID (LessonSql::MakeLesson), opened when stored, and held
    // while the server cannot be asked, so that the window's next lesson create asks first and no
    // lesson is made twice.
    UnansweredCreate LessonUnanswered{this, UnansweredCreate::Lessons};
    // A register added in the management panel whose COMMIT's answer was lost: looked up by its
    // own ID, listed when stored, and held while the server cannot be asked, so that the next add
    // asks first and no register is added twice.
    UnansweredCreate RegisterUnanswered{this};
    // The dienynai.ID of the register the window shows; -1 when it shows none.
    int ShownRegisterId() const { return Shown.Id; }
    // The highlighted register chosen: its period, activity types and grade book, or, with no row
    // highlighted, the highlight back on the shown register (the rename field and the period
    // emptied when none is shown).
    void TntListBoxDienynaiClick();

    // --- The grade book (Fdienynasgradebook.cpp) ---
    // Rebuilds the grade book of the register (0: empties it) with the lessons of one activity
    // type (above 0) or of all types: students against lessons, their averages or sums, the
    // class-average row, the lesson averages, the period preset, the final-grade columns when
    // shown, then the period filter. A fixed number of statements on MainQuery (at most nine).
    virtual void FillGradeBook(int registerId, int activityTypeId);
    // What a click on a lesson's header hands to the day's lessons.
    struct DayLessonsRequest {
        LessonFilterValues Values;      // the day, the register's class or group, discipline and level
        QWidget* MainWindow = nullptr;  // the register window's owner
        int RegisterId = 0;
        QString RegisterTitle;
        bool ClassTeacherMode = false;
        bool Test = false;  // a test is planned that day
        QString TestInfo;   // its comment
    };
    // Shows the day's lessons of the request (TTFDienosPamokos) modally.
    virtual void OpenDayLessons(const DayLessonsRequest& request);
    // The record of a lesson column (its header cell's object), null for any other column.
    const ObjPamKntr* LessonHeader(int col) const;
    void Grid4ClickCell(int row, int col);
    void Grid4GetCellColor(int row, int col, QColor& brush, TGridFont& font) const;
    void LbCalVertinimaiClick();
    void ChSumuotiIvertinimusClick();
    void TntLabel1Click();                // final-grade columns on or off
    void TntButtonApjungtiGrupesClick();  // merging like registers on or off
    // The two toggles' captions: what a click on each does in the state it is in.
    void WriteGradeBookToggleTexts();
    // The period filter: the lesson columns before the picker's date hidden (every lesson column
    // when the date lies outside the semester or after the last lesson); the final-grade columns
    // stay as their own toggle shows them.
    void EdLktrpNuo2Change();
    void CbDienApjungtiUzsiemimusSelect();
    // The activity type the grade book shows: the chosen item's, -1 (every type) when the text is empty.
    int ShownActivityType() const;
    void CbDienApjungtiUzsiemimusDropDown();
    int HiddenLessonColumns = 0;  // lesson columns the period filter hides
    // The activity type the grade book was last built with (above 0: that type, else every type);
    // a header click hands it to the day's lessons.
    int GradeBookActivityType = -1;
    // The lesson columns' records; a header cell's object is its record's index + 1.
    std::vector<std::unique_ptr<ObjPamKntr>> LessonHeaders;

    // --- The class or group report of the selected register (Fdienynasreports.cpp) and the events
    // tab's grids (Fdienynasivykiai.cpp) ---
    virtual void RunClassGroupReport(const QString& buttonName);
    // The events grids' column widths (from their widths now); run after their header rows are set.
    virtual void LayoutEventGrids();

    // --- The messages tab (Fdienynaspranesimai.cpp) ---
    // Its work is done by the controller DienynasServices().MessagesTab makes (MessagesTab);
    // without one the tab lists nothing. Rows carry recipient-row IDs (pranesimai_gavejai.ID).
    void LoadPersonalMessages(int offset);
    // The first page of the view chosen, offsets back to 0 (virtual: tests watch the tab change call it).
    virtual void AdvGlowButtonMessagesReloadClick();
    void RadioButtonGautiPranClick();             // the received view: its header, then the first page
    void RadioButtonIssiustiPranClick();          // the sent view
    void Pran_AtgalPirmynClick(QObject* sender);  // BtAtgalPran or BtPirmynPran
    // Opens the selected row's message; a received one is then marked read, its mark cleared
    // and the count refreshed, the list itself not reloaded.
    void AdvStringGridPMDblClick();
    void MarkMessageRead(int messageId);
    // A new message; the first page and the window's activation after the message window closes.
    void AdvGlowButtonMessagesSendClick();
    // The selected row's message or the teacher's copy of it, after the question.
    void AdvGlowButtonMessagesDelClick();
    void AdvStringGridPMDrawCell(int row, int col, QColor& brush, TGridFont& font);
    std::unique_ptr<TAbsMessagesTab> MessagesTab;

    // --- The students' events tab (Fdienynasivykiai.cpp); nothing is read until a button asks ---
    // The students of the teacher's class in the shown semester by register number, each row's
    // student ID as its object; one empty row when there are none.
    void TntButtonLoadStudentsClick();
    // The events of the student chosen in the students grid (EventStudents: every move of the
    // choice, a reload keeping it by ID); with none chosen the events grid is empty and attaching
    // is off.
    void ShowStudentEvents(int student);
    // The student's events in date order, each row's occurrence ID as its object; one empty row
    // when there are none; the rows stay as they were when the statement fails.
    void LoadStudentEvents(int studentId);
    // Attaches an occurrence to the chosen student (nothing without one), opening on the
    // occurrence registered last, then reloads that student's events.
    void TntButtonAddEventClick();
    // Registers a new occurrence; it becomes LastNewOccurrenceId (0 when none was saved).
    void TntButtonAddIvykisClick();

    // --- The lesson calendar tab (Fdienynaskalendorius.cpp) ---
    // Its work is done by the calendar DienynasServices().LessonCalendar makes (LessonCalendar);
    // without one the tab draws nothing and the ID lists are "0". The steps a drawing runs are
    // virtual so that tests watch their order.
    static int IsoWeekday(TDateTime date);  // Monday = 1 .. Sunday = 7
    // Rebuilds the calendar for the week holding the date (callers pass the calendar's date).
    virtual void RefreshLessonCalendar(TDateTime date);
    virtual void BuildCalendarHeader(TDateTime monday);
    QString CalendarDayTitle(const QString& dayName, TDateTime date, const QString& colourName);
    virtual QString WeekLessonIds(TDateTime monday, TDateTime sunday);
    virtual QString WeekTimetableRowIds(TDateTime monday, TDateTime sunday);
    // Unticks Ch_NerodytiLangu after a drawing that found neither entries nor lessons.
    virtual void ApplyWindowsOption();
    void Planner1PlannerPrev(QObject* sender);
    void Planner1PlannerNext(QObject* sender);
    // Forgets unsaved moves and redraws: at today's week with a sender (the button, Enter in the
    // minutes field), at the shown week without one (the tab change, the options, the save).
    virtual void AdvGlowButtonRefreshLessonCalendarClick(QObject* sender = nullptr);
    // Steps of a drawing, each handed to the calendar.
    virtual void BuildCalendarTimeAxis(const QString& lessonIds, const QString& entryIds, TDateTime monday,
                                       TDateTime sunday);
    virtual void LoadHeldLessons(const QString& lessonIds, TDateTime monday, TDateTime sunday);
    virtual void LoadTimetableEntries(const QString& entryIds, TDateTime monday, TDateTime sunday);
    virtual void MergeCalendarItems();
    // One planner item of the calendar; record is what it stands for (the calendar keeps a copy).
    void AddCalendarItems(int itemNo, int position, TDateTime start, TDateTime end, const QString& title,
                          const QByteArray& kind, bool test, bool substitutes, const LessonEventItem& record);
    // "hh:mm - hh:mm", " *" when changed, " [name]" with a timetable name.
    QString CalendarItemCaption(TDateTime start, TDateTime end, const QString& name, bool changed);
    // The moved items waiting for the save (the calendar's set, kept for the whole program run).
    virtual void ClearChangedItems();
    bool IsItemChanged(int number);
    void MarkItemChanged(int number);  // after the last; its caller tests for duplicates
    // One grey band on every day from start to end (an end of 00:00:00: no end, to the bottom).
    void AddBreakBand(TDateTime start, TDateTime end);
    // Items may be moved and saved only while the axis shows every break and free period: true
    // when neither Ch_NerodytiPertr nor Ch_NerodytiLangu is both enabled and ticked.
    bool ShowBreaksAndWindows() const;
    // The save button and Ch_14DFormat usable exactly while ShowBreaksAndWindows (from the first
    // drawing on, and after every change of an option).
    void ApplyMoveRule();
    // Which drop boxes may be used: the detailed time axis disables both; the free-periods box is
    // usable besides only while the register list keeps to the chosen semester (ChPagalSemestra).
    void ApplyHideBoxesRule();
    // After a language switch: the shown week's day names, caption and item texts in the new
    // language (while the calendar tab is shown; another tab draws it anew when it is chosen).
    void FollowCalendarLanguage();
    // The tab's options; each acts only while the calendar tab is shown, and the program calls
    // them itself after it changes a box by code.
    void Ch_DetalusLaikasClick();
    void Ch_NerodytiPertrClick();
    void Ch_NerodytiLanguClick();
    void EdDetalusLaikasSkKeyPress(QChar key);  // Enter: back to today's week with the new minutes
    // Double clicks on the planner: open or make a lesson.
    void Planner1ItemDblClick(QObject* sender, PlannerItem* item);
    void Planner1PlannerDblClick(QObject* sender, int position, int fromSel, int toSel);
    // Moves and resizes on the planner (either edge): kept with a star until the save, or the week
    // is drawn again when moves are not allowed or the item is locked.
    void Planner1ItemMove(QObject* sender, PlannerItem* item);
    void Planner1ItemSize(QObject* sender, PlannerItem* item);
    void OnCalendarItemChanged(PlannerItem* item);
    static int SecondWeekDay(int day);  // 1 to 7 -> 8 to 14, anything else 0
    // One entry into the cell of its new day and slot (made when missing), in a transaction on
    // the main connection; the old entry goes unless the insert met it itself. What became of it
    // goes into the tally.
    void SaveTimetableRowMove(const CalendarMoves::TimetableRowMove& move, CalendarMoves::SaveTally& tally);
    // Writes every remembered move, tells what became of them (CalendarMoves::SaveMessage) and draws
    // the week again.
    void AdvGlowButtonSaveLessonCalendarClick();

    // --- Members, in the order the window's parts introduce them ---
    bool IsConstructing = false;  // ChPagalSemestraClick does nothing meanwhile
    int LastHintIndex = -1;       // the register list's item whose hint is shown
    // Texts of the language, refilled by every ApplyLanguage.
    QString MsgDeleteQuestionReceived;  // 292
    QString MsgDeleteQuestionSent;      // 482
    QString MessagesTabCaption;         // 315: the messages tab without its count
    QString UnreadMessagesNotice;       // 483
    QString CalendarAbsenceLabel;       // 804
    QString CalendarMainTeacherLabel;   // 634
    QString CalendarActivityLabel;      // 487
    QString CalendarRoomLabel;          // 488
    QString CalendarTopicLabel;         // 489
    QString CalendarTaskLabel;          // 782
    QString CalendarFilesLabel;         // 212 and ":"
    QString CalendarSubstituteLabel;    // 622
    QString CalendarSubstitutedLabel;   // 623
    QString LessonCountCaption;         // 635
    bool ClassTeacherMode = false;      // true = class-teacher mode
    QueryPtr MainQuery;                 // on the main connection; null when it cannot be made
    QueryPtr SecondQuery;               // for statements nested in a MainQuery loop
    int TeacherId = 0;                  // whose registers are listed
    int SemesterId = 0;                 // the semester shown
    std::unique_ptr<TAbsAnnouncements> Announcements;
    std::unique_ptr<TPamokosFilter> Filter;           // over the management combos and CbSemestrai2
    LessonFilterValues FilterValues;                  // the filter's last record (handed to the lesson card)
    std::map<int, int> LessonColumns;                 // grade book: lesson -> column
    std::map<int, int> StudentRows;                   // grade book: student -> row
    int AnnouncementSemesterId = -1;                  // the semester last given to Announcements
    bool CloseForGoodFlag = true;                     // read by the opener: true = end the program
    bool MergeLikeRegisters = false;                  // grade book: merge like registers
    bool ShowFinalGrades = false;                     // grade book: final-grade columns
    int SelectedEventStudentId = 0;                   // events tab: the chosen student
    int LastNewOccurrenceId = -1;                     // events tab: the occurrence just registered
    std::unique_ptr<TDataNuoIki> ActivityTypeBinder;  // over CbDienApjungtiUzsiemimus, made per register click
    std::unique_ptr<TDataNuoIki_ForPamTipai> ActivityTypeAdapter;
    int MessagePageSize = 20;  // messages tab paging
    int MessageOffset = 0;
    int MessagePrevOffset = 0;
    int MessageNextOffset = 0;
    bool LoadingRegister = false;  // a register click is being handled
    bool SwitchModeFlag = false;   // read by the opener: true = reopen in the other mode

    // --- Controls ---
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MFunkcijos1 = nullptr;
    QAction* MFunkcija11 = nullptr;
    QAction* MFunkcija21 = nullptr;
    QMenu* MFormos1 = nullptr;
    QAction* MPamokuSarasas1 = nullptr;
    QAction* MPavadavimas1 = nullptr;
    QAction* PavadavimoVedlys1 = nullptr;
    QMenu* MAtaskaitos1 = nullptr;
    QAction* AsmeninisTvarkarastis = nullptr;
    QAction* PravestuPamSuvestine = nullptr;
    QAction* MAtaskaita11 = nullptr;
    QAction* MAtaskaita21 = nullptr;
    QAction* MAtaskaita31 = nullptr;
    QAction* UgdymoPlanas1 = nullptr;
    QAction* KlGrMokiniai = nullptr;
    QAction* MSkelbimai = nullptr;
    QAction* emos1 = nullptr;
    QMenu* KalbaSelect = nullptr;  // one item per language file
    QMenu* MNustatymai = nullptr;
    QAction* MKeistiSlaptazodi = nullptr;
    QAction* MVartotojoNustatymai = nullptr;

    TAdvPanel* AdvPanel1 = nullptr;  // the register area
    QCheckBox* ChPagalSemestra = nullptr;
    QComboBox* CbSemestrai2 = nullptr;          // the filter's semester combo, placed in AdvPanel1
    QComboBox* CbMetai2 = nullptr;              // the filter's year combo, hidden and disabled
    QListWidget* TntListBoxDienynai = nullptr;  // each item's Qt::UserRole is its dienynai.ID
    QLineEdit* TntEditDienynas = nullptr;
    QPushButton* AdvGlowButtonEditDien = nullptr;
    QPushButton* BtNewPamDienynas = nullptr;
    QPushButton* BtPaskutineVesmar = nullptr;
    QPushButton* AdvGlowButtonKontrolinis = nullptr;
    QPushButton* AdvGlowButtonTvarkarasciai = nullptr;
    QPushButton* BtAukletojoDienynas = nullptr;
    QPushButton* AdvGlowButtonDisconnect = nullptr;

    TAdvPanel* AdvPanel3 = nullptr;  // register management: its children are never shown
    TPamokosFilterPanel* FilterPanel = nullptr;
    QComboBox* CbTikslinesKlases2 = nullptr;
    QComboBox* CbKlasesGrupes2 = nullptr;
    QComboBox* CbDiscGrupes2 = nullptr;
    QComboBox* CbDisciplinos2 = nullptr;
    QComboBox* CbLygiai2 = nullptr;
    QComboBox* CbPamokosTipai2 = nullptr;
    QLabel* LbTikslineKlase2 = nullptr;
    QLabel* LbAddKlaseGrupe2 = nullptr;
    QLabel* LbDisciplina2 = nullptr;
    QLabel* LbLygis2 = nullptr;
    QLabel* LbPamokosTipas2 = nullptr;
    QPushButton* BtAddDienynas = nullptr;
    QPushButton* BtDelDienynas = nullptr;

    TAdvPanel* AdvPanel4 = nullptr;  // class reports
    QPushButton* BtPralPam = nullptr;
    QPushButton* BtKlasLank = nullptr;
    QPushButton* BtKlPasiekimai = nullptr;
    QPushButton* BtKlPasiekimaiDoubleExtended = nullptr;
    QPushButton* BtKlMokSar = nullptr;
    QPushButton* BtKlMokVid = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;
    QPushButton* BtKlasesDalyvavimai = nullptr;
    QPushButton* AdvGlowButtonKlasesElgesys = nullptr;
    QPushButton* AdvGlowButtonWebTevuLankomumas = nullptr;
    QPushButton* BtMokinioPazyma = nullptr;
    QPushButton* BtMokinioCharakteristika = nullptr;

    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* AdvTabSheet1 = nullptr;  // grade book
    QLabel* LbCalVertinimai = nullptr;
    QCheckBox* ChSumuotiIvertinimus = nullptr;
    QLabel* LbLktrpNuo2 = nullptr;
    QDateEdit* EdLktrpNuo2 = nullptr;
    QLabel* TntLabel1 = nullptr;
    QPushButton* TntButtonApjungtiGrupes = nullptr;
    QComboBox* CbDienApjungtiUzsiemimus = nullptr;
    QLabel* LbPamokuKiekis = nullptr;
    TAdvStringGrid* Grid4 = nullptr;
    QWidget* AdvTabSheet2 = nullptr;  // announcements
    QLabel* LbSkelbimai = nullptr;
    QPushButton* BtNewSkelbimas = nullptr;
    QPushButton* BtDelSkelbimas = nullptr;
    QPushButton* TntButton1 = nullptr;  // hidden and disabled
    QToolButton* BtAtgalSkelb = nullptr;
    QToolButton* BtPirmynSkelb = nullptr;
    TSarnDBGridC* GridSkelbimai = nullptr;
    QWidget* AdvTabSheet3 = nullptr;  // personal messages
    QWidget* AdvPanel5 = nullptr;     // the messages tab's bar
    QPushButton* AdvGlowButtonMessagesReload = nullptr;
    QPushButton* AdvGlowButtonMessagesDel = nullptr;
    QPushButton* AdvGlowButtonMessagesSend = nullptr;
    QRadioButton* RadioButtonGautiPran = nullptr;  // received messages (at first)
    QRadioButton* RadioButtonIssiustiPran = nullptr;
    QToolButton* BtAtgalPran = nullptr;
    QToolButton* BtPirmynPran = nullptr;
    TAdvStringGrid* AdvStringGridPM = nullptr;  // four columns: unread mark, date, person, text
    QWidget* AdvTabSheetIvykiai = nullptr;      // students' events (class-teacher mode)
    QPushButton* TntButtonLoadStudents = nullptr;
    QPushButton* TntButtonAddIvykis = nullptr;
    QPushButton* TntButtonAddEvent = nullptr;
    TAdvStringGrid* AdvStringGridIvykiaiStudents = nullptr;  // number and name
    TAdvStringGrid* AdvStringGridIvykiaiEvents = nullptr;    // date and seven columns of the event
    QWidget* AdvTabSheetCalendar = nullptr;                  // lesson calendar
    QLineEdit* EdDetalusLaikasSk = nullptr;                  // minutes of the calendar's detailed time axis (hidden)
    QLabel* LbDetalusLaikasSk = nullptr;                     // its label
    QPushButton* AdvGlowButtonRefreshLessonCalendar = nullptr;
    QPushButton* AdvGlowButtonSaveLessonCalendar = nullptr;
    QCheckBox* Ch_14DFormat = nullptr;
    QCheckBox* Ch_DetalusLaikas = nullptr;
    QCheckBox* Ch_NerodytiPertr = nullptr;
    QCheckBox* Ch_NerodytiLangu = nullptr;  // ticked as ChPagalSemestra is (ChPagalSemestraClick)
    Planner* Planner1 = nullptr;            // the week: seven days across, the time axis down
    std::unique_ptr<TAbsLessonCalendar> LessonCalendar;

protected:
    void done(int result) override;                // every way a modal run ends passes here
    void closeEvent(QCloseEvent* event) override;  // a name typed for the shown register asks first
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The register shown (Fdienynasregisters.cpp): its ID (-1: none) and its title as the list
    // shows it, which the rename field shows too until a name is typed there.
    struct RegisterShown {
        int Id = -1;
        QString Name;
    };
    RegisterShown Shown;
    // The register the grade book was last built for (0: none); the grade book tab builds the
    // shown register's when it differs (a register chosen while the calendar tab was shown).
    int GradeBookRegisterId = 0;
    // The teacher chose another semester and then kept the typed name: the semester combo's
    // activation, which follows the change at once, changes nothing.
    bool SemesterChoiceRefused = false;
    // Heights of the register area: its top part (list and buttons) and the reports panel's body,
    // by which the area grows while that panel is open.
    static constexpr int RegisterAreaHeight = 250;
    static constexpr int ReportsPanelGrowth = 100;
    // The name typed into the rename field is the window's only typed input; the rename stores it
    // (the view's options, the semester and the mode only choose what is shown). The field, as
    // the shown register's name last filled it.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return NameTyped(); },
                                    .Unstorable = [this] { return RenameNotOffered(); },
                                    .Save = [this] { return RenameRegister(); },
                                    .Discard = [this] { ForgetTypedName(); },
                                }};
    TRegisterListBox* RegisterList = nullptr;  // TntListBoxDienynai itself
    QPersistentModelIndex ShownRow;            // the row highlighted for the shown register
    bool RebuildingList = false;               // LoadRegisterList is filling the list anew

    void BuildRegisterPanel();
    void ConnectRegisterList();
    void DisconnectRegisterList();  // before the window's parts go
    // The list's highlight changed by code, or a key the list handled is over (nothing while the
    // mouse is down on the list or a key is under way): the highlighted register chosen.
    void RegisterListChanged();
    // The mouse released after a press on the list: the highlighted row chosen when released on
    // it, else the highlight back on the shown register.
    void RegisterListReleased(QPoint at);
    // A register chosen: shown, or kept off when the teacher keeps a name typed for the shown one.
    void ChooseRegister(int registerId);
    // Shows the register (below 1: none): the highlight, the rename field, the period, the
    // activity types, the announcements' semester, and the grade book unless the calendar tab is
    // shown (the grade book tab made the current one; with toGradeBookTab false, only while it is
    // the current one). The shown register drawn again keeps a name typed for it.
    void ShowRegister(int registerId, bool toGradeBookTab = true);
    // The list highlights the shown register's row, or none when it shows none or is not listed.
    void HighlightShownRegister();
    // The row of a register: the highlighted one when it is that register's (a register may be
    // listed twice), else the first under that title, else its first; -1 when it is not listed.
    int RowOfRegister(int registerId, const QString& title) const;
    // Nothing shown any more: no highlight, the rename field empty, the grade book emptied.
    void ShowNoRegister();
    // Builds the grade book of a register with an activity type and remembers for which.
    void BuildGradeBook(int registerId, int activityTypeId);
    // The shown register takes the rename field's name; false (and said why) when it did not.
    bool RenameRegister();
    // A name typed into the rename field for the shown register and not stored yet.
    bool NameTyped() const;
    void ForgetTypedName();  // the rename field shows the shown register's name again
    // 0 while the rename is offered (the teacher's own registers in subject-teacher mode), else the
    // text saying why a typed name cannot be stored.
    int RenameNotOffered() const;
    // The rename field takes typing only while the rename is offered and a register is shown.
    void FitRenameField();
    // The semester combo back on the semester shown (a change the teacher did not let through).
    void PutSemesterBack();
    // The titles of the registers' classes and groups ("9 a klasė, 9 matematikos modulis"), one
    // per list, from one statement per kind (RegisterListSql::ReadClassGroupTitles).
    QStringList ClassGroupTitles(const QStringList& classGroupLists, const QString& targetClassCaseSql);
    // The handlers of the register area.
    void TntListBoxDienynaiMouseMove(int x, int y);
    void CbSemestrai2Select();
    void CbSemestrai2DropDown();        // the list as wide as its longest semester
    void CbSemestrai2Change() {}        // the semester reaches the list through the filter and its select
    void AdvGlowButtonEditDienClick();  // asks (667), then renames the shown register
    void BtNewPamDienynasClick();       // a new lesson in the shown register
    void BtPaskutineVesmarClick();      // the shown register's last lesson, on the final-grades tab
    void BtAddDienynasClick();          // a register of the management panel's choices
    void BtDelDienynasClick();          // the shown register deleted

    void BuildWindow();
    void BuildTabs();
    void BuildMessagesTab();
    void ConnectMessagesTab();  // the tab's handlers bound, its controller made
    void BuildEventsTab();
    void ConnectEventsTab();                     // the events tab's buttons and students grid to their handlers
    std::unique_ptr<DetailPanel> EventStudents;  // the events grid and attaching follow the chosen student
    void BuildCalendarTab();
    void ApplyCalendarLanguage();  // the calendar tab's row of ApplyLanguage
    // What each mode (subject or class teacher, administrator) enables and shows; run by
    // InitRegisterWindow.
    void SetModeControls();
    void BuildLanguageMenu();
    // The tab stored under this key in the settings, or null for an unknown key.
    QWidget* TabOfKey(const QString& key) const;
    bool MakingFilter = false;  // the filter being made reports its first values
    bool Activating = false;    // TntFormActivate is running
    // Reports: the handlers bound to their menu items and buttons; the unit's export type and extension taken from the
    // settings; one request per class of the teacher, parameters made from the class ID.
    void ConnectReports();
    void RefreshReportSettings();
    // opened, when given, runs once after the class statement opened, before the first request.
    // A failed class is told over `over` (null: this window) and the next is still asked for;
    // false when a class's report was not made.
    bool RunPerClassReport(const QString& code, const std::function<QString(int classId)>& parameters,
                           const std::function<void()>& opened = {}, QWidget* over = nullptr);
    // A per-class report of the semester over the dates the teacher picks in the date range dialog.
    void RunPerClassDateRangeReport(const QString& code);
    // The grade book: its handlers bound; the steps of a build.
    void ConnectGradeBook();
    // The activity-type combo's text, however it changed (typed, pasted, deleted): emptied, the
    // grade book shows every type.
    void CbDienApjungtiUzsiemimusTextChanged(const QString& text);
    // After a language switch: the grade book's captions in the new language, its cells kept.
    void FollowGradeBookLanguage();
    bool AverageRowShown = false;  // the grade book's last row is the class-average row
    void ResetGradeBook();
    bool BuildLessonColumns(const QString& registerIds, int activityTypeId, std::vector<int>& lessonIds);
    void ChooseGradingSystem(const QString& lessonIds, int& systemId, bool& stepOne);
    bool BuildStudentRows(const QString& lessonIds, const QString& registerIds, int systemId, bool stepOne);
    void AddLessonAverages(const QString& lessonIds, int systemId);
    QDate PresetDate(const QString& lessonIds);  // the oldest of the twenty newest lessons' dates
    bool PresetInRange(QDate preset) const;      // whether the picker can take it
    void ApplyPeriodPreset(QDate preset);
    void AddFinalGradeColumns(const QString& registerIds, int activityTypeId);
};

// Makes the wait window's register factory build this window (start-up calls it once).
void RegisterRegisterWindowForWaitForm();
