#pragma once
// The day's lessons: a small frameless window that a click on a grade book lesson header opens.
// It lists the lessons held on that day that match the register (its semester, target class,
// discipline, level, first class or group and the grade book's activity type; any teacher),
// names the day's planned tests, and lets the user open a listed lesson, make a new lesson in
// the register on that day, delete a lesson, and read and write the lesson's two notes: the
// teacher's personal note and the administration's note.
//
//   TTFDienosPamokos popup(registerWindow, registerWindow->MainQuery.get(), dayValues,
//                          registerWindow->parentWidget(), registerId, registerTitle,
//                          classTeacherMode, test, testInfo);
//   popup.exec();   // closing releases its query
//
// The list's statement is the lesson list's (LessonListSql::AllLessonsSql), run on the popup's
// own query on the main connection. Rights are judged on the register window's query
// (registerQuery, lent): the lesson's main teacher (or an administrator) may delete and make
// lessons, only the main teacher writes the personal note, an administrator or a teacher with
// the comment privilege on the lesson's class or group writes the administration note.
//
// The notes and the buttons belong to the lesson chosen in the list, the highlighted one
// (DetailPanel): every move of the choice, by the mouse or the keys, a reload or a delete, shows
// that lesson's two notes as stored and the buttons its rights give, or, with none chosen, empty
// notes and no buttons; a save writes its note to that lesson. While a note holds typed text not
// yet stored, whatever would replace or leave it asks first: another lesson chosen
// (UnsavedText::BeforeAnotherLesson), and the close button, Esc, the window's close, opening a
// lesson by double click and making a new lesson, after which the popup closes
// (UnsavedText::BeforeClose). Yes saves the note to its lesson through its own save (with its
// rights: a refused one says why and the popup stays), No gives it up, Cancel keeps the teacher
// on the note's lesson, highlighted again, with the note as typed.
#include <QDialog>
#include <QString>
#include <memory>

#include "core/GlobalLoaders.h"
#include "core/controls/Unsavedtext.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Tpamokosfilter.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAbsDBQuery;
class DetailPanel;
class TSarnDBGridC;

class TTFDienosPamokos : public QDialog {
    Q_OBJECT
public:
    TTFDienosPamokos(QWidget* owner, TAbsDBQuery* registerQuery, LessonFilterValues filterValues, QWidget* mainForm,
                     int registerId, const QString& registerName, bool classTeacherMode, bool hasTests,
                     const QString& testsText);
    ~TTFDienosPamokos() override;

    // (Re)loads the list keeping the selected rows: 189 without its query, 190 when it fails.
    void LoadDayLessons();
    // What the user may do with the selected lesson.
    void UpdateControls();
    // The panel of the ticked radio button, its note loaded.
    void ShowNotePanel();
    void LoadPersonalNote();
    void LoadAdminNote();
    // May the user write the administration note of the selected lesson.
    bool CanCommentLesson();
    bool CanCommentLesson(int lesson);
    // Releases the list's query and forgets the main window.
    void ReleaseQuery();

    // The selected row's lesson, -1 when none (an open but empty list, or a grid not bound to
    // the list, is closed on the way); its notes, empty then.
    int SelectedLessonId();
    QString CurrentPersonalNote();
    QString CurrentAdminNote();

    // True while a note differs from what was read or last stored for its lesson.
    bool HoldsUnsavedNote() const;

    // Handlers.
    void BtCloseClick();
    void BtRefreshClick();
    // The chosen lesson's panel: both its notes and the buttons its rights give; run at every move
    // of the choice (DetailPanel), with nothing chosen: the notes empty, the buttons off.
    void GridPamokos2CellClick();
    void BtNewClick();
    void BtDeleteClick();
    void BtAsmPastabaSaveClick();
    void BtAdminPastabaSaveClick();
    void GridPamokos2DblClick();
    void TntFormClose();

    QWidget* MainForm = nullptr;       // lent; null after ReleaseQuery
    QueryPtr Query;                    // the list; null when it could not be made
    TAbsDBQuery* RegisterQuery;        // the register window's, lent: rights and new lessons
    LessonFilterValues FilterValues;   // the day (DataNuo = DataIki) and the register's values
    bool ClassTeacherMode = false;     // no opening by double click
    int RegisterId = 0;                // where BtNew makes lessons; 0 = none
    QString TextDeleteFailed;          // 17
    QString TextDeleteQuestion;        // 18
    QString TextAdminNoteSaved;        // 627
    QString TextAdminNoteNotSaved;     // 628
    QString TextPersonalNoteSaved;     // 603
    QString TextPersonalNoteNotSaved;  // 604
    QString TextNoPersonalNoteRight;   // 492
    QString TextNoAdminNoteRight;      // 629

    QLabel* LbDienynasPav = nullptr;
    QLabel* LbData = nullptr;
    QLabel* LbKontrolinis = nullptr;
    QPushButton* BtNew = nullptr;
    QPushButton* BtRefresh = nullptr;
    QPushButton* BtDelete = nullptr;
    QPushButton* BtClose = nullptr;
    QRadioButton* RdAsmPastaba = nullptr;
    QRadioButton* RdAdminPastaba = nullptr;
    QWidget* PanelAsmPastaba = nullptr;
    QLabel* LbAsmPastaba = nullptr;
    QPlainTextEdit* MemAsmPastaba = nullptr;
    QPushButton* BtAsmPastabaSave = nullptr;
    QWidget* PanelAdminPastaba = nullptr;
    QLabel* LbAdminPastaba = nullptr;
    QPlainTextEdit* MemAdminPastaba = nullptr;
    QPushButton* BtAdminPastabaSave = nullptr;
    TSarnDBGridC* GridPamokos2 = nullptr;

protected:
    void done(int result) override;  // every close passes here
    // The close button, Esc and the window's close come here: a typed note is asked about first.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildWindow();
    QString ListSql();                      // every lesson of the day's values
    bool ListReady();                       // the grid shows the open, non-empty list
    void ShowListedColumnsOnly();           // the twelve columns, in their order at first
    void OpenLessonAndClose(int lessonId);  // through the access rule; closes when the card returns

    // One note's memo and the lesson its text belongs to.
    struct Note {
        QPlainTextEdit* Memo = nullptr;
        int Lesson = -1;  // the lesson the memo's note belongs to; -1 none
    };
    // The two notes' memos, with what they showed (and the bytes they were shown) as read or last
    // stored.
    UnsavedText::Boxes Notes;
    // The note's memo holds text typed for its lesson and not stored.
    bool NoteTyped(const Note& note) const;
    // Shows the selected lesson's note in note's memo, unless the memo holds text typed for that
    // very lesson and not stored (a click on its own row, a radio button ticked again keep it).
    void LoadNote(Note& note, const QString& stored);
    void SaveNote(const char* column, Note& note, bool allowed, const QString& saved, const QString& notSaved,
                  const QString& refused);
    void DiscardNote(Note& note);  // back to what the memo showed as read or last stored
    int TypedNoteLesson() const;   // the lesson of a note holding typed text not yet stored; -1 none
    // The lesson the notes and the buttons belong to, highlighted in the list; -1 none.
    int ChosenLesson();

    // A "Nauja pamoka" whose COMMIT's answer was lost: looked up by its own ID
    // (LessonSql::MakeLesson), opened when stored; held while the server cannot be asked, so that
    // the next click asks first and no lesson is made twice.
    UnansweredCreate Unanswered{this, UnansweredCreate::Lessons};
    bool ArrangeColumns = false;  // no stored column layout: put the listed columns in order
    Note AsmNote;
    Note AdminNote;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedNote(); },
                                    .Save =
                                        [this] {
                                            // Each changed note through its own save (rights and
                                            // messages as there).
                                            if (NoteTyped(AsmNote)) BtAsmPastabaSaveClick();
                                            if (NoteTyped(AdminNote)) BtAdminPastabaSaveClick();
                                            return !HoldsUnsavedNote();
                                        },
                                    .Discard =
                                        [this] {
                                            for (Note* note : {&AsmNote, &AdminNote})
                                                if (NoteTyped(*note)) DiscardNote(*note);
                                        },
                                }};
    // The notes and the buttons follow the lesson chosen in the list (null without the list's query).
    std::unique_ptr<DetailPanel> Lessons;
};
