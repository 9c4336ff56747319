/*
 * Sends each dialog either to QFileDialog or, while the seam is on, to a static SeamState that
 * holds a FIFO of answers and a record of each request. Intercept switches the seam and clears
 * both. PushAnswer and PushCancel queue answers, and TakeAsked hands the record over.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QQueue>
#include <utility>

namespace FileDialog {
namespace {

struct SeamState {
    bool On = false;
    QQueue<QString> Answers;
    QList<Asked> Record;
};

SeamState& State() {
    static SeamState state;
    return state;
}

QString Answer(Kind kind, const QString& suggestedName) {
    auto& state = State();
    state.Record.append(Asked{kind, suggestedName});
    // An empty queue answers with an empty string, the same value a pushed cancel gives.
    return state.Answers.isEmpty() ? QString() : state.Answers.dequeue();
}

}  // namespace

QString OpenFileName(QWidget* parent, const QString& caption) {
    // Open requests carry no suggested name, so they are recorded with an empty one.
    if (State().On) return Answer(Kind::Open, {});
    // Every kind of file; read-only ones too, since they are only read.
    return QFileDialog::getOpenFileName(parent, caption, QString(), QString(), nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

QString SaveFileName(QWidget* parent, const QString& suggestedName, const QString& caption) {
    if (State().On) return Answer(Kind::Save, suggestedName);
    return QFileDialog::getSaveFileName(parent, caption, suggestedName);
}

void Intercept(bool on) {
    auto& state = State();
    state.On = on;
    state.Answers.clear();
    state.Record.clear();
}

void PushAnswer(const QString& path) {
    State().Answers.enqueue(path);
}
void PushCancel() {
    State().Answers.enqueue(QString());
}
QList<Asked> TakeAsked() {
    // Leaves the record empty, so each call returns only the requests made since the last call.
    return std::exchange(State().Record, {});
}
bool Intercepting() {
    return State().On;
}

}  // namespace FileDialog
