// The register window's timetable button with the editor start-up registers: made for the chosen
// semester every time, shown only with listed registers, which it receives in list order with
// the window's queries, teacher and mode.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "core/texts/Lng.h"
#include "lesson/studentcard_fixture.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/ModalDriver.h"
#include "timetable/Ftvarkarasciai.h"

namespace {

class TimetableLauncherTest : public cardtest::CardSchool {
protected:
    // The services object is process-wide, so the test's wrapped editor start-up is replaced with
    // a default one here; otherwise later tests would still call the lambda that captures this
    // test's destroyed locals.
    void TearDown() override {
        DienynasServices() = TDienynasServices{};
        cardtest::CardSchool::TearDown();
    }
};

TEST_F(TimetableLauncherTest, TheEditorIsMadeEveryTimeAndShownWithTheListedRegistersOnly) {
    RegisterTimetableEditorForRegisterWindow();
    // The registered start-up is kept so that the wrapper below can pass each call on to it and
    // the real editor is still built.
    const auto startUps = DienynasServices().TimetableEditor;
    struct Made {
        QWidget* owner;
        QString caption;
        int semester;
    };
    QList<Made> made;
    // Each request to make an editor is recorded with its owner, caption and semester before it is
    // passed on, so the test can count how many editors are made and check what each one received.
    DienynasServices().TimetableEditor = [&](QWidget* owner, const QString& caption, int semester) {
        made.append({owner, caption, semester});
        return startUps(owner, caption, semester);
    };
    TFormDienynas form(nullptr, 1, 1, true);
    ASSERT_GE(form.CbSemestrai2->currentIndex(), 0);
    const int semester = form.CbSemestrai2->currentData().toInt();

    // No registers listed: made, not shown.
    form.TntListBoxDienynai->clear();
    // Any modal window shown while this script is alive is recorded in Shown, so an empty list
    // proves that no editor was displayed.
    testenv::ModalScript nothing;
    form.AdvGlowButtonTvarkarasciai->click();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].owner, &form);
    EXPECT_EQ(made[0].caption, form.CbSemestrai2->currentText());
    EXPECT_EQ(made[0].semester, semester);
    EXPECT_TRUE(nothing.Shown.isEmpty());

    // The ids are deliberately not in sorted order, so the check on RegisterIds can only pass if
    // the list order is kept.
    for (const int id : {12, 3, 7}) {
        auto* item = new QListWidgetItem(QStringLiteral("dienynas %1").arg(id), form.TntListBoxDienynai);
        item->setData(Qt::UserRole, id);
    }
    QPointer<TTvarkarasciai> editor;
    // The script runs while the editor is shown modally. Clicking close inside it is what lets the
    // button's click return.
    testenv::ModalScript shown({[&](QWidget* window) {
        editor = qobject_cast<TTvarkarasciai*>(window);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->parent(), &form);
        EXPECT_EQ(editor->RegisterIds, (std::vector<int>{12, 3, 7}));
        EXPECT_EQ(editor->MainQuery, form.MainQuery.get());
        EXPECT_EQ(editor->SecondQuery, form.SecondQuery.get());
        EXPECT_NE(editor->MainQuery, nullptr);
        EXPECT_NE(editor->SecondQuery, nullptr);
        EXPECT_EQ(editor->TeacherId, 1);
        EXPECT_TRUE(editor->ClassTeacherMode);
        EXPECT_EQ(editor->SemesterId, semester);
        EXPECT_EQ(editor->windowTitle(), Lng(261) + " (" + form.CbSemestrai2->currentText() + ")");
        editor->TntButtonClose->click();
    }});
    form.AdvGlowButtonTvarkarasciai->click();
    EXPECT_EQ(made.size(), 2);
    EXPECT_EQ(shown.Shown, QStringList{"TTvarkarasciai"});
    // QPointer becomes null once the editor is deleted, which shows that the window does not keep
    // the closed editor.
    EXPECT_TRUE(editor.isNull()) << "released once it has closed";

    // Opened again: made afresh and released again; nothing of either opening stays.
    testenv::ModalScript again({[](QWidget* window) { window->close(); }});
    form.AdvGlowButtonTvarkarasciai->click();
    EXPECT_EQ(made.size(), 3);
    EXPECT_EQ(again.Shown, QStringList{"TTvarkarasciai"});
    EXPECT_TRUE(form.findChildren<TTvarkarasciai*>().isEmpty());
}

}  // namespace
