#pragma once
// Test seam of the message box: with interception on, Global::RodytiZinute shows no window;
// it records what it would have shown and answers from a queue.
//
//   MessageBoxSeam::InterceptScope seam;           // Intercept(true) now, Intercept(false) at scope end
//   MessageBoxSeam::PushAnswer(Zinute::Yes);       // the next message is answered Yes
//   window.Delete();                               // asks "Delete?" -> Zinute::Yes
//   const auto shown = MessageBoxSeam::TakeShown();
//   ASSERT_EQ(shown.size(), 1);
//   EXPECT_EQ(shown[0].Text, Lng(17));
//
// Every intercepted message takes the next queued answer, questions and other kinds alike, so
// push one answer per message in the order they come (Zinute::None for a plain message). A
// message of any other kind than a question always answers None, as the window can answer nothing
// else; a question answers the queued Yes, No or Cancelled (Cancel or closed), and Cancelled for
// any other queued value. With the queue empty a question answers Cancelled and every other kind
// None (the values of Zinute::Kind and Zinute::Answer, in core/texts/Zinute.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace MessageBoxSeam {

struct Shown {
    QString Caption;
    QString Text;
    int Kind = 0;
    int Countdown = 0;             // seconds; -1 = no countdown
    bool EnterAnswersYes = false;  // a question about typed text: Enter answers Yes
};

void Intercept(bool on);  // both switches empty the answer queue and the record
void PushAnswer(int answer);
// The same answer, given once whileOpen has run: what happens while the box is open, before the
// teacher answers (the office switching her account off, another copy of the program writing).
//
//   MessageBoxSeam::PushAnswer(Zinute::Yes, [] { office.Exec("UPDATE mokytojai SET Aktyvus = 0 ..."); });
void PushAnswer(int answer, std::function<void()> whileOpen);
QList<Shown> TakeShown();      // what was shown since the last call, oldest first
QStringList TakeShownTexts();  // the same, the texts alone

// Intercept(true) for the lifetime of the object, Intercept(false) after it.
struct InterceptScope {
    InterceptScope() { Intercept(true); }
    ~InterceptScope() { Intercept(false); }
    InterceptScope(const InterceptScope&) = delete;
    InterceptScope& operator=(const InterceptScope&) = delete;
};

// For the message box itself: true while intercepting.
bool Intercepting();
// For the message box itself: records shown and returns its answer.
int Answer(const Shown& shown);

}  // namespace MessageBoxSeam
