#pragma once
// The lesson card: the window in which a teacher edits one lesson (one pam_faktas row): the
// header (school year and semester, slot, date and times, target class, discipline, level,
// teacher, lesson type, the classes and groups that attend), topic and homework, additional
// teachers, and the attendance, daily-grades and term-grades tabs. The wait window's lesson
// opener builds it through the factory that RegisterLessonCardForWaitForm installs:
//
//   TFormVesmar card(caller, lessonId, filterValues, 0, 0, false, lessonId > 0, false);
//   card.setWindowState(Qt::WindowMaximized);
//   card.exec();                      // closing runs ReleaseMembers
//
// The card owns the lesson record, its two queries on the main connection, the three sheet
// controllers with their two popups and eleven lookup selectors (binder and adapter pairs), and
// hands itself to each of them as the listener it expects. The constructor runs its steps in a
// fixed order under one guard and never throws: a failure leaves an empty card (every member
// released), which the opener shows like any other. Every handler first checks the members it
// needs, so an empty card or one already released does nothing.
//
// The attendance and daily-grades tabs live in Fvesmarsheets.cpp (their statements in
// Vesmarsheetsql); the save, the finish dialog and the additional teachers in Fvesmarsaugoti.cpp
// and Fvesmarmokytojai.cpp; the topic and homework files and links in Fvesmarfailai.cpp (their
// statements in Vesmarfailaisql); the term-grades tab in Fvesmarmetiniai.cpp and the card's two
// reports in Fvesmarreports.cpp.
#include <QDateTime>
#include <QDialog>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tpamokosfilter.h"
#include "lesson/Fsvarstykleschar.h"
#include "lesson/Fsvarstykleschar2.h"
#include "lesson/Tlessongrid.h"
#include "lesson/Tlessongrid2.h"
#include "lesson/Tlessongrid4.h"
#include "platform/DateTime.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TAdvPanel;
class TAdvStringGrid;
class TDataNuoIki_ForAmSem;
class TDataNuoIki_ForDisc;
class TDataNuoIki_ForDiscLygiai;
class TDataNuoIki_ForKlasesGrupes;
class TDataNuoIki_ForMokytojai;
class TDataNuoIki_ForPamokuEile;
class TDataNuoIki_ForPamTipai;
class TDataNuoIki_ForPazTipai;
class TDataNuoIki_ForVertSist;
class TMinModalC;
class TVesmar;

// The records one tab load hands to its sheet: the lists own them until the load ends.
struct TTabLoadLists {
    DynamicArray<TStudent*> Students;
    DynamicArray<TColElement*> Elements;
    DynamicArray<TSelectedElem> Selected;

    TTabLoadLists() = default;
    TTabLoadLists(const TTabLoadLists&) = delete;
    TTabLoadLists& operator=(const TTabLoadLists&) = delete;
    ~TTabLoadLists();  // clears and deletes every record, empties the lists
};

// A planned attendance of the lesson's new date: the type planned for the student.
struct TNumatDal {
    int MokinioID = 0;
    int DalyvavimoTipasID = 0;
};

// An additional teacher's list entry (carried as the entry's data): the teacher, the times shown
// (the teacher's own, else the lesson's) and whether they are the lesson's main time.
struct PapildomasMokytojas {
    int MokytojoID = 0;
    TDateTime Pradzia;
    TDateTime Pabaiga;
    bool Pagrindinis = false;  // both own times are NULL
};
Q_DECLARE_METATYPE(PapildomasMokytojas)

class TFormVesmar : public QDialog,
                    public TDataNuoIkiOnSelectionChange,
                    public TLessonGridOnCheck,
                    public TLessonGrid2OnCheck,
                    public TLessonGrid4OnCheck,
                    public TVesmarReloadMokEvent,
                    public TVesmarReloadMokEvent2,
                    public TPamokosFilterOnFilterChanged {
    Q_OBJECT
public:
    // lessonId 0 asks for a new lesson, whose defaults come from filter; reserved1 and reserved2
    // have no effect. startOnFinalGrades opens the term-grades tab, compactHeader chooses the
    // header layout (callers pass lessonId > 0), showYearSemester shows the year and semester.
    TFormVesmar(QWidget* owner, unsigned int lessonId, LessonFilterValues filter, int reserved1, int reserved2,
                bool startOnFinalGrades, bool compactHeader, bool showYearSemester);
    ~TFormVesmar() override;

    // --- TDataNuoIkiOnSelectionChange (the lookup adapters' notices) ---
    void OnSelectionChange(const QString& key, int id1, int id2) override;
    void OnDataChange(int id1, int id2) override;  // nothing
    QString GetSql_2(int parentId) override;       // empty: the adapters answer their binders
    QString GetSqlKlase(int id1, int id2) override;
    QString GetSql_1() override;
    QString GetPirmas_1() override;
    QString GetPirmas_2() override;
    // --- TLessonGridOnCheck ---
    void DoOnCheck(unsigned int StudentID, unsigned int ElementID) override;
    void OnButtonClick(TStudent* student) override;
    // --- TLessonGrid2OnCheck and TLessonGrid4OnCheck ---
    void OnButtonClick(TStudent* student, bool deleteGrade) override;
    void OnPazymysChanged(TStudent* student) override;  // nothing
    void OnButtonClick4(TStudent* student) override;
    // --- TVesmarReloadMokEvent, TVesmarReloadMokEvent2 ---
    void ReloadAll() override;  // also the card's own reload of the active tab
    void ReloadMok(unsigned MokinioID) override;
    void ReloadMok2(unsigned int MokinioID) override;
    // --- TPamokosFilterOnFilterChanged ---
    void OnFilterChanged(const QString& tag, LessonFilterValues values) override;  // nothing

    // Re-reads the duplicates count and shows or hides the warning.
    void ShowDuplicates();
    void SetDuplicatesIndication(bool show, int count);
    // Releases every owned member, each only when present, leaving it null; a second run does
    // nothing.
    void ReleaseMembers();
    // Compact (true) or full header; the pixel positions of the controls it moves are fixed.
    void LayoutHeader(bool compact);
    // Keeps the window at least as wide as the header's shown controls reach (up to the width of
    // the screen's available area), so that neither view puts a control past its right edge. A
    // card that grows so is moved back within the screen by the program's window rules
    // (core/controls/ProgramWindows.h), so that what it grew by stays within reach.
    void KeepHeaderInside();
    // The width of the available area of the card's screen less the window's frame (virtual: tests
    // give the card a screen).
    virtual int AvailableScreenWidth() const;
    // The term-grades tab when startOnFinalGrades was not given: the tab the settings name.
    void ShowStartTab();
    // The selected target class 1..13, else 0.
    int SelectedTargetClass();
    // The lesson date into every sheet controller that exists.
    void SetLessonDate(TDateTime date);

    // True while the topic, the homework or the header differ from what the card last read or
    // stored, or files are picked for the save to upload. Attendance and grades are stored at
    // once and never count.
    bool HoldsUnsavedChanges();

    // Handlers, named after their controls.
    void FormClose();
    void EdTemaChange();
    // The thematic-plan dialog of this lesson: the topics and tasks the teacher chose there are
    // added to the topic and homework, or the card gives way to the earlier lesson chosen there.
    void LbTemaClick();
    void LbTemaMouseEnter();
    void LbTemaMouseLeave();
    // The students' work files of the lesson's series (a window of the card's, modal).
    void LbUzduotisClick();
    void LbUzduotisMouseEnter();
    void LbUzduotisMouseLeave();
    // When the teacher may open lessonId and typed changes are stored or given up first (the
    // question before another lesson): closes the card and shows that lesson's card in its place
    // (modal, inside this call; the owner of this card is the owner of that one).
    void OpenOtherLesson(int lessonId);
    void BtDeleteVesmarClick();
    void PanelTopCaptionClick();
    void BtMinimizeClick();
    void PageControlChange();
    void CbTikslinesKlasesChange();
    // The drop-down handlers (each widens its own combo's list to its widest item).
    void CbDiscGrupesDropDown();
    void CbDisciplinosDropDown();
    void CbLygiaiDropDown();
    void CbMetaiDropDown();
    void CbSemestraiDropDown();
    void CbMokytojaiDropDown();
    void CbPamokosTipaiDropDown();
    void CbPamokuEileDropDown();
    void CbKlasesGrupesDropDown();
    void CbVertSistemosDropDown();
    void CbPazymiuTipaiDropDown();
    void CbVertSistemos2DropDown();
    void CbMetApjungtiUzsiemimusDropDown();

    // --- Attendance and daily-grades tabs (virtual: tests watch the card call them) ---
    // Loads the attendance tab: the lesson's students, a radio column per attendance type, each
    // student's type chosen.
    virtual void BtLoadClick();
    // Loads the daily-grades tab: the students with their grades and a radio column per value of
    // the chosen grading system, or one column for typed numbers.
    virtual void BtLoadClick2();
    // The rows and chosen types of the attendance sheet; the caller owns the records.
    virtual void LoadStudents(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected);
    // A column per attendance type, in the order the school gave them; the caller owns them.
    void LoadAttendanceTypes(DynamicArray<TColElement*>& elements);
    // The rows and stored grades of the daily-grades sheet; the caller owns the records.
    virtual void LoadStudents2(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected);
    // The value columns of the grading system (0: none), by DailyInputType; shows the input-type
    // button for a numeric system only, and may change DailyInputType.
    void LoadGradeValues(DynamicArray<TColElement*>& elements, int gradingSystemId);
    // What both grade tabs load their value columns by: the tab's input type (radio or edit) and
    // its button, which shows for a numeric system only; onThisTab: the tab shows (otherwise the
    // rows come without value columns).
    void LoadValueColumns(DynamicArray<TColElement*>& elements, int gradingSystemId, QString& inputType,
                          QPushButton* inputTypeButton, bool onThisTab);
    // Radio to edit and back; false for any other value (nothing to reload).
    static bool ToggleInputType(QString& inputType);
    // The frame every tab load runs its body in: nothing while the card is being built; the wait
    // window, centred on the card, shown and painted before the body and gone after it (the card
    // active again when it was before); the records the body put into lists deleted afterwards,
    // on every way out; what the body throws is logged with the tab's handler (where) and the tab
    // keeps what it showed.
    void RunTabLoad(const std::function<void(TTabLoadLists&)>& body,
                    const SourceLocation& where = SourceLocation::current());
    void ChLankomumasShowCommentsClick();
    void ChVertShowCommentsClick();
    // Toggles the daily grades between a radio per value and typed numbers, and reloads.
    void BtChangeInputTypeClick();
    // The confirmation buttons: BtLpazToP / BtLpazToX confirm / withdraw every daily grade of the
    // lesson, BtLpazToPOne / BtLpazToXOne those of its main grading system; each asks first.
    void BtLpazToXClick(QPushButton* sender);
    void BtLpazToXOneClick(QPushButton* sender);
    // The date picker closed its calendar: offers to mark the planned attendance of the date. On
    // the lesson's stored date the marks are stored at once; on a new one they show in the
    // attendance sheet and the save that stores the date stores them (TVesmar::PlannedMarks).
    void EdDataCloseUp();
    // A grade typed into the daily or the term grades sheet and still in its cell's editor is
    // written as leaving the cell writes it: whatever leaves the cell or the card calls this first
    // (another tab, the close box, the finish dialog, a save, the date's calendar).
    void StoreTypedGrades();
    // The marks planned for the date shown, in the attendance sheet (not stored yet).
    void ShowPlannedMarks();
    // Gives up the marks planned for a new date; the attendance sheet shows what is stored.
    void ForgetPlannedMarks();

    // --- Term-grades tab (Fvesmarmetiniai.cpp; virtual: tests watch the card call them) ---
    // Loads the tab: the students' rows for the chosen grade type as the server computes them,
    // the value columns of the chosen grading system, the grade type (and its weight) as the
    // evaluation column's title.
    virtual void BtLoadClick5();
    // The rows and stored evaluations of grade type gradeTypeId (0: none); the caller owns the
    // records. Sets *stepIsOne when a row's grading system goes up in whole units (never clears it).
    virtual void LoadStudents5(DynamicArray<TStudent*>& students, DynamicArray<TSelectedElem>& selected,
                               int gradeTypeId, bool* stepIsOne);
    // The value columns of the grading system (0: none), by FinalInputType (as LoadGradeValues).
    void LoadGradeValues5(DynamicArray<TColElement*>& elements, int gradingSystemId);
    // The lesson type whose grades are merged in: the merge combo's choice, -1 when none.
    int FinalMergeType();
    // The option boxes: each keeps the three of the second line to at most one ticked and
    // reloads the tab while it shows; the guard keeps their own ticks from running each other.
    virtual void ChMetShowAllClick();
    void ChMetSumuotiIvertinimusClick();
    void ChMetZodiniaiVidurkiaiClick();
    void ChMetZodiniaiVisiVidurkiaiClick();
    void CbMetApjungtiUzsiemimusSelect();
    void CbMetApjungtiUzsiemimusKeyUp();  // acts when the merge combo's text became empty
    // Whether two intervals of some grading system of the school overlap.
    bool GradeIntervalsOverlap();
    void BtMetInputTypeChangeClick();
    // Asks question 96 and lets the server confirm the lesson's evaluations of the grade type.
    void BtLpazToP_MetClick(QPushButton* sender);

    // --- The card's reports (Fvesmarreports.cpp) ---
    // The final evaluations of the chosen grade type (always PDF); without a grade type text 86.
    void BtPrintClick();
    // The grade changes made in this lesson, for all students or only those whose grades changed
    // (question 710), in the report format of the settings.
    void BtMokiniuIvertinimuPasikeitimaiPamokojeReportClick();

    // --- Topic and homework attachments and named links (Fvesmarfailai.cpp) ---
    // Each file tree has three top-level entries: the stored files, the files picked to upload
    // (full local paths) and the named links, the last one marked with LinksMarker in MarkerRole.
    // A stored file's entry carries its row's ID in RowIdRole.
    static constexpr int MarkerRole = Qt::UserRole;
    static constexpr int RowIdRole = Qt::UserRole + 1;
    static constexpr int LinksMarker = 2;
    // Rebuilds the stored branches of both trees from the lesson's topic and homework, then reloads
    // the link branches; the files picked and not stored yet stay in the upload branches.
    virtual void LoadAttachmentLists();
    // Uploads and records the files picked for the topic and the homework, moving the files of
    // the rows the lesson had before the save onto its current ones; true when all went through.
    virtual bool SaveAttachedFiles(unsigned int previousTopicId, unsigned int previousHomeworkId);
    static QString FileNameFromPath(const QString& path);
    static QTreeWidgetItem* LinksRoot(QTreeWidget* tree);
    // The links root when it or one of its links is selected, else null.
    static QTreeWidgetItem* SelectedLinksBranch(QTreeWidget* tree);
    // The selected link, else null.
    static QTreeWidgetItem* SelectedLink(QTreeWidget* tree);
    void BtTemAddFileClick();
    void BtUzdAddFileClick();
    void BtTemRemFileClick();
    void BtUzdRemFileClick();
    void LstTemaFilesDblClick();
    void LstUzdFilesDblClick();
    // The pane toggles: show or hide a tree with its label and buttons, moving what lies right of it
    // (PlaceTopicRow).
    void LbFiles1ExpandClick();
    void LbFiles2ExpandClick();
    // Shows the tree with its label and buttons when it is hidden, hides them otherwise.
    void TogglePane(QPushButton* toggle, QWidget* tree, std::initializer_list<QWidget*> withTree);
    void LoadLinks(bool homework);
    void RemoveLink(bool homework, const QString& name);
    int FtpPort = 21;  // of the school's file store

    // --- Saving and finishing the lesson, adding a group or a student (Fvesmarsaugoti.cpp) ---
    // Collects the header into the lesson record, fits the times to a slot, checks the date
    // against the semester and the edit window, writes the lesson and then its picked files.
    // Saved tells whether all of it went through.
    void BtSaveClick();
    bool CheckDateInSemester(TDateTime date, int semesterId);
    bool CheckEditWindow(TDateTime date);    // within DaysToEditLessons of the server's today
    void BtAddClick();                       // the class or group chosen in CbKlasesGrupes
    void EdAddMokByCodeKeyPress(char& key);  // Enter (13) adds the student whose code is typed
    void BtEndClick();                       // the finish dialog: save and close, or delete

    // --- Additional teachers (Fvesmarmokytojai.cpp); all work on the saved lesson: nothing
    // happens for a new lesson until its first save, and on the new lesson after it ---
    virtual void LoadAdditionalTeachers();
    bool IsTeacherNotInList(int teacherId);
    // Asks the times (TChooseTime), then inserts (update false) or updates the teacher's row and
    // reloads the list.
    void SaveAdditionalTeacher(bool update, int teacherId, bool useMainTime, TDateTime from, TDateTime to);
    void BtAddAdditionalTeatcherClick();  // the teacher CbMokytojai shows, with the timetable's times
    void ListPapildomiMokytojaiDblClick();
    void BtDelAdditionalTeatcherClick();

    // --- Members (all owned; null until made and after release) ---
    unsigned int LessonId = 0;  // as given; 0 = a new lesson; not changed by a save
    std::unique_ptr<TVesmar> LessonRecord;
    QueryPtr MainQuery;    // nearly every statement of the card
    QueryPtr SecondQuery;  // the removal of attachment files
    std::unique_ptr<TLessonGrid> AttendanceGrid;
    std::unique_ptr<TLessonGrid2> DailyGradesGrid;
    std::unique_ptr<TLessonGrid4> FinalGradesGrid;
    std::unique_ptr<TTFSvarstyklesChar> DailyGradePopup;
    std::unique_ptr<TTFSvarstyklesChar2> FinalGradePopup;
    std::unique_ptr<TDataNuoIki_ForAmSem> AmSemAdapter;
    std::unique_ptr<TDataNuoIki> AmSemBinder;
    std::unique_ptr<TDataNuoIki_ForDisc> DiscAdapter;
    std::unique_ptr<TDataNuoIki> DiscBinder;
    std::unique_ptr<TDataNuoIki_ForDiscLygiai> LevelAdapter;
    std::unique_ptr<TDataNuoIki> LevelBinder;
    std::unique_ptr<TDataNuoIki_ForPazTipai> GradeTypeAdapter;
    std::unique_ptr<TDataNuoIki> GradeTypeBinder;
    std::unique_ptr<TDataNuoIki_ForVertSist> GradingSystemAdapter;
    std::unique_ptr<TDataNuoIki> GradingSystemBinder;
    std::unique_ptr<TDataNuoIki_ForVertSist> FinalGradingSystemAdapter;
    std::unique_ptr<TDataNuoIki> FinalGradingSystemBinder;
    std::unique_ptr<TDataNuoIki_ForMokytojai> TeacherAdapter;
    std::unique_ptr<TDataNuoIki> TeacherBinder;
    std::unique_ptr<TDataNuoIki_ForPamTipai> LessonTypeAdapter;
    std::unique_ptr<TDataNuoIki> LessonTypeBinder;
    std::unique_ptr<TDataNuoIki_ForPamTipai> MergeTypeAdapter;
    std::unique_ptr<TDataNuoIki> MergeTypeBinder;
    std::unique_ptr<TDataNuoIki_ForPamokuEile> SlotAdapter;
    std::unique_ptr<TDataNuoIki> SlotBinder;
    std::unique_ptr<TDataNuoIki_ForKlasesGrupes> ClassGroupAdapter;
    std::unique_ptr<TDataNuoIki> ClassGroupBinder;
    bool Constructing = false;                         // no selector notice and no tab load is handled meanwhile
    bool Saved = false;                                // the last save went through
    bool CompactHeader = false;                        // the header layout in force
    QString DailyInputType = QStringLiteral("radio");  // "radio" or "edit"
    QString FinalInputType = QStringLiteral("radio");
    bool OptionsUpdating = false;  // guard of the term-grade option boxes
    // Language texts fetched once (CachedTexts[22] is "?").
    QStringList CachedTexts;

    // --- Controls ---
    TMinModalC* MinModal = nullptr;
    TAdvPanel* PanelTop = nullptr;
    QLabel* LbSemestras = nullptr;
    QComboBox* CbMetai = nullptr;
    QComboBox* CbSemestrai = nullptr;
    QLabel* LbPamokosNumeris = nullptr;
    QComboBox* CbPamokuEile = nullptr;
    QLabel* LbFaktinisLaikas = nullptr;
    QDateEdit* EdData = nullptr;
    QTimeEdit* EdLaikasNuo = nullptr;
    QTimeEdit* EdLaikasIki = nullptr;
    QLabel* LbTikslineKlase = nullptr;
    QComboBox* CbTikslinesKlases = nullptr;
    QLabel* LbDisciplina = nullptr;
    QComboBox* CbDiscGrupes = nullptr;
    QComboBox* CbDisciplinos = nullptr;
    QLabel* LbLygis = nullptr;
    QComboBox* CbLygiai = nullptr;
    QLabel* LbMokytojas = nullptr;
    QComboBox* CbMokytojai = nullptr;
    QLabel* LbPamokosTipas = nullptr;
    QComboBox* CbPamokosTipai = nullptr;
    QWidget* PanelAddKlGr = nullptr;
    QLabel* LbAddKlaseGrupe = nullptr;
    QComboBox* CbKlasesGrupes = nullptr;
    QPushButton* BtAdd = nullptr;
    QLabel* LbAddMokinys = nullptr;
    QLineEdit* EdAddMokByCode = nullptr;
    QLabel* LbAddMokinysInfo = nullptr;
    QPushButton* BtSave = nullptr;
    QPushButton* BtEnd = nullptr;
    QPushButton* BtMinimize = nullptr;
    QLabel* LbTema = nullptr;
    QPlainTextEdit* EdTema = nullptr;
    QLabel* LbUzduotis = nullptr;
    QPlainTextEdit* EdUzduotis = nullptr;
    QLabel* LbLastUzduotis = nullptr;
    QPlainTextEdit* EdLastUzduotis = nullptr;
    QTreeWidget* LstTemaFiles = nullptr;
    QTreeWidget* LstUzdFiles = nullptr;
    QLabel* LbTemaFiles = nullptr;
    QLabel* LbUzdFiles = nullptr;
    QPushButton* LbFiles1Expand = nullptr;
    QPushButton* LbFiles2Expand = nullptr;
    QPushButton* BtTemAddFile = nullptr;
    QPushButton* BtTemRemFile = nullptr;
    QPushButton* BtUzdAddFile = nullptr;
    QPushButton* BtUzdRemFile = nullptr;
    QLabel* LbKitiMokytojai = nullptr;
    QListWidget* ListPapildomiMokytojai = nullptr;
    QPushButton* BtAddAdditionalTeatcher = nullptr;
    QPushButton* BtDelAdditionalTeatcher = nullptr;
    QWidget* PanelIndicate = nullptr;
    QLabel* LbDuplicatesIndication = nullptr;
    QPushButton* BtDeleteVesmar = nullptr;

    TAdvPanel* PanelVesmar = nullptr;
    QTabWidget* PageControl = nullptr;
    // Attendance tab.
    QWidget* TabLankomumas = nullptr;
    QWidget* PanelMokiniai = nullptr;
    QPushButton* LbMokiniai = nullptr;
    QCheckBox* ChLankomumasShowComments = nullptr;
    TAdvStringGrid* Grid1 = nullptr;
    // Daily-grades tab.
    QWidget* TabVertinimai = nullptr;
    QWidget* PanelVertinimai = nullptr;
    QPushButton* LbVertinimai = nullptr;
    QLabel* LbVertSistema = nullptr;
    QComboBox* CbVertSistemos = nullptr;
    QPushButton* BtChangeInputType = nullptr;
    QPushButton* BtLpazToPOne = nullptr;
    QPushButton* BtLpazToP = nullptr;
    QPushButton* BtLpazToXOne = nullptr;
    QPushButton* BtLpazToX = nullptr;
    QPushButton* BtMokiniuIvertinimuPasikeitimaiPamokojeReport = nullptr;
    QCheckBox* ChVertShowComments = nullptr;
    TAdvStringGrid* Grid2 = nullptr;
    // Term-grades tab.
    QWidget* TabMetiniaiVertinimai = nullptr;
    QWidget* PanelMetiniaiVertinimai = nullptr;
    QCheckBox* ChMetShowAll = nullptr;
    QComboBox* CbMetApjungtiUzsiemimus = nullptr;
    QCheckBox* ChMetApjungtiModulius = nullptr;
    QCheckBox* ChMetApjungtiModulinesDisciplinas = nullptr;
    QCheckBox* ChMetSumuotiIvertinimus = nullptr;
    QCheckBox* ChMetZodiniaiVidurkiai = nullptr;
    QCheckBox* ChMetZodiniaiVisiVidurkiai = nullptr;
    QPushButton* LbMetiniaiVertinimai = nullptr;
    QLabel* LbPazymioTipas = nullptr;
    QComboBox* CbPazymiuTipai = nullptr;
    QLabel* LbVertSistema2 = nullptr;
    QComboBox* CbVertSistemos2 = nullptr;
    QPushButton* BtMetInputTypeChange = nullptr;
    QPushButton* BtPrint = nullptr;
    QPushButton* BtLpazToP_Met = nullptr;
    TAdvStringGrid* Grid5 = nullptr;

protected:
    // The close box comes here: typed changes are asked about first (Yes saves, No gives them
    // up, Cancel stays).
    void reject() override;

private:
    void BuildLayout();
    void BuildHeader();
    // Esc, Tab and the focus: what the card's keys do, and the order the focus goes in.
    void ConnectKeys();
    void SwitchTab(int step);  // Ctrl+Tab (1) and Ctrl+Shift+Tab (-1)
    void BuildTabs();
    void SetCaptions();
    // Builds the card and reads the lesson; false when a lesson asked for by its ID could not be read.
    bool Construct(bool startOnFinalGrades, bool showYearSemester);
    // Steps of the header selectors.
    void CreateFirstSelectors();
    void SelectMainGradingSystem();
    void SelectFirstGradeType();
    void CreateSecondSelectors();
    void ApplyNewLessonDefaults();
    void LoadTargetClass();
    void MakeInitialSelections();
    int CreateSlotSelector();  // the semester it took, 0 for none
    void CreateClassGroupSelector(int semester);
    // The class-and-group list's filter: the semester, the lesson's level and discipline, the
    // chosen target class.
    void SetClassGroupFilter(TDataNuoIki_ForKlasesGrupes& adapter, int semester);
    void CheckModuleIntegration();
    // The reads the loaders of the opening will ask for, handed to the main connection in three
    // waves (Global::PrefetchScope), each travelling in one exchange: the lesson record's; once it
    // is read, the header selectors', the duplicates', the lists' and the earlier lesson's; once
    // their answers are kept, the class-and-group list (named by the school's target classes),
    // the earlier lesson's texts and the start tab's. A read foreseen wrongly is asked anew.
    QStringList RecordReads() const;
    QStringList HeaderReads();
    QStringList LateReads(const Global::PrefetchScope& kept, int semester, bool startOnFinalGrades);
    QStringList TabLoadReads(const QWidget* tab);  // Fvesmarsheets.cpp
    QStringList AttachmentListReads() const;       // Fvesmarfailai.cpp
    QStringList AdditionalTeacherReads() const;    // Fvesmarmokytojai.cpp
    // The tab the card opens on: the term grades when asked for, else the one the settings name.
    QWidget* StartTab(bool startOnFinalGrades) const;
    void ShowPanelTopCaption();
    void GradeTypeChanged(int gradeTypeId);
    void SlotChanged(int slotId);
    // The attendance and daily-grades tabs' controls to their handlers.
    void ConnectSheetTabs();
    // Asks question index of CachedTexts and runs the confirmation routine on Yes, then reloads.
    void ConfirmDailyGrades(int questionIndex, bool confirm, bool mainSystemOnly);
    // Loads the row's pupil into the student card and shows it beside the pointer.
    void ShowStudentCard(const TStudent* student, TTFSvarstyklesChar::RowFinder findRow);
    // How the student card finds its pupil's row again in the daily-grades or attendance sheet.
    TTFSvarstyklesChar::RowFinder SheetRowFinder(bool dailyGrades);
    // Saving (Fvesmarsaugoti.cpp).
    void ConnectSaveAndTeachers();  // the handlers of the save, add, finish and teacher controls
    void SaveLesson();              // BtSaveClick's steps
    // The lesson's fields whose boxes the teacher changed (TVesmar::WrittenField bits).
    unsigned int ChangedFields() const;
    // Whether the save keeps or fits the slot and times: a new lesson, or one whose slot or times
    // the teacher changed.
    bool FitsSlot() const;
    bool KeepsChosenSlot();  // the unchanged test
    bool FitLessonToSlot();  // false: the save stops
    // The reads of the save's checks, whose texts are known once the header is collected, and
    // of what follows a stored lesson (the grids' texts, the attachments when no file waits).
    QStringList CheckReads() const;
    QStringList SavedLessonReads();
    void ShowValidationCode(int code);
    void FollowSavedLesson();  // the grids, selectors and texts that follow the saved lesson
    // The header's controls show the lesson record's header as the save found it stored, and count
    // as stored.
    void ShowStoredHeader();
    // After the lesson was stored: the card shows it as stored and follows it, then stores the
    // picked files (the topic and homework rows the files belonged to before the save: 0 for a new
    // lesson); Saved, and tell() run, when all of it went through.
    void ShowStoredLesson(unsigned int previousTopic, unsigned int previousHomework, bool hadPlannedMarks,
                          const std::function<void()>& tell);
    // The boxes that make a new lesson: what its save sent, kept while its create is held.
    QList<QWidget*> NewLessonBoxes() const;
    // A new lesson that a save whose commit's answer was lost made after all, found under its ID:
    // the card's lesson from now on, as after the save's own answer.
    void TakeMadeLesson(int lessonId);
    // A new lesson's save whose commit's answer was lost: looked up by the lesson's ID (stored,
    // TakeMadeLesson and 971; not stored, the save failed), held with its boxes kept while that
    // cannot be told (972), and looked up again by the next save before it inserts anything.
    UnansweredCreate Unanswered{this};
    // Term grades and reports (Fvesmarmetiniai.cpp, Fvesmarreports.cpp).
    void ConnectFinalGradesTab();
    bool FinalGradesTabShows() const;
    // The option handlers' frame: nothing while another runs; the reload while the tab shows
    // unless the body says stop.
    void RunOptionRule(const std::function<bool()>& body);
    // Attachments (Fvesmarfailai.cpp).
    // The topic and homework boxes with their panes (those shown) left to right from the topic's
    // label, and in the compact header the finish and layout buttons after them: at the widths of
    // the layout, or narrower as far as the row needs to end inside the screen's width.
    void PlaceTopicRow();
    // The row at these widths of the two boxes and of a pane; its right edge in the window.
    int PlaceTopicRow(int memoWidth, int paneWidth);
    void MakeAttachmentRoots();
    void ConnectAttachments();
    QTreeWidget* FilesTree(bool homework) const;
    void LoadStoredFiles(bool homework);
    // Files picked for the topic or the homework and not uploaded yet: only the save uploads them.
    bool FilesPicked() const;
    // The same for one of the two.
    bool FilesPicked(bool homework) const;
    // The picked files of one tree, up and recorded under ownerId, each taken off the upload branch
    // once stored; false after the message naming the first that failed, which stays picked with
    // those after it (one whose row's answer was lost, with its object, looked up by the next save).
    bool UploadPickedFiles(bool homework, unsigned int lessonId, unsigned int topicId, unsigned int homeworkId,
                           unsigned int previousId, const QDateTime& savedAt, QSet<QString>& usedObjects);
    void AddFileClick(bool homework);
    void RemFileClick(bool homework);
    void FilesDblClick(bool homework);
    void EditLink(bool homework, const QString& oldName);
    unsigned int SavedLessonId() const;  // 0 while the lesson is not saved

    // What the save stores of the header, the topic and the homework, as the controls show it
    // (Fvesmarsaugoti.cpp); the save writes it into the lesson record.
    struct SavedFields {
        int Level = -1;  // the level chosen; below 0 none
        unsigned int SemestrasID = 0;
        unsigned int EilesNr = 0;
        unsigned int MokytojoID = 0;  // a teacher who is not an administrator: always their own
        unsigned int TikslineKlase = 0;
        unsigned int DisciplinaID = 0;
        unsigned int UzsiemimoTipasID = 0;
        QDate Data;
        QTime Pradzia;
        QTime Pabaiga;
        QString Tema;      // as the save writes it: unchanged, the bytes it was stored with
        QString Uzduotis;  // likewise
        void Into(TVesmar& record) const;
    };
    SavedFields ShownFields();
    // The boxes ShownFields reads, for the record of what the card shows against what it last read
    // or stored (Typing): a box read there is listed here, and is saved and asked about alike. The
    // teacher's combo only for an administrator: a teacher's lesson is their own whatever it shows.
    QList<QWidget*> SavedBoxes() const;
    // For a teacher who is not an administrator: the teacher's box shows the lesson's teacher, and
    // is closed while the lesson is not stored.
    void KeepTeacherBox();
    void KeepStoredValues();  // after the lesson was read or stored

    LessonFilterValues Filter;  // the caller's filter: the defaults of a new lesson
    QString PanelTopText;       // text 103
    UnsavedText::Boxes Typing;  // SavedBoxes(), as last read or stored
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedChanges(); },
                                    .Save =
                                        [this] {
                                            BtSaveClick();  // tells the teacher how it went
                                            // A save that did not store it all keeps the card
                                            // (one that closed it ended it).
                                            return Saved && isVisible();
                                        },
                                }};
};

// Makes the wait window's lesson-card factory build this window (start-up calls it once).
void RegisterLessonCardForWaitForm();
