#include "register/Kontrolinissql.h"

#include <QRegularExpression>

#include "core/GlobalFormats.h"

namespace TestCalendarSql {

namespace {

QString Num(int value) {
    return QString::number(value);
}

QString Day(TDateTime day) {
    return QLatin1Char('\'') + Global::SqlDate(day) + QLatin1Char('\'');
}

// The sub-select of the register's students.
QString MemberSet(const Register& r) {
    if (r.ArKlase == 1)
        return QStringLiteral(
                   "   SELECT distinct klSar.MokinioID"
                   "   FROM am_sem_klases_mokiniai klSar"
                   "   WHERE klSar.KlasesID = ") +
               Num(r.KlasesGrupesID);
    return QStringLiteral(
               "   SELECT distinct grSar.MokinioID"
               "   FROM mokiniai_grupes_sar grSar"
               "   WHERE grSar.GrupesID = ") +
           Num(r.KlasesGrupesID);
}

}  // namespace

QString ReadRegister(int registerId) {
    return QStringLiteral(
               "SELECT d.MokytojoID, s.MetaiID, d.SemestrasID,d.TikslineKlase,d.DisciplinaID,d.LygisID,"
               "d.UzsiemimoTipasID, d.KlasesGrupesList"
               " FROM dienynai d "
               " JOIN am_sem s on s.ID = d.SemestrasID "
               " WHERE d.ID = ") +
           Num(registerId) + QStringLiteral(" ;");
}

bool ParseClassGroup(const QString& list, int& arKlase, int& id) {
    static const QRegularExpression entry(QStringLiteral("^\\s*([KG])(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch match = entry.match(list.section(QLatin1Char(','), 0, 0));
    if (!match.hasMatch()) return false;
    arKlase = match.captured(1) == QLatin1String("K") ? 1 : 0;
    id = match.captured(2).toInt();
    return true;
}

QString Participation(const Register& r) {
    return QStringLiteral(" CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(") + Num(r.SemestrasID) +
           QStringLiteral(",") + Num(r.DisciplinaID) + QStringLiteral(",") + Num(r.KlasesGrupesID) +
           QStringLiteral(",") + (r.ArKlase == 1 ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(");");
}

QString BannedDays(int semesterId) {
    return QStringLiteral(
               " SELECT kdd.DraudimoData "
               " FROM am_sem sem "
               " JOIN kontrolinis_darbas_draudimas kdd on kdd.DraudimoData BETWEEN sem.DataNuo AND sem.DataIki "
               " WHERE sem.ID = ") +
           Num(semesterId) + QStringLiteral(" ; ");
}

QString TestsPerDay(const Register& r, bool registerMode) {
    const QString select =
        QStringLiteral(" SELECT kd.ID, kd.KontrolinioData, IF(kdd.DraudimoData IS NULL, 0, 1) as DraudziamasKontr ");
    const QString banJoin =
        QStringLiteral(" left join kontrolinis_darbas_draudimas kdd on kdd.DraudimoData = kd.KontrolinioData ");
    if (!registerMode)
        return QStringLiteral(
                   "SELECT KontrolinioData, Count(KontrolinioData) as KiekisPerDiena, DraudziamasKontr FROM"
                   " (") +
               select +
               QStringLiteral(
                   " FROM kontrolinis_darbas kd "
                   " LEFT JOIN kontrolinis_darbas_draudimas kdd on kdd.DraudimoData = kd.KontrolinioData "
                   " WHERE MokytojoID = ") +
               Num(r.MokytojoID) + QStringLiteral(" GROUP BY kd.ID ) a GROUP BY KontrolinioData;");
    const bool group = r.ArKlase != 1;
    return QStringLiteral(
               "SELECT KontrolinioData, Count(KontrolinioData) as KiekisPerDiena, DraudziamasKontr FROM"
               " (") +
           select +
           (group ? QStringLiteral(" FROM mokiniai_grupes_sar grSar ")
                  : QStringLiteral(" FROM mokiniai_grupes_sar grSar")) +
           QStringLiteral(
               " join mokiniai_grupes gr on gr.ID = grSar.GrupesID"
               " join kontrolinis_darbas kd on kd.ArKlase = 0 AND kd.KlasesGrupesID = grSar.GrupesID") +
           banJoin + QStringLiteral(" join am_sem s on s.ID = gr.SemestrasID") +
           (group ? QStringLiteral(" WHERE grSar.MokinioID IN(") : QStringLiteral(" WHERE grSar.MokinioID IN( ")) +
           MemberSet(r) + QStringLiteral(" ) AND s.MetaiID = ") + Num(r.MetaiID) +
           QStringLiteral(" GROUP BY kd.ID UNION ALL") + select +
           (group ? QStringLiteral(" FROM am_sem_klases_mokiniai klSar ")
                  : QStringLiteral(" FROM am_sem_klases_mokiniai klSar")) +
           QStringLiteral(" join kontrolinis_darbas kd on kd.ArKlase = 1 AND kd.KlasesGrupesID = klSar.KlasesID") +
           banJoin + QStringLiteral(" join am_sem s on s.ID = klSar.SemestrasID") +
           (group ? QStringLiteral(" WHERE klSar.MokinioID IN(") : QStringLiteral(" WHERE klSar.MokinioID IN( ")) +
           MemberSet(r) + QStringLiteral(" ) AND s.MetaiID = ") + Num(r.MetaiID) +
           QStringLiteral(" GROUP BY kd.ID ) a GROUP BY KontrolinioData;");
}

QString Students(const Register& r) {
    if (r.ArKlase == 1)
        return QStringLiteral(
                   "SELECT klases.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as PavVard, mokiniai.ID "
                   " FROM am_sem_klases_mokiniai klases"
                   " JOIN mokiniai ON mokiniai.ID = klases.MokinioID "
                   " JOIN am_sem_klases kl ON kl.ID = klases.KlasesID "
                   " WHERE klases.KlasesID = ") +
               Num(r.KlasesGrupesID) + QStringLiteral(" ORDER BY mokiniai.Pavarde, mokiniai.Vardas;");
    return QStringLiteral(
               "SELECT grupes.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as PavVard, mokiniai.ID "
               " FROM mokiniai_grupes_sar grupes"
               " JOIN mokiniai ON mokiniai.ID = grupes.MokinioID "
               " JOIN mokiniai_grupes gr ON grupes.GrupesID = gr.ID"
               " WHERE grupes.GrupesID = ") +
           Num(r.KlasesGrupesID) + QStringLiteral(" ORDER BY mokiniai.Pavarde, mokiniai.Vardas;");
}

QString ParticipationNotes(const Register& r, TDateTime day) {
    const QString members =
        r.ArKlase == 1
            ? QStringLiteral(
                  " \tSELECT klSar.MokinioID  \tFROM am_sem_klases_mokiniai klSar  \tWHERE klSar.KlasesID = ")
            : QStringLiteral(" \tSELECT grSar.MokinioID  \tFROM mokiniai_grupes_sar grSar  \tWHERE grSar.GrupesID = ");
    return QStringLiteral(
               " select sar.MokinioID, GROUP_CONCAT(nd.Pastaba SEPARATOR '; ') as Pastaba "
               " from numat_dalyvavimas nd "
               " join numat_dalyvavimas_mok_sar sar on sar.NumatDalID = nd.ID "
               " join dalyvavimo_tipai dt on dt.ID = nd.DalyvavimoTipasID "
               " left join numat_dalyvavimas_disc_sar disc on disc.NumatDalID = nd.ID "
               " where (") +
           Day(day) + QStringLiteral(" between nd.DataNuo and nd.DataIki) ") +
           QStringLiteral(" and (disc.DisciplinosID is null or disc.DisciplinosID = ") + Num(r.DisciplinaID) +
           QStringLiteral(") ") + QStringLiteral(" and sar.MokinioID IN( ") + members + Num(r.KlasesGrupesID) +
           QStringLiteral(" ) ") + QStringLiteral(" group by sar.MokinioID; ");
}

QString TestsOfDay(const Register& r, TDateTime day) {
    const QString members = MemberSet(r);
    return QStringLiteral(
               " SELECT mokiniai.ID,kd.ID as kdID FROM mokiniai_grupes_sar grSar"
               "  join mokiniai_grupes gr on gr.ID = grSar.GrupesID"
               "  join kontrolinis_darbas kd on kd.ArKlase = 0 AND kd.KlasesGrupesID = grSar.GrupesID"
               "  join mokiniai on mokiniai.ID = grSar.MokinioID"
               "  join am_sem s on s.ID = gr.SemestrasID") +
           (r.ArKlase == 1 ? QStringLiteral("  WHERE grSar.MokinioID IN (")
                           : QStringLiteral("  WHERE grSar.MokinioID IN(")) +
           members + QStringLiteral("  ) AND s.MetaiID = ") + Num(r.MetaiID) +
           QStringLiteral("  AND kd.KontrolinioData = ") + Day(day) +
           QStringLiteral(
               "  UNION ALL"
               "  SELECT mokiniai.ID,kd.ID as kdID FROM am_sem_klases_mokiniai klSar"
               "  join kontrolinis_darbas kd on kd.ArKlase = 1 AND kd.KlasesGrupesID = klSar.KlasesID"
               "  join mokiniai on mokiniai.ID = klSar.MokinioID"
               "  join am_sem s on s.ID = klSar.SemestrasID"
               "  WHERE klSar.MokinioID IN(") +
           members + QStringLiteral("  ) AND s.MetaiID = ") + Num(r.MetaiID) +
           QStringLiteral("  AND kd.KontrolinioData = ") + Day(day) + QStringLiteral(" ORDER BY kdID;");
}

QString TestTitle(int testId) {
    return QStringLiteral(
               "SELECT Concat(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [', mokytojai.Trumpinys, ']')"
               " FROM kontrolinis_darbas k join mokytojai on mokytojai.ID = k.MokytojoID "
               " join disciplinos on disciplinos.ID = k.DisciplinosID "
               " join disciplinos_lygiai lyg on lyg.ID = k.LygisID"
               " WHERE k.ID = ") +
           Num(testId) + QStringLiteral(";");
}

QString TeacherTestsOfDay(int teacherId, TDateTime day) {
    return QStringLiteral(
               "SELECT kd.Id, IF(kd.ArKlase = 1, CONCAT(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [',kl.Klase, "
               "kl.Pavadinimas,']'), CONCAT(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [',gr.Pavadinimas, ']')) "
               "as Pavadinimas"
               " FROM kontrolinis_darbas kd"
               " LEFT JOIN am_sem_klases kl on kl.ID = KlasesGrupesID AND kd.ArKlase = 1"
               " LEFT JOIN mokiniai_grupes gr on gr.ID = KlasesGrupesID AND kd.ArKlase = 0"
               " JOIN disciplinos on disciplinos.ID = kd.DisciplinosID"
               " JOIN disciplinos_lygiai lyg on lyg.ID = kd.LygisID"
               " WHERE kd.MokytojoID = ") +
           Num(teacherId) + QStringLiteral(" AND KontrolinioData = ") + Day(day) + QStringLiteral(";");
}

QString TestDetails(int testId) {
    return QStringLiteral("SELECT KontrolinioData, IvedimoData, Komentaras FROM kontrolinis_darbas WHERE ID = ") +
           Num(testId) + QStringLiteral(";");
}

QString TestOwner(int testId) {
    return QStringLiteral("SELECT MokytojoID FROM kontrolinis_darbas WHERE ID = ") + Num(testId) + QStringLiteral(";");
}

QString SemesterDates(int semesterId) {
    return QStringLiteral("SELECT DataIki, DataNuo FROM am_sem WHERE ID = ") + Num(semesterId) + QStringLiteral(";");
}

QString CreateTest(const Register& r, TDateTime now, TDateTime day, unsigned int userId,
                   const QString& escapedComment) {
    return QStringLiteral(
               "INSERT INTO"
               " kontrolinis_darbas(IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, LygisID, ArKlase, "
               "KlasesGrupesID, Komentaras)"
               " VALUES('") +
           Global::SqlDateTime(now) + QStringLiteral("',") + Day(day) + QStringLiteral(",") + QString::number(userId) +
           QStringLiteral(",") + Num(r.DisciplinaID) + QStringLiteral(",") + Num(r.LygisID) + QStringLiteral(",") +
           Num(r.ArKlase) + QStringLiteral(",") + Num(r.KlasesGrupesID) + QStringLiteral(",'") + escapedComment +
           QStringLiteral("');");
}

QString DeleteTest(int testId) {
    return QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID = ") + Num(testId) + QStringLiteral(";");
}

QString SaveComment(int testId, const QString& escapedComment) {
    return QStringLiteral("UPDATE kontrolinis_darbas SET komentaras = '") + escapedComment +
           QStringLiteral("' WHERE ID = ") + Num(testId) + QStringLiteral(";");
}

QString BanId(TDateTime day) {
    return QStringLiteral(
               " SELECT kdd.ID "
               " FROM kontrolinis_darbas_draudimas kdd "
               " WHERE kdd.DraudimoData = ") +
           Day(day) + QStringLiteral(" ; ");
}

QString Ban(TDateTime day) {
    return QStringLiteral(
               " INSERT INTO "
               " kontrolinis_darbas_draudimas SET "
               " DraudimoData = ") +
           Day(day) + QStringLiteral(" ") + QStringLiteral(" ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID); ");
}

QString FreeBan(int banId) {
    return QStringLiteral(
               " DELETE FROM "
               " kontrolinis_darbas_draudimas WHERE "
               " ID = ") +
           Num(banId) + QStringLiteral("; ");
}

}  // namespace TestCalendarSql
