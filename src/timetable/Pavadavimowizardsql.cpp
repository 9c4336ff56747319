#include "timetable/Pavadavimowizardsql.h"

#include <QTime>

namespace PavadavimoWizardSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// Today's timetable entries of register :r: the entry, its slot and its effective times. The
// semester's active timetables are taken, or its only one whatever its flag; a day without a cycle
// day (0 or less) joins nothing.
const QString kTodaysEntries = QStringLiteral(
    " select "
    " mok.ID as KlasMoktID, "
    " pl.ID as EilesNrID, pl.EilesNr, "
    " substr(IFNULL(mok.Pradzia, IFNULL(det.Pradzia, pl.Pradzia)), 1, 5) as Pradzia, "
    " substr(IFNULL(mok.Pabaiga, IFNULL(det.Pabaiga, pl.Pabaiga)), 1, 5) as Pabaiga "
    " from dienynai d "
    " join( "
    " select d.ID, GET_SAVAITES_DIENA_ID_14D(d.SemestrasID, Date(Now())) as SD "
    " from dienynai d "
    " where d.ID = :r "
    " ) as s on s.ID = d.ID and s.SD > 0 "
    " join ( "
    " select t.* "
    " from dienynai d "
    " join am_sem_tvark t on t.SemestrasID = d.SemestrasID "
    " join( "
    " select t.SemestrasID as SemId, count(*) as Cnt "
    " from dienynai d "
    " join am_sem_tvark t on t.SemestrasID = d.SemestrasID "
    " where d.ID = :r "
    " ) as c on c.SemId = t.SemestrasID "
    " where d.ID = :r "
    " and(t.ArAktyvus or c.Cnt = 1) "
    " ) as tv on tv.SemestrasID = d.SemestrasID "
    " join am_sem_tvark_det det on det.TvarkID = tv.ID "
    "and det.SavaitesDiena = s.SD "
    " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID "
    " join am_sem_tvark_det_klasmokt mok on mok.TvarkDetID = det.ID "
    " join am_sem_pamokulaikas pl on pl.ID = det.PamokosNr ");

// Only the entries that are the register's own: its teacher, subject and class or group.
const QString kOwnEntries = QStringLiteral(
    " where d.ID = :r "
    " and d.MokytojoID = mok.MokytojoID "
    " and d.TikslineKlase = obj.TikslineKlase "
    " and d.DisciplinaID = obj.DisciplinaID "
    " and d.LygisID = obj.LygisID "
    " and d.UzsiemimoTipasID = obj.UzsiemimoTipasID "
    " and d.KlasesGrupesList = mok.KlasesGrupesID "
    " order by EilesNr, Pradzia, Pabaiga ");

// A lesson of today of the register's subject and class or group, held in the entry's slot by
// :holder (the register's teacher, or whoever stands in for him). A lesson records its slot, so
// it takes only that slot from the list, not every slot of the day.
const QString kHeldToday = QStringLiteral(
    " join pam_faktas f on f.SemestrasID = d.SemestrasID "
    "and f.Data = Date(Now()) "
    "and :holder = d.MokytojoID "
    "and f.TikslineKlase = d.TikslineKlase "
    "and f.DisciplinaID = d.DisciplinaID "
    "and f.LygisID = d.LygisID "
    "and f.UzsiemimoTipasID = d.UzsiemimoTipasID "
    "and f.EilesNr = pl.ID "
    " join pam_faktas_klasesgrupes kg on kg.PamokosID = f.ID "
    "and kg.Klase = if(substr(d.KlasesGrupesList, 1, 1) = 'K', 1, 0) "
    "and kg.RecID = substr(d.KlasesGrupesList from 2) ");

}  // namespace

QString Teachers() {
    return QStringLiteral(
        "select ID, Concat(Pavarde, ' ', SUBSTR(Vardas,1,1),'. [', Trumpinys, ']') as Pavadinimas from mokytojai "
        "Where Aktyvus = 1 order by Pavarde,Vardas;");
}

QString Disciplines() {
    return QStringLiteral("SELECT ID, Pavadinimas FROM disciplinos;");
}

QString Levels() {
    return QStringLiteral("SELECT ID,Pavadinimas FROM disciplinos_lygiai;");
}

QString Registers(const Filters& filters, int semesterId) {
    QString sql = QStringLiteral(
        "SELECT"
        " d.ID,"
        " CONVERT("
        "IF(d.Pavadinimas = '',"
        " Concat("
        " IF(di.Pavadinimas = '' AND di.Kodas = '', IF(di.Pavadinimas2 = '', Concat('-ID:', di.ID, '-'),"
        " di.Pavadinimas2), IF(di.Pavadinimas = '', IF(di.Pavadinimas2 = '', di.Kodas, di.Pavadinimas2),"
        " di.Pavadinimas)),"
        " '',"
        " '','[', mokytojai.Trumpinys, '], ', L.Pavadinimas, ' '"
        " ), d.Pavadinimas), CHAR(255)) AS Name,"
        " d.KlasesGrupesList,"
        " CONVERT(Concat(IF(am.Pavadinimas = '', Concat('-ID:', am.ID, '-'), am.Pavadinimas), ', ',"
        " IF(sem.Pavadinimas = '', Concat('-ID:', sem.ID, '-'), sem.Pavadinimas)), CHAR(255)) AS SemName, "
        " if(t.Pagrindinis = 1, '', concat(t.Pavadinimas, ': ')) as UzsiemimoTipas "
        "FROM"
        " dienynai d "
        "JOIN am_sem sem ON d.SemestrasID = sem.ID and sem.ArUzrakintas = 0 "
        "JOIN am ON sem.MetaiID = am.ID "
        "JOIN disciplinos di ON d.DisciplinaID = di.ID "
        "JOIN disciplinos_lygiai L ON d.LygisID = L.ID "
        "JOIN disciplinos_tipai t ON d.UzsiemimoTipasID = t.ID "
        "JOIN mokytojai ON mokytojai.ID = d.MokytojoID "
        "WHERE ");
    if (filters.TeacherId > 0)
        sql += QStringLiteral(" d.MokytojoID = ") + Num(filters.TeacherId) + QStringLiteral(" AND ");
    if (filters.DisciplineId > 0)
        sql += QStringLiteral(" d.DisciplinaID = ") + Num(filters.DisciplineId) + QStringLiteral(" AND ");
    if (filters.TargetClass > 0)
        sql += QStringLiteral(" d.TikslineKlase = ") + Num(filters.TargetClass) + QStringLiteral(" AND ");
    if (filters.LevelId >= 0) sql += QStringLiteral(" d.LygisId = ") + Num(filters.LevelId) + QStringLiteral(" AND ");
    return sql + QStringLiteral("d.SemestrasID = ") + Num(semesterId) +
           QStringLiteral(" ORDER BY di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;");
}

QString FreeSlots(int registerId) {
    const QString own = QString(kHeldToday).replace(QStringLiteral(":holder"), QStringLiteral("f.MokytojoID"));
    const QString substituted =
        QString(kHeldToday).replace(QStringLiteral(":holder"), QStringLiteral("f.PavaduotasID"));
    QString sql = QStringLiteral(" select alltv.* ") + QStringLiteral(" from ( ") + kTodaysEntries + kOwnEntries +
                  QStringLiteral(" ) as alltv ") + QStringLiteral(" left join ( ") + kTodaysEntries + own +
                  kOwnEntries + QStringLiteral(" ) as tvpam on tvpam.KlasMoktID = alltv.KlasMoktID ") +
                  QStringLiteral(" left join ( ") + kTodaysEntries + substituted + kOwnEntries +
                  QStringLiteral(" ) as tvpav on tvpav.KlasMoktID = alltv.KlasMoktID ") +
                  QStringLiteral(" where tvpam.KlasMoktID IS NULL and tvpav.KlasMoktID IS NULL ") +
                  QStringLiteral(" order by EilesNr, Pradzia, Pabaiga ; ");
    return sql.replace(QStringLiteral(":r"), Num(registerId));
}

QString AllowPavadavimai() {
    return QStringLiteral("select AllowPavadavimai from params WHERE ID = 1;");
}

QString RegisterSemester(int registerId) {
    return QStringLiteral(
               "select IF(CURDATE() BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), TRUE,FALSE), DataNuo, "
               "DataIki from am_sem join dienynai on am_sem.ID = dienynai.SemestrasID WHERE dienynai.ID = ") +
           Num(registerId) + QStringLiteral(";");
}

QString TimeLiteral(const QString& time) {
    QTime parsed = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!parsed.isValid()) parsed = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    return parsed.isValid() ? QLatin1Char('\'') + parsed.toString(QStringLiteral("HH:mm")) + QLatin1Char('\'')
                            : QStringLiteral("NULL");
}

QString MadeLesson(int registerId, const QDate& date, int creatingTeacherId, const Slot* slot) {
    const QString day = date.isValid()
                            ? QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                            : QStringLiteral("CURDATE()");
    const QString slotId = slot ? Num(slot->EilesNrID)
                                : QStringLiteral(
                                      "(SELECT l.ID FROM am_sem_pamokulaikas l WHERE l.SemestrasID = "
                                      "d.SemestrasID ORDER BY l.EilesNr, l.ID LIMIT 1)");
    // Every class or group the lesson is linked with is one of the register's list.
    return QStringLiteral(
               "SELECT f.ID FROM dienynai d JOIN pam_faktas f ON f.SemestrasID = d.SemestrasID AND f.Data = ") +
           day + QStringLiteral(" AND f.EilesNr = ") + slotId + QStringLiteral(" AND f.MokytojoID = ") +
           Num(creatingTeacherId) +
           QStringLiteral(
               " AND IFNULL(f.PavaduotasID, 0) = IF(d.MokytojoID > 0, d.MokytojoID, 0)"
               " AND f.TikslineKlase = d.TikslineKlase AND f.DisciplinaID = d.DisciplinaID"
               " AND f.LygisID = IFNULL(d.LygisID, 0) AND f.UzsiemimoTipasID = d.UzsiemimoTipasID"
               " WHERE d.ID = ") +
           Num(registerId) +
           QStringLiteral(
               " AND NOT EXISTS (SELECT 1 FROM pam_faktas_klasesgrupes kg WHERE kg.PamokosID = f.ID AND"
               " FIND_IN_SET(CONCAT(IF(kg.Klase = 1, 'K', 'G'), kg.RecID), REPLACE(d.KlasesGrupesList, ' ', '')) = 0)"
               " ORDER BY f.ID DESC LIMIT 1;");
}

QString AddLesson(int registerId, const QDate& date, int creatingTeacherId, const Slot* slot) {
    const QString day = date.isValid()
                            ? QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                            : QStringLiteral("NULL");
    QString sql = QStringLiteral("CALL VESMAR_ADD_PAV_WIZARD(") + Num(registerId) + QStringLiteral(", ") + day +
                  QStringLiteral(", ") + Num(creatingTeacherId);
    if (slot)
        sql += QStringLiteral(", ") + Num(slot->EilesNrID) + QStringLiteral(", ") + TimeLiteral(slot->Pradzia) +
               QStringLiteral(", ") + TimeLiteral(slot->Pabaiga);
    else
        sql += QStringLiteral(", 0, NULL, NULL");
    return sql + QStringLiteral(");");
}

}  // namespace PavadavimoWizardSql
