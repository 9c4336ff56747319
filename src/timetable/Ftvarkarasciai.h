#pragma once
// The timetable editor: a modal window over the registers the register window lists. The teacher
// picks a register, one timetable of its semester and a room, and sees the register's class or
// group in that timetable as a grid of lesson slots (rows, ordinal in column 0) by cycle days
// (columns 1..7, or 1..14 with the 14-day box ticked). A filled cell is lime when it holds the
// window teacher's own entry, red when another teacher's for the same class or group, yellow when
// an entry of another class or group sharing pupils. The create and delete buttons (and the Enter
// and Delete keys on the grid) put the register's subject into the selected cell or take the
// teacher's own entries out of it; in 7-day form they write and delete the twin day d + 7 too,
// since a 7-day timetable is kept as 14 days with week B equal to week A. An entry another entry
// substitutes is not deleted, and neither is the rest of its lesson (text 1020): the substitute
// would be left pointing at nothing.
//
//   TTvarkarasciai editor(registerWindow, CbSemestrai2->currentText(), semesterId);
//   editor.SetParams(registerIds, MainQuery.get(), SecondQuery.get(), TeacherId, ClassTeacherMode);
//   editor.ShowModal();
//
// The register window makes it through DienynasServices().TimetableEditor, which
// RegisterTimetableEditorForRegisterWindow fills at start-up, and deletes it after its modal run.
// Every statement runs on the register window's MainQuery, whose connection is the main one, so
// the transactions of a create or delete are those of App().MainConnection.
//
// Row 0 of the register grid is its header row, so a cell's key is "day-row" with the grid's own
// row number and DiaryRowOrdinals[row - 1] is the slot ordinal shown in that row.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "core/db/Unansweredcreate.h"
#include "register/Dienynasservices.h"
#include "timetable/Tvarkarasciaisql.h"

namespace Global {
class PrefetchScope;
}
namespace UnsavedText {
class Keeper;
}
class DetailPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class TAbsDBQuery;
class TAdvPanel;
class TAdvStringGrid;

class TTvarkarasciai : public QDialog, public TAbsTimetableEditor {
    Q_OBJECT
public:
    // semesterCaption and semesterId: the semester chosen in the register window (0 when none).
    TTvarkarasciai(QWidget* owner, const QString& semesterCaption, int semesterId);
    ~TTvarkarasciai() override;

    // The grids whose colours CellColor gives.
    enum GridKind { RegisterGrid = 1, TeacherGrid = 2 };

    void SetParams(const std::vector<int>& registerIds, TAbsDBQuery* mainQuery, TAbsDBQuery* secondQuery, int teacherId,
                   bool classTeacherMode) override;
    int ShowModal() override;

    // --- handlers ---
    void FormShow();
    // Another register chosen (or the one chosen clicked again): its grid, with no cell chosen.
    void ListDienynaiClick();
    void ListDienynaiMouseMove(int x, int y);
    void TntComboBoxTvarkChange();
    void TntComboBoxTvarkDropDown();
    void TntComboBoxPatalposDropDown();
    void TntCheckBox14dayClick();
    // The cell chosen in the register grid: the buttons enabled, its slot read, its pupils shown.
    // The slot panel (SlotPanel) runs it for every move of the choice.
    void AdvStringGridTvarkarasciaiSelectCell(int col, int row);
    void AdvStringGridTvarkarasciaiClickCell(int row, int col);
    void AdvStringGridTvarkarasciaiKeyDown(int& key);
    void chTikParinktasSemestrasClick();
    void AdvPageControl1Change();
    void TntButtonCloseClick();
    void TntButtonCreateClick();
    void TntButtonDeleteClick();
    void RptAsmTvarkClick();
    void AdvStringGridMokytojoTvarkarasciaiClickCell(int row, int col);
    void AdvStringGridMokytojoTvarkarasciaiDblClickCell(int row, int col);

    // The names of a "K../G.." list: classes, then groups, joined by ", "; "?" for a name that
    // cannot be read; empty for a list that is not of that form.
    QString ClassGroupNames(const QString& list, const QString& classGradeChoice);
    // The names of several lists (as ClassGroupNames gives each) from one statement per kind.
    QStringList ClassGroupNamesOf(const QStringList& lists, const QString& classGradeChoice);
    void LoadDiaryTimetable();
    // White, weekend columns tinted, then the colour of the cell's kind (register grid) or red for
    // a teacher-grid conflict.
    QColor CellColor(int row, int col, int grid) const;
    // The teacher's own timetable and the pupils at the selected slot (their tab's unit fills them).
    //
    // The teacher grid: every permanent entry of the window teacher in the timetables the three
    // filter boxes admit, by cycle day and slot ordinal; entries sharing a cell are joined by
    // " || " and the cell is painted red. Not loaded in class-teacher mode.
    void LoadTeacherTimetable();
    // The pupils grid: the selected register's pupils, and one "X" column for every other cell of
    // the chosen timetable at the selected cycle day and slot that holds some of them.
    void LoadSlotStudents();
    // Asks the report server for the document and opens it; 85 when none comes back, over `over`
    // (null: this window). True when the report was made.
    bool RequestReport(const QString& code, const QString& parameters, QWidget* over = nullptr);

    // --- state, in the order the window keeps it ---
    int SemesterId = 0;
    int HintIndex = -1;
    TAbsDBQuery* MainQuery = nullptr;    // the register window's; not owned
    TAbsDBQuery* SecondQuery = nullptr;  // the register window's; not owned
    std::vector<int> RegisterIds;        // in the register window's list order
    int TeacherId = 0;
    bool ClassTeacherMode = false;
    int SelectedRegisterId = 0;  // -1 when a click found no selection
    int RegSemesterId = 0;
    bool RegIsClass = false;
    int RegClassGroupId = 0;  // below 1 for a register of several classes or groups
    int RegDisciplineId = 0;
    int RegLevelId = 0;
    int RegActivityTypeId = 0;
    int RegTeacherId = 0;
    int RegTargetClass = 0;
    int SelectedDay = 0;
    int SelectedSlotId = 0;  // below 1 while the selected row's slot is not known
    int SelectedRow = 0;
    std::map<QString, int> CellKinds;         // cell key -> 0 own, 1 other teacher, 2 shared pupils
    std::map<QString, int> TeacherConflicts;  // teacher-grid cell key -> 1
    std::map<int, int> SlotStudentRows;       // pupil ID -> pupils-grid row
    std::vector<int> DiaryRowOrdinals;        // slot ordinal of register-grid row r at r - 1
    std::vector<int> TeacherRowOrdinals;      // slot ordinal of teacher-grid row r at r - 1

    // --- controls ---
    TAdvPanel* PanelDienynasTop = nullptr;
    QListWidget* ListDienynai = nullptr;
    TAdvStringGrid* AdvStringGridTvarkarasciai = nullptr;
    QWidget* TntPanel1 = nullptr;
    QLabel* TntLabel1 = nullptr;
    QComboBox* TntComboBoxTvark = nullptr;
    QLabel* TntLabel2 = nullptr;
    QComboBox* TntComboBoxPatalpos = nullptr;
    QPushButton* TntButtonCreate = nullptr;
    QPushButton* TntButtonDelete = nullptr;
    QCheckBox* TntCheckBox14day = nullptr;
    QPushButton* TntButtonClose = nullptr;
    QPushButton* RptAsmTvark = nullptr;
    TAdvPanel* PanelVesmar = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* TabMokiniuSarasas = nullptr;
    TAdvStringGrid* AdvStringGridMokiniuSarasas = nullptr;
    QWidget* TabMokytojoTvark = nullptr;
    TAdvStringGrid* AdvStringGridMokytojoTvarkarasciai = nullptr;
    QCheckBox* chTikParinktasSemestras = nullptr;
    QCheckBox* chTikParinktasTvarkarastis = nullptr;
    QCheckBox* chTikGaliojantysTvarkarasciai = nullptr;
    QTextEdit* Memo1 = nullptr;

    // The key of a cell: its column (cycle day) and row in decimal, joined by "-".
    static QString CellKey(int col, int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void SetTexts();
    // The selected object of a combo, -1 when nothing is selected.
    static int SelectedObject(const QComboBox* combo);
    // The register's class-grade choice ("CASE k.Klase WHEN 1 THEN ... END"), names escaped.
    QString ClassGradeChoice() const;
    // The teacher grid's reads whose texts the controls give now (none in class-teacher mode), and
    // the register grid's three entry reads.
    QStringList TeacherReads() const;
    QStringList DiaryReads() const;
    TvarkarasciaiSql::TeacherFilter TeacherFilterNow() const;
    // The joint reads of the action running (the outermost one opens them; null between actions).
    Global::PrefetchScope* Joint = nullptr;
    // Whether the register and the selected slot can take a create or delete; shows why not.
    bool RegisterAndSlotUsable();
    // A cell is chosen (highlighted), and the slot state and the buttons are its own.
    bool SlotChosen();
    // The register's keys, slot rows, timetables and grids read again (the choice of cell is the
    // caller's: none for another register, the same slot after a create).
    void LoadRegister();
    // A cell of the register grid as one record: its slot ordinal * 100 + its cycle day; 0 for the
    // header row, the slot column and a row without a slot. A slot is known by its day and ordinal,
    // never by its place in the grid.
    int SlotOf(const QModelIndex& item) const;
    // The slot panel (the pupils at the slot) and the buttons for the slot; 0: empty and disabled.
    void ShowSlot(int slot);
    // The pupils grid without pupils or columns of other lessons.
    void EmptyPupils();
    // Whether the timetable is locked; a statement that does not run counts as not locked.
    bool TimetableLocked(int timetableId);
    // Adds (true) or removes (false) the columns of week B; headers copy week A's.
    static void SetFourteenDays(TAdvStringGrid* grid, bool fourteen);

    bool Shown = false;              // FormShow has run for this showing
    bool PressedOnSelected = false;  // the mouse went down on the register already selected
    // The window holds no typed text: the slot panel's moves never ask.
    std::unique_ptr<UnsavedText::Keeper> NothingTyped;
    // The pupils at the slot and the create and delete buttons follow the cell chosen in the
    // register grid at every move (core/controls/Detailpanel.h). Made after, and gone before, what
    // it calls.
    std::unique_ptr<DetailPanel> SlotPanel;
    // A "Sukurti" whose commit got no answer: looked up by an entry's ID its insert answered inside
    // the transaction, drawn as made when stored; held while the server cannot be asked, and the
    // next "Sukurti" asks first.
    UnansweredCreate Unanswered{this};
    // After a create stored: the slot stays chosen, by its day and ordinal, its cell now the
    // teacher's; the teacher's own timetable too.
    void ShowCreated();
};

// Makes the register window's timetable factory build TTvarkarasciai (start-up calls it once).
void RegisterTimetableEditorForRegisterWindow();
