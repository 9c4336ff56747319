#include "core/controls/Typinglimit.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <utility>

#include "core/texts/Lng.h"

namespace {

constexpr int NoLimit = INT_MAX;
constexpr int NoticeMilliseconds = 8000;
const char* const WatcherName = "vesmarTypingLimit";
const char* const LineWatcherName = "vesmarTypedLine";
const char* const CutTextProperty = "vesmarCutText";

bool Recording = false;
QList<TypedTextNotices::Shown>& Recorded() {
    static QList<TypedTextNotices::Shown> shown;
    return shown;
}

// What a box does with a piece of typed text: the characters it can store, up to the room left.
struct Fitted {
    QString Kept;
    bool LeftOut = false;  // characters outside the Basic Multilingual Plane were dropped
    bool Cut = false;      // a piece of more than one character was longer than the room
};

Fitted Fit(const QString& typed, int room) {
    Fitted fitted;
    fitted.Kept.reserve(typed.size());
    for (const QChar ch : typed)
        if (!ch.isSurrogate()) fitted.Kept += ch;
    fitted.LeftOut = fitted.Kept.size() != typed.size();
    // A single character past the limit is simply not taken, as with any key.
    if (fitted.Kept.size() > 1 && fitted.Kept.size() > room) {
        fitted.Kept.truncate(std::max(0, room));
        fitted.Cut = true;
    }
    return fitted;
}

// The note beside a box: a tooltip-like window of the box's own that takes no focus (a popup that
// closes when it loses the focus stays open) and no click (what lies under it stays at hand); it
// goes after a while, or when the box loses the focus or hides.
void Tell(QWidget* box, bool leftOut, int cutTo) {
    QStringList lines;
    if (leftOut) lines << Lng(860);
    if (cutTo >= 0) lines << Lng(861).replace(QLatin1String("{0}"), QString::number(cutTo));
    if (lines.isEmpty() || !box) return;
    const QString text = lines.join(QLatin1Char('\n'));

    auto* note = box->findChild<QLabel*>(QStringLiteral("TypedTextNotice"), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(box, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        note->setObjectName(QStringLiteral("TypedTextNotice"));
        note->setAttribute(Qt::WA_ShowWithoutActivating);
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setMargin(4);
        note->setFrameStyle(QFrame::Box | QFrame::Plain);
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setAutoFillBackground(true);
        auto* timer = new QTimer(note);
        timer->setObjectName(QStringLiteral("TypedTextNoticeTimer"));
        timer->setSingleShot(true);
        timer->setInterval(NoticeMilliseconds);
        QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    }
    const bool again = note->isVisible() && note->text() == text;
    note->setText(text);
    const int width = std::clamp(box->width(), 260, 480);
    note->resize(width, note->heightForWidth(width));
    QPoint place = box->mapToGlobal(QPoint(0, box->height() + 2));
    if (const QScreen* screen = box->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - note->width())));
        if (place.y() + note->height() > area.bottom() + 1)
            place.setY(std::max(area.top(), box->mapToGlobal(QPoint(0, 0)).y() - note->height() - 2));
    }
    note->move(place);
    note->show();
    note->raise();
    if (auto* timer = note->findChild<QTimer*>(QStringLiteral("TypedTextNoticeTimer"))) timer->start();
    // Said once: the same note still showing is not said again.
    if (!again && Recording) Recorded().append({box->objectName(), text});
}

void MarkCut(QWidget* box, const QString& text) {
    box->setProperty(CutTextProperty, text);
}

// The box is left: hidden, or the focus gone to another control of its window (a menu, a message
// or another window taking the focus for a while is no leaving).
bool Leaves(const QEvent* event) {
    if (event->type() == QEvent::Hide) return true;
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

void HideNotice(QWidget* box) {
    if (auto* note = box->findChild<QLabel*>(QStringLiteral("TypedTextNotice"), Qt::FindDirectChildrenOnly))
        note->hide();
}

// The part of now that an edit of before put in: what differs once the common beginning and end
// are set aside, never half a surrogate pair.
std::pair<int, int> InsertedSpan(const QString& before, const QString& now) {
    const qsizetype common = std::min(before.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == now[prefix]) ++prefix;
    if (prefix > 0 && prefix < now.size() && now[prefix].isLowSurrogate()) --prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
    if (suffix > 0 && now.size() - suffix > 0 && now[now.size() - suffix].isLowSurrogate()) --suffix;
    return {static_cast<int>(prefix), static_cast<int>(now.size() - suffix)};
}

// Watches one multi-line box. A change of its document is the teacher's while one of the box's own
// input events is being handled (keys and input-method text, which is where typing and Ctrl+V
// paste arrive), and in the event-loop pass of a drop, a middle-button click or a context-menu
// choice (handled by the box's viewport and menu, whose events pass here only on their way). Any
// other change is the program's: it sets how long the box may then grow. What the teacher's input
// put in is found by comparing the text with the one before the input (the document reports a
// change of a whole paragraph for an input method's text).
class TypingLimit : public QObject {
public:
    TypingLimit(QPlainTextEdit* edit, int limit) : QObject(edit), Edit(edit), Limit(limit) {
        setObjectName(QLatin1String(WatcherName));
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
            if (Depth == 0 && !Marked) Before = Text();
            ++Depth;
            watched->event(event);
            if (alive) --Depth;
            return true;
        }
        if (watched == Edit && Leaves(event)) HideNotice(Edit);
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
    // The document's text, read again only after a change (each passes Changed before anything
    // here asks for the text): a key that changes nothing, such as an arrow or any key in a
    // read-only box, copies nothing, and a typed key is read once, after its change.
    QString Text() {
        if (!TextKnown) {
            KnownText = Edit->document()->toRawText();
            TextKnown = true;
        }
        return KnownText;
    }
    bool Typing() const { return Depth > 0 || Marked; }

    void MarkInput() {
        if (Marked) return;
        if (Depth == 0) Before = Text();
        Marked = true;
        QTimer::singleShot(0, this, [this] { Marked = false; });
    }

    void Changed(int /*position*/, int /*removed*/, int /*added*/) {
        TextKnown = false;
        if (!Cutting) TypedChange = Typing();
    }

    // Takes [start, end) out of the document (nothing when empty), in the edit block of the change
    // it trims.
    void Remove(QTextCursor& cursor, int start, int end) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }

    void Settle() {
        if (Cutting) return;
        if (!std::exchange(TypedChange, false)) {
            // The program's text: it sets the room, and a note on what was typed before goes.
            Allowance = std::max(Limit, Length());
            HideNotice(Edit);
            return;
        }
        Marked = false;  // a drop or a menu command makes one change
        const QString now = Text();
        const auto [start, end] = InsertedSpan(Before, now);
        const int room = Allowance - (Length() - (end - start));
        Fitted fitted = Fit(now.mid(start, end - start), room);
        fitted.Kept.truncate(std::max(0, room));  // a single character past the limit goes as well
        if (fitted.Kept.size() == end - start) return;
        QScopedValueRollback<bool> cutting(Cutting, true);
        QTextCursor cursor(Edit->document());
        cursor.joinPreviousEditBlock();  // one undo step with the change it trims
        // What the box does not take, from the end so that positions hold: the characters outside
        // the Basic Multilingual Plane, then what is left past the room.
        int kept = end;
        for (int at = end - 1; at >= start; --at) {
            if (!now[at].isSurrogate()) continue;
            int from = at;
            while (from > start && now[from - 1].isSurrogate()) --from;
            Remove(cursor, from, at + 1);
            kept -= at + 1 - from;
            at = from;
        }
        Remove(cursor, start + static_cast<int>(fitted.Kept.size()), kept);
        cursor.endEditBlock();
        if (fitted.Cut) MarkCut(Edit, Edit->toPlainText());
        Tell(Edit, fitted.LeftOut, fitted.Cut ? static_cast<int>(fitted.Kept.size()) : -1);
    }

    QPlainTextEdit* Edit;
    int Limit;
    int Allowance = 0;  // the limit, or the length of the longer text the program set
    int Depth = 0;
    bool Marked = false;
    bool Cutting = false;
    bool TypedChange = false;  // the document's last change came from the teacher's input
    QString Before;            // the text before the teacher's input
    QString KnownText;         // the document's text while TextKnown
    bool TextKnown = false;
};

// Watches one line edit. The line edit itself keeps its maximum length; what the teacher puts in
// (keys, an input method's text, Ctrl+V and the other paste keys, the context menu's Paste, the
// middle button, a drop) is looked at before the line edit takes it, and only a piece that needs
// changing is put in by the watcher (through QLineEdit::insert, one undo step, the text edited as
// by the teacher). Texts the program sets never pass here.
class TypedLine : public QObject {
public:
    explicit TypedLine(QLineEdit* edit) : QObject(edit), Edit(edit) {
        setObjectName(QLatin1String(LineWatcherName));
        edit->installEventFilter(this);
        // A text the program sets (no textEdited before its textChanged) takes a note on what was
        // typed before away.
        connect(edit, &QLineEdit::textEdited, this, [this] { Edited = true; });
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!std::exchange(Edited, false)) HideNotice(Edit);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A box being destroyed is no line edit any more (its hide and focus events come from the
        // widget's own destructor): nothing of it may be asked then.
        if (watched != Edit || !qobject_cast<QLineEdit*>(watched)) return QObject::eventFilter(watched, event);
        if (Leaves(event)) HideNotice(Edit);
        if (!Takes()) return QObject::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::KeyPress:
                return Key(static_cast<QKeyEvent*>(event));
            case QEvent::InputMethod:
                return InputMethod(static_cast<QInputMethodEvent*>(event));
            case QEvent::Drop:
                return Drop(static_cast<QDropEvent*>(event));
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
                    !Edit->rect().contains(mouse->position().toPoint()))
                    break;
                return Paste(QClipboard::Selection);
            }
            case QEvent::ContextMenu:
                return ContextMenu(static_cast<QContextMenuEvent*>(event));
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Takes() const { return Edit->isEnabled() && !Edit->isReadOnly() && Edit->inputMask().isEmpty(); }

    // Characters the line edit may still take when piece replaces its selection.
    int Room() const {
        const int selected = Edit->hasSelectedText() ? static_cast<int>(Edit->selectedText().size()) : 0;
        return Edit->maxLength() - (static_cast<int>(Edit->text().size()) - selected);
    }

    static bool Changes(const Fitted& fitted) { return fitted.LeftOut || fitted.Cut; }

    void Said(const Fitted& fitted) {
        if (fitted.Cut) MarkCut(Edit, Edit->text());
        Tell(Edit, fitted.LeftOut, fitted.Cut ? static_cast<int>(fitted.Kept.size()) : -1);
    }

    // Gives the line edit the event that carries what it can store, in place of the teacher's;
    // false when the handling closed the box and the watcher with it.
    bool Deliver(QEvent* kept) {
        const QPointer<TypedLine> alive(this);
        Edit->event(kept);
        return alive;
    }

    bool Key(QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste)) {
            key->accept();
            return Paste(QClipboard::Clipboard);
        }
        if (key->text().isEmpty()) return false;
        const Fitted fitted = Fit(key->text(), Room());
        if (!Changes(fitted)) return false;
        if (!fitted.Kept.isEmpty()) {
            // The same key with what can be stored of its text.
            QKeyEvent kept(QEvent::KeyPress, key->key(), key->modifiers(), fitted.Kept, key->isAutoRepeat(),
                           key->count());
            if (!Deliver(&kept)) return true;
        }
        key->accept();
        Said(fitted);
        return true;
    }

    bool InputMethod(QInputMethodEvent* input) {
        const Fitted fitted = Fit(input->commitString(), Room());
        if (!Changes(fitted)) return false;
        QInputMethodEvent kept(input->preeditString(), input->attributes());
        kept.setCommitString(fitted.Kept, input->replacementStart(), input->replacementLength());
        if (!Deliver(&kept)) return true;
        input->accept();
        Said(fitted);
        return true;
    }

    bool Drop(QDropEvent* drop) {
        // A move inside the box brings nothing new.
        if (drop->source() == Edit || !drop->mimeData() || !drop->mimeData()->hasText()) return false;
        // A drop goes in where it lands, the selection stays.
        const Fitted fitted = Fit(drop->mimeData()->text(), Edit->maxLength() - static_cast<int>(Edit->text().size()));
        if (!Changes(fitted)) return false;
        QMimeData data;
        data.setText(fitted.Kept);
        QDropEvent kept(drop->position(), drop->possibleActions(), &data, drop->buttons(), drop->modifiers());
        kept.setDropAction(drop->dropAction());
        if (!Deliver(&kept)) return true;
        drop->setDropAction(kept.dropAction());
        drop->setAccepted(kept.isAccepted());
        Said(fitted);
        return true;
    }

    bool Paste(QClipboard::Mode mode) {
        const QString source = QGuiApplication::clipboard()->text(mode);
        const Fitted fitted = Fit(source, Room());
        if (!Changes(fitted)) {
            if (mode == QClipboard::Clipboard) {
                Edit->paste();
                return true;
            }
            return false;  // the line edit pastes the selection itself
        }
        if (!fitted.Kept.isEmpty() || Edit->hasSelectedText()) Edit->insert(fitted.Kept);
        Said(fitted);
        return true;
    }

    // The line edit's own menu, whose Paste goes through the watcher.
    bool ContextMenu(QContextMenuEvent* asked) {
        if (Edit->contextMenuPolicy() != Qt::DefaultContextMenu || Edit->metaObject() != &QLineEdit::staticMetaObject)
            return false;  // a line edit with a menu of its own
        QMenu* menu = Edit->createStandardContextMenu();
        if (!menu) return false;
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != paste) continue;
            QObject::disconnect(action, &QAction::triggered, Edit, nullptr);
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(asked->globalPos());
        asked->accept();
        return true;
    }

    QLineEdit* Edit;
    bool Edited = false;  // the line edit's change under way is the teacher's
};

bool Guarded(const QWidget* box) {
    return box->findChild<QObject*>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly) ||
           box->findChild<QObject*>(QLatin1String(LineWatcherName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void LimitPlainTextLength(QPlainTextEdit* edit, int limit) {
    if (!edit) return;
    // The one watcher a box holds, found by its name (it has no meta-object of its own).
    if (auto* existing = edit->findChild<QObject*>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly)) {
        static_cast<TypingLimit*>(existing)->SetLimit(limit);
        return;
    }
    new TypingLimit(edit, limit);
}

void ShowStoredText(QLineEdit* edit, const QString& text, int limit) {
    if (!edit) return;
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
    GuardTypedText(edit);
}

void GuardTypedText(QWidget* box) {
    if (!box || Guarded(box)) return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        new TypingLimit(memo, NoLimit);
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line || qobject_cast<QAbstractSpinBox*>(line->parentWidget()) || qobject_cast<QFileDialog*>(line->window()))
        return;
    new TypedLine(line);
}

bool ShowsCutText(const QWidget* box) {
    if (!box) return false;
    const QVariant cut = box->property(CutTextProperty);
    if (!cut.isValid()) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text() == cut.toString();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText() == cut.toString();
    return false;
}

namespace TypedTextNotices {

void Record(bool on) {
    Recording = on;
    Recorded().clear();
}

QList<Shown> TakeShown() {
    return std::exchange(Recorded(), {});
}

}  // namespace TypedTextNotices
