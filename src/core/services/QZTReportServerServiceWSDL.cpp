/*
 * Fetches reports and sends e-mail through a SOAP report server, then writes and opens the
 * returned documents. GetReportService resolves the endpoint in this order: the address cached in
 * the program state, then the params table on the login connection, then a WSDL file beside the
 * program. It then copies in namespace and timeouts from the shared settings. Both GetReport and
 * SendEmailViaReportServer Base64-encode their UTF-8 parameters and call GetReportContent.
 * GetReport Base64-decodes the reply and saves it under Reports. OpenDocument uses the opener
 * installed by SetDocumentOpener, else the desktop handler.
 */
#include "core/services/QZTReportServerServiceWSDL.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "core/App.h"
#include "core/Guard.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "platform/CodePage.h"
#include "platform/Crypto.h"
#include "platform/Soap.h"

namespace {

DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}

// "0" counts as no address as well as the empty string. Either one sends GetReportService on to
// its next source.
bool IsUnset(const QString& address) {
    return address.isEmpty() || address == QLatin1String("0");
}

// The document is opened by whatever the desktop associates with its extension, so only the
// report formats the program asks for are accepted, and the name must stay inside "Reports".
bool IsAcceptableReportFileName(const QString& fileName) {
    static const QStringList extensions = {"pdf", "xls", "rtf", "doc", "html"};
    // Slashes, backslashes and a leading dot are refused, so the name can neither climb out of
    // "Reports" nor name a hidden file.
    if (fileName.isEmpty() || fileName.contains('/') || fileName.contains('\\') || fileName.startsWith('.'))
        return false;
    for (const QChar c : fileName)
        if (c.category() == QChar::Other_Control) return false;
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

// The reply is Base64 or a short word; as 8-bit text anything else turns into "?".
QByteArray AsEightBit(const QString& text) {
    return CodePage::ToWin1257(text);
}

}  // namespace

ReportServiceSettings& ReportServiceConfig() {
    static ReportServiceSettings settings;
    return settings;
}

// The result is assigned even when the call fails. The error is written only on failure and only
// if a pointer was given.
bool IQZTReportServerLibService::Invoke(const QString& operation, const QList<QPair<QString, QString>>& parameters,
                                        QString& result, QString* error) {
    Soap::Call call;
    call.Endpoint = Endpoint;
    call.Namespace = Namespace;
    call.SoapAction = Namespace + QStringLiteral("GetReportContent");
    call.ConnectTimeoutMs = ConnectTimeoutMs;
    call.SendTimeoutMs = SendTimeoutMs;
    call.ReceiveTimeoutMs = ReceiveTimeoutMs;
    const Soap::Reply reply = Soap::Invoke(call, operation, parameters);
    result = reply.Result;
    if (!reply.Ok && error) *error = reply.Error;
    return reply.Ok;
}

bool IQZTReportServerLibService::GetReportContent(const QString& reportName, const QString& exportType,
                                                  const QString& repParameters, const QString& clientGroupId,
                                                  const QString& language, QString& result, QString* error) {
    return Invoke(QStringLiteral("GetReportContent"),
                  {{"reportName", reportName},
                   {"exportType", exportType},
                   {"repParameters", repParameters},
                   {"clientGroupId", clientGroupId},
                   {"language", language}},
                  result, error);
}

bool IQZTReportServerLibService::SendEmailViaService(const QString& mokytojai, const QString& mokiniai,
                                                     const QString& params, const QString& clientGroupId,
                                                     const QString& language, QString& result, QString* error) {
    return Invoke(QStringLiteral("SendEmailViaService"),
                  {{"_mokytojai", mokytojai},
                   {"_mokiniai", mokiniai},
                   {"_params", params},
                   {"clientGroupId", clientGroupId},
                   {"language", language}},
                  result, error);
}

// Returns an empty address when the login connection is not a TMySQLConnect, the query fails or
// params has no row with ID 1.
QByteArray ReadWSDL_Address() {
    QByteArray address;
    auto* connection = dynamic_cast<TMySQLConnect*>(App().LoginConnection);
    if (!connection) return address;
    TMySQLQuery query(connection);
    if (query.Open(QStringLiteral("SELECT WSDLAdresas FROM params WHERE ID = 1 LIMIT 1;")) && !query.IsEmpty())
        address = query.AsString(0);
    query.Close();
    return address;
}

std::unique_ptr<IQZTReportServerLibService> GetReportService() {
    const ReportServiceSettings& settings = ReportServiceConfig();
    ProgramState& app = App();
    // The address read from the database is cached in the program state. An unset value ("" or
    // "0") is read again on every call.
    if (IsUnset(app.WSDLAddress)) app.WSDLAddress = CodePage::FromWin1257(ReadWSDL_Address());
    auto service = std::make_unique<IQZTReportServerLibService>();
    // The cached address is stored untrimmed and trimmed only here. The WSDL-file fallback runs
    // only when both the cache and the database give nothing.
    service->Endpoint = IsUnset(app.WSDLAddress) ? Soap::EndpointFromWsdl(ProgramPath(settings.WsdlFileName),
                                                                          settings.ServiceName, settings.PortName)
                                                 : app.WSDLAddress.trimmed();
    // An empty endpoint yields no service, and callers then return false without any network call.
    if (service->Endpoint.isEmpty()) return nullptr;
    service->Namespace = settings.Namespace;
    service->ConnectTimeoutMs = settings.ConnectTimeoutMs;
    service->SendTimeoutMs = settings.SendTimeoutMs;
    service->ReceiveTimeoutMs = settings.ReceiveTimeoutMs;
    return service;
}

bool GetReport(const QByteArray& reportName, const QByteArray& exportType, const QString& params,
               const QString& fileName, const QString& clientGroup, bool openDocument) {
    // The name is checked before the server is contacted, so a refused name costs no request.
    if (!IsAcceptableReportFileName(fileName)) {
        LogFailure(QStringLiteral("Refused report file name"));
        return false;
    }
    const QString path = ProgramPath(QStringLiteral("Reports/") + fileName);
    const auto service = GetReportService();
    if (!service) return false;
    QString reply;
    QString error;
    if (!service->GetReportContent(QString::fromLatin1(reportName), QString::fromLatin1(exportType),
                                   QString::fromLatin1(Base64Encode(params.toUtf8())), clientGroup, App().LanguageCode,
                                   reply, &error)) {
        LogFailure(QStringLiteral("Could not connect to Report Server: ") + error);
        return false;
    }
    // Both an empty reply and a reply with characters outside the Base64 alphabet end here as an
    // empty document. No file is written and false is returned.
    const QByteArray document = reply.isEmpty() ? QByteArray() : Base64Decode(AsEightBit(reply));
    if (document.isEmpty()) return false;
    // Written beside the target and renamed over it once complete: no partial document.
    QSaveFile file(path);
    // A short write or a failed open skips commit, and QSaveFile then discards the temporary file.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(document) == document.size() && file.commit();
    // The result of OpenDocument is not part of the return value. A saved but unopened document
    // still counts as success.
    if (ok && openDocument) OpenDocument(path);
    return ok;
}

bool SendEmailViaReportServer(const QString& params, const QString& clientGroup) {
    const auto service = GetReportService();
    if (!service) return false;
    QString reply;
    // E-mail goes through the same GetReportContent operation, with report name "SEND_EMAIL" and
    // export type "EMAIL". Any error text is dropped.
    if (!service->GetReportContent(QStringLiteral("SEND_EMAIL"), QStringLiteral("EMAIL"),
                                   QString::fromLatin1(Base64Encode(params.toUtf8())), clientGroup, App().LanguageCode,
                                   reply))
        return false;
    return AsEightBit(reply) == "true";  // "0", "false" and an empty answer are refusals
}

QString ReportParameterText(const QString& value) {
    QString text = value;
    // Each '|' becomes U+00A6, so the returned text never contains '|'. For example, "A|B" becomes
    // "A¦B".
    text.replace(QLatin1Char('|'), QChar(0x00A6));
    return text;
}

QByteArray Base64Encode(const QByteArray& bytes) {
    return Crypto::Base64Encode(bytes);
}

// Only newlines and '=' are skipped, and any other character outside the alphabet, such as '\r' or
// a space, empties the whole result. For "TWE=", T(19) and W(22) give 12 bits, and the top 8 are
// 77 ('M'). E(4) brings it to 10 bits, giving 97 ('a'). '=' is skipped and the last 2 bits are
// dropped, so the result is "Ma". Bits shifted past 32 do not matter, because at most 13 pending
// bits are ever read.
QByteArray Base64Decode(const QByteArray& text) {
    static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    out.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int pending = 0;
    for (const char c : text) {
        if (c == '\n' || c == '=') continue;
        const qsizetype value = alphabet.indexOf(c);
        if (value < 0) return {};
        bits = (bits << 6) | static_cast<quint32>(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            out.append(static_cast<char>((bits >> pending) & 0xFF));
        }
    }
    return out;
}

void SetDocumentOpener(DocumentOpener opener) {
    Opener() = std::move(opener);
}

bool OpenDocument(const QString& path) {
    // An installed opener fully replaces the desktop handler, and its answer is returned as is.
    if (Opener()) return Opener()(path);
    // Hands the file to the desktop's handler for its type; no command line is built.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
