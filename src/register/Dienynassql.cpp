#include "register/Dienynassql.h"

namespace DienynasSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// The semester condition on the alias s of am_sem.
QString SemesterCondition(int semesterId, bool onlyThisSemester) {
    return onlyThisSemester ? QStringLiteral(" s.ID = ") + Num(semesterId)
                            : QStringLiteral(" CURDATE() >= s.DataNuo AND CURDATE() <= s.DataIki");
}

}  // namespace

QString ClassTeacherOfClass(int teacherId, int semesterId, bool onlyThisSemester) {
    return QStringLiteral(
               "SELECT * FROM am_sem_klases JOIN am_sem s on s.ID = am_sem_klases.SemestrasID WHERE MokytojoID = ") +
           Num(teacherId) + QStringLiteral(" and ") + SemesterCondition(semesterId, onlyThisSemester) +
           QStringLiteral(" ;");
}

QString ClassOrGroupPrivileges(int teacherId, int semesterId, bool onlyThisSemester) {
    // A privilege names its class or group as "K" or "G" and the ID; it counts in the semester
    // of that class or group.
    static const QString sql = QStringLiteral(
        " SELECT "
        " * "
        " FROM mokytojai_privilegijos_grupes prv "
        " JOIN am_sem s "
        " JOIN( "
        "   SELECT "
        "   IF(kl.ID IS NOT NULL, concat('K',kl.ID), IF(gr.ID IS NOT NULL, concat('G', gr.ID), '-')) as klgr, "
        "   IFNULL(kl.SemestrasID, IFNULL(gr.SemestrasID, 0)) as SemID "
        "   FROM mokytojai_privilegijos_grupes prv "
        "   LEFT JOIN am_sem_klases kl on kl.ID = prv.KlasesID "
        "   LEFT JOIN mokiniai_grupes gr on gr.ID = prv.GrupesID "
        "   WHERE prv.MokytojoID = :teacher "
        " ) as mok on mok.klgr = prv.KlGrID and s.ID = mok.SemID "
        " WHERE "
        " prv.MokytojoID = :teacher and "
        ":semester"
        " ; ");
    QString text = sql;
    return text.replace(QStringLiteral(":teacher"), Num(teacherId))
        .replace(QStringLiteral(":semester"), SemesterCondition(semesterId, onlyThisSemester));
}

QString UnreadMessageCount(unsigned int userId) {
    return QStringLiteral("select count(ID) NewMsgCount from pranesimai_gavejai where GavejoID = ") + Num(userId) +
           QStringLiteral(" and GavejoTipas = 'mokytojas' and ArNaujas = 1;");
}

QString RenameRegister(const QString& escapedName, int registerId, unsigned int userId) {
    return QStringLiteral("UPDATE dienynai SET Pavadinimas = '") + escapedName + QStringLiteral("' WHERE ID = ") +
           Num(registerId) + QStringLiteral(" AND MokytojoID = ") + Num(userId) + QStringLiteral(";");
}

QString TimetableUpdateAfterGroupChanges() {
    return QStringLiteral("CALL TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE(0,0,0);");
}

}  // namespace DienynasSql
