#pragma once
// The program's one message box. Show messages through Global::RodytiZinute:
//
//   Global::RodytiZinute(this, Lng(17), Zinute::Error);                          // error, OK
//   if (Global::RodytiZinute(this, Lng(20), Zinute::Question) == Zinute::Yes) { ... }
//   Global::RodytiZinute(this, Lng(20), Zinute::Question, 10);   // a question closing itself after 10 s
//
// Kinds and answers are named in namespace Zinute; their numbers are the box's own (a kind it does
// not know shows as information). The box is 299 x 133 at least and grows with its text (wider
// first, then taller) up to the free area of its screen; a text taller than that scrolls. Tests answer it through
// MessageBoxSeam, or drive the real window by the object names of its controls (BtOK, BtYes, BtNo, BtCancel, MemoText,
// ImgInformation, ImgError, ImgWarning, ImgQuestion, ImgOK).
//
// A box opened by a mouse press never takes the rest of that gesture: it may open under the
// pointer between the two presses of a double click (a list's panel asking before typed text
// goes), and the second press would answer it unseen. For the double-click interval after the
// box is shown it takes no mouse press or release; the time runs from the showing, not from the
// events' own time, so a press made before the box was up and delivered after it counts as
// within. Keys answer at once (Enter, Esc, a space on the focused button), however the box was
// opened: they are never half of a gesture that opened it.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "platform/Beep.h"

// What the message box shows and what it answers.
namespace Zinute {
enum Kind : int { Information = 0, Error = 1, Warning = 2, Question = 3, Success = 4 };
// None for every kind but a question; Cancelled for a question closed any other way than Yes or No
// (Cancel, Escape, the close box, the end of the countdown).
enum Answer : int { None = 0, Yes = 1, No = 2, Cancelled = 3 };
}  // namespace Zinute

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

class TZinute : public QDialog {
    Q_OBJECT
public:
    // seconds: countdown after which the box closes by itself; -1 = none.
    TZinute(QWidget* owner, const QString& caption, const QString& text, const QString& okCaption,
            const QString& yesCaption, const QString& noCaption, const QString& cancelCaption, int kind, int seconds);

    QString OkCaption;          // kept for the countdown suffix
    QString NoCaption;          // kept for the countdown suffix
    int SecondsLeft = -1;       // -1 = no countdown
    int Answer = Zinute::None;  // read after the box closed: None, Yes or No; Cancelled preset for a question
    // A question whose Enter answers Yes (the focus starts on Yes); otherwise the focus starts on No.
    bool EnterAnswersYes = false;

    QLabel* ImgInformation = nullptr;
    QLabel* ImgError = nullptr;
    QLabel* ImgWarning = nullptr;
    QLabel* ImgQuestion = nullptr;
    QLabel* ImgOK = nullptr;
    QLabel* MemoText = nullptr;
    QScrollArea* MemoScroll = nullptr;  // holds MemoText; scrolls only a text taller than the screen
    QPushButton* BtOK = nullptr;
    QPushButton* BtYes = nullptr;
    QPushButton* BtNo = nullptr;
    QPushButton* BtCancel = nullptr;
    QTimer* Timer = nullptr;  // the countdown tick, 1000 ms; tests may shorten it

    // The sound played when the box shows, chosen by the visible icon.
    BeepSound Sound() const;
    // One countdown tick: one second less; the box closes when none is left.
    void TimerTimer();
    // False while the box takes no mouse press or release: from its showing for the double-click
    // interval.
    bool TakesClicks() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Sizes the box to its text within the free area of the screen (owner: the owner's screen).
    void FitText(QWidget* owner);
    void BtOKClick();
    void BtYesClick();
    void BtNoClick();
    void ShowCountdown();

    QElapsedTimer Opened;  // since the box was shown
    int ClickPause = 0;    // the double-click interval when it was shown, in ms
};

namespace Global {

// Shows text with the caption of its kind (48 error, 49 question, 50 otherwise) and returns
// the answer: Yes, No, Cancelled for a question closed any other way (Cancel, Escape, close box,
// end of the countdown), None for every other kind. parent may be null.
int RodytiZinute(QWidget* parent, const QString& text, int kind);
// The same with a countdown in seconds; -1 = none.
int RodytiZinute(QWidget* parent, const QString& text, int kind, int seconds);
// The same with a caption of the caller's.
int RodytiZinute(QWidget* parent, const QString& caption, const QString& text, int kind, int seconds);
// A question about typed text that would be thrown away: the focus starts on Yes, so that Enter
// answers Yes (store it) and never No; Escape answers Cancelled, as in every question.
int AskBeforeTypedTextGoes(QWidget* parent, const QString& text);

}  // namespace Global
