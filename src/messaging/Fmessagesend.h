#pragma once
// The statements and names the message window sends with, apart from the window so that tests
// read them without building one:
//
//   const QString object = PranesimuSiuntimas::ObjectName(TDateTime::Now().DateTime(), 17, "My file.pdf");
//   // "20240315134502_17_My_file.pdf"
//   Query->ExecSQL(PranesimuSiuntimas::InsertAttachment(messageId, name, object, *App().MainConnection));
//   SendEmailViaReportServer(PranesimuSiuntimas::EmailParameters(false, false, false, text, {"5", "9"}), group);
//
// Texts go into a statement through the connection's escaping, inside these functions (the message
// text through EscapeKeepLineBreaks, keeping its line breaks); IDs go in as numbers.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

class TAbsDBConnect;
struct Gavejai;

namespace PranesimuSiuntimas {

// The file store's object of an attachment: "yyyyMMddhhmmss" of the local upload time, "_", the
// teacher's ID, "_", the file's name, every blank of the whole name then replaced by "_".
QString ObjectName(const QDateTime& uploadedAt, unsigned int userId, const QString& fileName);
// ObjectName at the first second from uploadedAt on whose name is not among used (two files of
// one name attached within a second are two objects); the name is added to used.
QString FreeObjectName(const QDateTime& uploadedAt, unsigned int userId, const QString& fileName, QSet<QString>& used);
// The stored attachments' object names of the teacher's files of that name (Failas), at any second.
QString StoredObjects(unsigned int userId, const QString& fileName, TAbsDBConnect& connection);

// A new message row of the user with the text, created now.
QString InsertMessage(const QString& text, unsigned int userId, TAbsDBConnect& connection);
// The message row's text, sender and creation time (now) again.
QString UpdateMessage(int messageId, const QString& text, unsigned int userId, TAbsDBConnect& connection);
QString InsertAttachment(int messageId, const QString& name, const QString& object, TAbsDBConnect& connection);
QString DeleteAttachment(int attachmentId);
// One recipient row: kind is the GavejoTipas ('mokytojas', 'mokinys' or 'tevai'); the group
// fields are the recipient's own.
QString InsertRecipient(int messageId, int recipientId, const QString& kind, const QString& personKind,
                        const QString& groupKind, int groupId, const QString& groupName, TAbsDBConnect& connection);
// SiuntejasMokytojoID, SiuntejasMokinioID, SiuntejasTevuID of a message (0 for an empty column).
QString MessageSenders(int messageId);

// The e-mail notice's parameter text: the three flags (students, parents, login data) as
// "true"/"false", the text and the recipient IDs, joined by "|||". The text is made fit to stand
// between the separators first (every "|" becomes "¦"), so it cannot add a recipient.
QString EmailParameters(bool students, bool parents, bool loginData, const QString& text, const QStringList& ids);

}  // namespace PranesimuSiuntimas
