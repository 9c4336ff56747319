#pragma once
// The names and the e-mail notice's text the message window sends with, apart from the window so
// that tests read them without building one (its statements are in Pranesimaisql.h):
//
//   const QString object = PranesimuSiuntimas::ObjectForm(17, "My file.pdf").At(TDateTime::Now().DateTime());
//   // "20240315134502_17_My_file.pdf"
//   SendEmailViaReportServer(PranesimuSiuntimas::EmailParameters(false, false, false, text, {"5", "9"}), group);
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/services/Storeobjects.h"

namespace PranesimuSiuntimas {

// An object name after its 14 digits of time: "_", the teacher's ID, "_", the file's name, blanks
// as "_".
QString NameAfterTime(unsigned int userId, const QString& fileName);
// The form of the file store's object of an attachment: "yyyyMMddhhmmss" of the local upload time,
// "_", the teacher's ID, "_", the file's name, every blank of the whole name replaced by "_"; for
// the store's claim of a free second (StoreObjects::Claim): two files of one name attached within
// a second, by one computer or two, are two objects.
StoreObjects::NameForm ObjectForm(unsigned int userId, const QString& fileName);
// The e-mail notice's parameter text: the three flags (students, parents, login data) as
// "true"/"false", the text and the recipient IDs, joined by "|||". The text is made fit to stand
// between the separators first (every "|" becomes "¦"), so it cannot add a recipient.
QString EmailParameters(bool students, bool parents, bool loginData, const QString& text, const QStringList& ids);

}  // namespace PranesimuSiuntimas
