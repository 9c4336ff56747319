#pragma once
// Builds a child control the way the program's fixed-size forms lay theirs out: named for its
// role and placed at a fixed position and size in its parent.
#include <QString>
#include <QWidget>

namespace FormLayout {

template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A child control named for its role, left for a layout to place.
template <class W>
W* Named(QWidget* parent, const char* name) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace FormLayout
