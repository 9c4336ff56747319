/*
 * These tests check ShowParamsDialog, and Connect's fall back to it, by replacing the dialog
 * factory with one that builds a FakeDialog per showing. Each FakeDialog acts out the next
 * scripted step on the connection it is given. The fixture swaps in its own connection whose
 * folder is a temporary directory, so DBConnect.ini is written and read there. Good holds the
 * working parameters taken from DbTest's connection. The expected results are 0 when the person
 * gives up or fails, 1 for newly connected parameters, and 2 when the connection ends up with the
 * parameters it already had.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "core/db/Connectionfile.h"
#include "core/db/Paramsdialogseam.h"
#include "db_fixture.h"

using dbtest::DbTest;

namespace {

// One step a fake dialog takes while it is shown.
enum class Act { Close, ConnectGood, ConnectBad, Download };

// A stand-in for the parameter dialog: each time one is shown it takes the next scripted step,
// as a person would with the real one (its connect test restores the old parameters on failure).
class FakeDialog : public TAbsParamsDialog {
public:
    FakeDialog(TMySQLConnect* conn, Act act, const DBParams& good, const DBParams& downloaded)
        : Conn(conn), Action(act), Good(good), Downloaded(downloaded) {}

    // Download only writes the connection file and leaves Conn's parameters alone.
    // NewFileDownloaded then reports whether the write succeeded, and the caller is expected to
    // show a new dialog with the file's contents.
    int ShowModalDialog() override {
        const DBParams before = Conn->Database->Params;
        switch (Action) {
            case Act::Close:
                break;
            case Act::ConnectGood:
                Conn->Database->Params = Good;
                Conn->ConnectCurrent();
                break;
            case Act::ConnectBad:
                Conn->Database->Params = Good;
                Conn->Database->Params.UserPassword = QStringLiteral("wrong password");
                if (!Conn->ConnectCurrent()) Conn->Database->Params = before;
                break;
            case Act::Download:
                Written = ConnectionFile::Write(Conn->Folder + "/" + Conn->ConnectionFileName, Downloaded);
                break;
        }
        // The return value is always 0; the caller must judge the outcome from the connection's
        // state and parameters.
        return 0;
    }
    bool NewFileDownloaded() const override { return Action == Act::Download && Written; }

private:
    TMySQLConnect* Conn;
    Act Action;
    DBParams Good, Downloaded;
    bool Written = false;
};

class DbParamsDialogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Good is read before the connection is replaced, so the new, unconnected one keeps the
        // same server parameters but uses Folder for its connection file.
        Good = Conn->Database->Params;
        Conn = std::make_unique<TMySQLConnect>(nullptr, Folder.path());
        Conn->Database->Params = Good;
    }
    void TearDown() override {
        // The factory is cleared before DbTest's teardown, so a later test sees no scripted dialog
        // unless it sets one.
        SetParamsDialogFactory({});
        DbTest::TearDown();
    }

    // The dialogs shown, one per step; the texts they were given are kept.
    void Script(std::vector<Act> acts, const DBParams& downloaded = {}) {
        SetParamsDialogFactory(
            [this, acts, downloaded](QWidget*, TMySQLConnect* conn,
                                     const TDBConnectTexts& texts) -> std::unique_ptr<TAbsParamsDialog> {
                ShownCaptions << texts.DialogCaption;
                // Once the script runs out, every further dialog just closes, so a caller that
                // keeps showing dialogs still stops.
                const Act act = Shown < acts.size() ? acts[Shown] : Act::Close;
                ++Shown;
                return std::make_unique<FakeDialog>(conn, act, Good, downloaded);
            });
    }

    DBParams FileParams() const {
        DBParams p;
        // Read fills p only on success. A missing or unreadable file gives default DBParams, which
        // compare unequal to Good.
        return ConnectionFile::Read(Folder.path() + "/DBConnect.ini", p) ? p : DBParams{};
    }

    QTemporaryDir Folder;
    DBParams Good;
    size_t Shown = 0;
    QStringList ShownCaptions;
};

TEST_F(DbParamsDialogTest, WithoutDialogTheResultIsZero) {
    SetParamsDialogFactory({});
    EXPECT_EQ(Conn->ShowParamsDialog(), 0);
}

TEST_F(DbParamsDialogTest, ConnectedAndClosedWithoutTryingGivesTwoAndWritesTheFile) {
    ASSERT_TRUE(Conn->ConnectCurrent());
    Script({Act::Close});
    // Already connected and closed with nothing tried, the result is 2, and the current parameters
    // are saved to the file.
    EXPECT_EQ(Conn->ShowParamsDialog(), 2);
    EXPECT_TRUE(Conn->IsConnected());
    EXPECT_EQ(FileParams(), Good);
    EXPECT_EQ(ShownCaptions, QStringList{"Prisijungimo prie DB parametrai"});
}

TEST_F(DbParamsDialogTest, SuccessfulConnectGivesOneForNewParametersAndTwoForTheSame) {
    // This differs from Good only in the database name, so a successful connect counts as new
    // parameters and gives 1.
    Conn->Database->Params.DatabaseName = QStringLiteral("other");  // what the connection held before
    Script({Act::ConnectGood});
    EXPECT_EQ(Conn->ShowParamsDialog(), 1);
    EXPECT_EQ(FileParams(), Good);

    // Shown is reset so the script's ConnectGood runs again; the parameters are now unchanged,
    // which gives 2.
    Shown = 0;
    EXPECT_EQ(Conn->ShowParamsDialog(), 2);
    EXPECT_TRUE(Conn->IsConnected());
}

TEST_F(DbParamsDialogTest, FailedAttemptThenCloseReconnectsWithOldParameters) {
    ASSERT_TRUE(Conn->ConnectCurrent());
    // The server connection id is kept to show that closing after a failed attempt opens a new
    // session with the old parameters.
    const unsigned long before = Conn->Database->ServerConnectionId();
    Script({Act::ConnectBad});
    EXPECT_EQ(Conn->ShowParamsDialog(), 0);
    EXPECT_TRUE(Conn->IsConnected());
    EXPECT_NE(Conn->Database->ServerConnectionId(), before);
    EXPECT_EQ(Conn->Database->Params, Good);
    EXPECT_FALSE(QFile::exists(Folder.path() + "/DBConnect.ini"));

    Conn->Disconnect();  // not connected before: stays so
    EXPECT_EQ(Conn->ShowParamsDialog(), 0);
    EXPECT_FALSE(Conn->IsConnected());
}

TEST_F(DbParamsDialogTest, DownloadedFileIsShownInTheNextDialog) {
    DBParams downloaded = Good;
    downloaded.Host = QStringLiteral("localhost");
    Script({Act::Download, Act::Close}, downloaded);
    // Download then Close gives 0. Two dialogs were shown, and the connection now holds the
    // downloaded parameters that the second dialog received.
    EXPECT_EQ(Conn->ShowParamsDialog(), 0);
    EXPECT_EQ(Shown, 2u);
    EXPECT_EQ(Conn->Database->Params, downloaded);
}

TEST_F(DbParamsDialogTest, ConnectFallsBackToTheDialog) {
    Conn->Database->Params = DBParams{};
    Script({Act::ConnectGood});
    // With empty parameters and no file, Connect shows the dialog; its successful connect makes
    // Connect true and writes the file.
    EXPECT_TRUE(Conn->Connect());  // no connection file yet
    EXPECT_EQ(FileParams(), Good);

    // A file that cannot connect also ends in the dialog; closing it gives up.
    DBParams bad = Good;
    bad.UserPassword = QStringLiteral("wrong password");
    ASSERT_TRUE(ConnectionFile::Write(Folder.path() + "/DBConnect.ini", bad));
    Shown = 0;
    Script({Act::Close});
    // The file's wrong password fails, one dialog is shown, and closing it makes Connect return
    // false.
    EXPECT_FALSE(Conn->Connect());
    EXPECT_EQ(Shown, 1u);
}

}  // namespace
