#include "register/Dienynassql.h"

#include "core/db/Sqlstatement.h"

namespace DienynasSql {

namespace {

// The semester condition on the alias s of am_sem.
QString SemesterCondition(int semesterId, bool onlyThisSemester) {
    return onlyThisSemester ? SqlStatement(QStringLiteral(" s.ID = {semester}")).Int("semester", semesterId).Sql()
                            : QStringLiteral(" CURDATE() >= s.DataNuo AND CURDATE() <= s.DataIki");
}

}  // namespace

QString ClassTeacherOfClass(int teacherId, int semesterId, bool onlyThisSemester) {
    return SqlStatement(QStringLiteral("SELECT * FROM am_sem_klases JOIN am_sem s on s.ID = am_sem_klases.SemestrasID "
                                       "WHERE MokytojoID = {teacher} and {semester} ;"))
        .Int("teacher", teacherId)
        .Fragment("semester", SemesterCondition(semesterId, onlyThisSemester))
        .Sql();
}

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

QString UnreadMessageCount(unsigned int userId) {
    return SqlStatement(QStringLiteral("select count(ID) NewMsgCount from pranesimai_gavejai where GavejoID = {user} "
                                       "and GavejoTipas = 'mokytojas' and ArNaujas = 1;"))
        .Int("user", userId)
        .Sql();
}

// The name comes escaped by the window, which refuses one its escaping lost.
QString RenameRegister(const QString& escapedName, int registerId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral(
                   "UPDATE dienynai SET Pavadinimas = '{name}' WHERE ID = {register} AND MokytojoID = {user};"))
        .Fragment("name", escapedName)
        .Int("register", registerId)
        .Int("user", userId)
        .Sql();
}

QString TimetableUpdateAfterGroupChanges() {
    return QStringLiteral("CALL TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE(0,0,0);");
}

}  // namespace DienynasSql
