/*
 * Presses Esc in each editable box of a window and reads the Tab setting of its multi-line boxes,
 * and reports the boxes that fail as one text of names joined by spaces, so that a test compares
 * it with an empty text. EscLosesTypedText uses TypedText both to pick the boxes and to see
 * whether Esc changed one, and names each failing box through NameOf. BoxesKeepingTab reads only
 * tabChangesFocus.
 */
#include "support/TypedTextKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextEdit>

#include "support/Typing.h"

namespace testenv {

namespace {

// The box's text, or a null text for a widget that is no editable box.
QString TypedText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box); line && !line->isReadOnly()) return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box); plain && !plain->isReadOnly())
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box); rich && !rich->isReadOnly()) return rich->toPlainText();
    // A null text, unlike an editable box's empty text, means the widget is skipped, which is why
    // the caller tests isNull and not isEmpty.
    return {};
}

// The name a box is reported under: its own, else its named parent's (a combo's line edit).
QString NameOf(const QWidget* box) {
    for (const QObject* named = box; named; named = named->parent())
        if (!named->objectName().isEmpty()) return named->objectName();
    return QStringLiteral("?");
}

}  // namespace

QString EscLosesTypedText(QDialog& window) {
    QStringList losing;
    window.show();
    for (QWidget* box : window.findChildren<QWidget*>()) {
        const QString before = TypedText(box);
        if (before.isNull() || !box->isVisible() || !box->isEnabled()) continue;
        QWidget* focus = FocusOn(box);
        if (!focus) continue;
        QTest::keyClick(focus, Qt::Key_Escape);
        // A closed window counts even when the text is unchanged. Showing it again lets the
        // remaining boxes be tried in the same window.
        if (!window.isVisible() || TypedText(box) != before) {
            losing << NameOf(box);
            window.show();
        }
    }
    return losing.join(QLatin1Char(' '));
}

QString BoxesKeepingTab(QWidget& window) {
    QStringList keeping;
    for (const QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        if (!box->tabChangesFocus()) keeping << NameOf(box);
    for (const QTextEdit* box : window.findChildren<QTextEdit*>())
        if (!box->tabChangesFocus()) keeping << NameOf(box);
    return keeping.join(QLatin1Char(' '));
}

}  // namespace testenv
