/*
 * Builds the grade book's SQL text and joins some of its results in memory. The queries depend on
 * each other through their inputs. A register ID gives, through LikeRegisters, the comma list of
 * matching registers, and Lessons turns that list into lesson IDs. The lesson list then feeds the
 * student, cell, behaviour, planned-absence, average and date queries. Lists travel as plain comma
 * text made by IdList and read back by ParseIdList. CellJoin gathers behaviour and planned-absence
 * rows by lesson and student so that Complete can fill each GradeEntry, and CellText renders that
 * entry as HTML.
 */
#include "register/Gradebooksql.h"

#include "core/GlobalFormats.h"
#include "core/db/Sqlstatement.h"

namespace GradeBookSql {

namespace {

// The join of the registers' class or group members (alias d0 holds KlasesGrupesList) as sg / sk.
const QString& RegisterMembersJoin() {
    // KlasesGrupesList is a K or G prefix followed by the ID. Taking up to 10 characters from
    // position 2 yields the ID, so "G15" joins group 15 through sg and leaves sk null. A row
    // matches at most one of the two joins, which is why FinalGrades reads IFNULL(sg.MokinioID,
    // sk.MokinioID).
    static const QString text = QStringLiteral(
        "LEFT JOIN mokiniai_grupes_sar sg on SUBSTR(d0.KlasesGrupesList, 1, 1) = 'G' "
        "AND sg.GrupesID = substr(d0.KlasesGrupesList, 2, 10) "
        "LEFT JOIN am_sem_klases_mokiniai sk on SUBSTR(d0.KlasesGrupesList, 1, 1) = 'K' "
        "AND sk.KlasesID = substr(d0.KlasesGrupesList, 2, 10)");
    return text;
}

}  // namespace

QString IdList(const std::vector<int>& ids) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (const int id : ids) items << QString::number(id);
    return items.join(QLatin1Char(','));
}

// All or nothing: " 4, 9" gives {4, 9}, while any part that is not a positive integer, as in "4,x"
// or "4,0", empties the whole result. An empty text splits into one empty part and so also gives
// {}.
std::vector<int> ParseIdList(const QString& text) {
    std::vector<int> ids;
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (!ok || id < 1) return {};
        ids.push_back(id);
    }
    return ids;
}

// Finds the registers of the given one's teacher and semester that share its target class,
// discipline, level and activity type, the given one included. It returns them as one row holding
// their IDs joined by commas. Being an aggregate without GROUP BY, it always yields one row; for
// an unknown register the list is NULL.
QString LikeRegisters(int registerId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT CONVERT(GROUP_CONCAT(d0.ID SEPARATOR ','), CHAR(20000)) as DienynaiIDs FROM( "
                   "select d2.ID, d2.TikslineKlase, d2.DisciplinaID, d2.LygisID, d2.UzsiemimoTipasID from dienynai d "
                   "join dienynai d2 on d2.SemestrasID = d.SemestrasID and d2.MokytojoID = d.MokytojoID "
                   "where d.ID = {register} ) as d0 JOIN dienynai d on d.ID = {register} WHERE d0.TikslineKlase = "
                   "d.TikslineKlase "
                   "AND d0.DisciplinaID = d.DisciplinaID AND d0.LygisID = d.LygisID "
                   "AND d0.UzsiemimoTipasID = d.UzsiemimoTipasID ;"))
        .Int("register", registerId)
        .Sql();
}

QString Lessons(const QString& registerIds, int activityTypeId) {
    // Only a positive activity type narrows the lessons; 0 or less inserts nothing and keeps all
    // types.
    const QString type =
        activityTypeId > 0
            ? SqlStatement(QStringLiteral(" AND f.UzsiemimoTipasID = {type}")).Int("type", activityTypeId).Sql()
            : QString();
    // Lessons of the registers' class or group, also matched on target class, discipline and
    // level. GROUP BY f.ID gives one row per lesson, in date and time order. datefull is the
    // TO_DAYS number that ClickedRegister turns back with FROM_DAYS. Kontrolinis is 1 when a test
    // of the same class or group, teacher, discipline and level falls on the lesson's date. The
    // inner join drops lessons whose activity type has no disciplinos_tipai row.
    return SqlStatement(
               QStringLiteral(
                   "SELECT f.ID, DATE_FORMAT(f.Data, '%m %d') as date, TO_DAYS(f.Data) as datefull, "
                   "IF(f.AsmPastaba != '', 1, 0) as YraAsmPastaba, IF(f.AdminPastaba != '', 1, 0) as YraAdminPastaba, "
                   "IF(kont.KontrolinioData IS NULL, 0, 1) as Kontrolinis, IFNULL(kont.Komentaras, '') as KontInfo, "
                   "f.Data as PilnaData, ifnull(dt.Spalva, 0) as UzsiemimoTipoSpalva FROM( "
                   "select f.ID, f.Data, klgr.RecID as KlasesGrupesID, klgr.Klase from( "
                   "select klgr.PamokosID, klgr.RecID, klgr.Klase, d.TikslineKlase, d.DisciplinaID, d.LygisID, "
                   "d.UzsiemimoTipasID from dienynai d "
                   "join pam_faktas_klasesgrupes klgr on klgr.RecID = SUBSTR(d.KlasesGrupesList FROM 2) "
                   "and klgr.Klase = (SUBSTR(d.KlasesGrupesList, 1,1) = 'K') where d.ID IN( {registers} ) ) as klgr "
                   "join pam_faktas f on f.ID = klgr.PamokosID and f.TikslineKlase = klgr.TikslineKlase "
                   "and f.DisciplinaID = klgr.DisciplinaID and f.LygisID = klgr.LygisID{activityType} ) as f0 "
                   "JOIN pam_faktas f on f.ID = f0.ID JOIN disciplinos_tipai dt on dt.ID = f.UzsiemimoTipasID LEFT "
                   "JOIN( "
                   "select kd.KontrolinioData, kd.KlasesGrupesID, kd.ArKlase, kd.MokytojoID, kd.DisciplinosID, "
                   "kd.LygisID, "
                   "kd.Komentaras from dienynai d join kontrolinis_darbas kd on kd.KlasesGrupesID = "
                   "SUBSTR(d.KlasesGrupesList FROM 2) and kd.ArKlase = (SUBSTR(d.KlasesGrupesList, 1,1) = 'K') "
                   "where d.ID IN( {registers} ) ) as kont on kont.KontrolinioData = f.Data "
                   "AND kont.KlasesGrupesID = f0.KlasesGrupesID AND kont.ArKlase = f0.Klase "
                   "AND kont.MokytojoID = f.MokytojoID AND kont.DisciplinosID = f.DisciplinaID "
                   "AND kont.LygisID = f.LygisID GROUP BY f.ID ORDER BY f.Data, f.Pradzia, f.Pabaiga;"))
        .IdList("registers", registerIds)
        .Fragment("activityType", type)
        .Sql();
}

// Counts the lessons' participant rows per numeric system and returns the most used one, or no row
// when none is numeric. On equal counts the statement does not fix which system wins.
QString MostUsedNumericSystem(const QString& lessonIds) {
    return SqlStatement(
               QStringLiteral("SELECT vs.ID as VertSistID, vs.Pagrindine, vs.Tipas, vs.Zingsnis, count(*) as Cnt "
                              "FROM pam_faktas_mokiniai m join vertinimo_sistemos vs on vs.ID = m.PazymioSistemaID "
                              "WHERE m.PamokosID IN ( {lessons} ) and vs.Tipas = 'Skaitinis' GROUP BY vs.ID "
                              "ORDER BY Cnt DESC LIMIT 1;"))
        .IdList("lessons", lessonIds)
        .Sql();
}

// Returns the system that GET_PAGR_VERT_SIST_ID gives for a lesson, only when some participant of
// that lesson is graded in it. The result is at most one row across all the lessons.
QString MainNumericSystem(const QString& lessonIds) {
    return SqlStatement(
               QStringLiteral("SELECT vs.ID as VertSistID, vs.Pagrindine, vs.Tipas, vs.Zingsnis FROM pam_faktas f "
                              "join pam_faktas_mokiniai m on m.PamokosID = f.ID and m.PazymioSistemaID = "
                              "GET_PAGR_VERT_SIST_ID('Skaitinis', f.TikslineKlase, f.DisciplinaID, f.ID) "
                              "join vertinimo_sistemos vs on vs.ID = m.PazymioSistemaID WHERE f.ID IN ( {lessons} ) "
                              "GROUP BY vs.ID Limit 1;"))
        .IdList("lessons", lessonIds)
        .Sql();
}

// One row per distinct student of the lessons. The order number comes from the registers' group
// list, or else from the class list. Vidurkis and Suma cover only marks in the given system and
// are 0 when the student has none there. The inner join drops students without a mokiniai row.
QString Students(const QString& lessonIds, const QString& registerIds, int systemId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT mok.* FROM( "
                   "SELECT m0.MokinioID, IFNULL(gr.EilesNr, kl.EilesNr) as EilesNr, "
                   "CONCAT(m.Pavarde, ' ', m.Vardas) as Mokinys, IF(m.Tipas = 'Mokinys', 1, 0) as MokTipas "
                   ", IFNULL(vid.Vidurkis, 0) as Vidurkis , IFNULL(vid.Suma, 0) as Suma FROM( "
                   "SELECT DISTINCT m.MokinioID FROM pam_faktas_mokiniai m WHERE m.PamokosID IN ( {lessons} ) ) as m0 "
                   "LEFT JOIN( SELECT m.MokinioID, AVG(Pazymys_Skaitinis) as Vidurkis, SUM(Pazymys_Skaitinis) as Suma "
                   "FROM pam_faktas_mokiniai m JOIN vertinimo_sistemos vs on vs.ID = m.PazymioSistemaID "
                   "WHERE m.PamokosID IN ( {lessons} ) AND vs.Tipas = 'Skaitinis' AND vs.ID = {system} GROUP BY "
                   "m.MokinioID "
                   ") as vid on vid.MokinioID = m0.MokinioID LEFT JOIN( SELECT sar.MokinioID, sar.EilesNr "
                   "FROM dienynai d JOIN mokiniai_grupes_sar sar on sar.GrupesID = SUBSTR(d.KlasesGrupesList FROM 2) "
                   "AND SUBSTR(d.KlasesGrupesList, 1,1) = 'G' WHERE d.ID IN( {registers} ) ) as gr on gr.MokinioID = "
                   "m0.MokinioID "
                   "LEFT JOIN( SELECT sar.MokinioID, sar.EilesNr FROM dienynai d "
                   "JOIN am_sem_klases_mokiniai sar on sar.KlasesID = SUBSTR(d.KlasesGrupesList FROM 2) "
                   "AND SUBSTR(d.KlasesGrupesList, 1,1) = 'K' WHERE d.ID IN( {registers} ) ) as kl on kl.MokinioID = "
                   "m0.MokinioID "
                   "JOIN mokiniai m on m.ID = m0.MokinioID ) as mok ORDER BY mok.EilesNr, mok.Mokinys, mok.MokinioID;"))
        .IdList("lessons", lessonIds)
        .IdList("registers", registerIds)
        .Int("system", systemId)
        .Sql();
}

// The lessons of the list first, then their participants by the participants' key (one stretch of
// it per lesson), then each participant's attendance type. Left to itself the server may read
// the participants first and look every lesson up once per participant; STRAIGHT_JOIN only fixes
// the order, the rows are those of plain joins. Without a slot row a lesson has no cells. The
// behaviour condition is the server's own comparison of the joined codes, answered from one
// grouping of the lessons' behaviour rows.
QString Cells(const QString& lessonIds) {
    // Pazymys_Value_Patvirtinta carries the mark's confirmation only for attendance type D, and
    // 'T' otherwise. A row survives when it has an attendance code, or, lacking one, a non-empty
    // mark, note or behaviour.
    return SqlStatement(
               QStringLiteral(
                   "SELECT mok.PamokosID, mok.MokinioID, IFNULL(mok.Pazymys_Value, '') as Pazymys_Value, "
                   "IF (tipai.Tipas = 'D', mok.PazymysPatv, 'T') as Pazymys_Value_Patvirtinta "
                   ", IFNULL(tipai.Trumpinys, '') as DalyvavimoTipas , IF (tipai.Tipas = 'D', 1, 0) as Dalyvavo "
                   ", IFNULL(mok.Pazymys_Info, '') as Pazymys_Info FROM pam_faktas faktas "
                   "STRAIGHT_JOIN am_sem_pamokulaikas on am_sem_pamokulaikas.ID = faktas.EilesNr "
                   "STRAIGHT_JOIN pam_faktas_mokiniai mok on mok.PamokosID = faktas.ID "
                   "STRAIGHT_JOIN dalyvavimo_tipai tipai on tipai.ID = mok.DalyvavimoTipasID "
                   "WHERE faktas.ID IN ( {lessons} ) AND ( IF(tipai.Trumpinys = '', mok.Pazymys_Value, "
                   "tipai.Trumpinys) != '' "
                   "OR mok.Pazymys_Info != '' OR (mok.PamokosID, mok.MokinioID) IN ( "
                   "SELECT elg.PamokosID, elg.MokinioID FROM pam_faktas_mokiniai_elgesys elg "
                   "JOIN ivykiai ON ivykiai.ID = elg.IvykioID WHERE elg.PamokosID IN ( {lessons} ) "
                   "GROUP BY elg.PamokosID, elg.MokinioID HAVING GROUP_CONCAT(ivykiai.Trumpinys SEPARATOR ', ') != '' "
                   ") );"))
        .IdList("lessons", lessonIds)
        .Sql();
}

// One row per lesson and student, with the event codes joined by ", " in event-ID order. The
// columns match the arguments of AddBehaviour.
QString Behaviour(const QString& lessonIds) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT faktas.PamokosID, faktas.MokinioID, "
                   "CONVERT(IFNULL(GROUP_CONCAT(ivykiai.Trumpinys ORDER BY faktas.IvykioID SEPARATOR ', '), ''), "
                   "CHAR(1000)) as Elgesiai "
                   "FROM pam_faktas_mokiniai_elgesys faktas JOIN ivykiai ON ivykiai.ID = faktas.IvykioID "
                   "WHERE faktas.PamokosID IN ( {lessons} ) GROUP BY faktas.PamokosID, faktas.MokinioID;"))
        .IdList("lessons", lessonIds)
        .Sql();
}

// The lessons' students first (each once), then their planned absences by the absences' student
// key, then the lesson of the absence's date and slot among the list's lessons, kept apart
// (DISTINCT keeps the server from merging them into the statement) so that the server finds it
// by date and slot in the list instead of among the whole school's lessons of that date. Left to
// itself the server read every planned absence of the school first.
QString PlannedAbsences(const QString& lessonIds) {
    // Pateisinta is 1 only for justification type PT. Because of the left join, an absence without
    // a pateisinimai row gets 0 and colour 0. Several absences of one student in one lesson give
    // several rows, which AddPlannedAbsence narrows to one.
    return SqlStatement(
               QStringLiteral(
                   "SELECT les.ID as PamokosID, pat.MokinioID, pat.ID as NumatytoID, "
                   "IF(pateisinimai.Tipas = 'PT', 1, 0) as Pateisinta, "
                   "IFNULL(pateisinimai.Spalva, 0) as PateisinimoSpalva FROM( "
                   "SELECT DISTINCT m.MokinioID FROM pam_faktas_mokiniai m WHERE m.PamokosID IN ( {lessons} ) ) as mok "
                   "STRAIGHT_JOIN pam_faktas_numat_pateisinimai pat on pat.MokinioID = mok.MokinioID "
                   "STRAIGHT_JOIN( SELECT DISTINCT faktas.ID, faktas.Data, am_sem_pamokulaikas.EilesNr "
                   "FROM pam_faktas faktas JOIN am_sem_pamokulaikas on am_sem_pamokulaikas.ID = faktas.EilesNr "
                   "WHERE faktas.ID IN ( {lessons} ) ) as les on les.Data = pat.PamokosData "
                   "and les.EilesNr = pat.PamokosEilesNr LEFT JOIN pateisinimai on pateisinimai.ID = "
                   "pat.PateisinimoID;"))
        .IdList("lessons", lessonIds)
        .Sql();
}

// A later call for the same lesson and student replaces the earlier codes.
void CellJoin::AddBehaviour(int lessonId, int studentId, const QString& codes) {
    BehaviourOf[{lessonId, studentId}] = codes;
}

// Keeps the absence with the largest ID per lesson and student, whatever the order of calls. 40
// then 35 keeps 40, and 35 then 40 replaces 35 with 40; an equal ID keeps the first.
void CellJoin::AddPlannedAbsence(int lessonId, int studentId, int absenceId, const QString& justified,
                                 const QString& colour) {
    const auto [it, added] = PlannedOf.try_emplace({lessonId, studentId}, Planned{absenceId, justified, colour});
    if (!added && absenceId > it->second.Id) it->second = Planned{absenceId, justified, colour};
}

// A present student is always justified "1". An absent one takes the planned absence's flag, or
// "0" without one, which CellText shows in bold red. The colour comes from the planned absence
// even for a present student, and is "0" when there is none.
void CellJoin::Complete(int lessonId, int studentId, bool present, GradeEntry& entry) const {
    const std::pair key{lessonId, studentId};
    const auto behaviour = BehaviourOf.find(key);
    entry.Behaviour = behaviour == BehaviourOf.end() ? QString() : behaviour->second;
    const auto planned = PlannedOf.find(key);
    const bool hasPlanned = planned != PlannedOf.end();
    entry.Justified = present ? QStringLiteral("1") : hasPlanned ? planned->second.Justified : QStringLiteral("0");
    entry.JustifyColour = hasPlanned ? planned->second.Colour : QStringLiteral("0");
}

// Gives the sum and count of the lessons' participant rows graded in the system, per lesson;
// dividing them into an average is left to whoever reads the rows.
QString LessonAverages(const QString& lessonIds, int systemId) {
    return SqlStatement(
               QStringLiteral("SELECT mok.PamokosID, sum(mok.Pazymys_Skaitinis ) as PazSuma, count(*) as PazKiekis "
                              "FROM pam_faktas_mokiniai mok WHERE mok.PamokosID IN ( {lessons} ) "
                              "AND mok.PazymioSistemaID = {system} GROUP BY mok.PamokosID;"))
        .IdList("lessons", lessonIds)
        .Int("system", systemId)
        .Sql();
}

// The latest 20 lesson dates, newest first. Lessons sharing a date each give a row, so fewer than
// 20 distinct dates may come back.
QString PresetDates(const QString& lessonIds) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT f.Data FROM pam_faktas f WHERE f.ID IN ( {lessons} ) ORDER BY f.Data DESC LIMIT 20;"))
        .IdList("lessons", lessonIds)
        .Sql();
}

QString FinalGrades(const QString& registerIds, int activityTypeId) {
    // The same rule as in Lessons: only a positive activity type narrows the grades.
    const QString type =
        activityTypeId > 0
            ? SqlStatement(QStringLiteral(" AND paz.UzsiemimoTipasID = {type}")).Int("type", activityTypeId).Sql()
            : QString();
    // Grades of the registers' members in every semester with the same MetaiID as the register's
    // semester, matched on target class, discipline and level. For type S the name is the
    // semester's name followed by the type name in brackets. PazymysVidurkiui is the numeric mark
    // only in a main numeric system, and 0 otherwise. DISTINCT in d0 keeps registers with
    // identical settings from doubling the rows.
    return SqlStatement(
               QStringLiteral(
                   "SELECT tipai.ID as PazTipasID, d0.SemestrasID as DienSemestrasID, paz.SemestrasID as "
                   "PazSemestrasID, "
                   "CONVERT(IF(tipai.Tipas = 'S', concat((SELECT Pavadinimas FROM am_sem WHERE ID = paz.SemestrasID), "
                   "' [', "
                   "tipai.Pavadinimas,']'), tipai.Pavadinimas), CHAR(200)) as PazTipas, paz.MokinioID, "
                   "paz.Pazymys_Value, "
                   "IF(vs.Tipas = 'Skaitinis' AND Pagrindine = 1, paz.Pazymys_Skaitinis, 0) as PazymysVidurkiui FROM ( "
                   "SELECT DISTINCT SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, "
                   "KlasesGrupesList "
                   "FROM dienynai WHERE ID IN( {registers} ) ) as d0 JOIN am_sem sem on sem.ID = d0.SemestrasID "
                   "{members} "
                   "JOIN am_sem_klases_mokiniai_paz paz on paz.MokinioID = IFNULL(sg.MokinioID, sk.MokinioID) "
                   "AND paz.TikslineKlase = d0.TikslineKlase AND paz.DisciplinaID = d0.DisciplinaID "
                   "AND paz.LygisID = d0.LygisID{activityType} AND paz.SemestrasID IN ( SELECT ID FROM am_sem WHERE "
                   "MetaiID = "
                   "sem.MetaiID ) JOIN pazymiai_tipai tipai on tipai.ID = paz.PazymioTipasID "
                   "JOIN vertinimo_sistemos vs on vs.ID = paz.PazymioSistemaID "
                   "ORDER BY tipai.Tipas ASC, sem.DataNuo ASC, sem.DataIki ASC, sem.Pavadinimas ASC, PazTipas ASC ;"))
        .IdList("registers", registerIds)
        .Fragment("members", RegisterMembersJoin())
        .Fragment("activityType", type)
        .Sql();
}

QString DateInRegisterSemester(int registerId, TDateTime date) {
    // Returns the semester's bounds only when the date lies within them, ends included. An empty
    // result therefore means the date is outside the register's semester.
    return SqlStatement(QStringLiteral(" SELECT sem.DataNuo, sem.DataIki FROM dienynai d JOIN am_sem sem ON sem.ID = "
                                       "d.SemestrasID WHERE d.ID = {register} AND ( {day} BETWEEN sem.DataNuo and "
                                       "sem.DataIki );"))
        .Int("register", registerId)
        .Date("day", date)
        .Sql();
}

QString ClickedRegister(int registerId, int dayNumber) {
    // dayNumber is a TO_DAYS value such as Lessons' datefull, and FROM_DAYS turns it back into a
    // date in fromdays.
    return SqlStatement(QStringLiteral("SELECT dien.TikslineKlase, dien.DisciplinaID, dien.LygisID, "
                                       "dien.UzsiemimoTipasID, dien.KlasesGrupesList, dien.SemestrasID, "
                                       "FROM_DAYS({day}) as fromdays FROM dienynai dien JOIN am_sem as sem ON sem.ID "
                                       "= SemestrasID WHERE dien.ID = {register}"))
        .Int("day", dayNumber)
        .Int("register", registerId)
        .Sql();
}

LessonFilterValues DayFilterValues(int targetClass, int disciplineId, int levelId, const QString& classGroupList,
                                   int semesterId, int activityTypeId, TDateTime day) {
    // Non-positive IDs become 0, LygisID is copied as is, and DataNuo equals DataIki, so the range
    // is one day. "K12,5" gives IsKlase true and KlasesGrupesID 12, since only the text up to the
    // first comma is read. "Gx" gives 0, and a list of one character or less leaves both fields
    // untouched.
    LessonFilterValues values;
    values.MetaiID = 0;
    values.SemestrasID = semesterId > 0 ? static_cast<unsigned int>(semesterId) : 0;
    values.MokytojoID = 0;
    values.LygisID = levelId;
    values.UzsiemimoTipasID = activityTypeId >= 1 ? static_cast<unsigned int>(activityTypeId) : 0;
    values.TikslineKlase = targetClass > 0 ? static_cast<unsigned int>(targetClass) : 0;
    if (classGroupList.size() > 1) {
        values.IsKlase = classGroupList.at(0) == QLatin1Char('K');
        QString id = classGroupList.mid(1);
        const qsizetype comma = id.indexOf(QLatin1Char(','));
        if (comma >= 0) id.truncate(comma);
        const int number = id.isEmpty() ? 0 : id.toInt();
        values.KlasesGrupesID = number > 0 ? static_cast<unsigned int>(number) : 0;
    }
    values.DiscGrupesID = -1;
    values.DisciplinaID = disciplineId > 0 ? static_cast<unsigned int>(disciplineId) : 0;
    values.DataNuo = day;
    values.DataIki = day;
    return values;
}

QString CellText(const GradeEntry& entry) {
    QString text;
    QString separator;
    const auto append = [&](const QString& piece) {
        text += separator + piece;
        separator = QStringLiteral(", ");
    };
    // Pieces are joined by ", " in the order mark, attendance code, behaviour, note, each
    // HTML-escaped first. A mark confirmed as N gets a yellow background.
    if (!entry.Value.isEmpty()) {
        const QString value = entry.Value.toHtmlEscaped();
        append(entry.Confirmed == QLatin1String("N")
                   ? QStringLiteral("<font BGCOLOR = \"#FFF000\">%1</font>").arg(value)
                   : value);
    }
    if (!entry.Attendance.isEmpty()) {
        const QString code = entry.Attendance.toHtmlEscaped();
        // An unjustified code shows in bold red. Otherwise a non-zero justification colour tints
        // the code through HtmlColorText.
        if (entry.Justified == QLatin1String("0"))
            append(QStringLiteral("<font BGCOLOR = \"#FF0000\"><b>%1</b></font>").arg(code));
        else if (Global::ColorNumber(entry.JustifyColour) != 0)
            append(Global::HtmlColorText(code, entry.JustifyColour, true));
        else
            append(code);
    }
    if (!entry.Behaviour.isEmpty()) append(entry.Behaviour.toHtmlEscaped());
    if (!entry.Note.isEmpty()) {
        // The red asterisk goes before all the pieces with no separator. A mark "9" with note "x"
        // gives the asterisk followed by "9, (x)".
        text.prepend(QStringLiteral("<font COLOR = \"#FF0000\">*</font>"));
        append(QLatin1Char('(') + entry.Note.toHtmlEscaped() + QLatin1Char(')'));
    }
    return text;
}

}  // namespace GradeBookSql
