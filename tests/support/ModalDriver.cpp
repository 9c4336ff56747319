/*
 * Drives modal windows from tests. WhenModal polls every 10 ms for a new modal window and runs an
 * action on it once. ModalScript watches Show events of modal windows and gives each one the next
 * scripted step. ClickButton clicks a named button after checking that it can be clicked.
 * LongDoubleClickInterval sets a 60-second double-click interval for its own lifetime.
 */
#include "support/ModalDriver.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/texts/Zinute.h"

namespace testenv {

void WhenModal(std::function<void(QWidget*)> act, int timeoutMs) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // The modal window active at call time is remembered, so only a window that appears afterwards
    // is acted on.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, clock, act = std::move(act), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before.data() && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();  // act may open nested loops: keep our own copy of it
            const auto run = act;
            run(modal);
        } else if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window appeared within " << timeoutMs << " ms";
        }
    });
    poll->start();
}

ModalScript::ModalScript(std::vector<Step> steps, int timeLimitMs) : Steps(std::move(steps)) {
    qApp->installEventFilter(this);
    // When the time limit runs out, up to 10 modal windows that are still open are reported as
    // failures and closed.
    QTimer::singleShot(timeLimitMs, this, [] {
        for (int i = 0; i < 10; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) break;
            ADD_FAILURE() << "modal window " << modal->metaObject()->className() << " still open";
            modal->close();
        }
    });
}

ModalScript::~ModalScript() {
    qApp->removeEventFilter(this);
}

bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    // Shown records the class name of every modal window in the order the windows appear.
    Shown << QString::fromLatin1(window->metaObject()->className());
    const QPointer<QWidget> target = window;
    // The zero-delay timer runs the step once the window's own exec loop is running; the QPointer
    // skips the step if the window is gone or hidden by then.
    QTimer::singleShot(0, this, [this, target] {
        if (!target || !target->isVisible()) return;
        if (Next < Steps.size()) {
            const Step step = Steps[Next++];
            step(target);
        } else {
            // A modal window that appears after every step has been used is counted as Unexpected
            // and closed.
            ++Unexpected;
            target->close();
        }
    });
    // Returning false lets the Show event reach the window as usual.
    return false;
}

// Lists the buttons Enter can trigger, meaning those that are default or autoDefault.
QStringList ButtonsEnterPresses(QWidget* window) {
    QStringList names;
    if (!window) return names;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() || button->autoDefault()) names << button->objectName();
    return names;
}

bool ClickButton(QWidget* root, const char* objectName) {
    auto* button = root ? root->findChild<QAbstractButton*>(QLatin1String(objectName)) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no button named " << objectName;
        return false;
    }
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "button " << objectName << " cannot be clicked (hidden or disabled)";
        return false;
    }
    // A teacher reads the message first: the box takes a click once the double click that may
    // have opened it is over.
    if (const auto* box = qobject_cast<const TZinute*>(button->window())) {
        // Waits up to 5 s in 5 ms steps that keep the event loop running, then clicks even if the
        // box still refuses clicks.
        QElapsedTimer clock;
        clock.start();
        while (!box->TakesClicks() && clock.elapsed() < 5000) QTest::qWait(5);
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

LongDoubleClickInterval::LongDoubleClickInterval() : Before(QApplication::doubleClickInterval()) {
    // The previous interval is saved in Before and put back by the destructor.
    QApplication::setDoubleClickInterval(60000);
}

LongDoubleClickInterval::~LongDoubleClickInterval() {
    QApplication::setDoubleClickInterval(Before);
}

}  // namespace testenv
