#pragma once
// The main window: the lesson-list filter on top, the paged lesson list below, and the road
// into the class register. On its first activation it opens the register (through the wait
// window), so the teacher normally sees the register first and comes here through the
// register's lesson-list menu. Closing the register for good ends the program; closing this
// window while the program goes on brings the register back.
//
//   TFormMain form(nullptr);   // needs App().LoginConnection, MainConnection and the signed-in user
//   form.showMaximized();      // first activation: the register
//
// The lesson list: 20 lessons a page, newest first. The IDs of a page come from one statement
// on the main connection, the rows shown from one statement for exactly those IDs on the list's
// own query on the login connection (both in LessonListSql, which the register's day's lessons
// use too).
#include <QMainWindow>
#include <QString>
#include <memory>

#include "core/selectors/Tpamokosfilter.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TAbsDBQuery;
class TPamokosFilterPanel;
class TSarnDBGridC;

class TFormMain : public QMainWindow, public TPamokosFilterOnFilterChanged {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* owner);
    ~TFormMain() override;

    void ApplyLanguage();

    // Handlers.
    void TntFormActivate();
    // Opens the register (sender BtAukletojoDienynas: class-teacher mode); while one is open, it is
    // brought up instead.
    void DienynaiNEW1Click(QObject* sender);
    void MForma21Click();
    void BtDienynasClick();
    void MFunkcija11Click();
    void MFunkcija21Click();
    void MKeistiSlaptazodiClick();
    void MVartotojoNustatymaiClick();
    void BtNewClick();
    void BtRefreshClick();
    void BtDeleteClick();
    void OnPageButtonClick(QObject* sender);
    void OnGridDblClick(QObject* sender);

    // The lesson list.
    void OnFilterChanged(const QString& tag, LessonFilterValues values) override;
    QStringList FirstChangeReads() const override;  // the grade names of the list's statement, once
    void CheckClassTeacherRights();
    // The statement of the page at offset for FilterValues, its IDs read first: a column the grid
    // hides is not computed.
    QString PageSql(int offset);
    void LoadLessonPage(int offset);
    void ShowLessonPage(const QString& sql);  // sql: the page of Offset
    int GetSelectedLessonId();                // -1 when none
    void OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester);

    bool IsClosed() const { return ClosedForGood; }

    bool FirstActivation = true;
    std::unique_ptr<TPamokosFilter> Filter;
    LessonFilterValues FilterValues;
    const unsigned int PageSize = 20;
    int Offset = 0;
    int BackOffset = 0;
    int NextOffset = 0;
    TAbsDBQuery* ListQuery = nullptr;   // on the login connection; owned; null when it could not be made
    bool TargetClassNamesRead = false;  // read for the first statement of the list
    bool EndProgram = false;

    // Cached texts.
    QString TextDeleteFailed;    // 17
    QString TextDeleteQuestion;  // 18
    QString TextChooseTeacher;   // 21
    QString TextClass;           // 23
    QString TextNoData;          // 501

    QGroupBox* PanelTop = nullptr;
    TPamokosFilterPanel* FilterPanel = nullptr;  // the filter's labelled controls
    QLabel* LbSemestras = nullptr;
    QLabel* LbTikslineKlase = nullptr;
    QLabel* LbDisciplina = nullptr;
    QLabel* LbLygis = nullptr;
    QLabel* LbMokytojas = nullptr;
    QLabel* LbPamokosTipas = nullptr;
    QComboBox* CbMetai = nullptr;
    QComboBox* CbSemestrai = nullptr;
    QComboBox* CbTikslinesKlases = nullptr;
    QComboBox* CbDiscGrupes = nullptr;
    QComboBox* CbDisciplinos = nullptr;
    QComboBox* CbLygiai = nullptr;
    QComboBox* CbMokytojai = nullptr;
    QComboBox* CbPamokosTipai = nullptr;
    QLabel* LbAddKlaseGrupe = nullptr;
    QComboBox* CbKlasesGrupes = nullptr;
    QDateEdit* EdPamokosNuo = nullptr;
    QDateEdit* EdPamokosIki = nullptr;
    TSarnDBGridC* GridPamokos = nullptr;
    QLabel* LbLaikotarpis = nullptr;
    QWidget* PanelMenu = nullptr;
    QToolButton* BtAtgal = nullptr;
    QToolButton* BtPirmyn = nullptr;
    QPushButton* BtNew = nullptr;
    QPushButton* BtRefresh = nullptr;
    QPushButton* BtDelete = nullptr;
    QPushButton* BtDienynas = nullptr;
    QPushButton* BtAukletojoDienynas = nullptr;

    QAction* MFunkcijos1 = nullptr;
    QAction* MFunkcija11 = nullptr;
    QAction* MFunkcija21 = nullptr;
    QAction* MFormos1 = nullptr;
    QAction* DienynaiNEW1 = nullptr;
    QAction* MForma21 = nullptr;
    QAction* MPamokuSarasas1 = nullptr;
    QAction* MPavadavimas1 = nullptr;
    QAction* MAtaskaitos1 = nullptr;
    QAction* MAtaskaita11 = nullptr;
    QAction* MAtaskaita21 = nullptr;
    QAction* MAtaskaita31 = nullptr;
    QAction* MNustatymai = nullptr;
    QAction* MKeistiSlaptazodi = nullptr;
    QAction* MVartotojoNustatymai = nullptr;

signals:
    void Closed();  // the window closed for good: the program ends

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildMenu();
    void ShowListedColumnsOnly();
    void ArrangeDefaultColumns();
    void RemoveWorkFiles();
    // The register was closed for good (or the filter has no data): the work files go, the window
    // hides and Closed tells the start-up to end, however deep in the window's events it comes.
    void EndForGood();

    bool ClosedForGood = false;
    bool RegisterOpen = false;          // a register window runs: no second one opens
    bool DefaultLayoutPending = false;  // no stored column layout yet: arrange the first result
};
