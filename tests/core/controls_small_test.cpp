#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "core/controls/Cooleditc.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Focusring.h"
#include "core/controls/Listchoice.h"
#include "core/controls/Minmodalc.h"
#include "core/controls/Typinglimit.h"
#include "core/texts/LangEngineDLL.h"
#include "support/ProgramFolder.h"
#include "support/Typing.h"

TEST(CoolEdit, EnterAndEscapeReachTheWindowButNotTheEditBox) {
    QDialog dialog;
    auto* edit = new TCoolEditC(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    QList<int> keys;
    QObject::connect(edit, &TCoolEditC::KeyPress, [&keys](int key) { keys << key; });
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);

    EXPECT_EQ(keys, QList<int>({'a', 'b', 13, 27}));
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(returnPressed.count(), 0);
    EXPECT_EQ(okClicked.count(), 1);  // Enter still works the window's default button
    EXPECT_EQ(rejected.count(), 0);   // Escape is the window's handler's to act on
    EXPECT_TRUE(dialog.isVisible());
}

TEST(MinModal, MinimisingTheWindowMinimisesTheProgramAndActivationBringsItBack) {
    QWidget mainWindow;
    mainWindow.showMaximized();
    QWidget hidden;  // not shown: left alone
    QDialog form;
    form.show();
    auto* minimizer = new TMinModalC(&form);
    QSignalSpy minimized(minimizer, &TMinModalC::OnMinimize);

    form.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(minimized.count(), 1);
    EXPECT_TRUE(mainWindow.isMinimized());
    EXPECT_FALSE(hidden.isMinimized());

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_TRUE(mainWindow.isMaximized());
    form.setWindowState(Qt::WindowNoState);

    // Restoring the window from the task bar brings the others back too.
    form.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow.isMinimized());
    form.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_EQ(minimized.count(), 2);

    // A window the program minimised on purpose stays so when the form is activated.
    mainWindow.setWindowState(Qt::WindowMinimized);
    QApplication::sendEvent(&form, &activate);
    EXPECT_TRUE(mainWindow.isMinimized());
}

namespace {

// A dialog with a line edit, a memo, a second memo that takes tabs, and Save and Cancel buttons.
struct KeysDialog {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QPlainTextEdit* memo = new QPlainTextEdit(&dialog);
    QPlainTextEdit* tabMemo = new QPlainTextEdit(&dialog);
    QPushButton* save = new QPushButton(QStringLiteral("Save"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QSignalSpy saved{save, &QPushButton::clicked};
    QSignalSpy cancelled{cancel, &QPushButton::clicked};

    KeysDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, tabMemo, save, cancel}) layout->addWidget(w);
    }
};

}  // namespace

TEST(DialogKeys, EscKeepsTheDialogOpenAndEnterPressesOnlyTheChosenButton) {
    for (bool defaultButton : {true, false}) {
        SCOPED_TRACE(defaultButton ? "Save is the default" : "no default");
        KeysDialog d;
        DialogKeys::KeepOpenOnEscape(&d.dialog);
        DialogKeys::OnlyDefaultButton(&d.dialog, defaultButton ? d.save : nullptr);
        QSignalSpy rejected(&d.dialog, &QDialog::rejected);
        d.dialog.show();
        d.edit->setFocus();
        QTest::keyClicks(d.edit, QStringLiteral("typed"));

        QTest::keyClick(d.edit, Qt::Key_Escape);
        QTest::keyClick(d.memo, Qt::Key_Escape);
        EXPECT_EQ(rejected.count(), 0);
        EXPECT_TRUE(d.dialog.isVisible());
        EXPECT_EQ(d.edit->text(), QStringLiteral("typed"));

        QTest::keyClick(d.edit, Qt::Key_Return);
        EXPECT_EQ(d.saved.count(), defaultButton ? 1 : 0);
        EXPECT_EQ(d.cancelled.count(), 0);

        // Enter on a focused button presses that button, not the default one.
        d.cancel->setFocus();
        QTest::keyClick(d.cancel, Qt::Key_Return);
        EXPECT_EQ(d.cancelled.count(), 1);
        EXPECT_EQ(d.saved.count(), defaultButton ? 1 : 0);
        // A button focused once does not become the default for a later Enter in a field.
        QTest::keyClick(d.edit, Qt::Key_Return);
        EXPECT_EQ(d.cancelled.count(), 1);
        EXPECT_EQ(d.saved.count(), defaultButton ? 2 : 0);
    }
}

TEST(DialogKeys, TabLeavesAMultiLineBoxUnlessItTakesTabs) {
    KeysDialog d;
    d.memo->setPlainText(QStringLiteral("kept\tas stored"));
    DialogKeys::MarkTakesTabs(d.tabMemo);
    DialogKeys::TabMovesFocus(&d.dialog);
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);

    d.memo->setFocus();
    QTest::keyClick(d.memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.tabMemo);
    EXPECT_EQ(d.memo->toPlainText(), QStringLiteral("kept\tas stored"));
    QTest::keyClick(d.tabMemo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.tabMemo);
    EXPECT_EQ(d.tabMemo->toPlainText(), QStringLiteral("\t"));
    d.memo->setFocus();
    QTest::keyClick(d.memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.edit);
}

// A box of at most 5 typed characters. What the program sets, appends or clears is kept whole;
// keys, a paste with Ctrl+V, an input method's text and the context menu's Paste stop at 5; over
// a longer stored text the teacher may change and shorten it but not lengthen it, until the
// program sets a shorter text.
TEST(TypingLimit, TypingStopsAtTheLimitWhileTheProgramsTextsAreKeptWhole) {
    QPlainTextEdit box;
    LimitPlainTextLength(&box, 5);
    box.show();
    box.setFocus();
    const auto atEnd = [&box] { box.moveCursor(QTextCursor::End); };

    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcde"));
    box.clear();
    testenv::TypeText(&box, QStringLiteral("ab\ncd\nef"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab\ncd"));
    box.setPlainText(QStringLiteral("abc"));
    atEnd();
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZW"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcXY"));
    box.selectAll();  // over a selection: the paste takes its place
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("01234"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZW"));
    box.setPlainText(QStringLiteral("ab"));
    atEnd();
    testenv::TypeText(&box, QStringLiteral("cd") + QString::fromUtf8("😀"));  // not half a character
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcd"));

    // The context menu's Paste.
    box.setPlainText(QStringLiteral("abc"));
    atEnd();
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), box.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box.viewport(), &menuAsked);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_TRUE(paste);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcXY"));

    // The program's texts: whole.
    const QString stored = QStringLiteral("12345678");
    box.setPlainText(stored);
    EXPECT_EQ(box.toPlainText(), stored);
    box.appendPlainText(QStringLiteral("9"));
    EXPECT_EQ(box.toPlainText(), stored + QStringLiteral("\n9"));

    // Over a stored text: no longer, but changed and shortened.
    box.setPlainText(stored);
    atEnd();
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.toPlainText(), stored);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("xy"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("1234567x"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LE(box.toPlainText().size(), 8) << "an undo brings back nothing that was taken off";
    box.setPlainText(QStringLiteral("ab"));
    atEnd();
    QTest::keyClicks(&box, QStringLiteral("cdefg"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcde"));

    // A box limited again keeps one watcher.
    LimitPlainTextLength(&box, 6);
    QTest::keyClicks(&box, QStringLiteral("fg"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcdef"));
}

TEST(TypingLimit, ALineEditShowsAStoredTextWholeAndTakesItsLimitBackWithAShorterOne) {
    QLineEdit edit;
    ShowStoredText(&edit, QStringLiteral("123456"), 4);
    EXPECT_EQ(edit.text(), QStringLiteral("123456"));
    ShowStoredText(&edit, QStringLiteral("0"), 4);
    EXPECT_EQ(edit.maxLength(), 4);
    edit.setFocus();
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("12345"));
    EXPECT_EQ(edit.text(), QStringLiteral("0123"));
}

// Every way a teacher puts text into a box, into a line edit of at most 6 characters and a
// multi-line box of the same limit, each already holding "x": characters outside the Basic
// Multilingual Plane are left out, a piece longer than the room left is cut at the limit, and the
// box says so once beside itself; the rest goes in where it was typed.
TEST(TypingLimit, WhatABoxCannotHoldIsLeftOutWithANoteAndTheRestTaken) {
    testenv::ProgramFolder folder;
    folder.Write(QStringLiteral("Lng/TEST.lang"), "860=left out\n861=first {0} taken\n");
    ASSERT_TRUE(StartLanguageEngine(QStringLiteral("TEST.lang")));
    const QString emoji = QString::fromUtf8("😀");
    const struct {
        const char* Name;
        QString Typed;
        QString Kept;
        QStringList Notes;
    } texts[] = {
        {"fits", QStringLiteral("abc"), QStringLiteral("xabc"), {}},
        {"an emoji", "a" + emoji + "b" + emoji, QStringLiteral("xab"), {"left out"}},
        {"longer than the room", QStringLiteral("0123456789"), QStringLiteral("x01234"), {"first 5 taken"}},
        {"both", "0" + emoji + "123456789", QStringLiteral("x01234"), {"left out\nfirst 5 taken"}},
    };
    using Put = std::function<void(QWidget * box, QWidget * target, const QString& text)>;
    const auto menuPaste = [](QWidget*, QWidget* target, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &asked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_TRUE(paste);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    };
    const struct {
        const char* Name;
        Put Act;
    } ways[] = {
        {"a key",
         [](QWidget* box, QWidget*, const QString& text) {
             QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, text, Qt::NoModifier);
         }},
        {"an input method", [](QWidget* box, QWidget*, const QString& text) { testenv::TypeText(box, text); }},
        {"Ctrl+V",
         [](QWidget* box, QWidget*, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"the context menu's Paste", menuPaste},
        {"a drop",
         [](QWidget*, QWidget* target, const QString& text) {
             QMimeData data;
             data.setText(text);
             const QPoint at(target->width() - 3, 5);  // right of the "x"
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &drop);
         }},
    };
    TypedTextNotices::RecordScope notes;
    for (const bool multiLine : {false, true})
        for (const auto& way : ways)
            for (const auto& t : texts) {
                SCOPED_TRACE(std::string(multiLine ? "multi-line box, " : "line edit, ") + way.Name + ", " + t.Name);
                QLineEdit line;
                QPlainTextEdit memo;
                QWidget* box = &line;
                QWidget* target = &line;  // where mouse and drop events go
                if (multiLine) {
                    LimitPlainTextLength(&memo, 6);
                    memo.setPlainText(QStringLiteral("x"));
                    memo.moveCursor(QTextCursor::End);
                    box = &memo;
                    target = memo.viewport();
                } else {
                    line.setMaxLength(6);
                    GuardTypedText(&line);
                    line.setText(QStringLiteral("x"));
                }
                box->setObjectName(QStringLiteral("Box"));
                box->show();
                box->setFocus();
                way.Act(box, target, t.Typed);
                QCoreApplication::processEvents();  // a menu's command runs as it closes
                EXPECT_EQ(multiLine ? memo.toPlainText() : line.text(), t.Kept);
                QStringList said;
                for (const auto& shown : TypedTextNotices::TakeShown()) {
                    EXPECT_EQ(shown.Box, QStringLiteral("Box"));
                    said << shown.Text;
                }
                EXPECT_EQ(said, t.Notes);
                QLabel* note = TypedTextNotices::NoteOf(box);
                EXPECT_EQ(note && note->isVisible(), !t.Notes.isEmpty());
            }
    StopLanguageEngine();
}

// Stored texts are the program's: shown whole, emoji and all, and a key typed after them leaves
// them as they are. Typing an emoji key by key says it once; a cut paste is known as cut until
// the teacher edits it.
TEST(TypingLimit, StoredTextsStayWholeAndACutPasteIsKnownUntilEdited) {
    const QString emoji = QString::fromUtf8("😀");
    TypedTextNotices::RecordScope notes;
    QLineEdit line;
    line.setMaxLength(8);
    GuardTypedText(&line);
    QPlainTextEdit memo;
    LimitPlainTextLength(&memo, 8);
    line.show();
    memo.show();

    line.setText("a" + emoji + "b");
    memo.setPlainText("a" + emoji + "b");
    line.end(false);
    memo.moveCursor(QTextCursor::End);
    for (QWidget* box : std::initializer_list<QWidget*>{&line, &memo})
        for (const QString& key : {QStringLiteral("c"), emoji, emoji})
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, key, Qt::NoModifier);
    EXPECT_EQ(line.text(), "a" + emoji + "bc");
    EXPECT_EQ(memo.toPlainText(), "a" + emoji + "bc");
    EXPECT_EQ(TypedTextNotices::TakeShown().size(), 2) << "once for each box";

    for (QWidget* box : std::initializer_list<QWidget*>{&line, &memo}) {
        if (box == &line)
            line.clear();
        else
            memo.clear();
        box->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(ShowsCutText(box));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_FALSE(ShowsCutText(box));
    }
    EXPECT_EQ(line.text(), QStringLiteral("0123456"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("0123456"));
}

namespace {

// A window's own key filter on one of its boxes: the key presses it sees (a modifier's own press
// aside), and the keys it takes itself (the box never gets those).
struct WindowKeyFilter : QObject {
    QList<QKeyCombination> Seen;
    QList<QKeyCombination> Takes;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
        if (key.key() == Qt::Key_Control || key.key() == Qt::Key_Shift) return false;
        Seen << key;
        return Takes.contains(key);
    }
};

}  // namespace

// The program's filters installed (as in every test), a window's own key filter on a multi-line
// box or a line edit sees a letter, Ctrl+Return and Ctrl+V once each, whether the window
// installed it before the box was guarded (in its constructor, before the first show) or after;
// the box takes what it can of a paste, and a Ctrl+V the window's filter takes itself pastes
// nothing.
TEST(TypingGuard, AWindowsOwnKeyFilterSeesEveryKeyWhicheverFilterCameFirst) {
    const QKeyCombination letter(Qt::Key_A), ctrlReturn(Qt::ControlModifier, Qt::Key_Return),
        ctrlV(Qt::ControlModifier, Qt::Key_V);
    const struct {
        const char* Name;
        bool MultiLine;
        bool WindowFirst;
    } cases[] = {
        {"multi-line box, the window's filter first", true, true},
        {"multi-line box, the guard first", true, false},
        {"line edit, the window's filter first", false, true},
        {"line edit, the guard first", false, false},
    };
    TypedTextNotices::RecordScope notes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDialog dialog;
        auto* line = new QLineEdit(&dialog);
        line->setMaxLength(6);
        auto* memo = new QPlainTextEdit(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(line);
        layout->addWidget(memo);
        QWidget* box = c.MultiLine ? static_cast<QWidget*>(memo) : line;
        const auto text = [&] { return c.MultiLine ? memo->toPlainText() : line->text(); };
        WindowKeyFilter filter;
        if (c.WindowFirst) box->installEventFilter(&filter);
        if (c.MultiLine) LimitPlainTextLength(memo, 6);
        dialog.show();  // the program guards the line edit as Qt polishes it
        if (!c.WindowFirst) box->installEventFilter(&filter);
        ASSERT_TRUE(box->findChild<QObject*>(c.MultiLine ? "vesmarTypingLimit" : "vesmarTypedLine"));

        QWidget* keys = testenv::FocusOn(box);
        ASSERT_EQ(keys, box);
        QTest::keyClick(keys, Qt::Key_A);
        QTest::keyClick(keys, Qt::Key_Return, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QString(10, QLatin1Char('z')));
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(filter.Seen, (QList<QKeyCombination>{letter, ctrlReturn, ctrlV, ctrlV}));
        EXPECT_EQ(text(), QStringLiteral("axyzzz"));
        EXPECT_EQ(TypedTextNotices::TakeShown().size(), 1) << "the cut paste is said";

        // A Ctrl+V the window takes for itself.
        filter.Takes << ctrlV;
        QTest::keyClick(keys, Qt::Key_Backspace);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), QStringLiteral("axyzz"));
        EXPECT_EQ(filter.Seen.size(), 6);
        EXPECT_TRUE(TypedTextNotices::TakeShown().isEmpty());
    }
}

// A text the program sets while a key or a paste is handled (from a textChanged handler) is the
// program's: kept whole, however much longer than the box takes typed.
TEST(TypingLimit, ATextTheProgramSetsWhileAKeyOrAPasteIsHandledIsKeptWhole) {
    const QString stored = QStringLiteral("Saugotas tekstas, ilgesnis nei leidžia laukas");
    const struct {
        const char* Name;
        std::function<void(QWidget*)> Put;
        QString Typed;  // what the box shows when the handler puts the program's text there
        bool Append;    // the program appends to what the teacher put in, else sets its text
        QString Shown;
    } cases[] = {
        {"a key, the text set", [](QWidget* box) { testenv::TypeKeys(box, QStringLiteral("a")); }, "a", false, stored},
        {"a key, the text appended", [](QWidget* box) { testenv::TypeKeys(box, QStringLiteral("a")); }, "a", true,
         "a\n" + stored},
        {"a paste cut at the limit, the text set",
         [](QWidget* box) { testenv::PasteText(box, QStringLiteral("0123456789")); }, "0123456789", false, stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QPlainTextEdit memo;
        LimitPlainTextLength(&memo, 5);
        memo.show();
        QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&] {
            if (memo.toPlainText() != c.Typed) return;
            if (c.Append)
                memo.appendPlainText(stored);
            else
                memo.setPlainText(stored);
        });
        c.Put(&memo);
        EXPECT_EQ(memo.toPlainText(), c.Shown);
        // Typed on, the box takes nothing past the program's text.
        memo.moveCursor(QTextCursor::End);
        testenv::TypeKeys(&memo, QStringLiteral("b"));
        EXPECT_EQ(memo.toPlainText(), c.Shown);
    }
}

// The note beside a box lies over the controls below the box, and a click there reaches them as
// a real click does (through the window, Qt's own hit-testing deciding): the check box is ticked,
// the field takes the focus and the next key goes into it, not into the box the note is about.
TEST(TypingLimit, TheNoteBesideABoxLetsAClickThroughToTheControlsUnderIt) {
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("Box"));
    auto* check = new QCheckBox(QStringLiteral("Check"), &dialog);
    auto* next = new QLineEdit(&dialog);
    next->setObjectName(QStringLiteral("Next"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(next);
    layout->addWidget(box);
    layout->addLayout(row);
    layout->addStretch();
    dialog.resize(400, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    testenv::TypeKeys(box, QString::fromUtf8("😀"));
    QLabel* note = TypedTextNotices::NoteOf(box);
    ASSERT_TRUE(note && note->isVisible());

    // A left click where the teacher sees the control, sent to the window at that place.
    const auto click = [&](QWidget* control) {
        const QPoint at = control->mapToGlobal(control->rect().center());
        ASSERT_TRUE(QRect(note->mapToGlobal(QPoint(0, 0)), note->size()).contains(at))
            << "the note lies over " << control->metaObject()->className();
        QWindow* window = QGuiApplication::topLevelAt(at);
        ASSERT_TRUE(window);
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(at));
    };
    click(check);
    EXPECT_TRUE(check->isChecked());
    click(next);
    EXPECT_EQ(QApplication::focusWidget(), next);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(next->text(), QStringLiteral("x"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(note->focusPolicy(), Qt::NoFocus);
}

// An editable combo whose handler acts on choices from its list: a typed item name, ended with
// Enter (whole or completed by the box) or by the focus leaving, chooses nothing and leaves the
// item chosen before; the arrow keys and the open list choose.
TEST(ListChoice, TypingChoosesNothingAndTheListChooses) {
    const struct {
        const char* name;
        const char* typed;
        bool enter;  // else the focus leaves
    } typings[] = {{"whole name, focus leaves", "Konsultacija", false},
                   {"whole name, Enter", "Konsultacija", true},
                   {"name completed by the box, Enter", "Kons", true}};
    for (const auto& t : typings) {
        SCOPED_TRACE(t.name);
        QDialog dialog;
        auto* combo = new QComboBox(&dialog);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({QStringLiteral("Pamoka"), QStringLiteral("Konsultacija"), QStringLiteral("Kita")});
        combo->setCurrentIndex(0);
        auto* other = new QLineEdit(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(combo);
        layout->addWidget(other);
        QList<int> chosen;
        ListChoice::Connect(combo, &dialog, [&] { chosen << combo->currentIndex(); });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QString::fromLatin1(t.typed));
        if (t.enter)
            QTest::keyClick(combo, Qt::Key_Return);
        else
            other->setFocus();
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_TRUE(combo->currentText().startsWith(QString::fromLatin1(t.typed)));

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(chosen, QList<int>{1});
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(chosen, (QList<int>{1, 2}));
    }
}

TEST(FocusRing, AHighlightRingSurroundsTheFocusedControlAndMovesWithTheFocus) {
    KeysDialog d;
    d.dialog.resize(300, 300);
    FocusRing::Follow(&d.dialog);
    FocusRing::Follow(&d.dialog);
    EXPECT_EQ(d.dialog.findChildren<QWidget*>(QStringLiteral("vesmarFocusRing")).size(), 1) << "one ring per window";
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    const QColor highlight = d.dialog.palette().color(QPalette::Highlight);
    // The ring's colour just left of the control's top-left corner, with and without the focus.
    const auto ringShows = [&](QWidget* control) {
        const QPoint corner = control->mapTo(&d.dialog, QPoint(-1, control->height() / 2));
        return d.dialog.grab().toImage().pixelColor(corner) == highlight;
    };
    for (QWidget* control : std::initializer_list<QWidget*>{d.memo, d.edit, d.save}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_FALSE(ringShows(control));
        control->setFocus(Qt::TabFocusReason);
        QWidget* ring = FocusRing::Of(&d.dialog);
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(control->geometry()));
        EXPECT_TRUE(ringShows(control));
    }
    d.save->hide();  // the focus moves on, and the ring with it
    ASSERT_EQ(QApplication::focusWidget(), d.cancel);
    EXPECT_TRUE(ringShows(d.cancel));
}
