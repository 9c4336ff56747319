#pragma once
// A stand-in for the school's report server: speaks the operations of the shipped service
// description (services/QZTReportServerServiceWSDL.xml) over HttpStandIn, checks every
// envelope against that description, records what arrived and answers as the test says.
//
//     testsupport::ReportServerStandIn server;
//     server.WriteWsdlInto(folder.Path());           // the local description now points here
//     server.SetResponder([](const auto& call) {
//         return testsupport::ReportServerStandIn::Answer::Result("JVBERi0=");
//     });
//     ... GetReport(...) ...
//     EXPECT_EQ(server.Calls().at(0).Problem, "");   // the envelope matched the description
//     EXPECT_EQ(server.Calls().at(0).Value("reportName"), "KLASES_MOKINIAI");
//
// An envelope that does not match gets a SOAP fault. Without a responder the result is empty.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/services/QZTReportServerServiceWSDL.h"
#include "support/HttpStandIn.h"

namespace testsupport {

class ReportServerStandIn {
public:
    struct Call {
        QString SoapAction;  // the header as sent, quotes included
        QString Operation;   // local name of the body's element
        QStringList Names;   // parameter elements in the order received
        QStringList Values;
        QString Problem;                           // empty when the request matched the description
        QString Value(const QString& name) const;  // text of a parameter, empty when missing
        QByteArray DecodedParameters() const;      // repParameters from Base64
    };

    struct Answer {
        QString ResultText;  // the text of <operation>Result; "\r" is sent as a character reference
        bool Fault = false;  // answer with HTTP 500 and a SOAP fault instead
        int DelayMs = 0;
        static Answer Result(const QString& text);
        static Answer FaultAnswer();
    };

    using Responder = std::function<Answer(const Call&)>;

    // wsdlPath: the description to speak and check against; the shipped one when empty.
    explicit ReportServerStandIn(const QString& wsdlPath = {});
    ~ReportServerStandIn();

    QString Endpoint() const;  // where to post
    QString Namespace() const { return TargetNamespace; }
    void SetResponder(Responder responder);
    QList<Call> Calls() const;
    // Writes the description, with this stand-in's address as the service's address, into
    // folder under its shipped file name.
    void WriteWsdlInto(const QString& folder) const;

private:
    HttpStandIn::Reply Handle(const HttpStandIn::Request& request);
    Call Check(const HttpStandIn::Request& request) const;

    QByteArray WsdlText;
    QString TargetNamespace;
    QMap<QString, QStringList> Sequences;  // element name -> child element names, in order
    QMap<QString, QString> SoapActions;    // operation -> soapAction
    QString AddressPath;                   // path of the stand-in's endpoint
    mutable std::mutex Lock;
    Responder CurrentResponder;
    QList<Call> Received;
    std::unique_ptr<HttpStandIn> Server;
};

// The report client pointed at a stand-in for one test: the stand-in's description written
// into the program folder, the folder's "Reports" made, the client's timeouts shortened (to
// connect; to send and to receive) and every document the client would open recorded in
// *opened instead. The client's settings and the desktop's opener come back when the scope ends.
//
//     std::optional<ReportClientScope> Reports;   // a fixture's member
//     Reports.emplace(Server, Folder.Path(), &Opened, 500, 200);
class ReportClientScope {
public:
    ReportClientScope(const ReportServerStandIn& server, const QString& programFolder, QStringList* opened,
                      int connectTimeoutMs, int ioTimeoutMs);
    ~ReportClientScope();
    ReportClientScope(const ReportClientScope&) = delete;
    ReportClientScope& operator=(const ReportClientScope&) = delete;

private:
    ReportServiceSettings Saved;
};

}  // namespace testsupport
