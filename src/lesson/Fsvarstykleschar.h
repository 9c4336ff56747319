#pragma once
// The student card: a small borderless window that the lesson card shows beside the pointer when
// the teacher presses the "*" button of a student row. For one student of one lesson it keeps
// the teacher's comment, the behaviour notes and the contacts of the student and the parents,
// shows the photo, this month's web visits and the class teacher, removes the student or the
// class or group from the lesson, deletes or confirms the daily grade, and opens the events
// dialog and the student's reports.
//
//   auto* card = new TTFSvarstyklesChar(lessonCard, lessonCard, dailyGrid);  // once, hidden
//   card->SetStudent(row, lessonId, findRow); // on "*": load, then place and show non-modally
//   card->PlaceNearPointer(QCursor::pos());
//   card->show();
//   ...
//   card->ClearStudent();                     // before the lesson card deletes it
//
// Every statement runs through the card's own query on App().MainConnection. The window closes
// (hides) on Escape, on its close button and whenever it stops being the active window, which
// includes the moment a message box or a dialog of its own appears. While the comment, a contact
// or a behaviour note's tick holds input not yet stored, Escape, the close button, a click outside
// and the deletions that close the card ask first (UnsavedText::BeforeClose: Yes saves and closes,
// No closes, Cancel keeps the card), and so does loading another student into the card
// (UnsavedText::BeforeAnotherPupil); a message box or dialog of the card's own leaves it open for
// after.
//
// The card keeps no pointer into the sheet's rows, which the sheet builds anew on every load
// (also while the card stays open): it keeps the pupil's ID and what it shows by value, and asks
// the sheet for the pupil's current row when a save writes the comment and the behaviour mark
// back into it.
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/GlobalLoaders.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredchange.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TLessonGrid2;
struct TStudent;

// How the card tells its owner (the lesson card) to reload.
class TVesmarReloadMokEvent {
public:
    virtual ~TVesmarReloadMokEvent() = default;
    // The lesson's list of students changed (a student, or a class or group, was removed).
    virtual void ReloadAll() = 0;
    // The daily grade of this student changed (it was deleted).
    virtual void ReloadMok(unsigned MokinioID) = 0;
};

class TTFSvarstyklesChar : public QWidget {
    Q_OBJECT
public:
    // owner: the lesson card; listener and grid are not owned and may be null.
    TTFSvarstyklesChar(QWidget* owner, TVesmarReloadMokEvent* listener, TLessonGrid2* grid);
    ~TTFSvarstyklesChar() override;

    // The sheet's current row of a pupil; null when it has none (any more).
    using RowFinder = std::function<TStudent*(unsigned int mokinioId)>;

    // Loads the card for one student row of one lesson (does not show it); the row is read here
    // only. findRow finds the pupil's row again in the sheet the row came from (empty: none). A
    // lesson of 0, no row or a row without a student forgets the student and hides the three
    // delete buttons. While the card is shown with typed text not yet stored, the same pupil keeps
    // it as typed and another asks first; false: the teacher stays with the typed text and nothing
    // changed.
    bool SetStudent(const TStudent* row, unsigned lessonId, RowFinder findRow = {});
    // Forgets student, lesson, sheets and listener and releases the query.
    void ClearStudent();
    // The sheet's current row of the pupil shown; null for none.
    TStudent* StudentRow() const;

    // Places the window 10 pixels right of and 6 below the pointer, moved (up, or left) just
    // enough to keep it inside the screen's work area.
    void PlaceNearPointer(const QPoint& pointer);

    // Validates the contacts the teacher edited, then writes what the teacher changed of the
    // comment, the contacts and the behaviour notes' ticks (the rest stays as stored now); shows
    // the outcome.
    void SaveComment();
    // Fills both behaviour lists and ticks the student's notes of this lesson.
    void LoadElgesys();
    // The four deletions through server routines; true on success.
    bool TrintiMokini();
    bool TrintiKlaseGrupe();
    bool TrintiKlaseGrupeViska();
    bool TrintiIvertinima();
    // Collapses (true) or toggles (false) the details panel; the window grows or shrinks with it.
    // A card on the screen that opens its details stays inside the work area: it moves up as far
    // as it must, and where the whole card cannot fit even then, the details scroll in the room
    // left (a 1366 x 768 screen).
    void ToggleDetails(bool collapse);
    bool DetailsCollapsed() const { return PanelCollapsed; }

    // The details panel and the two reports that need it (Fsvarstyklescharinfo.cpp).
    void LoadContacts();
    // The contacts the teacher edited: a refused one is told (387, 388) and gives false.
    bool ValidateContacts();
    void LoadPhoto();
    bool GetAukletojas(QString& text);
    unsigned int GetSemestrasID();
    // The month whose web visits are counted: from its first day up to the first day of the next.
    static void VisitMonth(const QDate& today, QDate& start, QDate& end);

    // True while the comment, a contact or a behaviour note's tick differs from what was read or
    // last stored.
    bool HoldsUnsavedText() const;

    // Handlers, named after their controls.
    void FormKeyPress(QChar key);
    void TntFormDeactivate();
    void BtCloseClick();
    void BtSaveClick();
    void LbTrintiMokiniClick();
    void LbTrintiGrupeClick();
    void LbTrintiIvertinimaClick();
    void LbPatvirtintiIvertinimaClick();
    void LbMokinioAtaskaitaClick();
    void LbIvykiaiClick();
    void TntRadioButton1Click();
    void TntRadioButton2Click();
    void AdvPanel1CaptionClick();
    void LbMokinioSveikataClick();
    void LbMokinioTvarkClick();

    // Controls, top to bottom.
    QFrame* Bevel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LbInfo = nullptr;
    QToolButton* BtSave = nullptr;
    QToolButton* BtClose = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* AdvPanel1 = nullptr;
    QPushButton* AdvPanel1Caption = nullptr;  // the panel's caption bar
    QScrollArea* AdvPanel1Scroll = nullptr;   // what collapsing hides: the body, scrolled where short of room
    QWidget* AdvPanel1Body = nullptr;         // the details themselves
    QFrame* TntPanel1 = nullptr;
    QLabel* AdvPicture1 = nullptr;
    QLabel* LbMokTelMob = nullptr;
    QLabel* LbMokTelNamu = nullptr;
    QLabel* LbMokPastas = nullptr;
    QLabel* LbMotTelMob = nullptr;
    QLabel* LbMotTelDarbo = nullptr;
    QLabel* LbMotPastas = nullptr;
    QLabel* LbTevTelMob = nullptr;
    QLabel* LbTevTelDarbo = nullptr;
    QLabel* LbTevPastas = nullptr;
    QLineEdit* EdMokTelMob = nullptr;
    QLineEdit* EdMokTelNamu = nullptr;
    QLineEdit* EdMokPastas = nullptr;
    QLineEdit* EdMotTelMob = nullptr;
    QLineEdit* EdMotTelDarbo = nullptr;
    QLineEdit* EdMotPastas = nullptr;
    QLineEdit* EdTevTelMob = nullptr;
    QLineEdit* EdTevTelDarbo = nullptr;
    QLineEdit* EdTevPastas = nullptr;
    QLabel* LbTevuPaskutinisApsilankymas = nullptr;
    QLabel* LbTevuLankomumas = nullptr;
    QLabel* LbMokiniuPaskutinisApsilankymas = nullptr;
    QLabel* LbMokiniuLankomumas = nullptr;
    QPlainTextEdit* EdPazymysInfo = nullptr;
    QRadioButton* TntRadioButton1 = nullptr;
    QRadioButton* TntRadioButton2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QListWidget* CheckListBox2 = nullptr;
    QPushButton* LbPatvirtintiIvertinima = nullptr;
    QPushButton* LbTrintiIvertinima = nullptr;
    QPushButton* LbIvykiai = nullptr;
    QPushButton* LbMokinioTvark = nullptr;
    QPushButton* LbMokinioAtaskaita = nullptr;
    QPushButton* LbMokinioSveikata = nullptr;
    QPushButton* LbTrintiMokini = nullptr;
    QPushButton* LbTrintiGrupe = nullptr;

    QueryPtr Query;                     // own query on the main connection; null when none could be made
    unsigned int StudentID = 0;         // the pupil shown; 0 for none
    int ClassGroupID = 0;               // the lesson's class-or-group link of the pupil's row
    RowFinder FindRow;                  // the pupil's row in the sheet the card was opened from
    TLessonGrid2* DailyGrid = nullptr;  // not owned
    unsigned int LessonID = 0;
    QString TextDeleteGroupQuestion;                  // 486
    QString TextDeleteStudent;                        // 172
    QString TextDeleteGroup;                          // 173
    QString TextDeleteStudentFailed;                  // 174
    QString TextDeleteGroupFailed;                    // 175
    QString TextDeleteGradeFailed;                    // 176
    QString TextDeleteGrade;                          // 177
    QString TextReportFailed;                         // 85
    TVesmarReloadMokEvent* ReloadListener = nullptr;  // not owned

    // The event ID of each item of CheckListBox1 (penalties) and CheckListBox2 (encouragements).
    std::vector<int> PenaltyEventIDs;
    std::vector<int> EncouragementEventIDs;
    // The contacts were read for the current student: only then does a save write them back, so
    // a failed read can never wipe the stored phones and e-mails.
    bool ContactsLoaded = false;
    // The file store's port for the photo (tests point it at their own server).
    int FtpPort = 21;

    // The nine contact edits in the order of their columns in mokiniai.
    std::vector<QLineEdit*> ContactEdits() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape, the close button and a click outside come here: typed text is asked about first.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void SetCaptions();
    bool Guard() const;
    // Runs a deletion routine: true when it answers 1 in the first column of its first row.
    bool RunDeletion(const QString& sql);
    // The achievements and health reports: semester and student of the current lesson.
    void SemesterReport(const QByteArray& reportCode);
    // After a removal: hide, forget the student (the owner rebuilds its rows) and tell the owner.
    void AfterRemoval();
    // A removal or deletion refused: the switched-off account's text for a teacher switched off or
    // removed meanwhile, else text.
    void TellRefused(const QString& text);
    // A removal that failed, taken first: when its answer was lost, lookUp tells whether it was done
    // (gone: as after the removal, and 975 says so; there still: failedText; not known: 973) and
    // true; otherwise nothing done and false.
    bool SettleLostRemoval(const UnansweredChange::LookUp& lookUp, const QString& failedText);
    // Forgets lesson, pupil and the way to the pupil's row.
    void ForgetStudent();
    // The contact edits whose text the teacher changed.
    QList<QWidget*> ChangedContacts() const;
    // The contacts statement of a save: those edits into the student's row; asSaved: the read
    // whether the row holds them as the save writes them.
    QString ContactsStatement(const QList<QWidget*>& edits, bool asSaved) const;
    // Empties the nine contact edits and forgets that contacts were read.
    void ClearContacts();

    // The card kept with what was typed (Cancel, or a save that did not store it all): in front
    // again.
    void ShowAgain();

    // The room the details take on the screen: all of them, or what the work area leaves them.
    int DetailsRoom();
    // The details shown in height (0: collapsed), scrolled where that is less than all of them.
    void ShowDetailsIn(int height);

    bool PanelCollapsed = false;
    int DetailsShown = 0;  // the height the details take now; 0 while collapsed
    // What the save stores (the comment, the nine contacts, the ticks of both behaviour lists),
    // with what they showed as read or last stored.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Unstorable = [this] { return Guard() ? 0 : NothingStoredText; },
                                    .Save =
                                        [this] {
                                            SaveComment();  // tells the teacher how it went
                                            return !HoldsUnsavedText();
                                        },
                                    .Discard = [this] { Typing.Restore(); },
                                }};
    static constexpr int NothingStoredText = 386;
};
