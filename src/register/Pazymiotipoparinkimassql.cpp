/*
 * Builds the two grade-type statements: the plain list of type names, and an ID lookup whose typed
 * name the connection escapes.
 */
#include "register/Pazymiotipoparinkimassql.h"

#include "core/db/Sqlstatement.h"

namespace GradeTypeChoiceSql {

QString GradeTypes() {
    return QStringLiteral("SELECT Pavadinimas FROM pazymiai_tipai");
}

QString GradeTypeId(TAbsDBConnect& connection, const QString& name) {
    return SqlStatement(QStringLiteral("SELECT ID FROM pazymiai_tipai WHERE Pavadinimas = {name};"))
        .Text("name", connection, name)
        .Sql();
}

}  // namespace GradeTypeChoiceSql
