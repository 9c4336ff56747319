/*
 * Writes SOAP 1.1 request envelopes, reads the result or fault out of a reply, and finds a
 * service's endpoint in a WSDL file. Invoke ties the first two together around Http::Post.
 * Elements are matched by namespace URI and local name, so the prefixes a reply or a WSDL file
 * uses do not matter.
 */
#include "platform/Soap.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/Http.h"

namespace {

const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString WsdlSoapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString WsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");

}  // namespace

namespace Soap {

QByteArray Envelope(const QString& ns, const QString& operation, const Parameters& parameters) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    // Declaring the prefix before the first element puts xmlns:soap on Envelope, so Envelope and
    // Body are written as soap:Envelope and soap:Body.
    w.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    // The default namespace declared here lands on the operation element, so the operation and its
    // parameter elements are written without a prefix.
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, operation);
    for (const auto& [name, value] : parameters) w.writeTextElement(ns, name, value);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

Reply ReadReply(const QByteArray& xml, const QString& operation) {
    Reply reply;
    const QString resultName = operation + QStringLiteral("Result");
    bool fault = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        // Once a Fault of the envelope namespace is seen, no Result is taken any more; only a
        // faultstring, matched by local name alone, is looked for.
        if (r.name() == QLatin1String("Fault") && r.namespaceUri() == EnvelopeNs) {
            fault = true;
        } else if (fault && r.name() == QLatin1String("faultstring")) {
            reply.Error = r.readElementText(QXmlStreamReader::IncludeChildElements);
            return reply;
        } else if (!fault && r.name() == resultName) {
            reply.Result = r.readElementText(QXmlStreamReader::IncludeChildElements);
            // readElementText stops at a parse error, so hasError here shows a reply that was cut
            // off inside the result.
            reply.Ok = !r.hasError();
            if (!reply.Ok) {
                reply.Result.clear();  // a cut reply gives no half result
                reply.Error = QStringLiteral("Malformed reply: ") + r.errorString();
            }
            return reply;
        }
    }
    if (fault)
        reply.Error = QStringLiteral("SOAP fault");
    else if (r.hasError())
        reply.Error = QStringLiteral("Malformed reply: ") + r.errorString();
    else
        reply.Error = QStringLiteral("The reply holds no ") + resultName;
    return reply;
}

QString EndpointFromWsdl(const QString& wsdlPath, const QString& service, const QString& port) {
    QFile file(wsdlPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader r(&file);
    bool inService = false;
    bool inPort = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = r.attributes().value(QLatin1String("name")).toString();
            // The service and port elements set the flags, and their end tags clear them. The
            // first soap:address inside a matching port is returned; addresses in any other
            // namespace are passed over.
            if (r.namespaceUri() == WsdlNs && r.name() == QLatin1String("service"))
                inService = service.isEmpty() || name == service;
            else if (r.namespaceUri() == WsdlNs && r.name() == QLatin1String("port"))
                inPort = inService && (port.isEmpty() || name == port);
            else if (inPort && r.namespaceUri() == WsdlSoapNs && r.name() == QLatin1String("address"))
                return r.attributes().value(QLatin1String("location")).toString().trimmed();
        } else if (token == QXmlStreamReader::EndElement && r.namespaceUri() == WsdlNs) {
            if (r.name() == QLatin1String("service")) inService = false;
            if (r.name() == QLatin1String("port")) inPort = false;
        }
    }
    return {};
}

Reply Invoke(const Call& call, const QString& operation, const Parameters& parameters) {
    const Http::Headers headers = {{"Content-Type", "text/xml; charset=utf-8"},
                                   {"SOAPAction", '"' + call.SoapAction.toUtf8() + '"'}};
    // An overall limit is given only when both the send and receive limits are set: 5000 + 10000 +
    // 20000 gives 35000. With either of them at 0, the limit passed is 0.
    const int limit = call.SendTimeoutMs > 0 && call.ReceiveTimeoutMs > 0
                          ? call.ConnectTimeoutMs + call.SendTimeoutMs + call.ReceiveTimeoutMs
                          : 0;
    const HttpResponse response = Http::Post(call.Endpoint, Envelope(call.Namespace, operation, parameters), headers,
                                             call.ConnectTimeoutMs, limit);
    if (!response.Ok) {
        Reply reply;
        reply.Error = response.Error;
        return reply;
    }
    Reply reply = ReadReply(response.Body, operation);
    // A fault already comes back not Ok, with its fault string. Only a readable result under a
    // status other than 200 becomes an HTTP status error.
    if (reply.Ok && response.Status != 200) {
        reply.Ok = false;
        reply.Error = QStringLiteral("HTTP status %1").arg(response.Status);
    }
    return reply;
}

}  // namespace Soap
