#pragma once
// Drives modal windows in tests: schedule what to do with the next modal window, then run the
// code that opens it. act runs inside the window's own event loop, once it is shown.
//
//   testenv::WhenModal([](QWidget* box) { testenv::ClickButton(box, "BtYes"); });
//   EXPECT_EQ(Global::RodytiZinute(nullptr, "Delete?", 3), 1);
//
// Nested windows: call WhenModal again inside act before clicking what opens the next one; it
// waits for a modal window other than the one active when it was called.
#include <QWidget>
#include <functional>

namespace testenv {

// Polls for QApplication::activeModalWidget() and runs act on it once one (other than the one
// active now) appears. Records a test failure when none appears within timeoutMs.
void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// Clicks the button named objectName below root with the mouse. Records a test failure and
// returns false when there is no such button or a person could not click it (hidden, disabled).
bool ClickButton(QWidget* root, const char* objectName);

}  // namespace testenv
