#pragma once
// The term-grade popup: a small borderless window that the lesson card shows at the mouse
// pointer for one row of the term-grades sheet. It confirms the row's evaluation through the
// sheet's controller, deletes it itself through VESMAR_DEL_IVERTIS_AMSEM, or just closes; it
// closes as soon as another window takes the focus. Closing only hides it: the card creates
// one popup and shows it again for every row. It keeps the row's pupil and grade type by value:
// the sheet builds its rows anew on every load, also while the popup shows.
//
//   popup = new TTFSvarstyklesChar2(card, card, termGrid);
//   popup->SetEvaluation(student, lessonId);
//   popup->ShowAt(QCursor::pos());
//   ...
//   popup->ClearEvaluation();   // before the card deletes it
#include <QWidget>

#include "core/GlobalLoaders.h"

class QFrame;
class QPushButton;
class TLessonGrid4;
struct TStudent;

class TVesmarReloadMokEvent2 {
public:
    virtual ~TVesmarReloadMokEvent2() = default;
    // The popup deleted the student's evaluation; the owner shows the student's row anew.
    virtual void ReloadMok2(unsigned int MokinioID) = 0;
};

class TTFSvarstyklesChar2 : public QWidget {
    Q_OBJECT

public:
    // Makes its own query on the main connection: construct it after that connection exists.
    TTFSvarstyklesChar2(QWidget* owner, TVesmarReloadMokEvent2* listener, TLessonGrid4* grid);
    ~TTFSvarstyklesChar2() override;

    // Takes one row's pupil and grade type before showing (the row is read here only); the delete
    // button shows only for a row with a student and a grade type of a saved lesson.
    void SetEvaluation(const TStudent* row, unsigned int lessonId);
    // Forgets the pupil, the lesson, the sheet and the listener and releases the query.
    void ClearEvaluation();
    // Deletes the evaluation of the current row; true only when the server answered exactly 1.
    bool TrintiIvertinima();

    // Shows the popup 10 pixels right of and 6 below the mouse pointer, pulled back into the
    // screen's work area where it would pass its bottom or right edge.
    void ShowAt(const QPoint& cursor);
    // Where ShowAt puts a popup of that size.
    static QPoint PopupPosition(const QPoint& cursor, const QSize& size, const QRect& workArea);

    // The evaluation's pupil and grade type; 0 for none.
    unsigned int StudentID() const { return _studentId; }
    int GradeTypeID() const { return _gradeTypeId; }
    unsigned int LessonID() const { return _lessonId; }
    TVesmarReloadMokEvent2* Listener = nullptr;  // not owned; may be null

    QFrame* Bevel = nullptr;
    QPushButton* LbTrintiIvertinima = nullptr;
    QPushButton* LbPatvirtintiIvertinima = nullptr;
    QPushButton* BtClose = nullptr;

    // Handlers of the layout.
    void LbTrintiIvertinimaClick();
    void LbPatvirtintiIvertinimaClick();
    void BtCloseClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QueryPtr Query;  // on the main connection; null when it could not be made
    unsigned int _studentId = 0;
    int _gradeTypeId = 0;
    TLessonGrid4* Grid = nullptr;  // not owned
    unsigned int _lessonId = 0;
    QString DeleteFailedText;  // text 176
    QString DeleteCaption;     // text 177
};
