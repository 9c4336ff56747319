#include <gtest/gtest.h>
#include <optional>

#include <QDir>
#include <QFile>

#include "core/App.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "services_fixture.h"
#include "support/ReportServerStandIn.h"

using testsupport::ReportServerStandIn;
using Answer = ReportServerStandIn::Answer;

namespace {

// Without a login connection the address stays unset and the local description is used; the
// address test gives it a school database.
class ReportServiceTest : public ::testing::Test {
protected:
    // The globals are reset before the scope is built, so the scope starts from no login
    // connection and no address, meaning the local description is used.
    void SetUp() override {
        App().LoginConnection = nullptr;
        App().WSDLAddress.clear();
        App().LanguageCode = QStringLiteral("LT-LT");
        Reports.emplace(Server, Folder.Path(), &Opened, 500, 200);
    }

    // The scope ends first; WSDLAddress is then cleared because the client keeps a found address
    // for the rest of the run and would carry it into the next test.
    void TearDown() override {
        Reports.reset();
        App().LoginConnection = nullptr;
        App().WSDLAddress.clear();
    }

    // Asserts inside, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when no database is
    // made.
    void UseSchoolDb() {
        Db = testenv::FreshSchoolDb(false);
        ASSERT_TRUE(Db.Ok);
        Login = servicestest::ConnectTo(Db, Folder.Path());
        App().LoginConnection = Login.get();
    }

    void SetAddress(const QString& address) {
        testenv::RootSql(Db, "UPDATE params SET WSDLAdresas = " + servicestest::Quoted(address) + " WHERE ID = 1;");
    }

    // The answer is captured by value, so every later call gets the same reply until Reply is
    // called again.
    void Reply(const Answer& answer) {
        Server.SetResponder([answer](const ReportServerStandIn::Call&) { return answer; });
    }

    // Hidden files are listed too, so any dot-file written beside a report would show.
    QStringList ReportFiles() const { return QDir(Folder.File("Reports")).entryList(QDir::Files | QDir::Hidden); }

    testenv::ProgramFolder Folder;
    testenv::DbInfo Db;
    std::unique_ptr<TMySQLConnect> Login;
    ReportServerStandIn Server;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
};

}  // namespace

TEST_F(ReportServiceTest, UnsetAddressUsesTheLocalDescriptionAndIsAskedForAgainWhileASetOneIsKept) {
    ASSERT_NO_FATAL_FAILURE(UseSchoolDb());
    ReportServerStandIn other;
    struct Step {
        QString InDatabase;
        QString ExpectedEndpoint;
    };
    // An empty value and "0" both count as unset: the local description's endpoint (Server) is
    // used and the database is asked again next time. The first real address is kept, so a later
    // different or empty value changes nothing.
    const Step steps[] = {
        {"", Server.Endpoint()},   // local description
        {"0", Server.Endpoint()},  // still unset: the database is asked again
        {other.Endpoint(), other.Endpoint()},
        {"http://127.0.0.1:1/elsewhere", other.Endpoint()},  // found once, kept for the run
        {"", other.Endpoint()},
    };
    for (const Step& step : steps) {
        SetAddress(step.InDatabase);
        const auto service = GetReportService();
        ASSERT_NE(service, nullptr) << step.InDatabase.toStdString();
        EXPECT_EQ(service->Endpoint, step.ExpectedEndpoint) << step.InDatabase.toStdString();
    }

    other.SetResponder([](const ReportServerStandIn::Call&) { return Answer::Result("JVBERg=="); });
    EXPECT_TRUE(GetReport("R", "PDF", "1", "file.1.pdf", "G", false));
    EXPECT_EQ(other.Calls().size(), 1);
    EXPECT_TRUE(Server.Calls().isEmpty());
}

TEST_F(ReportServiceTest, WithoutAddressOrDescriptionThereIsNoService) {
    // With no login connection and no local description there is nothing to take an endpoint from.
    QFile::remove(Folder.File("QZTReportServerServiceWSDL.xml"));
    EXPECT_EQ(GetReportService(), nullptr);
    EXPECT_FALSE(GetReport("R", "PDF", "1", "file.1.pdf", "G", true));
    EXPECT_FALSE(SendEmailViaReportServer("x", "G"));
}

TEST_F(ReportServiceTest, ReportRequestFollowsTheDescriptionAndSavesAndOpensTheDocument) {
    // The length of 20 is needed because the literal holds a zero byte; CR LF and 0xFF show any
    // text handling of the saved file.
    const QByteArray document("%PDF-1.4\r\n\x00\xFF binary", 20);
    Reply(Answer::Result(QString::fromLatin1(document.toBase64())));
    App().LanguageCode = QStringLiteral("EN-GB");
    // The parameters travel as Base64 of their UTF-8 bytes, so the Lithuanian letters and "|||"
    // separators must come back unchanged.
    const QString params = QStringLiteral("345|||Šarūnė Žemaitė|||2024-09-02");

    ASSERT_TRUE(
        GetReport("ASMENINIS_TVARKARASTIS", "PDF", params, "ASMENINIS_TVARKARASTIS_345_7.pdf", "mokykla-9", true));

    const auto calls = Server.Calls();
    ASSERT_EQ(calls.size(), 1);
    const auto& call = calls[0];
    EXPECT_EQ(call.Problem, "");
    EXPECT_EQ(call.Operation, "GetReportContent");
    // The SOAPAction header is the service namespace followed by the operation name, wrapped in
    // double quotes.
    EXPECT_EQ(call.SoapAction, '"' + Server.Namespace() + "GetReportContent\"");
    EXPECT_EQ(call.Names, (QStringList{"reportName", "exportType", "repParameters", "clientGroupId", "language"}));
    EXPECT_EQ(call.Values, (QStringList{"ASMENINIS_TVARKARASTIS", "PDF",
                                        QString::fromLatin1(params.toUtf8().toBase64()), "mokykla-9", "EN-GB"}));
    EXPECT_EQ(QString::fromUtf8(call.DecodedParameters()), params);

    const QString path = Folder.File("Reports/ASMENINIS_TVARKARASTIS_345_7.pdf");
    EXPECT_EQ(Folder.Read("Reports/ASMENINIS_TVARKARASTIS_345_7.pdf"), document);
    EXPECT_EQ(Opened, QStringList{path});
    // Only the document itself is written into Reports; opening it leaves no other file there.
    EXPECT_EQ(ReportFiles(), QStringList{"ASMENINIS_TVARKARASTIS_345_7.pdf"});  // no opener file beside it
}

TEST_F(ReportServiceTest, WithoutOpeningTheDocumentIsOnlySaved) {
    Reply(Answer::Result("SGVsbG8="));
    ASSERT_TRUE(GetReport("MOKINIO_SVEIKATA", "RTF", "", "file.3.rtf", "G", false));
    // Empty parameters give empty Base64, so repParameters is sent as an empty text.
    EXPECT_EQ(Server.Calls().at(0).Value("repParameters"), "");  // empty text, empty Base64
    EXPECT_EQ(Folder.Read("Reports/file.3.rtf"), "Hello");
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(ReportFiles(), QStringList{"file.3.rtf"});
}

TEST_F(ReportServiceTest, ReplyWithLineFeedsIsAcceptedButAnyOtherStrayCharacterGivesNoDocument) {
    struct Case {
        const char* Name;
        Answer Reply;
        bool Ok;
    };
    // A reply held back for 1500 ms arrives after the limit the scope sets and counts as no reply.
    Answer late = Answer::Result("SGVsbG8=");
    late.DelayMs = 1500;
    // Only line feeds are tolerated inside the Base64, matching Base64Decode; an empty reply or
    // one of padding alone decodes to nothing and is a failure too.
    const Case cases[] = {
        {"line feeds", Answer::Result("SGVs\nbG8=\n"), true},
        {"carriage return", Answer::Result("SGVs\r\nbG8="), false},
        {"blank", Answer::Result("SGVs bG8="), false},
        {"not Base64", Answer::Result("<error>"), false},
        {"empty", Answer::Result(""), false},
        {"padding only", Answer::Result("=="), false},
        {"fault", Answer::FaultAnswer(), false},
        {"too late", late, false},
    };
    for (const Case& c : cases) {
        // The file and the Opened list are reset per case, so the checks below reflect this case
        // alone.
        QFile::remove(Folder.File("Reports/file.1.pdf"));
        Opened.clear();
        Reply(c.Reply);
        EXPECT_EQ(GetReport("R", "PDF", "1", "file.1.pdf", "G", true), c.Ok) << c.Name;
        EXPECT_EQ(QFile::exists(Folder.File("Reports/file.1.pdf")), c.Ok) << c.Name;
        EXPECT_EQ(Opened.size(), c.Ok ? 1 : 0) << c.Name;
        if (c.Ok) EXPECT_EQ(Folder.Read("Reports/file.1.pdf"), "Hello") << c.Name;
    }
}

TEST_F(ReportServiceTest, FailedRequestLeavesAnEarlierDocumentOfTheSameName) {
    Folder.Write("Reports/file.1.pdf", "earlier");
    // A failed reply must not touch an earlier document of the same name.
    Reply(Answer::Result("bad\r"));
    EXPECT_FALSE(GetReport("R", "PDF", "1", "file.1.pdf", "G", true));
    EXPECT_EQ(Folder.Read("Reports/file.1.pdf"), "earlier");
}

TEST_F(ReportServiceTest, FileNamesOutsideReportsOrOfUnknownTypeAreRefusedBeforeAsking) {
    Reply(Answer::Result("SGVsbG8="));
    // Refused without asking the server: names with path separators or parent steps, an empty
    // name, a bare extension, a newline inside, and types outside the accepted ones.
    for (const QString name : {"../file.1.pdf", "sub/file.pdf", "..\\file.pdf", "file.exe", "file.sh", "file.desktop",
                               "file", "", ".pdf", "file.pdf\n.sh"})
        EXPECT_FALSE(GetReport("R", "PDF", "1", name, "G", true)) << name.toStdString();
    EXPECT_TRUE(Server.Calls().isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
    // Accepted types include pdf, rtf, doc and html, with the extension matched regardless of case
    // ("b.XLS") and extra dots in the stem allowed.
    for (const QString name : {"a.pdf", "b.XLS", "c.rtf", "d.doc", "KLASES_MOKINIAI.7_0.html"})
        EXPECT_TRUE(GetReport("R", "PDF", "1", name, "G", false)) << name.toStdString();
}

TEST_F(ReportServiceTest, MissingReportsFolderGivesFalse) {
    // With no Reports folder the request fails even though the server would answer, and nothing is
    // opened.
    QDir(Folder.File("Reports")).removeRecursively();
    Reply(Answer::Result("SGVsbG8="));
    EXPECT_FALSE(GetReport("R", "PDF", "1", "file.1.pdf", "G", true));
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(ReportServiceTest, EmailNoticeIsSentOnlyWhenTheServerSaysExactlyTrue) {
    struct Case {
        Answer Reply;
        bool Sent;
    };
    // Only the exact text "true" counts as sent; other case, a trailing blank, "0", "false", an
    // empty reply or a fault all give false.
    const Case cases[] = {{Answer::Result("true"), true},   {Answer::Result("True"), false},
                          {Answer::Result("true "), false}, {Answer::Result("0"), false},
                          {Answer::Result("false"), false}, {Answer::Result(""), false},
                          {Answer::FaultAnswer(), false}};
    for (const Case& c : cases) {
        Reply(c.Reply);
        EXPECT_EQ(SendEmailViaReportServer(QStringLiteral("5|||Pranešimas ąčę"), "G"), c.Sent)
            << c.Reply.ResultText.toStdString();
    }
    // Every case sends the same request, so checking the last recorded call covers its fields.
    const auto call = Server.Calls().last();
    EXPECT_EQ(call.Problem, "");
    EXPECT_EQ(call.Value("reportName"), "SEND_EMAIL");
    EXPECT_EQ(call.Value("exportType"), "EMAIL");
    EXPECT_EQ(QString::fromUtf8(call.DecodedParameters()), QStringLiteral("5|||Pranešimas ąčę"));
    EXPECT_TRUE(Opened.isEmpty());
}
