#pragma once
// The wait window: a small borderless window that asks the user to wait while something long
// runs. Plain use:
//
//   auto* wait = new TFWait(this);   // owned by this window
//   wait->CenterOn(this);
//   wait->ShowAndRepaint();
//   ... the long load ...
//   delete wait;
//
// It also carries the two ways into the program's big modal windows. Both are called on a
// freshly created wait window and delete it; the caller must not touch it afterwards:
//
//   const bool endProgram = (new TFWait(this))->OpenRegisterForm(this, teacher, semester, false);
//   (new TFWait(this))->OpenLessonForm(this, lessonId, FilterValues, 0, 0, false, lessonId > 0, false);
//
// A window that opens a lesson does both steps every way into a lesson takes, the access rule and
// the opener, through one call:
//
//   OpenLessonIfAllowed(this, this, MainQuery.get(), lessonId, FilterValues, false, false);
//
// The register window and the lesson card belong to layers above this one, and every window may
// open them: the wait window makes them only through the factories of WaitFormWindows(), which
// start-up fills (RegisterLessonCardForWaitForm, RegisterRegisterWindowForWaitForm) and tests
// fill as they need. An opener whose factory is not set shows nothing.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/selectors/Tpamokosfilter.h"

class QLabel;
class QProgressBar;
class TAbsDBQuery;

// The register window as its opener drives it.
class TAbsRegisterWindow {
public:
    virtual ~TAbsRegisterWindow() = default;
    virtual int exec() = 0;             // shows it modally
    virtual void Reinitialize() = 0;    // ready for another showing, in the mode it switched to
    virtual bool CloseForGood() = 0;    // true: the program is to end
    virtual bool SwitchModeFlag() = 0;  // true: show it again in the other mode
    virtual bool IsAdminUser() = 0;
};

struct TWaitFormWindows {
    // The lesson card (a new lesson for lessonId 0, with the defaults of values). It may throw: the
    // opener then shows the error and no card.
    std::function<std::unique_ptr<QDialog>(QWidget* owner, unsigned int lessonId, const LessonFilterValues& values,
                                           int reserved1, int reserved2, bool startOnFinalGrades, bool compactHeader,
                                           bool showYearAndSemester)>
        LessonCard;
    std::function<std::unique_ptr<TAbsRegisterWindow>(QWidget* owner, int teacherId, int semesterId,
                                                      bool classTeacherMode)>
        RegisterWindow;
};

// The program's one set of factories.
TWaitFormWindows& WaitFormWindows();

// Opens the lesson card of lessonId (0: a new lesson with the defaults of values) when the
// access rule (Global::IsAlowdedToOpenLesson, run on query, which it closes) lets the user open
// it; otherwise the rule has told the user why (owner is the message's parent) and nothing opens.
// A mayOpen given is asked after the rule has let the lesson open (a window's own question, such
// as typed text to save first); false from it opens nothing either.
// The wait window is owned by owner, the card runs with caller as its caller (often the same
// window), with the compact header exactly for a saved lesson. True when the card was asked for.
bool OpenLessonIfAllowed(QWidget* owner, QWidget* caller, TAbsDBQuery* query, unsigned int lessonId,
                         const LessonFilterValues& values, bool startOnFinalGrades, bool showYearAndSemester,
                         const std::function<bool()>& mayOpen = {});

class TFWait : public QWidget {
    Q_OBJECT
public:
    explicit TFWait(QWidget* owner);
    ~TFWait() override;

    // Shows the register window in subject-teacher or class-teacher mode, again and again while
    // it asks for the other mode. True when the program is to end (the register was closed for
    // good, or there is no caller); false to go on with the caller's window, which is then
    // maximised, and false without a register factory (nothing is shown). Deletes this wait
    // window.
    bool OpenRegisterForm(QWidget* caller, unsigned int teacherId, unsigned int semesterId, bool classTeacherMode);

    // Shows the lesson card of lessonId (0: a new lesson with the defaults of values) maximised
    // and modal, the caller minimised meanwhile; gives the caller back its window state. Without
    // a lesson-card factory nothing is shown. Deletes this wait window.
    void OpenLessonForm(QWidget* caller, unsigned int lessonId, LessonFilterValues values, int reserved1, int reserved2,
                        bool startOnFinalGrades, bool compactHeader, bool showYearAndSemester);

    void CenterOn(QWidget* window);
    // Shows the window and paints it at once, before the long work blocks the event loop.
    void ShowAndRepaint();

    QLabel* lbWait = nullptr;
    QProgressBar* AdvPicture1 = nullptr;  // the moving picture

protected:
    void paintEvent(QPaintEvent* event) override;
};
