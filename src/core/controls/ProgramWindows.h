#pragma once
// What every window of the program gets as Qt shows it, in one place rather than in each window:
// it opens within the free area of its screen (a 1366 x 768 laptop is common in schools), its
// date pickers and month calendars show dates, month and day names in the program's language
// (core/texts/ProgramLanguage.h) rather than the workstation's, and its text boxes take no
// character the school's database cannot hold (GuardTypedText, core/controls/Typinglimit.h).
//
//   TProgramWindows::Install();                 // once the application object exists (the entry
//                                               // function, and every test executable's main)
//   ...
//   SetProgramLanguage(code);                   // a language switch
//   TProgramWindows::FollowLanguage(this);      // the window that switched dresses its own dates again
//
// A window keeps the size it asks for where the screen has room for it; where it has not, the
// window is made as large as the free area less its frame, its minimum size lowered to match,
// and a window placed by the program (a dialog centred on its owner) is moved just inside. A
// maximised window keeps a normal size that fits, for when it is restored. A shown window the
// program makes larger (a pane opened beside its boxes) is moved back inside as far as it grew
// past the free area, so that what it grew by can be reached. Popups, tooltips and child
// widgets are left alone.
//
// A date picker whose display format is its locale's long or short date format shows the new
// locale's; one with a fixed format ("yyyy-MM-dd") keeps it. A month calendar keeps the first
// day of the week its window chose.
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

class TProgramWindows : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from now on; a second call changes nothing.
    static void Install();
    // Stops watching (a test that must run without the program's rules); windows already shown
    // stay as they are.
    static void Uninstall();

    // The date pickers and month calendars of root (root included) in the program's language;
    // a picker's drop-down calendar follows too, the windows root owns (its dialogs) keep theirs.
    static void FollowLanguage(QWidget* root);

    // Fits a top-level window into the free area of its screen, as on showing it.
    static void FitToScreen(QWidget* window);

    // The part of the free area of the window's screen that the window's inside may take: the
    // free area less the window's frame (the frame a window manager is assumed to draw while it
    // has shown none yet). Empty without a screen.
    static QRect Room(const QWidget* window);

    // Where a window of geometry (its inside) goes in the free area `available` when its frame
    // adds `frame` around it: the size is cut to what the area holds; with `placed`, the window
    // is moved just enough to bring its frame inside (to the area's top left edge when the frame
    // fills it). Geometry that fits is returned as it is.
    static QRect FitWithin(const QRect& geometry, const QMargins& frame, const QRect& available, bool placed);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TProgramWindows(QObject* parent);
    // FitToScreen; placed: the window's place is known (moved by the program, or shown), and it
    // may be moved to bring its frame inside.
    static void Fit(QWidget* window, bool placed);
};
