/*
 * Builds the timetable chooser's one statement: every timetable row of a semester, with the
 * semester ID filled in as an integer through SqlStatement.
 */
#include "timetable/Selecttvarksql.h"

#include "core/db/Sqlstatement.h"

namespace SelectTvarkSql {

QString Timetables(int semesterId) {
    return SqlStatement(QStringLiteral("SELECT ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, "
                                       "ArAktyvus FROM am_sem_tvark WHERE SemestrasID = {semester};"))
        .Int("semester", semesterId)
        .Sql();
}

}  // namespace SelectTvarkSql
