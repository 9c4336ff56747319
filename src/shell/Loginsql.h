#pragma once
// The statements of start-up and the login window, apart from the windows so that tests read
// them without building one. The stored password hashes were made of the 8-bit text (Windows-1257)
// of the name and password: the caller passes them through that code page
// (CodePage::ThroughWin1257) before they go in, escaped by the connection.
//
//   query->Open(LoginSql::Teacher(*connection, CodePage::ThroughWin1257(name),
//                                 CodePage::ThroughWin1257(password), App().HashOfPassArg));
#include <QString>

class TAbsDBConnect;

namespace LoginSql {

// The row of dbversions holding exactly version (VersionNumber), none when the database is of
// another version.
QString DatabaseVersion(unsigned int version);
// The active teacher with this short name and password: ID, 1 for an administrator, the
// teacher's name, 1 when the password expires, and the day it expires; no row for any other
// combination.
QString Teacher(TAbsDBConnect& connection, const QString& name, const QString& password, int hashArg);

}  // namespace LoginSql
