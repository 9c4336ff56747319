#pragma once
// A ring around the control that has the keyboard's focus in a window, so that every control
// shows the focus, also those whose own look does not (a multi-line box, an empty list, a flat
// link, a tab bar):
//
//   TFormX::TFormX(QWidget* parent) : QDialog(parent) {
//       ... build the controls ...
//       FocusRing::Follow(this);
//   }
//
// The ring lies just outside the focused control, in the palette's highlight colour, and moves
// with the focus inside the window; while another window is active it stays where it was.
class QWidget;

namespace FocusRing {

// Makes window's ring (one per window; a second call does nothing).
void Follow(QWidget* window);

// The ring's widget in window, or nullptr; visible while it surrounds a control.
QWidget* Of(const QWidget* window);

}  // namespace FocusRing
