/*
 * Builds the start-up and login statements with SqlStatement, filling named placeholders: integers
 * as numbers, names and passwords as text escaped by the connection, and the teacher-name
 * expression as a fragment.
 */
#include "shell/Loginsql.h"

#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"

namespace LoginSql {

QString DatabaseVersion(unsigned int version) {
    return SqlStatement(
               QStringLiteral(" SELECT VersionNumber FROM dbversions WHERE VersionNumber = {version} LIMIT 1;"))
        .Int("version", version)
        .Sql();
}

QString Teacher(TAbsDBConnect& connection, const QString& name, const QString& password, int hashArg) {
    // A teacher's PassChangeUse overrides the params default. A password never changed counts as
    // changed on 0001-01-01, so with the rule on it has already expired. Without a params row with
    // ID 1 the join yields no row, and nobody signs in.
    return SqlStatement(
               QStringLiteral("SELECT SQL_NO_CACHE m.`ID`, IF(m.`Admin` = 1, 1, 0), {teacherName},  "
                              "IFNULL(m.PassChangeUse, p.PassChangeUseMokytojai),  DATE_ADD(CONVERT(IFNULL("
                              "m.PassChangeLastChange, '0001-01-01'), DATETIME), INTERVAL p.PassChangeAfterDays DAY )  "
                              "FROM `mokytojai` m  JOIN params p on p.ID = 1  WHERE  m.`Aktyvus` = 1 AND m.`Trumpinys` "
                              "= {name} AND m.`Slaptazodis` = HASH_OF_PASS({password}, {hashArg});"))
        .Fragment("teacherName", Global::MokytojasName(QStringLiteral("m.")))
        .Text("name", connection, name)
        .Text("password", connection, password)
        .Int("hashArg", hashArg)
        .Sql();
}

}  // namespace LoginSql
