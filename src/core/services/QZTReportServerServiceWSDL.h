#pragma once
// The client of the school's report server: reports rendered from a report code and a
// parameter text, saved in "Reports" and opened with the program the desktop associates with
// their type; e-mail notices sent through the same service.
//
//   if (!GetReport("KLASES_MOKINIAI", App().ReportFormat.toLatin1(), "12|||2024-09-01",
//                  "file.7" + App().ReportExtension, settings->ClientGroup, true))
//       Global::RodytiZinute(this, Lng(85), Zinute::Error);
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

// Program-wide settings of the report service. The time-outs are the service's own; tests
// shorten them.
struct ReportServiceSettings {
    QString Namespace = QStringLiteral("http://reports.qzt.lt/QZTReportServer/");
    QString ServiceName = QStringLiteral("QZTReportServerLibService");
    QString PortName = QStringLiteral("QZTReportServerLibServiceSoap");
    QString WsdlFileName = QStringLiteral("QZTReportServerServiceWSDL.xml");  // in the program folder
    int ConnectTimeoutMs = 120000;
    int SendTimeoutMs = 40000;
    int ReceiveTimeoutMs = 480000;
};
ReportServiceSettings& ReportServiceConfig();

// The remote interface of the report server. Every call posts the namespace followed by
// "GetReportContent" as its SOAP action.
class IQZTReportServerLibService {
public:
    QString Endpoint;
    QString Namespace;
    int ConnectTimeoutMs = 0;
    int SendTimeoutMs = 0;
    int ReceiveTimeoutMs = 0;

    // False on a transport failure or a fault; error then says what happened.
    bool GetReportContent(const QString& reportName, const QString& exportType, const QString& repParameters,
                          const QString& clientGroupId, const QString& language, QString& result,
                          QString* error = nullptr);
    bool SendEmailViaService(const QString& mokytojai, const QString& mokiniai, const QString& params,
                             const QString& clientGroupId, const QString& language, QString& result,
                             QString* error = nullptr);

private:
    bool Invoke(const QString& operation, const QList<QPair<QString, QString>>& parameters, QString& result,
                QString* error);
};

// A service object for one request, or null. Its endpoint is params.WSDLAdresas when that is
// set (read from the database until a usable value has been found once, then kept in
// App().WSDLAddress for the rest of the run), otherwise the address in the service
// description file in the program folder.
std::unique_ptr<IQZTReportServerLibService> GetReportService();

// params.WSDLAdresas through App().LoginConnection, as 8-bit text; empty on any failure.
QByteArray ReadWSDL_Address();

// Asks the report server for a document and saves it as "Reports/<fileName>" in the program
// folder; true when it was received and saved completely. fileName must be a bare file name
// with one of the extensions .pdf .xls .rtf .doc .html. With openDocument the saved document
// is handed to the document opener. The parameter text travels as Base64 of its UTF-8 bytes.
bool GetReport(const QByteArray& reportName, const QByteArray& exportType, const QString& params,
               const QString& fileName, const QString& clientGroup, bool openDocument);

// Sends an e-mail notice through the report server; true only when it answers "true".
bool SendEmailViaReportServer(const QString& params, const QString& clientGroup);

// A value typed by a user, made fit to stand between the "|||" separators of a report's or an
// e-mail notice's parameter text: every "|" becomes "¦" (U+00A6), so no typed text can add a
// separator and shift the values after it. The printed text looks the same.
//
//   const QString parameters = QString::number(classId) + "|||" + ReportParameterText(note);
QString ReportParameterText(const QString& value);

// Standard Base64 with "=" padding and no line breaks.
QByteArray Base64Encode(const QByteArray& bytes);
// Decodes Base64; line feeds and "=" are skipped, any other character outside the alphabet
// (a carriage return too) gives an empty result.
QByteArray Base64Decode(const QByteArray& text);

// Opens a saved document with the program registered for its type. Tests put a double here.
using DocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(DocumentOpener opener);  // an empty function restores the desktop's opener
bool OpenDocument(const QString& path);
