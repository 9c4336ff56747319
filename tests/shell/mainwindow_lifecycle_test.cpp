// The main window's road into the register and out of the program: the first activation, the
// menus, the close box, and the end with its clean-up.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "core/texts/Lng.h"
#include "register/Fdienynas.h"
#include "shell/Fmain.h"
#include "shell_fixture.h"

namespace {

using shelltest::ModalScript;

class MainWindow : public shelltest::ShellDbTest {
protected:
    void PutWorkFiles() const {
        for (const char* file : {"TempData/photo.jpg", "Reports/report.pdf", "temp.bat", "file.pdf"})
            Folder.Write(QLatin1String(file), "x");
    }
    bool WorkFilesGone() const {
        return QDir(Folder.File("TempData")).entryList(QDir::Files).isEmpty() &&
               QDir(Folder.File("Reports")).entryList(QDir::Files).isEmpty() &&
               !QFile::exists(Folder.File("temp.bat")) && !QFile::exists(Folder.File("file.pdf"));
    }
};

TEST_F(MainWindow, EveryWayIntoTheRegisterComesBackToTheListWhenTheTeacherAsks) {
    TFormMain form(nullptr);
    form.FirstActivation = false;
    form.show();
    ASSERT_TRUE(form.MForma21->isEnabled()) << "Jonaitienė is the class teacher of 5a";
    const struct {
        const char* what;
        std::function<void()> open;
        bool classTeacherMode;
    } cases[] = {
        {"the close box", [&] { form.close(); }, false},
        {"the registers menu", [&] { form.DienynaiNEW1->trigger(); }, false},
        {"the class teacher's register menu", [&] { form.MForma21->trigger(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script({[&](QWidget* window) {
            auto* reg = qobject_cast<TFormDienynas*>(window);
            ASSERT_NE(reg, nullptr);
            EXPECT_EQ(reg->ClassTeacherMode, c.classTeacherMode);
            EXPECT_EQ(reg->TeacherId, 2);
            EXPECT_EQ(reg->SemesterId, int(form.FilterValues.SemestrasID));
            reg->MPamokuSarasas1Click();
        }});
        c.open();
        EXPECT_EQ(script.Shown, QStringList{"TFormDienynas"});
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isMaximized());
        EXPECT_FALSE(form.IsClosed());
        EXPECT_FALSE(form.EndProgram);
    }

    // Without a semester chosen the register cannot open: text 21, nothing else.
    form.FilterValues.SemestrasID = 0;
    MessageBoxSeam::InterceptScope seam;
    ModalScript none;
    form.DienynaiNEW1Click(nullptr);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(21));
    EXPECT_EQ(shown[0].Kind, 0);
    EXPECT_TRUE(none.Shown.isEmpty());
    EXPECT_FALSE(form.IsClosed());
}

TEST_F(MainWindow, FirstActivationOpensTheRegisterAndClosingItForGoodEndsWithTheCleanUp) {
    PutWorkFiles();
    TFormMain form(nullptr);
    QSignalSpy closed(&form, &TFormMain::Closed);
    ModalScript script({[](QWidget* reg) { reg->close(); }});
    form.showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(form.IsClosed(), 10000);
    EXPECT_EQ(script.Shown, QStringList{"TFormDienynas"});
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(form.EndProgram);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(WorkFilesGone());
}

// A desktop that shows the main window without the focus: the teacher's first click on the menu
// both activates the window and runs "Dienynai", and the first activation's own opening comes
// while that register is up. It brings the same window up; no second one opens inside it.
TEST_F(MainWindow, TheMenuAndTheFirstActivationBringUpOneRegisterWindow) {
    TFormMain form(nullptr);
    form.setAttribute(Qt::WA_ShowWithoutActivating);
    form.show();
    int registersWhileOpen = 0;
    ModalScript script({[&](QWidget* reg) {
        if (form.FirstActivation) form.TntFormActivate();
        QCoreApplication::processEvents();  // the activation's opening has its turn
        registersWhileOpen = static_cast<int>(form.findChildren<TFormDienynas*>().size());
        EXPECT_TRUE(reg->isVisible());
        qobject_cast<TFormDienynas*>(reg)->MPamokuSarasas1Click();
    }});
    form.DienynaiNEW1->trigger();
    EXPECT_EQ(script.Shown, QStringList{"TFormDienynas"});
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_EQ(registersWhileOpen, 1);
    EXPECT_FALSE(form.FirstActivation);
    EXPECT_FALSE(form.IsClosed());

    // Back at the list, the menu opens the register again.
    ModalScript again({[](QWidget* reg) { qobject_cast<TFormDienynas*>(reg)->MPamokuSarasas1Click(); }});
    form.DienynaiNEW1->trigger();
    EXPECT_EQ(again.Shown, QStringList{"TFormDienynas"});
}

class EmptySchool : public MainWindow {
protected:
    void SetUp() override {
        WithDemo() = false;
        MainWindow::SetUp();
        WithDemo() = true;
    }
};

TEST_F(EmptySchool, FilterWithoutYearsOrSemestersShowsText501AndEndsTheProgram) {
    PutWorkFiles();
    TFormMain form(nullptr);
    ASSERT_EQ(form.CbMetai->count(), 0);
    QSignalSpy closed(&form, &TFormMain::Closed);
    MessageBoxSeam::InterceptScope seam;
    ModalScript none;
    form.DienynaiNEW1Click(nullptr);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(501));
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_TRUE(none.Shown.isEmpty());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(WorkFilesGone());
}

}  // namespace
