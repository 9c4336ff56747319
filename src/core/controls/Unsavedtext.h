#pragma once
// What a window does with typed text not yet stored when something is about to throw it away (its
// close box, Esc, a Close button, a lost focus, another record shown): it asks first.
//
//   bool TFormX::MayClose() {
//       return UnsavedText::MayGo(this, AskingToClose, HoldsTypedText(), [this] {
//           BtSaveClick();                 // says itself how it went
//           return !HoldsTypedText();      // everything stored: the window may go
//       });
//   }
//   void TFormX::closeEvent(QCloseEvent* event) {
//       if (!MayClose()) {
//           event->ignore();
//           return;
//       }
//       QDialog::closeEvent(event);
//   }
//
// A window with nothing typed goes without a question. Things stored at once (a click that saves
// a choice) are no typed text and never asked about.
#include <functional>

class QWidget;

namespace UnsavedText {

// True when the window may go on (close, show another record): holdsTyped is false; or the
// teacher answered No (discard runs first, when given); or Yes, and save (the window's own save)
// answered that everything is stored. False for Cancel or a closed question, for Yes when the
// save left something unstored, and while asking is set (a question of the same window is open:
// a second close request waits for its answer). asking is set for the question and the save.
// text: the question's number (862: "... Save it before the window closes?").
bool MayGo(QWidget* window, bool& asking, bool holdsTyped, const std::function<bool()>& save,
           const std::function<void()>& discard = {}, int text = 862);

}  // namespace UnsavedText
