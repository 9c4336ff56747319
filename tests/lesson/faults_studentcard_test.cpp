// The report server failing while the teacher asks for the student's achievements report from
// the student card: answering after the client's (shortened) time-out, answering with an error,
// never answering, or not there at all. The teacher sees text 85, the card stays open and usable,
// the document stored earlier is kept, and the next request works once the server answers again.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <functional>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "studentcard_fixture.h"
#include "support/ReportServerStandIn.h"
#include "support/TcpProxy.h"

using cardtest::CardSchool;
using testsupport::ReportServerStandIn;

namespace {

const QByteArray Document = "%PDF-1.4 pasiekimai";

class StudentCardReportFaults : public CardSchool {
protected:
    void SetUp() override {
        CardSchool::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Proxy.IsListening());
        Saved = ReportServiceConfig();
        ReportServiceConfig().ConnectTimeoutMs = 500;
        ReportServiceConfig().SendTimeoutMs = 200;
        ReportServiceConfig().ReceiveTimeoutMs = 200;
        // The report service's address as the school database names it, through the proxy.
        App().WSDLAddress =
            QStringLiteral("http://127.0.0.1:%1/QZTReportServer/QZTReportServerLibService").arg(Proxy.Port());
        QDir().mkpath(Folder.File("Reports"));
        SetDocumentOpener([this](const QString& path) {
            Opened << path;
            return true;
        });
        Card = std::make_unique<TTFSvarstyklesChar>(nullptr, &Listener, nullptr);
        Card->SetStudent(&Row(1, "1. Adomaitis Jonas"), 1);
        Card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Card.get()));
        Healthy();
    }
    void TearDown() override {
        if (Card) Card->ClearStudent();
        Card.reset();
        SetDocumentOpener({});
        ReportServiceConfig() = Saved;
        App().WSDLAddress.clear();
        CardSchool::TearDown();
    }

    void Healthy() {
        Proxy.SetRefuseNew(false);
        Proxy.SetDelayMs(0);
        Server.SetResponder([](const ReportServerStandIn::Call&) {
            return ReportServerStandIn::Answer::Result(QString::fromLatin1(Document.toBase64()));
        });
    }
    QString Report() const { return Folder.File("Reports/file.2.pdf"); }  // file.<teacher>.pdf

    ReportServerStandIn Server;
    testenv::TcpProxy Proxy{QStringLiteral("127.0.0.1"), QUrl(Server.Endpoint()).port()};
    ReportServiceSettings Saved;
    QStringList Opened;
    std::unique_ptr<TTFSvarstyklesChar> Card;
};

TEST_F(StudentCardReportFaults, TeacherIsToldTheCardStaysUsableAndTheNextReportIsOpened) {
    struct Case {
        const char* Name;
        std::function<void()> Fault;
    };
    const Case cases[] = {
        {"answers after the time-out", [&] { Proxy.SetDelayMs(600); }},
        {"answers with an error",
         [&] {
             Server.SetResponder(
                 [](const ReportServerStandIn::Call&) { return ReportServerStandIn::Answer::FaultAnswer(); });
         }},
        {"never answers", [&] { Proxy.SetDelayMs(5000); }},
        {"not there: connections refused", [&] { Proxy.SetRefuseNew(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Folder.Write("Reports/file.2.pdf", "the earlier document");
        Opened.clear();
        c.Fault();
        Card->LbMokinioAtaskaita->click();
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(85));
        EXPECT_EQ(shown[0].Kind, 1);
        EXPECT_TRUE(Opened.isEmpty());
        EXPECT_EQ(Folder.Read("Reports/file.2.pdf"), "the earlier document");
        EXPECT_TRUE(Card->isVisible());
        EXPECT_TRUE(Card->LbMokinioAtaskaita->isEnabled());

        Healthy();
        Card->LbMokinioAtaskaita->click();
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "the next request after the server is back";
        EXPECT_EQ(Folder.Read("Reports/file.2.pdf"), Document);
        EXPECT_EQ(Opened, QStringList{Report()});
    }
}

}  // namespace
