#include "support/ReportServerStandIn.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "support/ProgramFolder.h"

namespace testsupport {

namespace {

const QString SoapEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString SchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString WsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString WsdlSoapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QByteArray ShippedAddress = "http://reports.qzt.lt/QZTReportServer/QZTReportServerLibService";

// Text content escaped so that a parser gives back exactly these characters.
QByteArray XmlText(const QString& text) {
    QByteArray out;
    // Works on UTF-8 bytes: every byte of a multi-byte character is 0x80 or above and never
    // matches these cases. CR goes as a character reference, because XML parsers turn a literal CR
    // into LF.
    for (const char c : text.toUtf8()) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

QByteArray Envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

}  // namespace

QString ReportServerStandIn::Call::Value(const QString& name) const {
    // The first parameter of that name; an absent one reads as an empty string.
    const qsizetype i = Names.indexOf(name);
    return i < 0 ? QString() : Values.at(i);
}

QByteArray ReportServerStandIn::Call::DecodedParameters() const {
    // repParameters travels as base64 text; an absent parameter decodes to an empty array.
    return QByteArray::fromBase64(Value(QStringLiteral("repParameters")).toLatin1());
}

ReportServerStandIn::Answer ReportServerStandIn::Answer::Result(const QString& text) {
    Answer answer;
    answer.ResultText = text;
    return answer;
}

ReportServerStandIn::Answer ReportServerStandIn::Answer::FaultAnswer() {
    Answer answer;
    answer.Fault = true;
    return answer;
}

ReportServerStandIn::ReportServerStandIn(const QString& wsdlPath) {
    QFile file(wsdlPath.isEmpty() ? testenv::SourceDir() + "/services/QZTReportServerServiceWSDL.xml" : wsdlPath);
    // An unreadable description leaves WsdlText empty, so nothing is learnt below and every
    // request gets an unknown-operation fault.
    if (file.open(QIODevice::ReadOnly)) WsdlText = file.readAll();

    // What the description says: the target namespace, each element's child sequence and each
    // operation's SOAP action in the binding.
    QXmlStreamReader r(WsdlText);
    QString topElement;
    QString bindingOperation;
    // schemaDepth is the depth of the schema element. An element one level below it is a top-level
    // element, and any deeper element is appended to the last top-level one's sequence. Example:
    // schema at depth 3 and element Op at depth 4 start Sequences[Op] empty; a nested element a at
    // depth 7 is appended, giving {a}.
    int schemaDepth = -1;
    int depth = 0;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (r.namespaceUri() == WsdlNs && r.name() == QLatin1String("operation")) bindingOperation.clear();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QString name = r.attributes().value(QLatin1String("name")).toString();
        if (r.namespaceUri() == WsdlNs && r.name() == QLatin1String("definitions")) {
            TargetNamespace = r.attributes().value(QLatin1String("targetNamespace")).toString();
        } else if (r.namespaceUri() == SchemaNs && r.name() == QLatin1String("schema")) {
            schemaDepth = depth;
        } else if (r.namespaceUri() == SchemaNs && r.name() == QLatin1String("element")) {
            if (depth == schemaDepth + 1) {
                topElement = name;
                // Creates the entry even when the element has no children, so an operation without
                // parameters is still known.
                Sequences[topElement];
            } else if (!topElement.isEmpty()) {
                Sequences[topElement].append(name);
            }
        } else if (r.namespaceUri() == WsdlNs && r.name() == QLatin1String("operation")) {
            // A wsdl:operation names the operation for the soap:operation inside it. Its end
            // clears the name, so a soap:operation outside any wsdl:operation records nothing.
            bindingOperation = name;
        } else if (r.namespaceUri() == WsdlSoapNs && r.name() == QLatin1String("operation") &&
                   !bindingOperation.isEmpty()) {
            SoapActions[bindingOperation] = r.attributes().value(QLatin1String("soapAction")).toString();
        }
    }

    AddressPath = QStringLiteral("/QZTReportServer/QZTReportServerLibService");
    // Started last, because the handler reads the maps filled above.
    Server = std::make_unique<HttpStandIn>([this](const HttpStandIn::Request& request) { return Handle(request); });
}

ReportServerStandIn::~ReportServerStandIn() {
    Server.reset();
}

QString ReportServerStandIn::Endpoint() const {
    return Server->Url(AddressPath);
}

void ReportServerStandIn::SetResponder(Responder responder) {
    std::lock_guard guard(Lock);
    CurrentResponder = std::move(responder);
}

QList<ReportServerStandIn::Call> ReportServerStandIn::Calls() const {
    std::lock_guard guard(Lock);
    return Received;
}

void ReportServerStandIn::WriteWsdlInto(const QString& folder) const {
    QByteArray text = WsdlText;
    text.replace(ShippedAddress, Endpoint().toUtf8());
    QFile file(folder + "/QZTReportServerServiceWSDL.xml");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

ReportServerStandIn::Call ReportServerStandIn::Check(const HttpStandIn::Request& request) const {
    Call call;
    // Kept as sent, quotes included, and checked against the description below.
    call.SoapAction = QString::fromUtf8(request.Header("SOAPAction"));
    QStringList problems;
    if (request.Method != "POST") problems << "method " + QString::fromLatin1(request.Method);
    if (request.Target != AddressPath.toUtf8()) problems << "posted to " + QString::fromUtf8(request.Target);
    // Compared lower-cased with spaces removed, so "text/xml; charset=UTF-8" passes.
    if (request.Header("Content-Type").toLower().replace(" ", "") != "text/xml;charset=utf-8")
        problems << "content type " + QString::fromUtf8(request.Header("Content-Type"));

    QXmlStreamReader r(request.Body);
    // Depth 1 is the envelope, 2 the body, 3 the operation element and 4 its parameters. Only
    // direct children of the operation are recorded.
    int depth = 0;
    bool sawEnvelope = false;
    bool sawBody = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        if (depth == 1) {
            sawEnvelope = r.namespaceUri() == SoapEnvNs && r.name() == QLatin1String("Envelope");
        } else if (depth == 2 && r.namespaceUri() == SoapEnvNs && r.name() == QLatin1String("Body")) {
            sawBody = true;
        } else if (depth == 3 && sawBody) {
            call.Operation = r.name().toString();
            if (r.namespaceUri() != TargetNamespace) problems << "operation outside the target namespace";
        } else if (depth == 4 && !call.Operation.isEmpty()) {
            if (r.namespaceUri() != TargetNamespace) problems << r.name().toString() + " outside the target namespace";
            call.Names << r.name().toString();
            // A parameter with child elements makes readElementText stop the reader with an error,
            // which is reported as malformed XML below.
            call.Values << r.readElementText();
            --depth;  // readElementText consumed the end element
        }
    }
    if (r.hasError()) problems << "malformed XML: " + r.errorString();
    if (!sawEnvelope || !sawBody) problems << "no SOAP envelope and body";
    // An operation must appear both among the binding's SOAP actions and among the schema's
    // elements.
    if (!SoapActions.contains(call.Operation) || !Sequences.contains(call.Operation)) {
        problems << "unknown operation " + call.Operation;
    } else {
        // The header must carry the description's action in double quotes.
        if (call.SoapAction != '"' + SoapActions.value(call.Operation) + '"')
            problems << "SOAP action " + call.SoapAction;
        // The names must match the schema's sequence exactly, in order and in count. Example: a
        // sequence {a, b} sent as b then a gives "parameters b,a instead of a,b".
        if (call.Names != Sequences.value(call.Operation))
            problems << "parameters " + call.Names.join(',') + " instead of " +
                            Sequences.value(call.Operation).join(',');
    }
    call.Problem = problems.join("; ");
    return call;
}

HttpStandIn::Reply ReportServerStandIn::Handle(const HttpStandIn::Request& request) {
    // Checked and recorded before any responder runs, so Calls() also lists the calls that were
    // answered with a fault.
    const Call call = Check(request);
    Responder responder;
    {
        std::lock_guard guard(Lock);
        Received.append(call);
        // The responder is copied under the lock and called after the lock is released, so a
        // SetResponder made during a call changes only later calls.
        responder = CurrentResponder;
    }
    // A request with a problem always gets a fault, whatever the responder; without a responder, a
    // default Answer is sent.
    Answer answer = call.Problem.isEmpty() ? (responder ? responder(call) : Answer()) : Answer::FaultAnswer();

    HttpStandIn::Reply reply;
    reply.DelayMs = answer.DelayMs;
    reply.Headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    if (answer.Fault) {
        reply.Status = 500;
        // A fault the responder asked for has no problem text and says "report failed" instead.
        reply.Body = Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
                              XmlText(call.Problem.isEmpty() ? QStringLiteral("report failed") : call.Problem) +
                              "</faultstring></soap:Fault>");
        return reply;
    }
    const QByteArray op = call.Operation.toUtf8();
    // The result is wrapped as <Op>Response in the target namespace, holding <Op>Result with the
    // escaped text.
    reply.Body = Envelope("<" + op + "Response xmlns=\"" + TargetNamespace.toUtf8() + "\"><" + op + "Result>" +
                          XmlText(answer.ResultText) + "</" + op + "Result></" + op + "Response>");
    return reply;
}

ReportClientScope::ReportClientScope(const ReportServerStandIn& server, const QString& programFolder,
                                     QStringList* opened, int connectTimeoutMs, int ioTimeoutMs)
    : Saved(ReportServiceConfig()) {
    ReportServiceConfig().ConnectTimeoutMs = connectTimeoutMs;
    ReportServiceConfig().SendTimeoutMs = ioTimeoutMs;
    ReportServiceConfig().ReceiveTimeoutMs = ioTimeoutMs;
    server.WriteWsdlInto(programFolder);
    QDir().mkpath(QDir(programFolder).filePath(QStringLiteral("Reports")));
    // Documents are recorded instead of opened. opened is captured as a pointer, so the list must
    // outlive the scope.
    SetDocumentOpener([opened](const QString& path) {
        *opened << path;
        return true;
    });
}

ReportClientScope::~ReportClientScope() {
    // Removes the recording opener, which holds the caller's list pointer, before the saved
    // configuration returns.
    SetDocumentOpener({});
    ReportServiceConfig() = Saved;
}

}  // namespace testsupport
