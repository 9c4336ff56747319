// The wait window's two ways into the program's modal windows: the register with its reopen
// loop, and the lesson card.
#include <QDialog>
#include <QPointer>
#include <stdexcept>

#include "core/controls/Waitform.h"
#include "register/Fdienynas.h"
#include "shell_fixture.h"

namespace {

using shelltest::ModalScript;

// Each test gets a shown caller window of 400 by 300, which the openers minimise while their modal
// window is up, and a guarded pointer to the latest wait window.
class WaitWindow : public shelltest::ShellDbTest {
protected:
    void SetUp() override {
        shelltest::ShellDbTest::SetUp();
        Caller.resize(400, 300);
        Caller.show();
    }

    // A new wait window of the caller, watched so that the test can see it is gone afterwards.
    TFWait* NewWait() {
        // The wait window is a child of Caller. Wait is a QPointer, so it turns null once the
        // window is deleted; that is how each test checks that the opener disposed of it.
        auto* wait = new TFWait(&Caller);
        Wait = wait;
        return wait;
    }

    QWidget Caller;
    QPointer<TFWait> Wait;
};

TEST_F(WaitWindow, RegisterIsShownAgainInTheOtherModeUntilTheTeacherGoesToTheLessonList) {
    QList<bool> modes;
    QPointer<QWidget> register_;
    // Checks the state at each showing of the register and returns the form. If the window is not
    // a TFormDienynas, it returns null after the failed expectation.
    const auto record = [&](QWidget* window) {
        auto* form = qobject_cast<TFormDienynas*>(window);
        EXPECT_NE(form, nullptr);
        if (!form) return form;
        register_ = form;
        modes << form->ClassTeacherMode;
        EXPECT_TRUE(Caller.isMinimized()) << "the caller waits minimised";
        EXPECT_FALSE(Wait && Wait->isVisible()) << "the wait window is hidden while the register is shown";
        EXPECT_TRUE(form->CloseForGood()) << "every run starts ready to end the program";
        EXPECT_FALSE(form->SwitchModeFlag);
        return form;
    };
    // Three scripted showings. The first two press the class-teacher register button, so the
    // register reopens in the other mode each time. The third picks the lesson list, which ends
    // the loop, so no fourth showing happens.
    ModalScript script({[&](QWidget* w) { record(w)->BtAukletojoDienynasClick(); },
                        [&](QWidget* w) { record(w)->BtAukletojoDienynasClick(); },
                        [&](QWidget* w) { record(w)->MPamokuSarasas1Click(); }});
    // A false result means the program goes on rather than ending.
    EXPECT_FALSE(NewWait()->OpenRegisterForm(&Caller, 2, 3, false));
    EXPECT_EQ(modes, (QList<bool>{false, true, false}));
    EXPECT_EQ(script.Shown.size(), 3);
    // SetUp showed the caller in the normal state, yet it comes back maximised once the register
    // loop ends.
    EXPECT_TRUE(Caller.isMaximized());
    EXPECT_TRUE(Wait.isNull());
    EXPECT_TRUE(register_.isNull()) << "the register window is deleted";
}

// Closing the register window directly, without any button, leaves CloseForGood set, so
// OpenRegisterForm returns true.
TEST_F(WaitWindow, RegisterClosedForGoodEndsTheProgram) {
    QPointer<QWidget> register_;
    ModalScript script({[&](QWidget* w) {
        register_ = w;
        // The last argument of the call below is true, and the register starts in class-teacher
        // mode.
        EXPECT_TRUE(qobject_cast<TFormDienynas*>(w)->ClassTeacherMode);
        w->close();
    }});
    EXPECT_TRUE(NewWait()->OpenRegisterForm(&Caller, 2, 3, true));
    EXPECT_EQ(script.Shown, QStringList{"TFormDienynas"});
    EXPECT_TRUE(register_.isNull());
    EXPECT_TRUE(Wait.isNull());

    // Without a caller there is nothing to come back to.
    EXPECT_TRUE(NewWait()->OpenRegisterForm(nullptr, 2, 3, false));
    EXPECT_EQ(script.Shown.size(), 1);
    EXPECT_TRUE(Wait.isNull());
}

TEST_F(WaitWindow, LessonCardIsShownMaximisedAndTheCallerGetsItsWindowStateBack) {
    // Made records what the factory was called with. Its defaults differ from the expected values,
    // so a call that never happens fails the checks below.
    struct Made {
        unsigned int lessonId = 0;
        unsigned int semester = 0;
        int reserved1 = -1, reserved2 = -1;
        bool finalGrades = false, compact = false, yearAndSemester = false;
        QWidget* owner = nullptr;
    } made;
    // OpenLessonForm builds its card through this factory. This one stores its arguments and
    // returns a plain QDialog owned by the given owner, which the script lists under the class
    // name QDialog.
    WaitFormWindows().LessonCard = [&made](QWidget* owner, unsigned int lessonId, const LessonFilterValues& values,
                                           int reserved1, int reserved2, bool finalGrades, bool compact,
                                           bool yearAndSemester) -> std::unique_ptr<QDialog> {
        made = {lessonId, values.SemestrasID, reserved1, reserved2, finalGrades, compact, yearAndSemester, owner};
        return std::make_unique<QDialog>(owner);
    };
    LessonFilterValues values;
    values.SemestrasID = 3;
    // Both a normal and a maximised caller are tried, which shows that the opener puts back the
    // caller's own state rather than a fixed one.
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        Caller.setWindowState(state);
        ModalScript script({[&](QWidget* card) {
            EXPECT_TRUE(card->windowState() & Qt::WindowMaximized);
            EXPECT_TRUE(Caller.isMinimized());
            // The wait window may already be deleted while the card is up, so either a null
            // pointer or a hidden window passes.
            EXPECT_TRUE(Wait.isNull() || !Wait->isVisible());
            card->close();
        }});
        NewWait()->OpenLessonForm(&Caller, 12, values, 0, 0, true, true, false);
        EXPECT_EQ(script.Shown, QStringList{"QDialog"});
        EXPECT_EQ(Caller.windowState(), state);
        EXPECT_TRUE(Wait.isNull());
    }
    // Made holds the arguments of the second pass only; both passes use the same values.
    EXPECT_EQ(made.lessonId, 12u);
    EXPECT_EQ(made.semester, 3u);
    EXPECT_EQ(made.reserved1, 0);
    EXPECT_EQ(made.reserved2, 0);
    EXPECT_TRUE(made.finalGrades);
    EXPECT_TRUE(made.compact);
    EXPECT_FALSE(made.yearAndSemester);
    EXPECT_EQ(made.owner, &Caller);
}

// The factory throws. Its message reaches exactly one intercepted message box of Kind 1, no card
// is shown, and the caller keeps its maximised state.
TEST_F(WaitWindow, LessonCardThatCannotBeBuiltShowsItsErrorOnceAndNoCard) {
    WaitFormWindows().LessonCard = [](QWidget*, unsigned int, const LessonFilterValues&, int, int, bool, bool,
                                      bool) -> std::unique_ptr<QDialog> {
        throw std::runtime_error("lesson 77 is gone");
    };
    Caller.showMaximized();
    // Message boxes shown while the scope lives are collected, so TakeShown can return them.
    MessageBoxSeam::InterceptScope seam;
    ModalScript script;
    NewWait()->OpenLessonForm(&Caller, 77, LessonFilterValues{}, 0, 0, false, true, false);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "lesson 77 is gone");
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_TRUE(script.Shown.isEmpty());
    EXPECT_TRUE(Caller.isMaximized());
    EXPECT_TRUE(Wait.isNull());
}

// With the factories cleared, neither opener shows a window or a message, and both still delete
// their wait window.
TEST_F(WaitWindow, WithoutTheirFactoriesTheOpenersShowNothing) {
    shelltest::ClearWaitFormWindows();
    Caller.showMaximized();
    MessageBoxSeam::InterceptScope seam;
    ModalScript script;
    NewWait()->OpenLessonForm(&Caller, 1, LessonFilterValues{}, 0, 0, false, true, false);
    EXPECT_TRUE(Wait.isNull());
    EXPECT_FALSE(NewWait()->OpenRegisterForm(&Caller, 2, 3, false)) << "the caller's window goes on";
    EXPECT_TRUE(Wait.isNull());
    EXPECT_TRUE(script.Shown.isEmpty());
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_TRUE(Caller.isMaximized());
}

}  // namespace
