/*
 * Keeps the seam's state in one function-local static: an on switch, a queue of answers each with
 * an optional action, and a record of intercepted messages. Tests fill the queue with PushAnswer
 * and drain the record with TakeShown, while the message box calls Answer, which records the
 * message, consumes one queued entry whatever the kind, runs its action, then narrows the queued
 * value to what that kind may answer.
 */
#include "core/texts/MessageBoxSeam.h"

#include <QQueue>
#include <utility>

#include "core/texts/Zinute.h"

namespace MessageBoxSeam {
namespace {

struct Queued {
    int Answer = 0;
    std::function<void()> WhileOpen;
};

struct SeamState {
    bool On = false;
    QQueue<Queued> Answers;
    QList<Shown> Record;
};

SeamState& State() {
    static SeamState state;
    return state;
}

}  // namespace

void Intercept(bool on) {
    auto& state = State();
    state.On = on;
    state.Answers.clear();
    state.Record.clear();
}

void PushAnswer(int answer) {
    State().Answers.enqueue({answer, {}});
}

void PushAnswer(int answer, std::function<void()> whileOpen) {
    State().Answers.enqueue({answer, std::move(whileOpen)});
}

QList<Shown> TakeShown() {
    return std::exchange(State().Record, {});
}

QStringList TakeShownTexts() {
    QStringList texts;
    for (const Shown& shown : TakeShown()) texts << shown.Text;
    return texts;
}

bool Intercepting() {
    return State().On;
}

int Answer(const Shown& shown) {
    auto& state = State();
    state.Record.append(shown);
    // An empty queue gives Cancelled, which any kind but a question then turns into None.
    const Queued next = state.Answers.isEmpty() ? Queued{Zinute::Cancelled, {}} : state.Answers.dequeue();
    if (next.WhileOpen) next.WhileOpen();
    const int queued = next.Answer;
    if (shown.Kind != Zinute::Question) return Zinute::None;
    return queued == Zinute::Yes || queued == Zinute::No ? queued : Zinute::Cancelled;
}

}  // namespace MessageBoxSeam
