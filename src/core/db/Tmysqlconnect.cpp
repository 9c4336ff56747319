#include "core/db/Tmysqlconnect.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>

#include "core/App.h"
#include "core/Guard.h"
#include "core/ProgramIni.h"
#include "core/db/Connectionfile.h"
#include "core/db/Dbvalue.h"
#include "core/db/Paramsdialogseam.h"
#include "core/db/Sqlstatement.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/CodePage.h"

namespace {

// Set after every connect, before anything else, together with the session variables; the
// session runs nothing when the server refuses them. A high group_concat_max_len keeps
// GROUP_CONCAT lists of IDs from being cut (a cut ID can be another valid ID); it matches the
// CHAR(1000000) the lesson list converts them to. The session's mode is the program's own
// (TMySQLConnect::SessionSqlMode), whatever the server's.
const QByteArray NewSessionText = "SET NAMES 'utf8'; SET SESSION group_concat_max_len = 1000000, sql_mode = " +
                                  QByteArray(TMySQLConnect::SessionSqlMode) + "; ";
const QByteArray SetNamesText = "SET NAMES 'utf8';";

// The server reads a backslash followed by any of these as the character itself: every session
// sets a mode in which it does (NewSessionText).
QString EscapeText(const QString& text, bool keepLineBreaks) {
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case 10:
            case 13:
                if (!keepLineBreaks) out += QLatin1Char('\\');
                break;
            case 0:
            case 26:
            case '"':
            case '\'':
            case '-':
            case '\\':
                out += QLatin1Char('\\');
                break;
            default:
                break;
        }
        out += ch;
    }
    return out;
}

// A value of an option file: double-quoted, with the escapes the tools' option reader undoes.
QByteArray OptionFileValue(const QString& value) {
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

bool IniSwitchOn(const QString& value) {
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

}  // namespace

DbTlsSettings TMySQLConnect::TlsSettingsFromProgramIni() {
    DbTlsSettings tls;
    tls.Required = IniSwitchOn(ProgramIniValue(QStringLiteral("DatabaseRequireTls"), QStringLiteral("0")));
    const QString ca = ProgramIniValue(QStringLiteral("DatabaseTlsCaFile"), QString()).trimmed();
    if (!ca.isEmpty()) tls.CaFile = QDir::isRelativePath(ca) ? ProgramPath(ca) : ca;
    return tls;
}

TMySQLConnect::TMySQLConnect(QWidget* owner, const QString& folder) : Folder(folder) {
    ParamsDialogOwner = owner;
    Database = std::make_unique<MySqlDatabase>();  // connect time-out 10 s
    Database->Tls = TlsSettingsFromProgramIni();
    Database->OnConnected = [this] { SetUpNewSession(); };
}

TMySQLConnect::~TMySQLConnect() {
    Disconnect();
    Database.reset();
    Texts.Clear();
}

QByteArray TMySQLConnect::SessionVariablesText() {
    // The same for every session of the run: the addresses are escaped here as Escape does it.
    const ProgramState& app = App();
    const QString text =
        SqlStatement(QStringLiteral("SET @QZT_LOGGED_USER_ID = {user}; SET @QZT_LOGGED_USER_APP = 'Vesmar'; "
                                    "SET @QZT_LOGGED_USER_CLIENT_IP = '{ip}'; "
                                    "SET @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP = '{proxyIp}'; "))
            .Int("user", app.LoggedUserID)
            .Fragment("ip", EscapeText(app.ClientIP, false))
            .Fragment("proxyIp", EscapeText(app.ClientBehindProxyIP, false))
            .Sql();
    return CodePage::ToWin1257(text);
}

void TMySQLConnect::SetUpNewSession() {
    // The character set statement, the GROUP_CONCAT limit and the session variables go in front
    // of the session's first statement, so that a query running right after a reconnect finds
    // its session as before.
    Database->SetUpSession(NewSessionText, SessionVariablesText());
}

void TMySQLConnect::PrepareSession() {
    if (Database) SendSessionBeforeNext();
}

void TMySQLConnect::SendSessionBeforeNext() {
    Database->SendBeforeNext(SetNamesEachTime ? SetNamesText + " " + SessionVariablesText() : SessionVariablesText());
}

DbReply TMySQLConnect::ExecuteWithSession(const QString& sql) {
    SendSessionBeforeNext();
    return Database->Execute(sql.toUtf8());
}

bool TMySQLConnect::IsConnected() {
    return Database && Database->Connected();
}

bool TMySQLConnect::Connect() {
    if (!Database) return false;
    if (IsConnected()) Disconnect();
    if (!ReadConnectionFile()) {
        if (ShowParamsDialog() == 0) return false;
    } else if (!Database->Open()) {
        // Why, when the parameters are not what is wrong (the dialog comes all the same: the
        // server's address may be).
        if (const QString why = ConnectFailureText(); !why.isEmpty())
            Global::RodytiZinute(ParamsDialogOwner, why, Zinute::Error);
        if (ShowParamsDialog() == 0) return false;
    }
    return IsConnected();
}

QString TMySQLConnect::ConnectFailureText() const {
    if (!Database) return {};
    const auto named = [](int text, const QString& value) { return FilledText(Lng(text), {value}); };
    switch (Database->LastConnectFailure()) {
        case ConnectFailure::TlsNotOffered:
            return Lng(850);
        case ConnectFailure::CertificateNotVerified:
            return Database->Tls.CaFile.isEmpty() ? Lng(854) : named(851, Database->Tls.CaFile);
        case ConnectFailure::CaFileUnreadable:
            return Lng(852);
        case ConnectFailure::TlsVersionRefused:
            return Lng(905);
        case ConnectFailure::AuthMethodRefused: {
            const QString method = Database->RefusedAuthMethod();
            if (method.isEmpty()) return Lng(857);
            const bool checkedTlsTakesIt = !Database->Tls.Checked() && MySqlDatabase::TakesOverCheckedTls(method);
            return named(checkedTlsTakesIt ? 855 : 856, method);
        }
        case ConnectFailure::None:
            break;
    }
    return {};
}

bool TMySQLConnect::ConnectCurrent() {
    if (!Database) return false;
    if (IsConnected()) Disconnect();
    Database->Open();
    return IsConnected();
}

bool TMySQLConnect::Reconnect() {
    return ConnectCurrent();
}

void TMySQLConnect::Disconnect() {
    if (Database) Database->Close();
}

QString TMySQLConnect::DatabaseName() {
    return Database ? Database->Params.DatabaseName : QStringLiteral("-1");
}

bool TMySQLConnect::StartTransaction(int mode) {
    if (!Database) return false;
    if (mode < 0 || mode > 2) return false;
    // A start that waits for its first statement is the open transaction's too.
    if (Database->InTransaction() || Database->TransactionWaiting()) {
        if (mode == 2) return true;
        // A rollback that found the session gone has nothing to roll back: the server did it.
        if (mode == 0 && !Rollback() && Database->Connected()) return false;
        if (mode == 1 && !Commit()) return false;  // a failed commit has been rolled back
    }
    // A session the server ended is connected again first (MySqlDatabase::Execute).
    return Database->StartTransaction().Ok;
}

bool TMySQLConnect::StartTransaction() {
    return StartTransaction(0);
}

bool TMySQLConnect::StartTransactionWithNext() {
    if (!Database) return false;
    if ((Database->InTransaction() || Database->TransactionWaiting()) && !Rollback() && Database->Connected())
        return false;
    Database->StartTransactionWithNext();
    return true;
}

bool TMySQLConnect::Commit() {
    if (!Database) return false;
    const DbReply reply = Database->EndTransaction(true);
    if (reply.Ok) return true;
    // A refused commit is rolled back; one whose answer was lost took the session with it (the
    // server committed or rolled back), and what it did stays for AnswerLost to tell.
    if (!reply.AnswerLost) Rollback();
    return false;
}

bool TMySQLConnect::Rollback() {
    return Database && Database->EndTransaction(false).Ok;
}

bool TMySQLConnect::AnswerLost() {
    return Database && Database->AnswerLost();
}

int TMySQLConnect::ExecSQL(const QString& sql) {
    if (!Database) return -1;
    const DbReply reply = ExecuteWithSession(sql);
    if (!reply.Ok) {
        LogFailure(QStringLiteral("server error %1").arg(reply.ErrorNo));
        return -1;
    }
    return static_cast<int>(std::clamp<qint64>(reply.AffectedRows, -1, std::numeric_limits<int>::max()));
}

bool TMySQLConnect::SelectValue(const QString& sql, bool prepare, QByteArray& value, bool& isNull) {
    if (!Database) return false;
    DbReply reply;
    if (Database->TakePrefetched(sql.toUtf8(), reply)) {
        // Read already in a joint exchange (or behind a statement). The session's variables this
        // statement would have carried ride with the session's next text, so the server still
        // sees every statement.
        if (prepare) SendSessionBeforeNext();
    } else {
        reply = prepare ? ExecuteWithSession(sql) : Database->Execute(sql.toUtf8());
    }
    if (!reply.Ok || reply.Sets.empty() || reply.Sets.front().Rows.empty() || reply.Sets.front().Fields.empty())
        return false;
    const DbCell& cell = reply.Sets.front().Rows.front().front();
    value = cell.Bytes;
    isNull = cell.IsNull;
    return true;
}

int TMySQLConnect::SelectInt(const QString& sql) {
    QByteArray value;
    bool isNull = true;
    int n = -1;
    if (!SelectValue(sql, true, value, isNull) || isNull || !DbValue::ParseWholeNumber(value, n)) return -1;
    return n;
}

long double TMySQLConnect::SelectFloat(const QString& sql) {
    QByteArray value;
    bool isNull = true;
    if (!SelectValue(sql, true, value, isNull) || isNull) return -1;
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);  // "." whatever the locale
    return ok ? static_cast<long double>(d) : -1;
}

QByteArray TMySQLConnect::SelectString(const QString& sql) {
    QByteArray value;
    bool isNull = true;
    if (!SelectValue(sql, true, value, isNull) || isNull) return QByteArray();
    return value;
}

int TMySQLConnect::LastInsertID() {
    // The ID the insert's own answer carried, kept for its session: no exchange of its own, so a
    // session ended since cannot be replaced by a new one that answers with its 0.
    quint64 id = 0;
    if (!Database || !Database->LastInsertId(id) || id == 0 ||
        id > static_cast<quint64>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(id);
}

QString TMySQLConnect::Escape(const QString& text) {
    return EscapeText(text, false);
}

QString TMySQLConnect::EscapeKeepLineBreaks(const QString& text) {
    return EscapeText(text, true);
}

QString TMySQLConnect::ConnectionFilePath() const {
    // No folder: the program folder, where every other relative path goes.
    return Folder.isEmpty() ? ProgramPath(ConnectionFileName) : Folder + "/" + ConnectionFileName;
}

bool TMySQLConnect::ReadConnectionFile() {
    return Database && ConnectionFile::Read(ConnectionFilePath(), Database->Params);
}

bool TMySQLConnect::WriteConnectionFile() {
    return Database && ConnectionFile::Write(ConnectionFilePath(), Database->Params);
}

int TMySQLConnect::ShowParamsDialog() {
    const ParamsDialogFactory& factory = GetParamsDialogFactory();
    if (!Database || !factory) return 0;
    const bool wasConnected = IsConnected();
    const DBParams before = Database->Params;
    for (;;) {
        std::unique_ptr<TAbsParamsDialog> dialog = factory(ParamsDialogOwner, this, Texts);
        if (!dialog) return 0;
        dialog->ShowModalDialog();
        const bool downloaded = dialog->NewFileDownloaded();
        dialog.reset();
        if (!downloaded) break;
        ReadConnectionFile();  // the next dialog shows the downloaded parameters
    }
    if (IsConnected()) {
        WriteConnectionFile();
        return Database->Params == before ? 2 : 1;
    }
    // The dialog put back the parameters it had before a failed attempt (or the downloaded ones).
    if (wasConnected) Reconnect();
    return 0;
}

bool TMySQLConnect::RunTool(const QString& tool, QStringList args, const QString& fileName, bool dumpToFile) {
    const QDir toolsDir(ProgramPath(ToolsFolder));
    const QString program = toolsDir.filePath(tool);
    if (!QFileInfo(program).isExecutable()) return false;
    // The password goes through a private option file, never on the command line.
    QTemporaryFile options(QDir::tempPath() + "/vesmar-tool-XXXXXX.cnf");
    const QString password = Database->Params.UserPassword;
    if (!password.isEmpty()) {
        if (!options.open()) return false;
        options.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        options.write("[client]\npassword=" + OptionFileValue(password) + "\n");
        options.flush();
        args.prepend("--defaults-extra-file=" + options.fileName());  // must come first
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(toolsDir.path());
    // As the tools ran in their own folder, a relative file name is taken from there.
    const QString file = QDir::isRelativePath(fileName) ? toolsDir.filePath(fileName) : fileName;
    if (dumpToFile)
        process.setStandardOutputFile(file);
    else
        process.setStandardInputFile(file);
    process.start();
    if (!process.waitForStarted()) return false;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TMySQLConnect::Backup(const QString& fileName, bool /*hidden: the tools never show a window here*/) {
    if (!Database || !IsConnected()) return false;
    const DBParams& p = Database->Params;
    return RunTool(
        QStringLiteral("mysqldump"),
        {"--host=" + p.Host, "--port=" + QString::number(p.Port), QStringLiteral("--protocol=TCP"),
         "--user=" + p.UserName, QStringLiteral("--databases"), p.DatabaseName, QStringLiteral("--complete-insert"),
         QStringLiteral("--add-drop-database"), QStringLiteral("--routines"), QStringLiteral("--triggers"),
         QStringLiteral("--quick"), QStringLiteral("--single-transaction")},
        fileName, true);
}

bool TMySQLConnect::Restore(const QString& fileName, bool /*hidden*/) {
    if (!Database || !IsConnected()) return false;
    const DBParams& p = Database->Params;
    return RunTool(QStringLiteral("mysql"),
                   {"--host=" + p.Host, "--port=" + QString::number(p.Port), QStringLiteral("--protocol=TCP"),
                    "--user=" + p.UserName},
                   fileName, false);
}
