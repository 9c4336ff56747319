#include "core/controls/Typinglimit.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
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
const char* const GuardName = "vesmarTypingGuard";
const char* const NoticeName = "TypedTextNotice";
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

// keepAll: the characters outside the Basic Multilingual Plane stay (a box that hides what is
// typed); the room is then never filled with half of one.
Fitted Fit(const QString& typed, int room, bool keepAll = false) {
    Fitted fitted;
    fitted.Kept.reserve(typed.size());
    for (const QChar ch : typed)
        if (keepAll || !ch.isSurrogate()) fitted.Kept += ch;
    fitted.LeftOut = fitted.Kept.size() != typed.size();
    if (fitted.Kept.size() > std::max(0, room)) {
        // A single character past the limit is simply not taken.
        fitted.Cut = QStringView(fitted.Kept).toUcs4().size() > 1;
        qsizetype end = std::max(0, room);
        if (end > 0 && fitted.Kept[end - 1].isHighSurrogate()) --end;
        fitted.Kept.truncate(end);
    }
    return fitted;
}

// Whether a box takes the key's text as typed text, as Qt's text boxes decide: a printable
// character, a format or private-use character, or both halves of one outside the Basic
// Multilingual Plane, never with Ctrl or Ctrl+Shift alone (AltGr, Ctrl with Alt, does type); a
// tab where the box types it.
bool TypesText(const QKeyEvent* key, bool tabIsText) {
    const QString text = key->text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse) return true;
    if (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) return true;
    return tabIsText && first == QLatin1Char('\t');
}

// The same key carrying another text.
QKeyEvent KeyWithText(const QKeyEvent* key, const QString& text) {
    return QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), text, key->isAutoRepeat(), key->count(), key->device());
}

// The note beside a box. It is a child of the box's window laid over the controls beside the
// box, taking no focus and no click: what lies under it stays at hand. It goes after a while,
// or when the box loses the focus or hides. A window has one, shown for one box at a time.
class Notice : public QLabel {
public:
    explicit Notice(QWidget* window) : QLabel(window) {
        setObjectName(QLatin1String(NoticeName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setMargin(4);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        Timer.setSingleShot(true);
        Timer.setInterval(NoticeMilliseconds);
        connect(&Timer, &QTimer::timeout, this, &QWidget::hide);
    }

    static Notice* Of(const QWidget* window) {
        return static_cast<Notice*>(window->findChild<QLabel*>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly));
    }

    // Shows text beside box: below it, or above it where the window (and the part of it on the
    // screen) has no room below; within the window's width.
    void ShowFor(QWidget* box, const QString& text) {
        For = box;
        setText(text);
        QWidget* window = parentWidget();
        QRect area = window->rect();
        if (const QScreen* screen = window->screen()) {
            const QRect available = screen->availableGeometry();
            const QRect onScreen(window->mapFromGlobal(available.topLeft()), available.size());
            if (area.intersects(onScreen)) area &= onScreen;
        }
        const int width = std::min(std::clamp(box->width(), 260, 480), area.width());
        resize(width, heightForWidth(width));
        const QPoint boxAt = box->mapTo(window, QPoint(0, 0));
        QPoint place(boxAt.x(), boxAt.y() + box->height() + 2);
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - this->width())));
        if (place.y() + height() > area.bottom() + 1) place.setY(std::max(area.top(), boxAt.y() - height() - 2));
        move(place);
        show();
        raise();
        Timer.start();
    }

    bool IsFor(const QWidget* box) const { return For == box; }
    bool ShowsFor(const QWidget* box) const { return isVisible() && IsFor(box); }

private:
    QPointer<QWidget> For;
    QTimer Timer;
};

// Says beside the box what it left out of what the teacher put in, once: the same note still
// showing for the box is not said again.
void Tell(QWidget* box, bool leftOut, int cutTo) {
    QStringList lines;
    if (leftOut) lines << Lng(860);
    if (cutTo >= 0) lines << FilledText(Lng(861), {QString::number(cutTo)});
    if (lines.isEmpty() || !box) return;
    const QString text = lines.join(QLatin1Char('\n'));
    QWidget* window = box->window();
    Notice* note = Notice::Of(window);
    if (!note) note = new Notice(window);
    const bool again = note->ShowsFor(box) && note->text() == text;
    note->ShowFor(box, text);
    if (!again && Recording) Recorded().append({box->objectName(), text});
}

void HideNotice(const QWidget* box) {
    if (Notice* note = Notice::Of(box->window()); note && note->ShowsFor(box)) note->hide();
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

// What the two watchers share: the box they watch and the way the keys and the input method's
// text reach them (see TypingGuard).
class Watcher : public QObject {
public:
    Watcher(QWidget* box, const char* name);

    // A key press or an input method's event on its way to the box, before the box and any filter
    // of its own see it. False passes it on untouched; true when the watcher took it, having
    // handed the box (through its filters) what it can store in its place.
    virtual bool Input(QEvent* event) = 0;

    static Watcher* Of(const QObject* box) {
        QObject* found = box->findChild<QObject*>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly);
        if (!found) found = box->findChild<QObject*>(QLatin1String(LineWatcherName), Qt::FindDirectChildrenOnly);
        return static_cast<Watcher*>(found);  // only watchers carry these names
    }

protected:
    // Characters the box may still take in place of its selection.
    virtual int Room() const = 0;
    // The box's text.
    virtual QString Shown() const = 0;

    // Sends the box an event of the watcher's in place of the teacher's, through the box's own
    // filters; false when the handling closed the box and the watcher with it.
    bool Deliver(QEvent* event);
    // Takes the teacher's key: the box gets the same key with what fits of its text (nothing when
    // nothing fits), and the note says what was left out. True (the key is taken).
    bool TakeKey(QKeyEvent* key, const Fitted& fitted);
    // The same for an input method's commit.
    bool TakeInput(QInputMethodEvent* input, const Fitted& fitted);
    // Whether the box keeps characters outside the Basic Multilingual Plane (see Fit).
    virtual bool KeepsAll() const { return false; }
    // What of an input method's commit the box can store, in the room its replacement frees.
    Fitted FitCommit(const QInputMethodEvent* input, const QString& commit) const {
        return Fit(commit, Room() + input->replacementLength(), KeepsAll());
    }
    // The note on what the box left out, and the cut text marked.
    void Said(const Fitted& fitted);

    QWidget* const Box;
};

// The application's filter through which the keys and the input method's text of every watched
// box pass first, before any filter of the box's own, in whatever order the window and the
// program installed those: so a window's filter sees what the box is given (the teacher's key
// when the box takes it as it is, the watcher's copy when not) whenever it was installed.
class TypingGuard : public QObject {
public:
    explicit TypingGuard(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(GuardName)); }

    static void Install() {
        QCoreApplication* application = QCoreApplication::instance();
        if (application && !application->findChild<QObject*>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly))
            application->installEventFilter(new TypingGuard(application));
    }

    // The event a watcher is handing over, which passes untouched.
    inline static const QEvent* Delivered = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::InputMethod) || event == Delivered || !watched->isWidgetType())
            return false;
        Watcher* watcher = Watcher::Of(watched);
        return watcher && watcher->Input(event);
    }
};

Watcher::Watcher(QWidget* box, const char* name) : QObject(box), Box(box) {
    setObjectName(QLatin1String(name));
    TypingGuard::Install();
}

bool Watcher::Deliver(QEvent* event) {
    const QPointer<Watcher> alive(this);
    QScopedValueRollback<const QEvent*> delivered(TypingGuard::Delivered, event);
    QCoreApplication::sendEvent(Box, event);
    return alive;
}

bool Watcher::TakeKey(QKeyEvent* key, const Fitted& fitted) {
    key->accept();
    if (!fitted.Kept.isEmpty()) {
        QKeyEvent kept = KeyWithText(key, fitted.Kept);
        if (!Deliver(&kept)) return true;
    }
    Said(fitted);
    return true;
}

bool Watcher::TakeInput(QInputMethodEvent* input, const Fitted& fitted) {
    QInputMethodEvent kept(input->preeditString(), input->attributes());
    kept.setCommitString(fitted.Kept, input->replacementStart(), input->replacementLength());
    if (!Deliver(&kept)) return true;
    input->setAccepted(kept.isAccepted());
    Said(fitted);
    return true;
}

void Watcher::Said(const Fitted& fitted) {
    if (fitted.Cut) MarkCut(Box, Shown());
    Tell(Box, fitted.LeftOut, fitted.Cut ? static_cast<int>(fitted.Kept.size()) : -1);
}

// Watches one multi-line box. A key's or an input method's text is looked at before the box
// takes it: what fits goes on untouched, what does not is handed over trimmed. A paste (Ctrl+V
// and the other paste keys, a drop, the middle button, the context menu's commands) is trimmed
// after the change it makes: its first change of the document, found by comparing the text with
// the one before (the document reports a change of a whole paragraph for some edits). Any other
// change is the program's, whenever it comes (a text set from a textChanged handler during a key
// included): a text set whole (setPlainText, clear) sets how long the box may then grow, a longer
// text put in otherwise raises that length, and nothing the program puts there is cut.
class TypingLimit : public Watcher {
public:
    TypingLimit(QPlainTextEdit* edit, int limit) : Watcher(edit, WatcherName), Edit(edit), Limit(limit) {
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

    bool Input(QEvent* event) override {
        if (!Edit->isEnabled() || Edit->isReadOnly()) return false;
        if (event->type() == QEvent::InputMethod) return InputMethod(static_cast<QInputMethodEvent*>(event));
        auto* key = static_cast<QKeyEvent*>(event);
        return key->matches(QKeySequence::Paste) ? PasteKey(key) : Key(key);
    }

protected:
    // The box's viewport handles drops and the middle button, its menu the menu's commands.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == Edit && Leaves(event)) HideNotice(Edit);
        if (type == QEvent::Drop) MarkPaste();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            MarkPaste();
        // The box's context menu runs its command (Paste, Undo, ...) right after it hides.
        if (type == QEvent::ChildPolished)
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
                connect(menu, &QMenu::aboutToHide, this, &TypingLimit::MarkPaste, Qt::UniqueConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    int Length() const { return std::max(0, Edit->document()->characterCount() - 1); }
    int Room() const override {
        const QTextCursor cursor = Edit->textCursor();
        return Allowance - (Length() - (cursor.selectionEnd() - cursor.selectionStart()));
    }
    // The document's text, read again only after a change (each passes Changed before anything
    // here asks for the text).
    QString Text() {
        if (!TextKnown) {
            KnownText = Edit->document()->toRawText();
            TextKnown = true;
        }
        return KnownText;
    }

    // What a key puts into the box: a line break for Enter, else its text when the box types it.
    QString Piece(const QKeyEvent* key) const {
        if (key->matches(QKeySequence::InsertParagraphSeparator) || key->matches(QKeySequence::InsertLineSeparator))
            return QStringLiteral("\n");
        return TypesText(key, !Edit->tabChangesFocus()) ? key->text() : QString();
    }

    QString Shown() const override { return Edit->toPlainText(); }

    // Enter past the limit is not taken; a text key goes on with what the box can store.
    bool Key(QKeyEvent* key) {
        const QString piece = Piece(key);
        if (piece.isEmpty()) return false;
        const Fitted fitted = Fit(piece, Room());
        return fitted.Kept != piece && TakeKey(key, fitted);
    }

    bool InputMethod(QInputMethodEvent* input) {
        // A line break of the commit is one character in the document, whichever way it is written.
        const QString piece = QString(input->commitString()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (piece.isEmpty()) return false;
        const Fitted fitted = FitCommit(input, piece);
        return fitted.Kept != piece && TakeInput(input, fitted);
    }

    // A paste key whose clipboard text the box cannot take whole goes on as it is, and the change
    // it makes is trimmed.
    bool PasteKey(QKeyEvent* key) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (Fit(pasted, Room()).Kept == pasted) return false;
        QKeyEvent paste = KeyWithText(key, key->text());
        key->accept();
        Before = Text();
        Expecting = true;
        if (Deliver(&paste)) Expecting = false;
        return true;
    }

    // A drop, a middle-button paste or a menu command: its change comes in this pass of the event
    // loop.
    void MarkPaste() {
        if (Expecting) return;
        Before = Text();
        Expecting = true;
        QTimer::singleShot(0, this, [this] { Expecting = false; });
    }

    void Changed(int /*position*/, int /*removed*/, int /*added*/) {
        TextKnown = false;
        if (Cutting) return;
        ++Changes;
        if (!Edit->document()->isUndoRedoEnabled()) {
            // A text set whole: it sets the room, and a note on what was typed before goes.
            Allowance = std::max(Limit, Length());
            HideNotice(Edit);
        } else if (Expecting) {
            Expecting = false;
            PastedAt = Changes;
        } else {
            Allowance = std::max(Allowance, Length());
        }
    }

    // Takes [start, end) out of the document (nothing when empty), in the edit block of the change
    // it trims.
    void Remove(QTextCursor& cursor, int start, int end) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }

    void Settle() {
        if (Cutting || PastedAt == 0) return;
        // A change the program made while the paste's was being reported (from a textChanged
        // handler) stands as the program made it.
        const bool last = std::exchange(PastedAt, 0) == Changes;
        if (!last) return;
        const QString now = Text();
        const auto [start, end] = InsertedSpan(Before, now);
        const int room = Allowance - (Length() - (end - start));
        const Fitted fitted = Fit(now.mid(start, end - start), room);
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
        Said(fitted);
    }

    QPlainTextEdit* Edit;
    int Limit;
    int Allowance = 0;       // the limit, or the length of the longer text the program put there
    bool Expecting = false;  // a paste is under way whose change has not come yet
    int Changes = 0;         // the document's changes so far
    int PastedAt = 0;        // the number of the change a paste made, until it is settled
    bool Cutting = false;    // the watcher's own trim is under way
    QString Before;          // the text before the paste
    QString KnownText;       // the document's text while TextKnown
    bool TextKnown = false;
};

// Watches one line edit. The line edit itself keeps its maximum length; what the teacher puts in
// (keys, an input method's text, the context menu's Paste, the middle button, a drop) is looked at
// before the line edit takes it, and only a piece that needs changing is put in by the watcher in
// its place (an edited event, or QLineEdit::insert: one undo step, the text edited as by the
// teacher). Ctrl+V and the other paste keys go on to the line edit and its filters as they are;
// a paste the line edit cannot take whole is then put right. Texts the program sets never pass
// here.
class TypedLine : public Watcher {
public:
    explicit TypedLine(QLineEdit* edit) : Watcher(edit, LineWatcherName), Edit(edit) {
        edit->installEventFilter(this);
        // A text the program sets (no textEdited before its textChanged) takes a note on what was
        // typed before away.
        connect(edit, &QLineEdit::textEdited, this, [this] { Edited = true; });
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!std::exchange(Edited, false)) HideNotice(Edit);
        });
    }

    bool Input(QEvent* event) override {
        if (!Takes()) return false;
        if (event->type() == QEvent::InputMethod) return InputMethod(static_cast<QInputMethodEvent*>(event));
        auto* key = static_cast<QKeyEvent*>(event);
        return key->matches(QKeySequence::Paste) ? PasteKey(key) : Key(key);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A box being destroyed is no line edit any more (its hide and focus events come from the
        // widget's own destructor): nothing of it may be asked then.
        if (watched != Edit || !qobject_cast<QLineEdit*>(watched)) return QObject::eventFilter(watched, event);
        if (Leaves(event)) HideNotice(Edit);
        if (!Takes()) return QObject::eventFilter(watched, event);
        switch (event->type()) {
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
    // A box that hides what is typed (a password) leaves nothing out: the teacher could not see
    // what went, and a secret without it is another one. The window that reads it refuses what it
    // cannot store, with a word.
    bool KeepsAll() const override { return Edit->echoMode() != QLineEdit::Normal; }

    int Selected() const { return Edit->hasSelectedText() ? static_cast<int>(Edit->selectedText().size()) : 0; }
    int Room() const override { return Edit->maxLength() - (static_cast<int>(Edit->text().size()) - Selected()); }
    QString Shown() const override { return Edit->text(); }

    static bool Changes(const Fitted& fitted) { return fitted.LeftOut || fitted.Cut; }

    // A character past the limit the line edit refuses itself.
    bool Key(QKeyEvent* key) {
        if (!TypesText(key, false)) return false;
        const Fitted fitted = Fit(key->text(), Room(), KeepsAll());
        return Changes(fitted) && TakeKey(key, fitted);
    }

    bool InputMethod(QInputMethodEvent* input) {
        const Fitted fitted = FitCommit(input, input->commitString());
        return Changes(fitted) && TakeInput(input, fitted);
    }

    // The paste key goes on as it is. When the clipboard's text needs changing, the line edit's own
    // paste (which cuts at the maximum length, an emoji's halves apart included) is then replaced
    // by what the box can store; a key the window's own filter took pastes nothing and is left be.
    bool PasteKey(QKeyEvent* key) {
        const QString source = QGuiApplication::clipboard()->text();
        const Fitted fitted = Fit(source, Room(), KeepsAll());
        if (!Changes(fitted)) return false;
        const QString before = Edit->text();
        const int start = Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
        const QString raw = source.left(std::max(0, Room()));
        const QString pasted = before.left(start) + raw + before.mid(start + Selected());
        QKeyEvent paste = KeyWithText(key, key->text());
        key->accept();
        if (!Deliver(&paste)) return true;
        if (Edit->text() != pasted) return true;
        if (raw != fitted.Kept) {
            Edit->setSelection(start, static_cast<int>(raw.size()));
            Edit->insert(fitted.Kept);
        }
        Said(fitted);
        return true;
    }

    bool Drop(QDropEvent* drop) {
        // A move inside the box brings nothing new.
        if (drop->source() == Edit || !drop->mimeData() || !drop->mimeData()->hasText()) return false;
        // A drop goes in where it lands, the selection stays.
        const Fitted fitted =
            Fit(drop->mimeData()->text(), Edit->maxLength() - static_cast<int>(Edit->text().size()), KeepsAll());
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

    // The middle button's and the context menu's paste.
    bool Paste(QClipboard::Mode mode) {
        const QString source = QGuiApplication::clipboard()->text(mode);
        const Fitted fitted = Fit(source, Room(), KeepsAll());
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
    if (!box || Watcher::Of(box)) return;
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

QLabel* NoteOf(const QWidget* box) {
    if (!box) return nullptr;
    Notice* note = Notice::Of(box->window());
    return note && note->IsFor(box) ? note : nullptr;
}

}  // namespace TypedTextNotices
