#pragma once
// The register window's reports against the report server's stand-in, as the certificate,
// characteristic, per-class and teacher's own reports need them: the demo school with a second
// class of the demo class teacher (301) in the window's semester, which has no students; the
// settings' and the program's report format RTF with ".rtf"; a document opener that counts.
//
//   Fail = [](const Request& r) { return r.Values.value(1) == "405"; };   // this one gets no document
//   form->BtKlasesDalyvavimai->click();
//   EXPECT_EQ(TakeReceived().size(), 2);
//   EXPECT_EQ(TakeOpened(), QStringList{Report("KLASES_DALYVAVIMAI.301_0.rtf"), ...});
#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "register/register_fixture.h"
#include "support/ReportServerStandIn.h"

namespace registertest {

class StudentReportsTest : public RegisterWindowTest {
protected:
    // The class of the teacher's own that the tests add (no students) and the demo's 9a.
    static constexpr int EmptyClass = 951;

    struct Request {
        QString Code;
        QString ExportType;
        QStringList Values;  // the decoded parameter text split at "|||"
    };

    void SetUp() override {
        RegisterWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Semester = CurrentSemester();
        NineA = Value(QStringLiteral("SELECT ID FROM am_sem_klases WHERE MokytojoID = 301 AND SemestrasID = %1")
                          .arg(Semester))
                    .toInt();
        ASSERT_GT(NineA, 0);
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) "
                                       "VALUES (%1, %2, 9, 'c', 301);")
                            .arg(EmptyClass)
                            .arg(Semester)));
        Settings->DefaultReportFormat = "RTF";
        Settings->DefaultReportFormatExtension = ".rtf";
        Settings->ClientGroup = "mokykla-7";
        SavedFormat = App().ReportFormat;
        SavedExtension = App().ReportExtension;
        App().ReportFormat = "RTF";
        App().ReportExtension = ".rtf";
        Server.SetResponder([this](const testsupport::ReportServerStandIn::Call& call) {
            const Request request = Decode(call);
            if (Fail && Fail(request)) return testsupport::ReportServerStandIn::Answer::FaultAnswer();
            return testsupport::ReportServerStandIn::Answer::Result(
                QString::fromLatin1(QByteArray("{\\rtf1 ataskaita}").toBase64()));
        });
        Reports.emplace(Server, Folder.Path(), &Opened, 2000, 2000);
    }

    void TearDown() override {
        Reports.reset();
        App().ReportFormat = SavedFormat;
        App().ReportExtension = SavedExtension;
        Sql(QStringLiteral("DELETE FROM am_sem_klases WHERE ID = %1;").arg(EmptyClass));
        RegisterWindowTest::TearDown();
    }

    static Request Decode(const testsupport::ReportServerStandIn::Call& call) {
        return {call.Value("reportName"), call.Value("exportType"),
                QString::fromUtf8(call.DecodedParameters()).split(QStringLiteral("|||"))};
    }

    // What reached the stand-in since the last call, in order; every request must match the
    // service description and carry the client group.
    QList<Request> TakeReceived() {
        QList<Request> received;
        const auto calls = Server.Calls();
        for (qsizetype i = Seen; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].Problem, "");
            EXPECT_EQ(calls[i].Value("clientGroupId"), "mokykla-7");
            received.append(Decode(calls[i]));
        }
        Seen = calls.size();
        return received;
    }

    QStringList TakeOpened() {
        const QStringList opened = Opened;
        Opened.clear();
        return opened;
    }

    QString Report(const QString& name) const { return Folder.File("Reports/" + name); }

    int Semester = 0;
    int NineA = 0;                             // 301's class in the window's semester (students 401..412)
    std::function<bool(const Request&)> Fail;  // true: that request gets no document
    testsupport::ReportServerStandIn Server;
    QString SavedFormat, SavedExtension;
    qsizetype Seen = 0;
    QStringList Opened;
    std::optional<testsupport::ReportClientScope> Reports;
};

}  // namespace registertest
