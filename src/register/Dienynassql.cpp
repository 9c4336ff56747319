/*
 * Builds the SQL text of the register window's queries and its one rename, filling each template
 * through SqlStatement: numbers through Int, the optional new register name through Text with the
 * connection, and ready SQL pieces through Fragment. Nothing here runs a statement; the caller
 * opens or executes the returned text. The two teacher-role queries share one semester condition,
 * so for the same arguments they select the same semesters.
 */
#include "register/Dienynassql.h"

#include "core/db/Sqlstatement.h"

namespace DienynasSql {

namespace {

// The semester condition on the alias s of am_sem.
QString SemesterCondition(int semesterId, bool onlyThisSemester) {
    // With onlyThisSemester the condition names the one semester by ID. Otherwise semesterId is
    // not used, and any semester whose DataNuo..DataIki range contains the server's current date
    // matches, both ends included, so on a day inside two ranges both semesters count.
    return onlyThisSemester ? SqlStatement(QStringLiteral(" s.ID = {semester}")).Int("semester", semesterId).Sql()
                            : QStringLiteral(" CURDATE() >= s.DataNuo AND CURDATE() <= s.DataIki");
}

}  // namespace

// Joins each class the teacher leads to its semester under the alias s, which the shared semester
// condition tests.
QString ClassTeacherOfClass(int teacherId, int semesterId, bool onlyThisSemester) {
    return SqlStatement(QStringLiteral("SELECT * FROM am_sem_klases JOIN am_sem s on s.ID = am_sem_klases.SemestrasID "
                                       "WHERE MokytojoID = {teacher} and {semester} ;"))
        .Int("teacher", teacherId)
        .Fragment("semester", SemesterCondition(semesterId, onlyThisSemester))
        .Sql();
}

// For example, a privilege with KlasesID 7 gets the key 'K7' and the SemestrasID of class 7, while
// one with neither ID gets '-' and SemID 0. The outer join keeps a privilege only when its KlGrID
// equals that key and s is that semester, so the semester condition on s filters privileges by
// their class's or group's semester.
QString ClassOrGroupPrivileges(int teacherId, int semesterId, bool onlyThisSemester) {
    // A privilege names its class or group as "K" or "G" and the ID; it counts in the semester
    // of that class or group.
    return SqlStatement(
               QStringLiteral(" SELECT "
                              " * "
                              " FROM mokytojai_privilegijos_grupes prv "
                              " JOIN am_sem s "
                              " JOIN( "
                              "   SELECT "
                              "   IF(kl.ID IS NOT NULL, concat('K',kl.ID), IF(gr.ID IS NOT NULL, concat('G', gr.ID), "
                              "'-')) as klgr, "
                              "   IFNULL(kl.SemestrasID, IFNULL(gr.SemestrasID, 0)) as SemID "
                              "   FROM mokytojai_privilegijos_grupes prv "
                              "   LEFT JOIN am_sem_klases kl on kl.ID = prv.KlasesID "
                              "   LEFT JOIN mokiniai_grupes gr on gr.ID = prv.GrupesID "
                              "   WHERE prv.MokytojoID = {teacher} "
                              " ) as mok on mok.klgr = prv.KlGrID and s.ID = mok.SemID "
                              " WHERE "
                              " prv.MokytojoID = {teacher} and "
                              "{semester}"
                              " ; "))
        .Int("teacher", teacherId)
        .Fragment("semester", SemesterCondition(semesterId, onlyThisSemester))
        .Sql();
}

// Counts only rows with this user as recipient of type 'mokytojas' that are still flagged new;
// count gives one row, 0 when there are none.
QString UnreadMessageCount(unsigned int userId) {
    return SqlStatement(QStringLiteral("select count(ID) NewMsgCount from pranesimai_gavejai where GavejoID = {user} "
                                       "and GavejoTipas = 'mokytojas' and ArNaujas = 1;"))
        .Int("user", userId)
        .Sql();
}

QString RenameRegister(TAbsDBConnect& connection, const std::optional<QString>& name, int registerId,
                       unsigned int userId) {
    // The join to mokytojai with Aktyvus = 1 and the MokytojoID test make the update touch no row
    // for another teacher's register or for an inactive teacher.
    SqlStatement statement(
        QStringLiteral("UPDATE dienynai d JOIN mokytojai m ON m.ID = d.MokytojoID AND m.Aktyvus = 1 "
                       "SET d.Pavadinimas = {name} WHERE d.ID = {register} AND d.MokytojoID = {user};"));
    statement.Int("register", registerId).Int("user", userId);
    // With no name the column is set to its own value, which MySQL reports as no changed row.
    if (name)
        statement.Text("name", connection, *name);
    else
        statement.Fragment("name", QStringLiteral("d.Pavadinimas"));
    return statement.Sql();
}

// Returns only d.ID, for an existence check, with the same join and owner test as RenameRegister.
QString OwnRegister(int registerId, unsigned int userId) {
    return SqlStatement(QStringLiteral("SELECT d.ID FROM dienynai d JOIN mokytojai m ON m.ID = d.MokytojoID AND "
                                       "m.Aktyvus = 1 WHERE d.ID = {register} AND d.MokytojoID = {user};"))
        .Int("register", registerId)
        .Int("user", userId)
        .Sql();
}

// A fixed call with nothing bound.
QString TimetableUpdateAfterGroupChanges() {
    return QStringLiteral("CALL TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE(0,0,0);");
}

// Lists the students of every class the teacher leads in that semester, by their order number
// EilesNr; a student in two such classes appears once per class.
QString EventStudents(int teacherId, int semesterId) {
    return SqlStatement(QStringLiteral("select mok.ID, klmok.EilesNr, CONCAT(mok.Pavarde, ' ', mok.Vardas) as pavVard "
                                       "from am_sem_klases kl"
                                       " JOIN am_sem_klases_mokiniai klmok on klmok.KlasesID = kl.ID"
                                       " JOIN mokiniai mok on mok.ID = klmok.MokinioID WHERE kl.MokytojoID = {teacher} "
                                       "AND kl.SemestrasID = {semester} ORDER BY klmok.EilesNr;"))
        .Int("teacher", teacherId)
        .Int("semester", semesterId)
        .Sql();
}

QString StudentEvents(int studentId) {
    // DATE_FORMAT makes the date text on the server, so the caller gets 'yyyy-mm-dd' whatever the
    // client's locale; events come oldest first.
    return SqlStatement(QStringLiteral(" select faktas.ID as ivykioID, DATE_FORMAT(faktas.IvykioData, '%Y-%m-%d') as "
                                       "Data, ivykiai.Pavadinimas,"
                                       " faktas.Aprasymas, fakt_mok.BaluSkc as BaluSk, fakt_mok.Pastaba, "
                                       "fakt_mok.SprendimoData,"
                                       " fakt_mok.Sprendimas, fakt_mok.SprIvykdytas from ivykiai_faktas faktas"
                                       " join ivykiai_faktas_mok fakt_mok on fakt_mok.IvykioFaktoID = faktas.ID"
                                       " join ivykiai on ivykiai.ID = faktas.IvykioID WHERE MokinioID = {student} "
                                       "ORDER BY faktas.IvykioData;"))
        .Int("student", studentId)
        .Sql();
}

}  // namespace DienynasSql
