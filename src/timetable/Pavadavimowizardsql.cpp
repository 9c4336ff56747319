#include "timetable/Pavadavimowizardsql.h"

#include <QTime>

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace PavadavimoWizardSql {

namespace {

// Today's timetable entries of the register: the entry, its slot and its effective times. The
// semester's active timetables are taken, or its only one whatever its flag; a day without a cycle
// day (0 or less) joins nothing.
QString TodaysEntries(int registerId) {
    return SqlStatement(
               QStringLiteral(" select "
                              " mok.ID as KlasMoktID, "
                              " pl.ID as EilesNrID, pl.EilesNr, "
                              " substr(IFNULL(mok.Pradzia, IFNULL(det.Pradzia, pl.Pradzia)), 1, 5) as Pradzia, "
                              " substr(IFNULL(mok.Pabaiga, IFNULL(det.Pabaiga, pl.Pabaiga)), 1, 5) as Pabaiga "
                              " from dienynai d "
                              " join( "
                              " select d.ID, GET_SAVAITES_DIENA_ID_14D(d.SemestrasID, Date(Now())) as SD "
                              " from dienynai d "
                              " where d.ID = {register} "
                              " ) as s on s.ID = d.ID and s.SD > 0 "
                              " join ( "
                              " select t.* "
                              " from dienynai d "
                              " join am_sem_tvark t on t.SemestrasID = d.SemestrasID "
                              " join( "
                              " select t.SemestrasID as SemId, count(*) as Cnt "
                              " from dienynai d "
                              " join am_sem_tvark t on t.SemestrasID = d.SemestrasID "
                              " where d.ID = {register} "
                              " ) as c on c.SemId = t.SemestrasID "
                              " where d.ID = {register} "
                              " and(t.ArAktyvus or c.Cnt = 1) "
                              " ) as tv on tv.SemestrasID = d.SemestrasID "
                              " join am_sem_tvark_det det on det.TvarkID = tv.ID "
                              "and det.SavaitesDiena = s.SD "
                              " join am_sem_tvarkobj obj on obj.ID = det.TvarkObjID "
                              " join am_sem_tvark_det_klasmokt mok on mok.TvarkDetID = det.ID "
                              " join am_sem_pamokulaikas pl on pl.ID = det.PamokosNr "))
        .Int("register", registerId)
        .Sql();
}

// Only the entries that are the register's own: its teacher, subject and class or group.
QString OwnEntries(int registerId) {
    return SqlStatement(QStringLiteral(" where d.ID = {register} "
                                       " and d.MokytojoID = mok.MokytojoID "
                                       " and d.TikslineKlase = obj.TikslineKlase "
                                       " and d.DisciplinaID = obj.DisciplinaID "
                                       " and d.LygisID = obj.LygisID "
                                       " and d.UzsiemimoTipasID = obj.UzsiemimoTipasID "
                                       " and d.KlasesGrupesList = mok.KlasesGrupesID "
                                       " order by EilesNr, Pradzia, Pabaiga "))
        .Int("register", registerId)
        .Sql();
}

// A lesson of the day (SQL) of the register's subject and class or group, held in the slot pl by
// the holder column's teacher (the register's teacher, or whoever stands in for him). A lesson
// records its slot, so it takes only that slot from the list, not every slot of the day.
QString HeldOn(const QString& holder, const QString& day) {
    return SqlStatement(QStringLiteral(" join pam_faktas f on f.SemestrasID = d.SemestrasID "
                                       "and f.Data = {day} "
                                       "and {holder} = d.MokytojoID "
                                       "and f.TikslineKlase = d.TikslineKlase "
                                       "and f.DisciplinaID = d.DisciplinaID "
                                       "and f.LygisID = d.LygisID "
                                       "and f.UzsiemimoTipasID = d.UzsiemimoTipasID "
                                       "and f.EilesNr = pl.ID "
                                       " join pam_faktas_klasesgrupes kg on kg.PamokosID = f.ID "
                                       "and kg.Klase = if(substr(d.KlasesGrupesList, 1, 1) = 'K', 1, 0) "
                                       "and kg.RecID = substr(d.KlasesGrupesList from 2) "))
        .Fragment("holder", holder)
        .Fragment("day", day)
        .Sql();
}

// The day a lesson made with date gets, as SQL: the server's today for a null date.
QString LessonDay(const QDate& date) {
    return date.isValid() ? SqlStatement(QStringLiteral("{day}")).Date("day", date).Sql() : QStringLiteral("CURDATE()");
}

// True while no lesson of the register's subject and class or group is held in the slot on the
// day (SQL), by the register's teacher or in his place: the rule by which FreeSlots lists a slot.
QString SlotFreeSql(int registerId, const QString& day, int slotId) {
    const auto heldBy = [&](const char* holder) {
        return SqlStatement(QStringLiteral("NOT EXISTS (SELECT 1 FROM dienynai d JOIN am_sem_pamokulaikas pl ON pl.ID "
                                           "= {slot}{held} WHERE d.ID = {register})"))
            .Int("slot", slotId)
            .Fragment("held", HeldOn(QLatin1String(holder), day))
            .Int("register", registerId)
            .Sql();
    };
    return SqlStatement(QStringLiteral("{byTeacher} AND {bySubstitute}"))
        .Fragment("byTeacher", heldBy("f.MokytojoID"))
        .Fragment("bySubstitute", heldBy("f.PavaduotasID"))
        .Sql();
}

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
    // A chosen filter is one condition ending in " AND "; one not chosen is nothing.
    const auto filter = [](bool chosen, const char* condition, int value) {
        return chosen ? SqlStatement(QString::fromLatin1(condition)).Int("value", value).Sql() : QString();
    };
    return SqlStatement(
               QStringLiteral(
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
                   "WHERE {teacher}{discipline}{targetClass}{level}d.SemestrasID = {semester} ORDER BY "
                   "di.Pavadinimas,d.TikslineKlase,KlasesGrupesList ASC;"))
        .Fragment("teacher", filter(filters.TeacherId > 0, " d.MokytojoID = {value} AND ", filters.TeacherId))
        .Fragment("discipline",
                  filter(filters.DisciplineId > 0, " d.DisciplinaID = {value} AND ", filters.DisciplineId))
        .Fragment("targetClass",
                  filter(filters.TargetClass > 0, " d.TikslineKlase = {value} AND ", filters.TargetClass))
        .Fragment("level", filter(filters.LevelId >= 0, " d.LygisId = {value} AND ", filters.LevelId))
        .Int("semester", semesterId)
        .Sql();
}

QString FreeSlots(int registerId) {
    return SqlStatement(QStringLiteral(" select alltv.*  from ( {entries}{own} ) as alltv "
                                       " left join ( {entries}{heldByTeacher}{own} ) as tvpam on tvpam.KlasMoktID = "
                                       "alltv.KlasMoktID "
                                       " left join ( {entries}{heldBySubstitute}{own} ) as tvpav on tvpav.KlasMoktID = "
                                       "alltv.KlasMoktID "
                                       " where tvpam.KlasMoktID IS NULL and tvpav.KlasMoktID IS NULL "
                                       " order by EilesNr, Pradzia, Pabaiga ; "))
        .Fragment("entries", TodaysEntries(registerId))
        .Fragment("own", OwnEntries(registerId))
        .Fragment("heldByTeacher", HeldOn(QStringLiteral("f.MokytojoID"), QStringLiteral("Date(Now())")))
        .Fragment("heldBySubstitute", HeldOn(QStringLiteral("f.PavaduotasID"), QStringLiteral("Date(Now())")))
        .Sql();
}

QString AllowPavadavimai() {
    return QStringLiteral("select AllowPavadavimai from params WHERE ID = 1;");
}

QString RegisterSemester(int registerId) {
    return SqlStatement(QStringLiteral("select IF(CURDATE() BETWEEN DataNuo AND ADDDATE(DataIki, INTERVAL 1 DAY), "
                                       "TRUE,FALSE), DataNuo, DataIki from am_sem join dienynai on am_sem.ID = "
                                       "dienynai.SemestrasID WHERE dienynai.ID = {register};"))
        .Int("register", registerId)
        .Sql();
}

QString TimeLiteral(const QString& time) {
    QTime parsed = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!parsed.isValid()) parsed = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    // Whole minutes, as the wizard shows them.
    return parsed.isValid()
               ? SqlStatement(QStringLiteral("{time}")).Time("time", QTime(parsed.hour(), parsed.minute())).Sql()
               : QStringLiteral("NULL");
}

QString LockRegister(int registerId) {
    return SqlStatement(QStringLiteral("SELECT ID FROM dienynai WHERE ID = {register} FOR UPDATE;"))
        .Int("register", registerId)
        .Sql();
}

QString SlotStillFree(int registerId, const QDate& date, const Slot& slot) {
    return SqlStatement(QStringLiteral("SELECT {free};"))
        .Fragment("free", SlotFreeSql(registerId, LessonDay(date), slot.EilesNrID))
        .Sql();
}

QString AddLesson(int registerId, const QDate& date, int creatingTeacherId, const Slot* slot) {
    SqlStatement sql(QStringLiteral("CALL VESMAR_ADD_PAV_WIZARD({register}, {day}, {teacher}, {slot});"));
    if (date.isValid())
        sql.Date("day", date);
    else
        sql.Fragment("day", QStringLiteral("NULL"));
    // The slot's times go in as the routine takes them, in whole minutes (TimeLiteral).
    sql.Fragment("slot", slot ? SqlStatement(QStringLiteral("{slot}, {start}, {end}"))
                                    .Int("slot", slot->EilesNrID)
                                    .Fragment("start", TimeLiteral(slot->Pradzia))
                                    .Fragment("end", TimeLiteral(slot->Pabaiga))
                                    .Sql()
                              : QStringLiteral("0, NULL, NULL"));
    // With a slot, the register goes in only while the slot is free, read when the call runs:
    // otherwise the routine finds no register and makes nothing.
    const QString key = Global::RoutineKeyWhileTeacherActiveSql(registerId);
    sql.Fragment("register", slot ? SqlStatement(QStringLiteral("IF({free}, {key}, NULL)"))
                                        .Fragment("free", SlotFreeSql(registerId, LessonDay(date), slot->EilesNrID))
                                        .Fragment("key", key)
                                        .Sql()
                                  : key);
    return sql.Int("teacher", creatingTeacherId).Sql();
}

}  // namespace PavadavimoWizardSql
