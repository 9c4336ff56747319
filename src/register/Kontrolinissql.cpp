/*
 * Builds the SQL texts of the test-planning calendar as strings, each from a template whose
 * {placeholders} SqlStatement fills with integers, dates, date-times, escaped text or ready SQL
 * fragments. Most builders take a Register and branch on its ArKlase: 1 selects the class tables
 * (am_sem_klases, am_sem_klases_mokiniai), any other value the group tables (mokiniai_grupes,
 * mokiniai_grupes_sar). MemberSet supplies the sub-select of the register's students that
 * TestsPerDay and TestsOfDay nest inside IN(...). The writing statements (CreateTest, DeleteTest,
 * SaveComment, Ban, FreeBan) each append the condition from Global::SignedInTeacherActiveSql, so
 * they touch no row while it is false. Nothing here runs a statement; the caller opens or executes
 * the returned text.
 */
#include "register/Kontrolinissql.h"

#include <QRegularExpression>

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace TestCalendarSql {

namespace {

// The sub-select of the register's students.
QString MemberSet(const Register& r) {
    // ArKlase 1 reads the class roster; every other value falls through to the group roster below.
    // DISTINCT keeps a student listed twice from repeating inside the IN list that embeds this
    // text.
    if (r.ArKlase == 1)
        return SqlStatement(QStringLiteral("   SELECT distinct klSar.MokinioID"
                                           "   FROM am_sem_klases_mokiniai klSar"
                                           "   WHERE klSar.KlasesID = {class}"))
            .Int("class", r.KlasesGrupesID)
            .Sql();
    return SqlStatement(QStringLiteral("   SELECT distinct grSar.MokinioID"
                                       "   FROM mokiniai_grupes_sar grSar"
                                       "   WHERE grSar.GrupesID = {group}"))
        .Int("group", r.KlasesGrupesID)
        .Sql();
}

}  // namespace

// Joins the semester only to return its school year (MetaiID) next to the register's own columns;
// no row comes back when the register or its semester is missing. KlasesGrupesList is returned
// unparsed as the last column.
QString ReadRegister(int registerId) {
    return SqlStatement(
               QStringLiteral("SELECT d.MokytojoID, s.MetaiID, d.SemestrasID,d.TikslineKlase,d.DisciplinaID,d.LygisID,"
                              "d.UzsiemimoTipasID, d.KlasesGrupesList"
                              " FROM dienynai d "
                              " JOIN am_sem s on s.ID = d.SemestrasID "
                              " WHERE d.ID = {register} ;"))
        .Int("register", registerId)
        .Sql();
}

bool ParseClassGroup(const QString& list, int& arKlase, int& id) {
    // Anchored pattern: one K or G, then 1 to 9 digits, blanks allowed around them. Nine digits at
    // most keep toInt within int range (999999999). Static, so the pattern is compiled once.
    static const QRegularExpression entry(QStringLiteral("^\\s*([KG])(\\d{1,9})\\s*$"));
    // section(',', 0, 0) keeps the text before the first comma, so "K12,G5" tests only "K12"; a
    // list without a comma is tested whole, and an empty list fails the match.
    const QRegularExpressionMatch match = entry.match(list.section(QLatin1Char(','), 0, 0));
    // On a failed match arKlase and id keep whatever they held before, so callers must check the
    // result before using them.
    if (!match.hasMatch()) return false;
    // Example: "G5" gives arKlase 0 and id 5; " K12 " gives 1 and 12.
    arKlase = match.captured(1) == QLatin1String("K") ? 1 : 0;
    id = match.captured(2).toInt();
    return true;
}

// The stored procedure gets the class-or-group ID plus a 0/1 flag; any ArKlase other than 1 is
// sent as 0, matching the branch rule of the other builders.
QString Participation(const Register& r) {
    return SqlStatement(
               QStringLiteral(" CALL VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE({semester},{discipline},"
                              "{classOrGroup},{isClass});"))
        .Int("semester", r.SemestrasID)
        .Int("discipline", r.DisciplinaID)
        .Int("classOrGroup", r.KlasesGrupesID)
        .Int("isClass", r.ArKlase == 1 ? 1 : 0)
        .Sql();
}

// A ban counts when its DraudimoData lies between the semester's DataNuo and DataIki, both ends
// included by BETWEEN; an unknown semester ID gives no rows.
QString BannedDays(int semesterId) {
    return SqlStatement(
               QStringLiteral(" SELECT kdd.DraudimoData "
                              " FROM am_sem sem "
                              " JOIN kontrolinis_darbas_draudimas kdd on kdd.DraudimoData BETWEEN sem.DataNuo AND "
                              "sem.DataIki "
                              " WHERE sem.ID = {semester} ; "))
        .Int("semester", semesterId)
        .Sql();
}

// Teacher mode (registerMode false) counts the teacher's own tests per date, whatever their class,
// group or year. The inner GROUP BY kd.ID keeps one row per test even when the left join matches
// several ban rows; DraudziamasKontr is 1 when the test's date has a ban row, and the outer GROUP
// BY then counts tests per date.
QString TestsPerDay(const Register& r, bool registerMode) {
    if (!registerMode)
        return SqlStatement(
                   QStringLiteral(
                       "SELECT KontrolinioData, Count(KontrolinioData) as KiekisPerDiena, DraudziamasKontr FROM"
                       " ( SELECT kd.ID, kd.KontrolinioData, IF(kdd.DraudimoData IS NULL, 0, 1) as "
                       "DraudziamasKontr "
                       " FROM kontrolinis_darbas kd "
                       " LEFT JOIN kontrolinis_darbas_draudimas kdd on kdd.DraudimoData = kd.KontrolinioData "
                       " WHERE MokytojoID = {teacher} GROUP BY kd.ID ) a GROUP BY KontrolinioData;"))
            .Int("teacher", r.MokytojoID)
            .Sql();
    // The tests of the groups and of the classes that hold any of the register's students. The
    // statements of a group's register and of a class's differ in a few blanks too.
    const bool group = r.ArKlase != 1;
    // Two branches, one over group tests (kd.ArKlase = 0) and one over class tests (kd.ArKlase =
    // 1), both limited to students in MemberSet and to semesters of the register's year. A test
    // matched through several students gets one row per student, and GROUP BY kd.ID folds them
    // into one, so KiekisPerDiena counts tests, not students. Because each test has a single
    // ArKlase, it can appear in only one branch, and UNION ALL does not double it.
    return SqlStatement(
               QStringLiteral("SELECT KontrolinioData, Count(KontrolinioData) as KiekisPerDiena, DraudziamasKontr FROM"
                              " ( SELECT kd.ID, kd.KontrolinioData, IF(kdd.DraudimoData IS NULL, 0, 1) as "
                              "DraudziamasKontr "
                              " FROM mokiniai_grupes_sar grSar{blank}"
                              " join mokiniai_grupes gr on gr.ID = grSar.GrupesID"
                              " join kontrolinis_darbas kd on kd.ArKlase = 0 AND kd.KlasesGrupesID = grSar.GrupesID"
                              " left join kontrolinis_darbas_draudimas kdd on kdd.DraudimoData = kd.KontrolinioData "
                              " join am_sem s on s.ID = gr.SemestrasID"
                              " WHERE grSar.MokinioID IN({members} ) AND s.MetaiID = {year}"
                              " GROUP BY kd.ID UNION ALL"
                              " SELECT kd.ID, kd.KontrolinioData, IF(kdd.DraudimoData IS NULL, 0, 1) as "
                              "DraudziamasKontr "
                              " FROM am_sem_klases_mokiniai klSar{blank}"
                              " join kontrolinis_darbas kd on kd.ArKlase = 1 AND kd.KlasesGrupesID = klSar.KlasesID"
                              " left join kontrolinis_darbas_draudimas kdd on kdd.DraudimoData = kd.KontrolinioData "
                              " join am_sem s on s.ID = klSar.SemestrasID"
                              " WHERE klSar.MokinioID IN({members} ) AND s.MetaiID = {year}"
                              " GROUP BY kd.ID ) a GROUP BY KontrolinioData;"))
        .Fragment("blank", group ? QStringLiteral(" ") : QString())
        .Fragment("members", (group ? QString() : QStringLiteral(" ")) + MemberSet(r))
        .Int("year", r.MetaiID)
        .Sql();
}

// The roster of the class or group, each row with its EilesNr, the Pavarde and Vardas joined by a
// blank, and the student ID, sorted by Pavarde then Vardas. The inner joins drop roster rows whose
// student, class or group row is missing.
QString Students(const Register& r) {
    if (r.ArKlase == 1)
        return SqlStatement(
                   QStringLiteral("SELECT klases.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as PavVard, "
                                  "mokiniai.ID "
                                  " FROM am_sem_klases_mokiniai klases"
                                  " JOIN mokiniai ON mokiniai.ID = klases.MokinioID "
                                  " JOIN am_sem_klases kl ON kl.ID = klases.KlasesID "
                                  " WHERE klases.KlasesID = {class} ORDER BY mokiniai.Pavarde, mokiniai.Vardas;"))
            .Int("class", r.KlasesGrupesID)
            .Sql();
    return SqlStatement(
               QStringLiteral("SELECT grupes.EilesNr, Concat(mokiniai.Pavarde, ' ', mokiniai.Vardas) as PavVard, "
                              "mokiniai.ID "
                              " FROM mokiniai_grupes_sar grupes"
                              " JOIN mokiniai ON mokiniai.ID = grupes.MokinioID "
                              " JOIN mokiniai_grupes gr ON grupes.GrupesID = gr.ID"
                              " WHERE grupes.GrupesID = {group} ORDER BY mokiniai.Pavarde, mokiniai.Vardas;"))
        .Int("group", r.KlasesGrupesID)
        .Sql();
}

// Builds its own member sub-select, without DISTINCT and laid out with tabs, for the chosen class
// or group, and nests it in the IN list below.
QString ParticipationNotes(const Register& r, TDateTime day) {
    const QString members =
        SqlStatement(r.ArKlase == 1 ? QStringLiteral(" \tSELECT klSar.MokinioID  \tFROM am_sem_klases_mokiniai klSar  "
                                                     "\tWHERE klSar.KlasesID = {id}")
                                    : QStringLiteral(" \tSELECT grSar.MokinioID  \tFROM mokiniai_grupes_sar grSar  "
                                                     "\tWHERE grSar.GrupesID = {id}"))
            .Int("id", r.KlasesGrupesID)
            .Sql();
    // A planned participation counts on the day when the day lies within DataNuo..DataIki and the
    // participation either names no discipline (the left join leaves NULL) or names the register's
    // discipline. All of one student's notes are joined with "; " into a single row per student.
    return SqlStatement(QStringLiteral(" select sar.MokinioID, GROUP_CONCAT(nd.Pastaba SEPARATOR '; ') as Pastaba "
                                       " from numat_dalyvavimas nd "
                                       " join numat_dalyvavimas_mok_sar sar on sar.NumatDalID = nd.ID "
                                       " join dalyvavimo_tipai dt on dt.ID = nd.DalyvavimoTipasID "
                                       " left join numat_dalyvavimas_disc_sar disc on disc.NumatDalID = nd.ID "
                                       " where ({day} between nd.DataNuo and nd.DataIki) "
                                       " and (disc.DisciplinosID is null or disc.DisciplinosID = {discipline}) "
                                       " and sar.MokinioID IN( {members} ) "
                                       " group by sar.MokinioID; "))
        .Date("day", day)
        .Int("discipline", r.DisciplinaID)
        .Fragment("members", members)
        .Sql();
}

// One row per student and test of the day, for every group or class test of any group or class the
// register's students belong to within the register's year. A student in two tested groups gets
// two rows, and the final ORDER BY applies to the whole UNION, sorting by test ID. The {in}
// fragment differs only in one blank between class and group registers.
QString TestsOfDay(const Register& r, TDateTime day) {
    return SqlStatement(
               QStringLiteral(" SELECT mokiniai.ID,kd.ID as kdID FROM mokiniai_grupes_sar grSar"
                              "  join mokiniai_grupes gr on gr.ID = grSar.GrupesID"
                              "  join kontrolinis_darbas kd on kd.ArKlase = 0 AND kd.KlasesGrupesID = grSar.GrupesID"
                              "  join mokiniai on mokiniai.ID = grSar.MokinioID"
                              "  join am_sem s on s.ID = gr.SemestrasID"
                              "  WHERE grSar.MokinioID {in}{members}  ) AND s.MetaiID = {year}"
                              "  AND kd.KontrolinioData = {day}"
                              "  UNION ALL"
                              "  SELECT mokiniai.ID,kd.ID as kdID FROM am_sem_klases_mokiniai klSar"
                              "  join kontrolinis_darbas kd on kd.ArKlase = 1 AND kd.KlasesGrupesID = klSar.KlasesID"
                              "  join mokiniai on mokiniai.ID = klSar.MokinioID"
                              "  join am_sem s on s.ID = klSar.SemestrasID"
                              "  WHERE klSar.MokinioID IN({members}  ) AND s.MetaiID = {year}"
                              "  AND kd.KontrolinioData = {day} ORDER BY kdID;"))
        .Fragment("in", r.ArKlase == 1 ? QStringLiteral("IN (") : QStringLiteral("IN("))
        .Fragment("members", MemberSet(r))
        .Int("year", r.MetaiID)
        .Date("day", day)
        .Sql();
}

// The title joins discipline, level and the teacher's Trumpinys in brackets; the inner joins
// return no row when any of the three lookups is missing.
QString TestTitle(int testId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT Concat(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, ' [', mokytojai.Trumpinys, ']')"
                   " FROM kontrolinis_darbas k join mokytojai on mokytojai.ID = k.MokytojoID "
                   " join disciplinos on disciplinos.ID = k.DisciplinosID "
                   " join disciplinos_lygiai lyg on lyg.ID = k.LygisID"
                   " WHERE k.ID = {test};"))
        .Int("test", testId)
        .Sql();
}

// Both lookups are left joins gated on kd.ArKlase, so only the class or the group matching the
// test yields values, and the IF picks the class form (Klase plus Pavadinimas) or the group's
// Pavadinimas accordingly.
QString TeacherTestsOfDay(int teacherId, TDateTime day) {
    return SqlStatement(
               QStringLiteral("SELECT kd.Id, IF(kd.ArKlase = 1, CONCAT(disciplinos.Pavadinimas, ' ', lyg.Pavadinimas, "
                              "' [',kl.Klase, kl.Pavadinimas,']'), CONCAT(disciplinos.Pavadinimas, ' ', "
                              "lyg.Pavadinimas, ' [',gr.Pavadinimas, ']')) as Pavadinimas"
                              " FROM kontrolinis_darbas kd"
                              " LEFT JOIN am_sem_klases kl on kl.ID = KlasesGrupesID AND kd.ArKlase = 1"
                              " LEFT JOIN mokiniai_grupes gr on gr.ID = KlasesGrupesID AND kd.ArKlase = 0"
                              " JOIN disciplinos on disciplinos.ID = kd.DisciplinosID"
                              " JOIN disciplinos_lygiai lyg on lyg.ID = kd.LygisID"
                              " WHERE kd.MokytojoID = {teacher} AND KontrolinioData = {day};"))
        .Int("teacher", teacherId)
        .Date("day", day)
        .Sql();
}

// Reads the test's planned day, its entry time and its comment; no row for an unknown ID.
QString TestDetails(int testId) {
    return SqlStatement(
               QStringLiteral(
                   "SELECT KontrolinioData, IvedimoData, Komentaras FROM kontrolinis_darbas WHERE ID = {test};"))
        .Int("test", testId)
        .Sql();
}

// Returns the teacher recorded on the test, which a caller can compare with the signed-in user.
QString TestOwner(int testId) {
    return SqlStatement(QStringLiteral("SELECT MokytojoID FROM kontrolinis_darbas WHERE ID = {test};"))
        .Int("test", testId)
        .Sql();
}

// Note the column order: DataIki first, then DataNuo.
QString SemesterDates(int semesterId) {
    return SqlStatement(QStringLiteral("SELECT DataIki, DataNuo FROM am_sem WHERE ID = {semester};"))
        .Int("semester", semesterId)
        .Sql();
}

// INSERT ... SELECT FROM DUAL WHERE {active} writes the row only while the condition holds. The
// stored teacher is userId, not r.MokytojoID; now becomes IvedimoData and day becomes
// KontrolinioData, and the comment is escaped by the connection with its line breaks kept.
QString CreateTest(const Register& r, TDateTime now, TDateTime day, unsigned int userId, TAbsDBConnect& connection,
                   const QString& comment) {
    return SqlStatement(
               QStringLiteral("INSERT INTO"
                              " kontrolinis_darbas(IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, LygisID, "
                              "ArKlase, KlasesGrupesID, Komentaras)"
                              " SELECT {now},{day},{user},{discipline},{level},{isClass},{classOrGroup},{comment} "
                              "FROM DUAL WHERE {active};"))
        .DateTime("now", now)
        .Date("day", day)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Int("discipline", r.DisciplinaID)
        .Int("level", r.LygisID)
        .Int("isClass", r.ArKlase)
        .Int("classOrGroup", r.KlasesGrupesID)
        .TextKeepingLineBreaks("comment", connection, comment)
        .Sql();
}

// Deletes by ID only while the active condition holds; an unknown ID deletes nothing.
QString DeleteTest(int testId) {
    return SqlStatement(QStringLiteral("DELETE FROM kontrolinis_darbas WHERE ID = {test} AND {active};"))
        .Int("test", testId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString SaveComment(int testId, TAbsDBConnect& connection, const std::optional<QString>& comment) {
    SqlStatement statement(
        QStringLiteral("UPDATE kontrolinis_darbas SET komentaras = {comment} WHERE ID = {test} AND {active};"));
    // The statement is built in steps because the comment placeholder takes either escaped text or
    // a raw fragment, depending on the optional.
    statement.Int("test", testId).Fragment("active", Global::SignedInTeacherActiveSql());
    // Without a comment the placeholder becomes the column name itself, giving SET komentaras =
    // komentaras, which assigns the stored value back to itself.
    if (comment)
        statement.TextKeepingLineBreaks("comment", connection, *comment);
    else
        statement.Fragment("comment", QStringLiteral("komentaras"));
    return statement.Sql();
}

// Finds the ban of one day by exact date; no row when that day is not banned.
QString BanId(TDateTime day) {
    return SqlStatement(QStringLiteral(" SELECT kdd.ID "
                                       " FROM kontrolinis_darbas_draudimas kdd "
                                       " WHERE kdd.DraudimoData = {day} ; "))
        .Date("day", day)
        .Sql();
}

// On a duplicate key, ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID) changes nothing in the row
// but sets LAST_INSERT_ID() to the existing row's ID, so it reads the ban's ID whether the row was
// inserted or already there.
QString Ban(TDateTime day) {
    return SqlStatement(
               QStringLiteral(" INSERT INTO "
                              " kontrolinis_darbas_draudimas (DraudimoData) SELECT "
                              " {day} FROM DUAL WHERE {active} ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID); "))
        .Date("day", day)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Frees a ban by its row ID, as BanId returns it, and only while the active condition holds.
QString FreeBan(int banId) {
    return SqlStatement(QStringLiteral(" DELETE FROM "
                                       " kontrolinis_darbas_draudimas WHERE "
                                       " ID = {ban} AND {active}; "))
        .Int("ban", banId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

}  // namespace TestCalendarSql
