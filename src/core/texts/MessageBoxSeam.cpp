#include "core/texts/MessageBoxSeam.h"

#include <QQueue>
#include <utility>

#include "core/texts/Zinute.h"

namespace MessageBoxSeam {
namespace {

struct SeamState {
    bool On = false;
    QQueue<int> Answers;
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
    State().Answers.enqueue(answer);
}

QList<Shown> TakeShown() {
    return std::exchange(State().Record, {});
}

bool Intercepting() {
    return State().On;
}

int Answer(const Shown& shown) {
    auto& state = State();
    state.Record.append(shown);
    const int queued = state.Answers.isEmpty() ? Zinute::Cancelled : state.Answers.dequeue();
    if (shown.Kind != Zinute::Question) return Zinute::None;
    return queued == Zinute::Yes || queued == Zinute::No ? queued : Zinute::Cancelled;
}

}  // namespace MessageBoxSeam
