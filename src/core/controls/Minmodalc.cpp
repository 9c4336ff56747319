/*
 * Watches the owner's top-level window through an event filter. When that window becomes
 * minimised, the filter emits OnMinimize and minimises every other visible top-level window that
 * is not already minimised and is not a popup or tooltip, recording each one. When the window
 * leaves the minimised state or is activated, the recorded windows that still exist and are still
 * minimised are restored. FChangingStates is set while the filter itself changes window states, so
 * events on the window during that time pass through untouched.
 */
#include "core/controls/Minmodalc.h"

#include <QApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <utility>

TMinModalC::TMinModalC(QWidget* owner) : QObject(owner), FForm(owner ? owner->window() : nullptr) {
    if (FForm) FForm->installEventFilter(this);
}

TMinModalC::~TMinModalC() {
    if (FForm) FForm->removeEventFilter(this);
}

bool TMinModalC::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FForm || FChangingStates) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
        const bool isMinimized = FForm->windowState().testFlag(Qt::WindowMinimized);
        // Only the step into the minimised state counts; a state change that keeps the minimised
        // flag set minimises nothing again.
        if (isMinimized && !wasMinimized) {
            emit OnMinimize(this);
            MinimizeApplication();
        } else if (wasMinimized && !isMinimized) {
            RestoreApplication();
        }
    } else if (event->type() == QEvent::WindowActivate) {
        RestoreApplication();
    }
    return QObject::eventFilter(watched, event);
}

void TMinModalC::MinimizeApplication() {
    FChangingStates = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == FForm || !window->isVisible() || window->windowState().testFlag(Qt::WindowMinimized)) continue;
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) continue;
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        FMinimizedWindows.append(window);
    }
    FChangingStates = false;
}

void TMinModalC::RestoreApplication() {
    FChangingStates = true;
    // std::exchange empties the list before restoring. A later activation therefore finds nothing
    // to restore, and windows the user minimises afterwards stay minimised.
    const QList<QPointer<QWidget>> windows = std::exchange(FMinimizedWindows, {});
    for (const QPointer<QWidget>& window : windows)
        if (window && window->windowState().testFlag(Qt::WindowMinimized))
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    FChangingStates = false;
}
