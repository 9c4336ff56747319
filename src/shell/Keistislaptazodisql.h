#pragma once
// The statement of the password dialog (TFormKeistiSlaptazodi), apart from the window so that
// tests read it without building it. The stored hashes were made of the 8-bit text
// (Windows-1257) of a password: the caller passes both passwords through that code page
// (CodePage::ThroughWin1257) before they go in, escaped by the connection.
#include <QString>

class TAbsDBConnect;

namespace PasswordSql {

// Checks the old password and writes the new one in one statement: it changes the teacher's row
// (Dummy flips, so a changed row is always counted) exactly when the old password was right and
// the teacher is still active (as the sign-in lets in only an active teacher).
QString Change(TAbsDBConnect& connection, unsigned int teacherId, const QString& oldPassword,
               const QString& newPassword, int hashArg);

}  // namespace PasswordSql
