/*
 * Builds the password-change UPDATE with SqlStatement, filling each placeholder by name: both
 * passwords as text escaped by the connection, and the hash argument and teacher ID as integers.
 */
#include "shell/Keistislaptazodisql.h"

#include "core/db/Sqlstatement.h"

namespace PasswordSql {

QString Change(TAbsDBConnect& connection, unsigned int teacherId, const QString& oldPassword,
               const QString& newPassword, int hashArg) {
    return SqlStatement(
               QStringLiteral(
                   "UPDATE mokytojai m SET m.Dummy = NOT m.Dummy, m.Slaptazodis = "
                   "HASH_OF_PASS({newPassword}, {hashArg}), m.PassChangeLastChange = NOW() WHERE "
                   "m.ID = {teacher} AND m.Aktyvus = 1 AND m.Slaptazodis = HASH_OF_PASS({oldPassword}, {hashArg});"))
        .Text("newPassword", connection, newPassword)
        .Text("oldPassword", connection, oldPassword)
        .Int("hashArg", hashArg)
        .Int("teacher", teacherId)
        .Sql();
}

}  // namespace PasswordSql
