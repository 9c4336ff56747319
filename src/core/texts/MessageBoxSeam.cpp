#include "core/texts/MessageBoxSeam.h"

#include <QQueue>
#include <utility>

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

constexpr int QuestionKind = 3;

}  // namespace

void Intercept(bool on) {
    auto& state = State();
    state.On = on;
    state.Answers.clear();
    state.Record.clear();
}

void PushAnswer(int answer) { State().Answers.enqueue(answer); }

QList<Shown> TakeShown() { return std::exchange(State().Record, {}); }

bool Intercepting() { return State().On; }

int Answer(const Shown& shown) {
    auto& state = State();
    state.Record.append(shown);
    const int queued = state.Answers.isEmpty() ? 3 : state.Answers.dequeue();
    if (shown.Kind != QuestionKind) return 0;
    return queued == 1 || queued == 2 ? queued : 3;
}

}  // namespace MessageBoxSeam
