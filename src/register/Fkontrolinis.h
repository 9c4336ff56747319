#pragma once
// The test-planning calendar of one register's class or group: a month calendar whose days show
// planned participation of the students elsewhere, days the administration banned for tests,
// and how many tests the students have that day (one yellow, more red, on a banned day purple).
// Choosing a day lists the class's students with an "X" under each test they have that day.
// The teacher announces a test on the chosen day with a comment, edits the comment of an own
// test and deletes a test (the own, or any as an administrator); an administrator bans or frees
// a day. A second mode shows the register teacher's own tests instead.
//
// The date line, the comment and the test's buttons belong to the test chosen in the day grid, a
// highlighted cell of its column (or, of the teacher's tests, its row) (DetailPanel): every move of
// the choice, by the mouse, a column's title or the keys, and every day drawn anew shows that
// test's stored comment, or, with none chosen, an empty comment for a new test of the day and the
// buttons off; a test just created is chosen, its cell highlighted. Whatever would throw a comment
// typed and not stored away asks first: another day, another test or the other mode
// (UnsavedText::BeforeAnotherDayOrTest), the close box and Cancel (UnsavedText::BeforeClose). Yes
// saves the comment onto its test, or creates the test with it, by the window's own commands and
// their rules; No gives it up; Cancel keeps it on its day and test, highlighted again.
//
//   TKontrolinisForm calendar(registerWindow);
//   calendar.SetDienynas(registerId, registerWindow->MainQuery.get(), registerWindow->SecondQuery.get());
//   calendar.exec();
//
// Every statement runs on the register window's two queries (lent). "Today" is the client's
// (TDateTime::Today); days before it take no new tests and no ban changes.
#include <QDialog>
#include <QString>
#include <map>
#include <memory>

#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "platform/DateTime.h"
#include "register/Kontrolinissql.h"

class DetailPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAbsDBQuery;
class TAdvStringGrid;
class TPlannerCalendar;

// True except between a successful create or ban change and the day selection that follows it,
// so that the comment just typed stays in the memo. Shared by every calendar of the run.
extern bool ClearCommentOnSelect;

class TKontrolinisForm : public QDialog {
    Q_OBJECT
public:
    explicit TKontrolinisForm(QWidget* owner);
    ~TKontrolinisForm() override;

    // The register to show and the register window's queries (every statement / test titles);
    // register mode, the calendar at today and its marks.
    void SetDienynas(int registerId, TAbsDBQuery* mainQuery, TAbsDBQuery* secondQuery);
    // Removes the day grid and marks every day again; clearComment empties the comment.
    void LoadCalendarMarks(bool clearComment);
    // The ID of the day's ban, 0 when the day is not banned.
    int GetDraudimoID(TDateTime day);

    // Handlers.
    void PlannerCalendar1DaySelect(TDateTime date);
    // The teacher chose a day in the calendar: a typed comment not stored is asked about first,
    // and the teacher who keeps it stays on its day.
    void DayChosen(QDate day);
    void AdvStringGrid1ClickCell(int row, int col);
    void TntButtonCreateClick();
    void TntButtonDeleteClick();
    void TntButton1Click();  // saves the comment
    void TntButton2Click();  // switches between the register's and the teacher's tests
    void TntButtonDraustiKontrClick();
    void TntButtonCancelClick();

    bool RegisterMode = true;  // false: the register teacher's own tests
    int RegisterId = 0;
    TestCalendarSql::Register Register;  // read from the register
    TAbsDBQuery* MainQuery = nullptr;    // lent
    TAbsDBQuery* SecondQuery = nullptr;  // lent
    int SelectedTestID = 0;
    std::map<int, int> StudentRows;  // student -> day grid row
    int ParticipationThreshold = 1;
    QString TextCreateFailed;  // 251

    TPlannerCalendar* PlannerCalendar1 = nullptr;
    TAdvStringGrid* AdvStringGrid1 = nullptr;
    QLabel* TntLabelKontrData = nullptr;
    QLabel* TntLabelDataEditable = nullptr;
    QLabel* TntLabel1 = nullptr;
    QPlainTextEdit* TntMemoKomentaras = nullptr;
    QPushButton* TntButtonCreate = nullptr;
    QPushButton* TntButtonDelete = nullptr;
    QPushButton* TntButton1 = nullptr;
    QPushButton* TntButton2 = nullptr;
    QPushButton* TntButtonDraustiKontr = nullptr;
    QPushButton* TntButtonCancel = nullptr;

    // A comment typed and not stored with a test yet.
    bool HoldsUnsavedText() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The close box and the Cancel button come here. With a comment not stored: asks first; Yes
    // saves it onto its test, or announces a test with it on the chosen day when none is chosen
    // (closing once it is stored), No closes, Cancel keeps the calendar. Esc keeps it open.
    void reject() override;

private:
    QDate ShownDay;  // the day the grid was drawn for
    // Saves the comment onto the chosen test, or announces a test with it on the calendar's day
    // when none is chosen; each says how it went. True when nothing typed is left unstored.
    bool SaveComment();
    // The text that says why the comment cannot be stored now (no test chosen where no test can
    // be announced); 0 when it can.
    int CommentUnstorable() const;
    // The comment (what a save stores), as the chosen test has it stored.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Unstorable = [this] { return CommentUnstorable(); },
                                    .Save = [this] { return SaveComment(); },
                                }};
    // Makes testId the chosen test: its buttons and dates, and its stored comment in the memo
    // unless keepTyped (the comment typed for it stays).
    void ChooseTest(int testId, bool keepTyped);
    // The test of a cell: a test column's (register mode), a test row's (the teacher's tests); 0 for
    // any other cell.
    int TestOfCell(int row, int col) const;
    // The panel of the test chosen in the day grid (Tests): its date line, its stored comment and
    // its buttons; 0: none, the comment empty for a new test, the buttons off.
    void ShowTest(int test);
    // The date line, the comment and the test's buttons follow the test chosen in the day grid.
    std::unique_ptr<DetailPanel> Tests;
    // A test made by "Sukurti": the comment it was made with is its stored one, and it is the
    // chosen test, its cell highlighted.
    void ShowCreated(int testId, const QString& comment);
    // A "Sukurti" whose COMMIT answer was lost: found by the ID its insert answered, chosen when
    // stored; held while the server cannot be asked, its day and comment kept as they were sent.
    UnansweredCreate Unanswered{this};
    // The memo empty, nothing typed in it.
    void ClearComment();
    TDateTime SelectedDay() const;  // the calendar's day
    void LoadRegisterDay(TDateTime day);
    void LoadTeacherDay(TDateTime day);
    // The test's teacher; false when it cannot be read or the test is not there.
    bool TestOwner(int testId, int& teacherId);
    // The same, false only when it cannot be read; found tells whether the test is there.
    bool TestOwner(int testId, int& teacherId, bool& found);
    void MarksChanged();  // the comment kept, marks again, the day again
};
