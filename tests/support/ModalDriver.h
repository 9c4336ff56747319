#pragma once
// Drives modal windows in tests: schedule what to do with the next modal window, then run the
// code that opens it. act runs inside the window's own event loop, once it is shown.
//
//   testenv::WhenModal([](QWidget* box) { testenv::ClickButton(box, "BtYes"); });
//   EXPECT_EQ(Global::RodytiZinute(nullptr, "Delete?", Zinute::Question), Zinute::Yes);
//
// Nested windows: call WhenModal again inside act before clicking what opens the next one; it
// waits for a modal window other than the one active when it was called.
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace testenv {

// Polls for QApplication::activeModalWidget() and runs act on it once one (other than the one
// active now) appears. Records a test failure when none appears within timeoutMs.
void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// Clicks the button named objectName below root with the mouse. Records a test failure and
// returns false when there is no such button or a person could not click it (hidden, disabled).
// A message box's button is clicked once the box takes clicks (TZinute::TakesClicks), as the
// teacher who has read it clicks.
bool ClickButton(QWidget* root, const char* objectName);

// While it lives, the desktop's double-click interval is long. A message box takes no click within
// that interval after it opens (TZinute::TakesClicks): the rest of a double click that a test sends
// the moment the box is up then lands within it however slowly a busy machine runs the test.
class LongDoubleClickInterval {
public:
    LongDoubleClickInterval();
    ~LongDoubleClickInterval();
    LongDoubleClickInterval(const LongDoubleClickInterval&) = delete;
    LongDoubleClickInterval& operator=(const LongDoubleClickInterval&) = delete;

private:
    int Before;
};

// The push buttons of window that Enter in one of its fields would press, by object name: its
// default button and every auto-default one (which a Qt dialog makes of each button).
QStringList ButtonsEnterPresses(QWidget* window);

// Runs one step for each modal window as it is shown (a window shown again is another step),
// after the window is up. A modal window with no step left is closed and counted. Whatever is
// still open after the time limit is closed and fails the test, so no test can hang.
//
//   ModalScript script({[](QWidget* w) { ... }, [](QWidget* w) { w->close(); }});
//   codeThatOpensTwoModalWindows();
//   EXPECT_EQ(script.Shown, (QStringList{"TFormLogin", "TFormDienynas"}));
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps = {}, int timeLimitMs = 20000);
    ~ModalScript() override;

    QStringList Shown;   // class names of the modal windows, in the order they were shown
    int Unexpected = 0;  // windows shown when no step was left

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Step> Steps;
    size_t Next = 0;
};

}  // namespace testenv
