// The updater window: its labels, the end-of-program rule, the browser download and the
// language switch.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "platform/ShellOpen.h"
#include "shell/Programupdater.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"
#include "updater_fixture.h"

namespace {

using updatertest::FullReply;

// Each test starts the language engine with EN-GB and replaces the shell opener with a recorder,
// so no browser starts; TearDown clears it with an empty function.
class UpdaterWindow : public updatertest::UpdateServerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLanguageEngine("EN-GB.lang"));
        // Every URL is recorded fully encoded, and when OpenerWorks is false the opener fails with
        // "no browser", which the error test expects right after Lng(215).
        ShellOpen::SetOpener([this](const QUrl& url, QString* error) {
            Opened << url.toString(QUrl::FullyEncoded);
            if (!OpenerWorks && error) *error = QStringLiteral("no browser");
            return OpenerWorks;
        });
    }
    void TearDown() override { ShellOpen::SetOpener({}); }

    // A window that found an update in reply.
    std::unique_ptr<TFormUpdater> WithUpdate(const QByteArray& reply) {
        // Body is set before the window is made, so CheckForUpdate sees this reply.
        Body = reply;
        auto updater = std::make_unique<TFormUpdater>();
        bool required = false;
        // The required out-flag is not checked here; the tests read Row->Required and EndProgram
        // instead.
        EXPECT_TRUE(updater->CheckForUpdate(required));
        return updater;
    }
    static QString LabelText(QWidget* window, const char* name) {
        auto* label = window->findChild<QLabel*>(name);
        // A missing label gives "<no name>" instead of a crash, so a renamed label shows up as a
        // failed comparison that names it.
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }
    // Shows updater modally and clicks button; a window that ignores the click is closed
    // after a while so that the test ends.
    static void ShowAndClick(TFormUpdater& updater, const char* button) {
        testenv::WhenModal([button](QWidget* window) { testenv::ClickButton(window, button); });
        // If the click does not close the dialog, this timer ends exec after 5 s so that the test
        // finishes.
        QTimer::singleShot(5000, &updater, [&updater] { updater.done(QDialog::Rejected); });
        updater.exec();
    }

    QStringList Opened;
    bool OpenerWorks = true;
};

TEST_F(UpdaterWindow, SizeLabelShowsBytesAndKilobytesOrMegabytesWithTheLocaleDecimalSeparator) {
    auto updater = WithUpdate(FullReply());
    const QString prefix = Lng(755) + " ";
    struct Case {
        int size;
        QLocale::Language language;
        const char* text;
    };
    // Below 1024 only bytes are shown; 1048575 is one byte short of a megabyte and stays at
    // 1024.00 KB; 1572864 = 1.5 × 1048576 gives 1.50 MB; 2147483647, the largest int, gives
    // 2048,00 MB.
    const Case cases[] = {
        {0, QLocale::English, "0 B"},
        {1023, QLocale::English, "1023 B"},
        {1024, QLocale::English, "1024 B / 1.00 KB"},
        {1048575, QLocale::English, "1048575 B / 1024.00 KB"},
        {1572864, QLocale::English, "1572864 B / 1.50 MB"},
        {1572864, QLocale::Lithuanian, "1572864 B / 1,50 MB"},
        {2147483647, QLocale::German, "2147483647 B / 2048,00 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The default QLocale sets the separator, a point in English and a comma in Lithuanian and
        // German.
        QLocale::setDefault(QLocale(c.language));
        updater->Row->SizeBytes = c.size;
        updater->ShowUpdateInfo();
        EXPECT_EQ(LabelText(updater.get(), "lbUpdSize"), prefix + c.text);
    }
}

TEST_F(UpdaterWindow, LabelsShowTheUpdateAfterTheirPrefixes) {
    // "0" is an optional update, whose type label uses Lng(650); setting Required further down
    // switches it to Lng(649).
    auto updater = WithUpdate(FullReply("0"));
    updater->show();  // the window shows what it found when it is shown
    EXPECT_EQ(LabelText(updater.get(), "lbUpdType"), Lng(644) + " " + Lng(650));
    EXPECT_EQ(LabelText(updater.get(), "lbUpdName"), Lng(645) + " setup.exe");
    EXPECT_EQ(LabelText(updater.get(), "lbUpdVersion"), Lng(646) + " 3.2.0.41");
    EXPECT_EQ(LabelText(updater.get(), "lbUpdDate"), Lng(647) + " 2024-05-06");
    EXPECT_EQ(LabelText(updater.get(), "lbUpdInfo"), Lng(648));
    EXPECT_EQ(updater->findChild<QPlainTextEdit*>("info")->toPlainText(), "Fixes\nFaster start\nURL");
    updater->Row->Required = true;
    updater->ShowUpdateInfo();
    EXPECT_EQ(LabelText(updater.get(), "lbUpdType"), Lng(644) + " " + Lng(649));

    // A window that found nothing shows only the bare prefixes and an empty description.
    TFormUpdater empty;
    EXPECT_EQ(LabelText(&empty, "lbUpdType"), Lng(644));
    EXPECT_EQ(LabelText(&empty, "lbUpdSize"), Lng(755));
    EXPECT_TRUE(empty.findChild<QPlainTextEdit*>("info")->toPlainText().isEmpty());
    // An empty result means no box in the window keeps Tab to itself, so Tab moves focus on from
    // the description.
    EXPECT_EQ(testenv::BoxesKeepingTab(empty), "") << "Tab leaves the update's description";
}

TEST_F(UpdaterWindow, ClosingEndsTheProgramOnlyForARequiredUpdate) {
    // "1" is a required update and "0" an optional one; neither starts an installer or opens any
    // URL.
    for (const QByteArray required : {"1", "0"}) {
        SCOPED_TRACE(required.constData());
        auto updater = WithUpdate(FullReply(required));
        ShowAndClick(*updater, "btClose");
        EXPECT_FALSE(updater->isVisible());
        EXPECT_EQ(updater->EndProgram, required == "1");
        EXPECT_FALSE(updater->InstallerStarted);
    }
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(UpdaterWindow, BrowserDownloadOpensTheUpdateAddressAndEndsTheProgram) {
    auto updater = WithUpdate(FullReply("0"));
    ShowAndClick(*updater, "btDownloadFromBrowser");
    // Exactly one URL, the row's DownloadUrl, is opened; it then counts as a started installer and
    // ends the program.
    EXPECT_EQ(Opened, QStringList{updater->Row->DownloadUrl});
    EXPECT_TRUE(updater->InstallerStarted);
    EXPECT_TRUE(updater->EndProgram);
}

TEST_F(UpdaterWindow, BrowserThatCannotStartShowsTheErrorAndTheWindowStays) {
    // The seam collects message boxes instead of showing them, so click() returns without a modal
    // loop.
    MessageBoxSeam::InterceptScope seam;
    OpenerWorks = false;
    auto updater = WithUpdate(FullReply("0"));
    updater->show();
    updater->findChild<QPushButton*>("btDownloadFromBrowser")->click();
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Kind, 1);
    EXPECT_EQ(shown[0].Text, Lng(215) + "no browser");
    EXPECT_TRUE(updater->isVisible());
    EXPECT_FALSE(updater->InstallerStarted);
    updater->close();
    EXPECT_FALSE(updater->EndProgram);
}

// With no update, exec returns Rejected by itself before the 5 s timer fires, so forced stays
// false.
TEST_F(UpdaterWindow, WithoutAnUpdateTheModalShowingEndsAtOnce) {
    TFormUpdater updater;
    bool forced = false;
    QTimer::singleShot(5000, &updater, [&] {
        forced = true;
        updater.done(QDialog::Rejected);
    });
    EXPECT_EQ(updater.exec(), QDialog::Rejected);
    EXPECT_FALSE(forced);
    EXPECT_FALSE(updater.EndProgram);
}

TEST_F(UpdaterWindow, ChosenLanguageRecaptionsTheWindowAndStaysForTheRun) {
    // Names in the Lng folder ending in .lang are listed, a folder included ("XX"), while
    // notes.txt is not.
    Folder.Write("Lng/XX.lang/readme.txt", "a folder named like a language file is listed too");
    Folder.Write("Lng/notes.txt", "not a language");
    ASSERT_TRUE(StartLanguageEngine("LT-LT.lang"));
    TFormUpdater updater;
    auto* combo = updater.findChild<QComboBox*>("TntComboBoxLNG");
    // No item is preselected (-1), so choosing EN-GB is a real change that fires the switch.
    EXPECT_EQ(combo->currentIndex(), -1);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"EN-GB", "LT-LT", "XX"}));
    // The Lithuanian caption is kept to prove that the text really changes after the switch.
    const QString lithuanianClose = Lng(643);

    // Choosing an item sets the application's language code and recaptions the title and both
    // buttons straight away.
    combo->setCurrentIndex(items.indexOf("EN-GB"));
    EXPECT_EQ(App().LanguageCode, "EN-GB");
    EXPECT_NE(Lng(643), lithuanianClose);
    EXPECT_EQ(updater.windowTitle(), Lng(641));
    EXPECT_EQ(updater.findChild<QPushButton*>("btClose")->text(), Lng(643));
    EXPECT_EQ(updater.findChild<QPushButton*>("btDownloadFromBrowser")->text(), Lng(760));
}

}  // namespace
