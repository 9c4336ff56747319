#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/controls/Cooleditc.h"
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
