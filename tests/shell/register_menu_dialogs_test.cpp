// The register window's password and settings menu items with the dialogs start-up registers.
#include <QAction>
#include <QPointer>

#include "shell/Fkeistislaptazodi.h"
#include "shell/Fvartotojonustatymai.h"
#include "shell_fixture.h"

namespace {

using RegisterMenu = shelltest::ShellDbTest;

TEST_F(RegisterMenu, PasswordAndSettingsItemsOpenTheShellsDialogsOverTheWindow) {
    const int semester = Value(QStringLiteral("SELECT MIN(ID) FROM am_sem")).toInt();
    TFormDienynas form(nullptr, 2, semester, false);
    ASSERT_TRUE(form.MainQuery);
    // QPointer entries turn null when their widget is deleted, so the check at the end can tell
    // that closing each dialog also destroyed it.
    QList<QPointer<QWidget>> dialogs;
    // Steps run in the order the windows appear, the password dialog first and then the settings
    // dialog. Each step closes its window so that the menu action's handler can return.
    shelltest::ModalScript script({
        [&](QWidget* window) {
            dialogs << window;
            auto* dialog = qobject_cast<TFormKeistiSlaptazodi*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->parentWidget(), &form);
            // The password dialog works on the register window's own query, not on one of its own.
            EXPECT_EQ(dialog->Query, form.MainQuery.get());
            dialog->close();
        },
        [&](QWidget* window) {
            dialogs << window;
            EXPECT_NE(qobject_cast<TFormVartotojoNustatymai*>(window), nullptr);
            EXPECT_EQ(window->parentWidget(), &form);
            window->close();
        },
    });
    form.MKeistiSlaptazodi->trigger();
    form.MVartotojoNustatymai->trigger();
    // Shown lists the windows by class name in the order they appeared.
    EXPECT_EQ(script.Shown, (QStringList{"TFormKeistiSlaptazodi", "TFormVartotojoNustatymai"}));
    EXPECT_EQ(script.Unexpected, 0);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(dialogs[0].isNull() && dialogs[1].isNull()) << "both deleted";
}

}  // namespace
