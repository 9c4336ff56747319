#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/controls/Cooleditc.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Focusring.h"
#include "core/controls/Minmodalc.h"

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
