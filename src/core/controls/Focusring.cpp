#include "core/controls/Focusring.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

namespace {

const char* const RingName = "vesmarFocusRing";

// Qt's focus frame keeps itself around its control (moved, resized, shown and hidden with it,
// stacked just under it); this one draws a plain ring in the highlight colour over the frame's
// margins.
class Ring : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!widget()) return;
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

}  // namespace

namespace FocusRing {

void Follow(QWidget* window) {
    if (!window || Of(window)) return;
    auto* ring = new Ring(window);
    ring->setObjectName(QLatin1String(RingName));
    ring->hide();  // until a control of the window takes the focus
    const QPointer<QFocusFrame> alive(ring);
    QObject::connect(qApp, &QApplication::focusChanged, window, [window, alive](QWidget*, QWidget* now) {
        if (alive && now && now != window && now->window() == window) alive->setWidget(now);
    });
}

QWidget* Of(const QWidget* window) {
    return window ? window->findChild<QFocusFrame*>(QLatin1String(RingName)) : nullptr;
}

}  // namespace FocusRing
