// The report server failing while a report is asked for: slow, an error page, a broken or no
// answer at all. The client's time-outs are shortened; the server sits behind a proxy the test
// can stall or shut. Every failure must give false (the caller shows its message), keep what is
// stored in "Reports", and leave the client able to take the next report once the server is back.
#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>
#include <functional>

#include "core/App.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "support/HttpStandIn.h"
#include "support/ProgramFolder.h"
#include "support/TcpProxy.h"

using testsupport::HttpStandIn;

namespace {

const QByteArray Document = "%PDF-1.4 the new document";

// A reply envelope carrying the document, as the report server sends it.
QByteArray ReportEnvelope(const QString& ns) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<GetReportContentResponse xmlns=\"" +
           ns.toUtf8() + "\"><GetReportContentResult>" + Document.toBase64() +
           "</GetReportContentResult></GetReportContentResponse></soap:Body></soap:Envelope>";
}

class ReportServerFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Server.IsListening());
        ASSERT_TRUE(Proxy.IsListening());
        Saved = ReportServiceConfig();
        ReportServiceConfig().ConnectTimeoutMs = 500;
        ReportServiceConfig().SendTimeoutMs = 200;
        ReportServiceConfig().ReceiveTimeoutMs = 200;
        // The address the school database names; the client keeps it for the run.
        App().LoginConnection = nullptr;
        App().WSDLAddress =
            QStringLiteral("http://127.0.0.1:%1/QZTReportServer/QZTReportServerLibService").arg(Proxy.Port());
        QDir().mkpath(Folder.File("Reports"));
        SetDocumentOpener([this](const QString& path) {
            Opened << path;
            return true;
        });
        Healthy();
    }
    void TearDown() override {
        SetDocumentOpener({});
        ReportServiceConfig() = Saved;
        App().WSDLAddress.clear();
    }

    void Healthy() {
        Proxy.SetRefuseNew(false);
        Proxy.SetDelayMs(0);
        const QByteArray envelope = ReportEnvelope(ReportServiceConfig().Namespace);
        Server.SetHandler([envelope](const HttpStandIn::Request&) {
            HttpStandIn::Reply reply;
            reply.Headers = {{"Content-Type", "text/xml; charset=utf-8"}};
            reply.Body = envelope;
            return reply;
        });
    }
    // The server's next answers: status and body, or a connection dropped without a word, or a
    // body cut off after sendOnly bytes.
    void Answer(int status, const QByteArray& body, bool dropWithoutReply = false, qint64 sendOnly = -1) {
        HttpStandIn::Reply reply;
        reply.Status = status;
        reply.Body = body;
        reply.CloseWithoutReply = dropWithoutReply;
        reply.SendOnly = sendOnly;
        Server.SetHandler([reply](const HttpStandIn::Request&) { return reply; });
    }

    bool AskForReport() { return GetReport("KLASES_MOKINIAI", "PDF", "12|||2024-09-01", "file.7.pdf", "G", true); }
    QStringList ReportFiles() const { return QDir(Folder.File("Reports")).entryList(QDir::Files | QDir::Hidden); }

    testenv::ProgramFolder Folder;
    HttpStandIn Server;
    testenv::TcpProxy Proxy{QStringLiteral("127.0.0.1"), Server.Port()};
    ReportServiceSettings Saved;
    QStringList Opened;
};

TEST_F(ReportServerFaults, FailureGivesFalseKeepsTheStoredDocumentAndTheNextRequestWorks) {
    const QByteArray errorPage = "<html><head><title>500 Internal Server Error</title></head><body>Error</body></html>";
    const QByteArray envelope = ReportEnvelope(ReportServiceConfig().Namespace);
    struct Case {
        const char* Name;
        std::function<void()> Fault;
    };
    const Case cases[] = {
        {"answers after the time-out", [&] { Proxy.SetDelayMs(600); }},
        {"never answers", [&] { Proxy.SetDelayMs(5000); }},
        {"error page", [&] { Answer(500, errorPage); }},
        {"error page with status 200", [&] { Answer(200, errorPage); }},
        {"bad gateway without a body", [&] { Answer(502, {}); }},
        {"drops the connection without a word", [&] { Answer(200, {}, true); }},
        {"reply cut halfway", [&] { Answer(200, envelope, false, envelope.size() / 2); }},
        {"not there: connections refused", [&] { Proxy.SetRefuseNew(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Folder.Write("Reports/file.7.pdf", "the earlier document");
        Opened.clear();
        c.Fault();
        EXPECT_FALSE(AskForReport());
        EXPECT_EQ(Folder.Read("Reports/file.7.pdf"), "the earlier document");
        EXPECT_EQ(ReportFiles(), QStringList{"file.7.pdf"});  // no half-written file beside it
        EXPECT_TRUE(Opened.isEmpty());

        Healthy();
        ASSERT_TRUE(AskForReport()) << "the next request after the server is back";
        EXPECT_EQ(Folder.Read("Reports/file.7.pdf"), Document);
        EXPECT_EQ(Opened, QStringList{Folder.File("Reports/file.7.pdf")});
    }
}

}  // namespace
