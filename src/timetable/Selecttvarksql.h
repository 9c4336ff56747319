#pragma once
// The timetable chooser's statement, apart from the window so that tests read it without
// building it:
//
//   query->Open(SelectTvarkSql::Timetables(semesterId));
#include <QString>

namespace SelectTvarkSql {

// The semester's timetables (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas,
// ArAktyvus) in the database's order.
QString Timetables(int semesterId);

}  // namespace SelectTvarkSql
