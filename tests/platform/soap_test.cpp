/*
 * Checks the SOAP helpers on fixed inputs. ReadReply picks the operation's Result element out of a
 * reply envelope, and reports faults or broken bodies as not Ok. Envelope builds a request that a
 * standard XML reader reads back in order and unescaped. EndpointFromWsdl reads a service port's
 * address from the description in the source tree.
 */
#include "platform/Soap.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "support/ProgramFolder.h"

TEST(Soap, ReplyResultIsFoundWhateverThePrefixAndFaultsAreNotOk) {
    const QByteArray head =
        "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const QByteArray tail = "</s:Body></s:Envelope>";
    struct Case {
        QByteArray Body;
        bool Ok;
        QString Result;
    };
    // Only the first three cases are Ok: a result with a character reference, a prefixed one with
    // an entity, and an empty one.
    const Case cases[] = {
        {"<OpResponse xmlns=\"urn:x\"><OpResult>SGVs&#13;bG8=</OpResult></OpResponse>", true, "SGVs\rbG8="},
        {"<n:OpResponse xmlns:n=\"urn:x\"><n:OpResult>a &amp; b</n:OpResult></n:OpResponse>", true, "a & b"},
        {"<OpResponse xmlns=\"urn:x\"><OpResult/></OpResponse>", true, ""},
        {"<s:Fault><faultcode>s:Server</faultcode><faultstring>no such report</faultstring></s:Fault>", false, ""},
        {"<OpResponse xmlns=\"urn:x\"><Other>1</Other></OpResponse>", false, ""},
        {"<OpResponse xmlns=\"urn:x\"><OpResult>cut", false, ""},
    };
    for (const Case& c : cases) {
        const Soap::Reply reply = Soap::ReadReply(head + c.Body + tail, "Op");
        EXPECT_EQ(reply.Ok, c.Ok) << c.Body.toStdString();
        EXPECT_EQ(reply.Result, c.Result) << c.Body.toStdString();
        // In every case Error is empty exactly when Ok.
        EXPECT_EQ(reply.Error.isEmpty(), c.Ok) << c.Body.toStdString();
    }
    // A fault's error is its faultstring text, not its faultcode.
    EXPECT_EQ(Soap::ReadReply(head + cases[3].Body + tail, "Op").Error, "no such report");
}

TEST(Soap, EnvelopeCarriesTheParametersInOrderInTheOperationsNamespace) {
    const QByteArray xml = Soap::Envelope("urn:svc/", "Op", {{"b", "2 < 3 & ą"}, {"a", ""}});
    QXmlStreamReader r(xml);
    QStringList seen;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            // Namespace and local name are recorded together, so a parameter outside the
            // operation's namespace fails the comparison.
            seen << r.namespaceUri().toString() + "|" + r.name().toString();
            if (r.name() == QLatin1String("b")) EXPECT_EQ(r.readElementText(), "2 < 3 & ą");
        }
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(seen, (QStringList{"http://schemas.xmlsoap.org/soap/envelope/|Envelope",
                                 "http://schemas.xmlsoap.org/soap/envelope/|Body", "urn:svc/|Op", "urn:svc/|b",
                                 "urn:svc/|a"}));
}

TEST(Soap, EndpointComesFromTheNamedServiceAndPortOfTheDescription) {
    const QString wsdl = testenv::SourceDir() + "/services/QZTReportServerServiceWSDL.xml";
    const QString shipped = "http://reports.qzt.lt/QZTReportServer/QZTReportServerLibService";
    EXPECT_EQ(Soap::EndpointFromWsdl(wsdl, "QZTReportServerLibService", "QZTReportServerLibServiceSoap"), shipped);
    // Empty names match the shipped service and port; an unknown name or a missing file gives an
    // empty string.
    EXPECT_EQ(Soap::EndpointFromWsdl(wsdl, "", ""), shipped);
    EXPECT_EQ(Soap::EndpointFromWsdl(wsdl, "OtherService", ""), "");
    EXPECT_EQ(Soap::EndpointFromWsdl(wsdl, "QZTReportServerLibService", "OtherPort"), "");
    EXPECT_EQ(Soap::EndpointFromWsdl(wsdl + ".missing", "", ""), "");
}
