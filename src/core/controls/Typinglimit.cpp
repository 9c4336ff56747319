#include "core/controls/Typinglimit.h"

#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Watches one box. A change of its document is the teacher's while one of the box's own input
// events is being handled (keys and input-method text, which is where typing and Ctrl+V paste
// arrive), and in the event-loop pass of a drop, a middle-button click or a context-menu choice
// (handled by the box's viewport and menu, whose events pass here only on their way). Any other
// change is the program's: it sets how long the box may then grow.
class TypingLimit : public QObject {
public:
    TypingLimit(QPlainTextEdit* edit, int limit) : QObject(edit), Edit(edit), Limit(limit) {
        setObjectName(QStringLiteral("vesmarTypingLimit"));
        Allowance = std::max(Limit, Length());
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
        QTextDocument* document = edit->document();
        connect(document, &QTextDocument::contentsChange, this, &TypingLimit::Changed);
        connect(document, &QTextDocument::contentsChanged, this, &TypingLimit::Settle);
    }

    void SetLimit(int limit) {
        Limit = limit;
        Allowance = std::max(Limit, Length());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == Edit && (type == QEvent::KeyPress || type == QEvent::InputMethod)) {
            // Handled here, so that the change it makes is known to be typed; its acceptance
            // decides, as always, whether it goes on to the box's parents.
            const QPointer<TypingLimit> alive(this);  // the handling may close and delete the box
            ++Depth;
            watched->event(event);
            if (alive) --Depth;
            return true;
        }
        if (type == QEvent::Drop) MarkInput();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            MarkInput();
        // The box's context menu runs its command (Paste, Undo, ...) right after it hides.
        if (type == QEvent::ChildPolished)
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
                connect(menu, &QMenu::aboutToHide, this, &TypingLimit::MarkInput, Qt::UniqueConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    int Length() const { return std::max(0, Edit->document()->characterCount() - 1); }
    bool Typing() const { return Depth > 0 || Marked; }

    void MarkInput() {
        if (Marked) return;
        Marked = true;
        QTimer::singleShot(0, this, [this] { Marked = false; });
    }

    void Changed(int position, int /*removed*/, int added) {
        if (Cutting) return;
        if (Typing())
            Typed = Insertion{position, position + added};
        else
            Typed.reset();
    }

    void Settle() {
        if (Cutting) return;
        const int length = Length();
        const std::optional<Insertion> typed = std::exchange(Typed, std::nullopt);
        if (!typed) {
            Allowance = std::max(Limit, length);
            return;
        }
        Marked = false;  // a drop or a menu command makes one change
        if (length <= Allowance) return;
        // Only what this change put in is taken off, from its end. (A change of a whole document
        // counts its closing paragraph too.)
        const int end = std::min(typed->End, length);
        int start = std::max(typed->Start, end - (length - Allowance));
        QTextDocument* document = Edit->document();
        if (start > 0 && document->characterAt(start).isLowSurrogate() &&
            document->characterAt(start - 1).isHighSurrogate())
            --start;
        if (start >= end) return;
        QScopedValueRollback<bool> cutting(Cutting, true);
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.joinPreviousEditBlock();  // one undo step with the change it trims
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }

    struct Insertion {
        int Start;
        int End;
    };

    QPlainTextEdit* Edit;
    int Limit;
    int Allowance = 0;  // the limit, or the length of the longer text the program set
    int Depth = 0;
    bool Marked = false;
    bool Cutting = false;
    std::optional<Insertion> Typed;
};

}  // namespace

void LimitPlainTextLength(QPlainTextEdit* edit, int limit) {
    if (!edit) return;
    // The one watcher a box holds, found by its name (it has no meta-object of its own).
    if (auto* existing = edit->findChild<QObject*>(QStringLiteral("vesmarTypingLimit"), Qt::FindDirectChildrenOnly)) {
        static_cast<TypingLimit*>(existing)->SetLimit(limit);
        return;
    }
    new TypingLimit(edit, limit);
}

void ShowStoredText(QLineEdit* edit, const QString& text, int limit) {
    if (!edit) return;
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
}
