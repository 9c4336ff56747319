#pragma once
// For a step that must open no modal window: while the guard lives, any modal window that
// appears is noted and closed at once, so a fault shows as a failed check instead of a test that
// waits for ever.
//
//   {
//       cardtest::NoModalWindow guard;
//       testenv::ClickButton(card.get(), "BtAddAdditionalTeatcher");
//       EXPECT_FALSE(guard.Appeared());
//   }
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace cardtest {

class NoModalWindow {
public:
    NoModalWindow() {
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Seen = true;
                modal->reject();
            }
        });
        Poll.start(10);
    }
    bool Appeared() const { return Seen; }

private:
    QTimer Poll;
    bool Seen = false;
};

}  // namespace cardtest
