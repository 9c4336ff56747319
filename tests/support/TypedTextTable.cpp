/*
 * Runs the rigs of TypedTextTable.h in two passes. The first takes every rig, moment and answer
 * row, opening the window afresh for each case, typing, acting, and then checking the question
 * shown, what Stored reads and whether the window went on. The second uses only each rig's first
 * moment: each Input is answered Taip and each Unstored input must bring no question. The message
 * box seam answers every row but Enter, where a ModalScript drives the real question window.
 */
#include "support/TypedTextTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/PanelChoice.h"

namespace testenv {

namespace {

enum class Answer { NothingTyped, No, Cancel, Yes, Enter };

struct Row {
    const char* Name;
    Answer Given;
};

// Each moment runs these rows in this order; the names go into the scoped trace.
constexpr Row Rows[] = {
    {"nothing typed", Answer::NothingTyped},
    {"Ne", Answer::No},
    {"Atšaukti", Answer::Cancel},
    {"Taip", Answer::Yes},
    {"Enter", Answer::Enter},
};

}  // namespace

void RunTypedTextTable(const std::vector<TypedTextRig>& rigs) {
    for (const TypedTextRig& rig : rigs)
        for (const TypedTextRig::Moment& moment : rig.Moments)
            for (const Row& row : Rows) {
                SCOPED_TRACE(rig.Name + ", " + moment.Name + ", " + row.Name);
                MessageBoxSeam::Intercept(true);
                rig.Open();
                // A fatal failure while opening ends the whole table, not just this case.
                if (::testing::Test::HasFatalFailure()) return;
                EXPECT_EQ(rig.Stored(), rig.Before) << "as laid out";
                QString typed;
                // With nothing typed, typed stays empty.
                if (row.Given != Answer::NothingTyped) {
                    rig.Type();
                    typed = rig.Typing();
                }

                QString asked;        // the real question's text (Enter)
                bool focused = true;  // Enter went to a control of the question window
                {
                    // The steps and the script belong to this block, so the script ends once Act
                    // and Settle are done, before the checks below.
                    std::vector<ModalScript::Step> steps;
                    if (row.Given == Answer::Enter) {
                        // With interception off the real question window opens. Its step reads the
                        // MemoText label and presses Return where the focus is, and each of the
                        // SaveQuestions windows that follow gets BtYes clicked.
                        MessageBoxSeam::Intercept(false);
                        steps.emplace_back([&asked, &focused](QWidget* window) {
                            if (const auto* text = window->findChild<QLabel*>(QStringLiteral("MemoText")))
                                asked = text->text();
                            // Active, as the desktop makes a window that opens in front.
                            QApplication::setActiveWindow(window);
                            QWidget* focus = QApplication::focusWidget();
                            focused = focus && window->isAncestorOf(focus);
                            // With no focus widget the Return goes to the window itself and
                            // focused stays false, so the check below fails.
                            QTest::keyClick(focus ? focus : window, Qt::Key_Return);
                        });
                        for (int i = 0; i < rig.SaveQuestions; ++i)
                            steps.emplace_back([](QWidget* window) { ClickButton(window, "BtYes"); });
                    } else if (row.Given != Answer::NothingTyped) {
                        // Ne and Atšaukti queue one answer. Taip queues Zinute::Yes plus one more
                        // per save question: with SaveQuestions 1, two Yes answers are queued.
                        const int answer = row.Given == Answer::No       ? Zinute::No
                                           : row.Given == Answer::Cancel ? Zinute::Cancelled
                                                                         : Zinute::Yes;
                        MessageBoxSeam::PushAnswer(answer);
                        if (row.Given == Answer::Yes)
                            for (int i = 0; i < rig.SaveQuestions; ++i) MessageBoxSeam::PushAnswer(Zinute::Yes);
                    }
                    // Every other modal window (the save's messages, another record's window) is
                    // closed as it comes.
                    ModalScript script(std::move(steps));
                    moment.Act();
                    // A list's detail panel asks once the event that moved its choice is over.
                    Settle();
                }

                const QString question = Lng(moment.Question);
                if (row.Given == Answer::Enter) {
                    MessageBoxSeam::Intercept(true);
                    EXPECT_EQ(asked, question);
                    EXPECT_TRUE(focused) << "Enter went elsewhere than the question";
                } else {
                    const QList<MessageBoxSeam::Shown> shown = MessageBoxSeam::TakeShown();
                    if (row.Given == Answer::NothingTyped) {
                        // Any message may appear except the question itself.
                        for (const MessageBoxSeam::Shown& message : shown) EXPECT_NE(message.Text, question);
                    } else if (shown.isEmpty()) {
                        ADD_FAILURE() << "no question";
                    } else {
                        // Only the first message shown must be the question; the save's own
                        // messages may follow it.
                        EXPECT_EQ(shown[0].Text, question);
                        EXPECT_TRUE(shown[0].EnterAnswersYes);
                    }
                }

                // Taip and Enter must store After; Ne, Atšaukti and nothing typed must leave
                // Before.
                const bool stores = row.Given == Answer::Yes || row.Given == Answer::Enter;
                EXPECT_EQ(rig.Stored(), stores ? rig.After : rig.Before);
                if (row.Given == Answer::Cancel) {
                    EXPECT_FALSE(moment.WentOn()) << "Atšaukti went on";
                    EXPECT_EQ(rig.Typing(), typed) << "the typing is kept on its record";
                } else {
                    EXPECT_TRUE(moment.WentOn()) << "the window stayed";
                }
                // Close is optional; a rig without it leaves the window for the next Open.
                if (rig.Close) rig.Close();
            }
    for (const TypedTextRig& rig : rigs) {
        // A rig without moments has no inputs pass.
        if (rig.Moments.empty()) continue;
        const TypedTextRig::Moment& moment = rig.Moments.front();
        const QString question = Lng(moment.Question);
        QString after;  // what the input given stores
        // Opens the window, gives one input and runs the first moment under a script with no
        // steps, then returns what the seam recorded. When stored is true it queues Yes for the
        // question and one per save question. It also sets after for the caller's checks.
        const auto run = [&](const TypedTextRig::Input& input, bool stored) -> QList<MessageBoxSeam::Shown> {
            MessageBoxSeam::Intercept(true);
            rig.Open();
            if (::testing::Test::HasFatalFailure()) return {};
            EXPECT_EQ(rig.Stored(), rig.Before) << "as laid out";
            input.Give();
            // AfterGiven takes precedence over After and is read only after Give, since its value
            // depends on what the window shows then.
            after = input.AfterGiven ? input.AfterGiven() : input.After;
            if (stored) {
                MessageBoxSeam::PushAnswer(Zinute::Yes);
                for (int i = 0; i < rig.SaveQuestions; ++i) MessageBoxSeam::PushAnswer(Zinute::Yes);
            }
            {
                ModalScript script;
                moment.Act();
            }
            return MessageBoxSeam::TakeShown();
        };
        for (const TypedTextRig::Input& input : rig.Inputs) {
            SCOPED_TRACE(rig.Name + ", " + input.Name + ", " + moment.Name + ", Taip");
            const QList<MessageBoxSeam::Shown> shown = run(input, true);
            if (::testing::Test::HasFatalFailure()) return;
            if (shown.isEmpty())
                ADD_FAILURE() << "no question";
            else
                EXPECT_EQ(shown[0].Text, question);
            // The expected value is the one run set for this input, not the rig's own After.
            EXPECT_EQ(rig.Stored(), after);
            // Taip goes on once it stored what was given; a save that stored nothing keeps it.
            EXPECT_EQ(moment.WentOn(), after != rig.Before);
            if (rig.Close) rig.Close();
        }
        for (const TypedTextRig::Input& input : rig.Unstored) {
            SCOPED_TRACE(rig.Name + ", " + input.Name + " (stored by no save), " + moment.Name);
            const QList<MessageBoxSeam::Shown> shown = run(input, false);
            if (::testing::Test::HasFatalFailure()) return;
            // No answer is queued here, so a question would show up in shown and fail this check.
            for (const MessageBoxSeam::Shown& message : shown) EXPECT_NE(message.Text, question);
            EXPECT_TRUE(moment.WentOn()) << "the window stayed";
            EXPECT_EQ(rig.Stored(), rig.Before);
            if (rig.Close) rig.Close();
        }
    }
    // Interception is left on, however the last case ended.
    MessageBoxSeam::Intercept(true);
}

}  // namespace testenv
