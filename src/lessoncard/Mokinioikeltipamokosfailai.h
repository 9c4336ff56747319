#pragma once
// The students' work files of a lesson series: which students may upload their work for which
// lesson and until when, what they uploaded, and the works the teacher corrected and hands back.
// The lesson card opens it by a click on its homework label, on the card's query and lesson:
//
//   auto* window = new TFormMokinioIkeltiPamokosFailai(card, card->MainQuery.get(), lessonId);
//   window->FtpPort = card->FtpPort;   // the card owns the window; every statement runs on query
//   window->exec();
//
// Grid1 is the permission matrix: a row per student (the students of any lesson of the series,
// and whoever holds a permission for the opened lesson), a column per lesson of the series that
// has a permission or an upload, two lessons at a time, opening on the last two. Each cell is a
// check box: ticked = permitted. Its colour tells blue (not permitted), red (permitted) or lime
// (the student uploaded something). Only the teacher's own click on a box stores a permission:
// boxes set from loaded data change nothing stored. The chosen cell (the highlighted one, after
// every move by the mouse or the keys: DetailPanel) shows its upload period, the student's
// uploads (Grid2) and the corrected works for them (Grid3), and "+" and "-" work on it; with no
// cell chosen they are empty and disabled. A period changed and not saved asks before another
// cell, a page, the refresh or the close box throws it away. A page change and the refresh choose
// no cell: the cell at the same place now belongs to another lesson. A double click on a file
// saves it locally. GrpNew opens uploads for every student of the opened lesson while that
// lesson has no permission and no upload yet.
//
// The files lie in the file store's student-uploads folder. The uploads' names are written by
// the students' clients, so a stored name that would reach outside that folder is refused
// before any transfer. A corrected work takes a name no other upload holds (StoreObjects::Claim),
// and its object leaves the store with its row only when no other row names it. A work's row
// whose answer was lost is looked up on a new session (UnansweredCreate): while that cannot tell,
// the next "+" looks again before anything goes up. Statements are in
// Mokinioikeltipamokosfailaisql.h.
#include <QColor>
#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "platform/DateTime.h"

class DetailPanel;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class TAbsDBQuery;
class TAdvStringGrid;

class TFormMokinioIkeltiPamokosFailai : public QDialog {
    Q_OBJECT
public:
    // One cell state as loaded.
    struct AllowFtp {
        int LessonID = 0;
        int StudentID = 0;
        bool Allowed = false;
        bool HasFile = false;
    };
    // One file row of Grid2 or Grid3 (row r shows record r - 1).
    struct MokFtpDoc {
        int ID = 0;
        QString FailoVardas;     // the name shown
        QString FailoFTPVardas;  // the object's name in the student-uploads folder
    };

    // owner: the lesson card; query: the card's, not owned; lessonId: the opened lesson.
    TFormMokinioIkeltiPamokosFailai(QWidget* owner, TAbsDBQuery* query, unsigned int lessonId);
    ~TFormMokinioIkeltiPamokosFailai() override;

    int FtpPort = 21;  // of the school's file store

    // --- handlers ---
    void LbOldRefreshClick();
    // The panel of a cell of Grid1 (the title row and column: none): its period, uploads and
    // corrected works, "+" and "-"; with none, all of them empty and disabled. Run by the panel
    // rule at every move of the chosen cell.
    void Grid1SelectCell(int col, int row);
    // The teacher ticked or unticked the cell's box (the grid has toggled it already).
    void GridCheckBoxClick(int col, int row);
    void BtOldSaveClick();
    void BtNewSaveClick();
    void Grid2DblClick(int row);  // row: the row double-clicked (0 = the title row)
    void Grid3DblClick(int row);
    void BtAddFileClick();
    void BtDeleteFileClick();
    void Grid1PrevBtnClick();
    void Grid1NextBtnClick();

    // --- operations ---
    void ResetUploadPeriod();  // all four pickers: today 00:00:00 to today 23:59:59 (client clock)
    void ApplyUploadCaptions();
    void LoadStudentRows();  // then ShowLastLessonPage
    // Number of lessons of the series with a permission or an upload, and whether the opened
    // lesson is one of them.
    std::pair<int, bool> CountLessonSeries();
    void ShowLastLessonPage();
    void LoadLessonColumns();
    void ApplyCellStates();
    void LoadUploadPeriod();
    void LoadStudentUploads();
    void LoadCorrectedWorks();
    bool SetUploadAllowed(int lessonId, int studentId, bool allowed);
    bool UploadCorrectedWork(const QString& localPath);
    static QString FileNameFromPath(const QString& path);
    void ShiftLessonPage(bool forward);
    void UpdateLessonPageButtons();

    // The colour a cell of Grid1 is painted in (invalid outside the check-box cells).
    QColor CellColour(int col, int row) const;

    // The close box: a period changed and not saved asks first (UnsavedText).
    void reject() override;

    // --- state ---
    TAbsDBQuery* Query = nullptr;
    unsigned int LessonID = 0;
    int LessonCount = 0;
    int PageOffset = 0;
    int PageSize = 2;
    std::vector<AllowFtp> AllowList;
    bool ApplyingStates = false;
    int SelectedRow = -1;
    int SelectedLessonID = 0;
    int SelectedStudentID = 0;
    bool SelectedPermitted = false;         // the chosen cell's pupil has a permission row (as loaded)
    std::vector<MokFtpDoc> StudentUploads;  // of Grid2
    std::vector<MokFtpDoc> CorrectedWorks;  // of Grid3
    QColor ColorNoPermission;
    QColor ColorHasFile;
    QColor ColorPermission;

    // --- controls ---
    QGroupBox* GrpOld = nullptr;
    TAdvStringGrid* Grid1 = nullptr;
    QPushButton* LbOldRefresh = nullptr;
    QDateTimeEdit* DateTimePickerOldNuo = nullptr;
    QDateTimeEdit* DateTimePickerOldIki = nullptr;
    QLabel* LbOldGaliojimas = nullptr;
    QPushButton* BtOldSave = nullptr;
    QLabel* LbOldFiles = nullptr;
    TAdvStringGrid* Grid2 = nullptr;
    QLabel* LbMokytojoFailai = nullptr;
    TAdvStringGrid* Grid3 = nullptr;
    QPushButton* BtAddFile = nullptr;
    QPushButton* BtDeleteFile = nullptr;
    QPushButton* Grid1PrevBtn = nullptr;
    QPushButton* Grid1NextBtn = nullptr;
    QGroupBox* GrpNew = nullptr;
    QDateTimeEdit* DateTimePickerNewNuo = nullptr;
    QDateTimeEdit* DateTimePickerNewIki = nullptr;
    QLabel* LbNewGaliojimas = nullptr;
    QPushButton* BtNewSave = nullptr;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow: the loaded states go onto the boxes

private:
    void BuildLayout();
    void ClearCellCheckBoxes();
    void CreateCellCheckBoxes();
    void LoadFiles(bool corrected);
    void DownloadFile(TAdvStringGrid* grid, const std::vector<MokFtpDoc>& records, int row, bool checkName);
    int ColumnOfLesson(int lessonId) const;
    int RowOfStudent(int studentId) const;
    static TDateTime Picked(const QDateTimeEdit* picker);
    // The record the panel rule knows a cell by: one number per lesson and pupil, the same for
    // the window's life whichever page or row shows them (0: a title cell).
    int CellRecord(const QModelIndex& item);
    void ShowCell(int record);
    // The chosen cell given up (asking first about a changed period) before Grid1 is drawn anew
    // by reload; false when the teacher kept the period (Atšaukti).
    bool ReloadWithoutChoice(const std::function<void()>& reload);
    QList<QWidget*> PeriodBoxes() const;

    // Texts fetched once.
    QString TextSaveFailed;                             // 651
    QString TextPeriodForAll;                           // 652
    QString TextPeriodInvalid;                          // 653
    QString TextOpenFailed;                             // 663
    QString TextStudent;                                // 664
    QString TextFile;                                   // 665
    std::map<std::pair<int, int>, QColor> CellColours;  // (col, row) of Grid1

    std::map<std::pair<int, int>, int> CellRecords;  // (lesson, pupil) -> record
    std::vector<std::pair<int, int>> RecordCells;    // record - 1 -> (lesson, pupil)
    // The chosen cell's period against what was loaded or stored for it.
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved;
    std::unique_ptr<DetailPanel> CellPanel;  // after Unsaved: it asks through it
    // A corrected work whose row's answer was lost: looked up on a new session, and while that
    // cannot tell, held for the next "+" to look again before anything goes up.
    UnansweredCreate Unanswered{this};
};
