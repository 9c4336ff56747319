/*
 * Implements the collapsible panel as a flat caption button drawn over a body widget that fills
 * the whole frame. ApplyHeight sets the frame's height from three pieces of state: whether the
 * panel is collapsed, whether a full height was set, and the remembered open height. SetCollapsed
 * and SetFullHeight change that state and then reapply the height. resizeEvent lays out the bar
 * and body again after every size change. A click on the bar only emits CaptionClick.
 */
#include "platform/AdvPanel.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

TAdvPanel::TAdvPanel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Box | QFrame::Plain);

    BodyWidget = new QWidget(this);
    BodyWidget->setObjectName(name + QStringLiteral("Body"));
    Bar = new QPushButton(this);
    Bar->setObjectName(name + QStringLiteral("Caption"));
    Bar->setFlat(true);
    Bar->setFocusPolicy(Qt::NoFocus);
    Bar->setStyleSheet(
        QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text); border: none; "
                       "text-align: left; padding-left: 4px; font-weight: bold; }"));
    // The body overlaps the bar's strip at the top, so the bar is kept above it to stay visible
    // and clickable.
    Bar->raise();
    UpdateGlyph();
    connect(Bar, &QPushButton::clicked, this, &TAdvPanel::CaptionClick);
}

QString TAdvPanel::Caption() const {
    return Bar->text();
}

void TAdvPanel::SetCaption(const QString& caption) {
    Bar->setText(caption);
}

void TAdvPanel::SetCollapsed(bool collapsed) {
    if (collapsed == IsCollapsed) return;
    // A free-sized panel remembers its live height so it can be reopened to it; for example, 150
    // is kept while the panel shrinks to 20. With a fixed height, OpenHeight already holds the
    // value.
    if (collapsed && !HeightFixed) OpenHeight = height();
    IsCollapsed = collapsed;
    BodyWidget->setVisible(!collapsed);
    ApplyHeight();
    UpdateGlyph();
}

int TAdvPanel::FullHeight() const {
    // An open panel with no fixed height has no stored full height, so its live height is the
    // answer.
    return HeightFixed || IsCollapsed ? OpenHeight : height();
}

void TAdvPanel::SetFullHeight(int height) {
    OpenHeight = height;
    HeightFixed = true;
    ApplyHeight();
}

void TAdvPanel::ApplyHeight() {
    if (IsCollapsed) {
        setFixedHeight(CaptionHeight);
    } else if (HeightFixed) {
        setFixedHeight(OpenHeight);
    } else {
        // Collapsing left a fixed height of 20, so the limits are lifted before resizing back to
        // the remembered height.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(width(), OpenHeight);
    }
}

void TAdvPanel::UpdateGlyph() {
    Bar->setIcon(
        style()->standardIcon(IsCollapsed ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton));
}

void TAdvPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The body also starts at 0,0, so child positions count from the frame's top-left corner, bar
    // included.
    Bar->setGeometry(0, 0, width(), CaptionHeight);
    // The body keeps its full size while collapsed, so nothing on it is squeezed.
    BodyWidget->setGeometry(0, 0, width(), IsCollapsed ? std::max(OpenHeight, CaptionHeight) : height());
}
