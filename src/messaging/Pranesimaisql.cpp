/*
 * Builds the SQL text for the teacher messaging screens and returns it without running it; the
 * caller executes each string on its own connection. Every function fills a template through
 * SqlStatement: Int for numbers, Text with the connection for quoted strings, and Fragment for raw
 * SQL pieces that are put in as given. Most writes add Global::SignedInTeacherActiveSql() as a
 * further WHERE condition, so the statement changes nothing when that condition fails. SaveAnswer
 * is meant to be followed by OwnAnswerAfterSave, which reads back whether the row holds what the
 * save wrote.
 */
#include "messaging/Pranesimaisql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"
#include "messaging/Pranesimaireportform.h"

namespace PranesimaiSql {

namespace {

// The school's name of the grade in column (params.Kl_01 .. Kl_12, Kl_13 for any other value):
// if(column = 1, par.Kl_01, if(column = 2, par.Kl_02, ... par.Kl_13)...).
QString GradeName(const QString& column) {
    // Each pass appends one open if( in grade order, so the first matching grade wins. For column
    // kl.Klase, grade 1 adds "if(kl.Klase = 1, par.Kl_01, " and grade 12 adds "if(kl.Klase = 12,
    // par.Kl_12, ".
    QString tests;
    // The field number is padded to two digits: grade 9 gives Kl_09 and grade 10 gives Kl_10.
    for (int grade = 1; grade <= 12; ++grade)
        tests += SqlStatement(QStringLiteral("if({column} = {grade}, par.Kl_{field}, "))
                     .Fragment("column", column)
                     .Int("grade", grade)
                     .Fragment("field", QString::number(grade).rightJustified(2, QLatin1Char('0')))
                     .Sql();
    // The twelve closing brackets balance the twelve if( the loop opened. Changing the loop bound
    // means changing this count too, or the SQL will not parse.
    return SqlStatement(QStringLiteral("{tests}par.Kl_13{closing}"))
        .Fragment("tests", tests)
        .Fragment("closing", QString(12, QLatin1Char(')')))
        .Sql();
}

// The comment a save writes: the typed one (its line breaks kept), or the one stored now (none
// stored becomes the empty one).
QString WrittenComment(const std::optional<QString>& comment, TAbsDBConnect& connection) {
    // With a typed comment this gives a quoted literal. Without one it gives the column's own
    // current value, so SaveAnswer assigns the comment back to itself unchanged, and
    // OwnAnswerAfterSave compares the column with itself, which always matches.
    return comment ? SqlStatement(QStringLiteral("{typed}")).TextKeepingLineBreaks("typed", connection, *comment).Sql()
                   : QStringLiteral("IFNULL(AtsakymoKomentaras, '')");
}

}  // namespace

// Columns are ID, Trumpinys, Vardas, Pavarde, the same ones Teachers returns, so both results can
// be read alike. Rows are sorted by surname, then first name.
QString ActiveTeachers() {
    return QStringLiteral(
        "SELECT ID, Trumpinys, Vardas, Pavarde FROM mokytojai Where Aktyvus = 1 Order by Pavarde, "
        "Vardas; ");
}

// Gives the same columns as ActiveTeachers, but for the listed IDs whether or not the teacher is
// active. The result carries no ORDER BY.
QString Teachers(const std::vector<int>& ids) {
    return SqlStatement(
               QStringLiteral("SELECT ID, Trumpinys, Vardas, Pavarde FROM mokytojai Where ID IN({teachers}); "))
        .IdList("teachers", ids)
        .Sql();
}

// Classes come from the user's classes (am_sem_klases.MokytojoID). Groups come from the user's
// diaries whose KlasesGrupesList is 'G' followed by the group ID: 'G15' matches gr.ID 15. Both are
// limited to a semester that is unlocked and whose dates hold today. ArGrupe is 0 for classes and
// 1 for groups, so classes sort first. UNION drops duplicate rows, so a group seen through several
// of the user's diaries is listed once.
QString ClassesAndGroups(unsigned int userId) {
    return SqlStatement(
               QStringLiteral(
                   " SELECT kl.ID as KlGrID, kl.Klase as TK, concat( {classGrade},  ' ', kl.Pavadinimas) as "
                   "Pavadinimas, "
                   " 0 as ArGrupe "
                   " FROM am_sem s "
                   " JOIN am_sem_klases kl ON kl.SemestrasID = s.ID AND kl.MokytojoID = {user} "
                   " JOIN params par ON par.ID = 1 "
                   " WHERE (DATE(NOW()) BETWEEN s.DataNuo AND s.DataIki) AND s.ArUzrakintas = 0 "
                   " UNION "
                   " SELECT gr.ID as KlGrID, gr.TikslineKlase as TK, concat( {groupGrade},  ' ', gr.Pavadinimas) as "
                   "Pavadinimas, "
                   " 1 as ArGrupe "
                   " FROM am_sem s "
                   " JOIN mokiniai_grupes gr ON gr.SemestrasID = s.ID "
                   " JOIN dienynai d ON substr(d.KlasesGrupesList, 1,1) = 'G' AND substr(d.KlasesGrupesList, 2) = "
                   "gr.ID "
                   "   AND d.MokytojoID = {user} "
                   " JOIN params par ON par.ID = 1 "
                   " WHERE (DATE(NOW()) BETWEEN s.DataNuo AND s.DataIki) AND s.ArUzrakintas = 0 "
                   " Order by ArGrupe ASC, TK ASC, Pavadinimas ASC; "))
        .Fragment("classGrade", GradeName(QStringLiteral("kl.Klase")))
        .Fragment("groupGrade", GradeName(QStringLiteral("gr.TikslineKlase")))
        .Int("user", userId)
        .Sql();
}

// The group flag picks both the membership table and its owning column: true reads
// mokiniai_grupes_sar by GrupesID, false reads am_sem_klases_mokiniai by KlasesID. Members are
// sorted by "Pavarde Vardas".
QString ClassMembers(int klGrId, bool group) {
    return SqlStatement(
               QStringLiteral(
                   " SELECT sar.MokinioID as MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys FROM {members} sar "
                   " JOIN mokiniai m ON m.ID = sar.MokinioID "
                   " Where sar.{owner} = {id} Order by Mokinys; "))
        .Fragment("members", group ? QStringLiteral("mokiniai_grupes_sar") : QStringLiteral("am_sem_klases_mokiniai"))
        .Fragment("owner", group ? QStringLiteral("GrupesID") : QStringLiteral("KlasesID"))
        .Int("id", klGrId)
        .Sql();
}

// Rows of kind 'mokytojas' take their names from mokytojai; every other kind takes them from
// mokiniai. Both are inner joins, so a recipient row with no matching person is left out. UNION
// also merges rows that are exactly alike.
QString MessageRecipients(int messageId) {
    return SqlStatement(
               QStringLiteral(
                   " SELECT g.PranesimoID, g.GavejoID, m.Vardas, m.Pavarde, g.GavejoTipas, g.GavejuGrupesAsmensTipas, "
                   " g.GavejuGrupesTipas, g.GavejuGrupesID, g.GavejuGrupesPavadinimas FROM pranesimai_gavejai g "
                   " JOIN mokytojai m ON m.ID = g.GavejoID and g.GavejoTipas = 'mokytojas' "
                   " Where g.PranesimoID = {message} UNION "
                   " SELECT g.PranesimoID, g.GavejoID, m.Vardas, m.Pavarde, g.GavejoTipas, g.GavejuGrupesAsmensTipas, "
                   " g.GavejuGrupesTipas, g.GavejuGrupesID, g.GavejuGrupesPavadinimas FROM pranesimai_gavejai g "
                   " JOIN mokiniai m ON m.ID = g.GavejoID and g.GavejoTipas != 'mokytojas' "
                   " Where g.PranesimoID = {message}; "))
        .Int("message", messageId)
        .Sql();
}

// The inner select strips CR characters, so the text has only LF breaks. The label tests the
// parent first, then the student, then the teacher. SiuntejoID instead takes the first non-null of
// teacher, student and parent ID. With no sender the label is '-' and the ID is 0. PranAtsFormosID
// is 0 when the message has no consent form.
QString Message(int messageId) {
    // The sender kinds are the school database's fixed words, not texts of the program's language.
    return SqlStatement(
               QStringLiteral(
                   " SELECT p.SukurimoData, p.Pranesimas as zinute, "
                   " IFNULL(p.SiuntejasID, IFNULL(p.SiuntejasMokinioID, IFNULL(p.SiuntejasTevuID, 0))) as SiuntejoID, "
                   " IF(p.SiuntejasTevuID IS NOT NULL, concat(mot.Pavarde, ' ', mot.Vardas, ' (', 'Tėvai', ')'), "
                   " IF(p.SiuntejasMokinioID IS NOT NULL, concat(mon.Pavarde, ' ', mon.Vardas, ' (', 'Mokinys', ')'), "
                   " IF(p.SiuntejasID IS NOT NULL, concat(mok.Pavarde, ' ', mok.Vardas, ' (', 'Mokytojas', ')'), "
                   " '-'))) as Siuntejas, "
                   " IFNULL(f.ID, 0) as PranAtsFormosID "
                   " FROM ( "
                   "   SELECT p.ID, p.SukurimoData, "
                   "   cast(replace(p.Pranesimas, char(13), '') as char(10000) character set utf8) as Pranesimas, "
                   "   p.SiuntejasID, p.SiuntejasTevuID, p.SiuntejasMokinioID "
                   "   FROM pranesimai p "
                   "   WHERE p.ID = {message} "
                   " ) as p "
                   " left join mokytojai mok on mok.ID = p.SiuntejasID "
                   " left join mokiniai mon on mon.ID = p.SiuntejasMokinioID "
                   " left join mokiniai mot on mot.ID = p.SiuntejasTevuID "
                   " LEFT JOIN pranesimai_ataskaitos_forma f on f.PranesimoID = p.ID "))
        .Int("message", messageId)
        .Sql();
}

// Returns the attachment row ID, its shown name (Pavadinimas) and its store object name (Failas).
QString Attachments(int messageId) {
    return SqlStatement(
               QStringLiteral(" SELECT f.ID, f.Pavadinimas, f.Failas  From pranesimai_failai f WHERE f.PranesimoID = "
                              "{message} ; "))
        .Int("message", messageId)
        .Sql();
}

// Variants come in ascending ID order, so the list keeps a fixed order between reads.
QString PollVariants(int messageId) {
    return SqlStatement(
               QStringLiteral("SELECT var.ID, var.PranesimoID, var.Atsakymas FROM pranesimai_atsakymu_variantai var "
                              " Where var.PranesimoID = {message} Order by var.ID ASC ; "))
        .Int("message", messageId)
        .Sql();
}

// A missing start or end bound is replaced by a far date, so an open bound never fails the test.
// Galioja is 1 while NOW() lies within the period, otherwise 0. A missing message gives no row.
QString PollPeriodHolds(int messageId) {
    return SqlStatement(
               QStringLiteral("Select IF(NOW() BETWEEN IFNULL(GaliojaNuo, '0001-01-01') AND IFNULL(GaliojaIki, "
                              "'9999-12-31'), 1, 0) as Galioja from pranesimai Where ID = {message} ; "))
        .Int("message", messageId)
        .Sql();
}

// Reads only the user's row of kind 'mokytojas'. An unanswered poll gives AtsakymoID 0 and an
// empty comment.
QString OwnAnswer(int messageId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral("Select IFNULL(AtsakymoID, 0) as AtsakymoID, IFNULL(AtsakymoKomentaras, '') as "
                              "AtsakymoKomentaras  from pranesimai_gavejai  Where PranesimoID = {message} AND GavejoID "
                              "= {user} AND GavejoTipas = 'mokytojas' ; "))
        .Int("message", messageId)
        .Int("user", userId)
        .Sql();
}

// A variantId of 0 or below writes no variant and makes the variant check TRUE. A missing comment
// writes the stored one back and makes the comment check TRUE. Example: variant 3 with comment
// "ok" sets both only when AtsakymoID and the comment are both still empty.
QString SaveAnswer(int messageId, unsigned int userId, int variantId, const std::optional<QString>& comment,
                   TAbsDBConnect& connection) {
    // A poll is answered once: each part the save writes is written only while none is stored
    // (another copy of the program may have answered since this one read the row), and a save
    // that finds one part answered writes neither.
    return SqlStatement(
               QStringLiteral("Update pranesimai_gavejai SET {variant} AtsakymoKomentaras = {comment}  Where "
                              "PranesimoID = {message} AND GavejoID = {user} AND GavejoTipas = 'mokytojas' AND "
                              "{noVariant} AND {noComment} AND {active} ; "))
        .Fragment("variant",
                  variantId > 0
                      ? SqlStatement(QStringLiteral(" AtsakymoID = {variant}, ")).Int("variant", variantId).Sql()
                      : QString())
        .Fragment("comment", WrittenComment(comment, connection))
        .Int("message", messageId)
        .Int("user", userId)
        .Fragment("noVariant", variantId > 0 ? QStringLiteral("IFNULL(AtsakymoID, 0) = 0") : QStringLiteral("TRUE"))
        .Fragment("noComment", comment ? QStringLiteral("IFNULL(AtsakymoKomentaras, '') = ''") : QStringLiteral("TRUE"))
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString OwnAnswerAfterSave(int messageId, unsigned int userId, int variantId, const std::optional<QString>& comment,
                           TAbsDBConnect& connection) {
    // AsSaved is 1 when the stored variant equals the chosen one (any variant when none was
    // chosen) and the stored comment equals the written one byte for byte. BINARY makes case and
    // accent differences count. A save that wrote nothing because another answer came first reads
    // 0, unless that answer happens to match.
    return SqlStatement(
               QStringLiteral("SELECT IFNULL(AtsakymoID, 0) AS AtsakymoID, IFNULL(AtsakymoKomentaras, '') AS "
                              "AtsakymoKomentaras, IF({variant} AND BINARY IFNULL(AtsakymoKomentaras, '') = BINARY "
                              "{comment}, 1, 0) AS AsSaved FROM pranesimai_gavejai WHERE PranesimoID = {message} AND "
                              "GavejoID = {user} AND GavejoTipas = 'mokytojas' AND {active};"))
        .Fragment(
            "variant",
            variantId > 0
                ? SqlStatement(QStringLiteral("IFNULL(AtsakymoID, 0) = {variant}")).Int("variant", variantId).Sql()
                : QStringLiteral("TRUE"))
        .Fragment("comment", WrittenComment(comment, connection))
        .Int("message", messageId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Both IDs must match, so a form ID that belongs to another message gives no row.
QString ConsentForm(int messageId, int formId) {
    return SqlStatement(
               QStringLiteral(" SELECT  ID, PranesimoID,  RenginioData, Pavadinimas, Tikslai,  GrizimoDataIrLaikas, "
                              "GrizimoVieta, IsvykimoDataIrLaikas, IsvykimoVieta,  MarsrutasIs, MarsrutasIki, "
                              "MarsrutasPer, Nakvynes, Trukme, VisoAtstumas,   AtsakingasAsmuo, KontaktinisTelefonas, "
                              "IssamesnesInfoTiekejas, IssamesnesInfoTiekejasTel,  PrivalomaPasiimti  FROM "
                              "pranesimai_ataskaitos_forma  WHERE PranesimoID = {message} AND ID = {form} ; "))
        .Int("message", messageId)
        .Int("form", formId)
        .Sql();
}

// GalimaTvirtinti is 1 while the event date is still ahead. The LEFT JOIN keeps the form row when
// this recipient row has no answer yet, and then Patvirtintas reads 0 and PatvirtinimoData reads
// ''.
QString ConsentAnswer(int messageId, int formId, int recipientRowId) {
    return SqlStatement(
               QStringLiteral(" SELECT  IF(NOW() < f.RenginioData, 1, 0) as GalimaTvirtinti,  IFNULL(pat.Patvirtintas, "
                              "0) as Patvirtintas, CONVERT(IFNULL(pat.PatvirtinimoData, ''), CHAR(20)) as "
                              "PatvirtinimoData  FROM pranesimai_ataskaitos_forma f  LEFT JOIN "
                              "pranesimai_ataskaitos_forma_patv pat on pat.PranAtsFormosID = f.ID AND pat.PranGavejoID "
                              "= {row}  WHERE f.PranesimoID = {message} AND f.ID = {form}  ;"))
        .Int("row", recipientRowId)
        .Int("message", messageId)
        .Int("form", formId)
        .Sql();
}

// Gives only the still-open flag, with no answer columns. The result is 1 while NOW() is before
// RenginioData.
QString ConsentStillOpen(int messageId, int formId) {
    return SqlStatement(
               QStringLiteral(" SELECT IF(NOW() < f.RenginioData, 1, 0) as GalimaTvirtinti  FROM "
                              "pranesimai_ataskaitos_forma f  WHERE f.PranesimoID = {message} AND f.ID = {form} ; "))
        .Int("message", messageId)
        .Int("form", formId)
        .Sql();
}

// SELECT ... FROM DUAL WHERE produces no row unless the active condition holds, and then nothing
// is inserted or updated. When the insert collides with a unique key of the table, the stored
// answer and its time are overwritten instead. yes is written as 1 and no as 0.
QString StoreConsentAnswer(int formId, int recipientRowId, bool yes) {
    return SqlStatement(
               QStringLiteral(" INSERT INTO pranesimai_ataskaitos_forma_patv (PranAtsFormosID, PranGavejoID, "
                              "Patvirtintas, PatvirtinimoData) SELECT {form}, {row}, {yes}, NOW() FROM DUAL WHERE "
                              "{active}  ON DUPLICATE KEY UPDATE Patvirtintas = {yes}, PatvirtinimoData = NOW(); "))
        .Int("form", formId)
        .Int("row", recipientRowId)
        .Int("yes", yes ? 1 : 0)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// The three date-time strings are put between quotes as given, not escaped. They must already hold
// the stored "yyyy-mm-dd hh:nn" form. The other text fields are quoted through the connection.
QString StoreConsentForm(int messageId, const PranesimaiReportForm& form, TAbsDBConnect& connection) {
    // The message ID given is written, not the form's (0 while the message was composed).
    const QString values =
        SqlStatement(
            QStringLiteral(" PranesimoID = {message}, RenginioData = '{eventAt}', Pavadinimas = {title}, Tikslai = "
                           "{aims}, IsvykimoVieta = {departurePlace}, IsvykimoDataIrLaikas = '{departureAt}', "
                           "GrizimoVieta = {returnPlace}, GrizimoDataIrLaikas = '{returnAt}', MarsrutasIs = {from}, "
                           "MarsrutasIki = {to}, MarsrutasPer = {via}, VisoAtstumas = {distance}, Trukme = {duration}, "
                           "Nakvynes = {nights}, IssamesnesInfoTiekejas = {infoPerson}, IssamesnesInfoTiekejasTel = "
                           "{infoPhone}, KontaktinisTelefonas = {contactPhone}, PrivalomaPasiimti = {toTake}, "
                           "AtsakingasAsmuo = {contactPerson} "))
            .Int("message", messageId)
            .Fragment("eventAt", form.RenginioDataIrLaikas)
            .Text("title", connection, form.Pavadinimas)
            .Text("aims", connection, form.Tikslai)
            .Text("departurePlace", connection, form.IsvykimoVieta)
            .Fragment("departureAt", form.IsvykimoDataIrLaikas)
            .Text("returnPlace", connection, form.GrizimoVieta)
            .Fragment("returnAt", form.GrizimoDataIrLaikas)
            .Text("from", connection, form.MarsrutasIs)
            .Text("to", connection, form.MarsrutasIki)
            .Text("via", connection, form.MarsrutasPer)
            .Text("distance", connection, form.VisoAtstumas)
            .Text("duration", connection, form.Trukme)
            .Text("nights", connection, form.Nakvynes)
            .Text("infoPerson", connection, form.IssamesnesInfoTiekejas)
            .Text("infoPhone", connection, form.IssamesnesInfoTiekejasTel)
            .Text("contactPhone", connection, form.KontaktinisTelefonas)
            .Text("toTake", connection, form.PrivalomaPasiimti)
            .Text("contactPerson", connection, form.AtsakingasAsmuo)
            .Sql();
    // A stored form (non-zero ID) is updated by its ID with the same values.
    if (form.ID != 0)
        return SqlStatement(QStringLiteral(" UPDATE pranesimai_ataskaitos_forma SET {values} WHERE ID = {form};"))
            .Fragment("values", values)
            .Int("form", form.ID)
            .Sql();
    // A form not stored yet is inserted. When the insert hits a unique key, ON DUPLICATE KEY
    // UPDATE rewrites that row with the same values, so storing twice does not fail.
    return SqlStatement(QStringLiteral(
                            " INSERT INTO pranesimai_ataskaitos_forma SET {values} ON DUPLICATE KEY UPDATE {values};"))
        .Fragment("values", values)
        .Sql();
}

// Lists the user's copies of kind 'mokytojas', newest first. p.ID DESC breaks ties between equal
// creation times, so pages neither overlap nor skip rows. With offset 40 and pageSize 20 the
// result holds rows 41 to 60. pg.ID is the recipient row ID, not the message ID.
QString ReceivedPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize, TAbsDBConnect& connection) {
    // The parent test comes first: a parent sender holds the child's student ID.
    return SqlStatement(
               QStringLiteral(
                   "SELECT pg.ID, p.SukurimoData as Data, "
                   " cast(p.Pranesimas as char(10000) character set utf8) as zinute, "
                   " pg.ArNaujas "
                   " , IFNULL(p.SiuntejasID, IFNULL(p.SiuntejasMokinioID, IFNULL(p.SiuntejasTevuID, 0))) as SiuntejoID "
                   " , IF(p.SiuntejasTevuID IS NOT NULL, concat(mot.Pavarde, ' ', mot.Vardas, ' (', {parent}, ')'), "
                   " IF(p.SiuntejasMokinioID IS NOT NULL, concat(mon.Pavarde, ' ', mon.Vardas, ' (', {student}, ')'), "
                   " IF(p.SiuntejasID IS NOT NULL, concat(mok.Pavarde, ' ', mok.Vardas, ' (', {teacher}, ')'), "
                   " '-'))) as Siuntejas "
                   " FROM pranesimai p"
                   " JOIN pranesimai_gavejai pg ON pg.PranesimoID = p.ID AND pg.GavejoTipas = 'mokytojas'"
                   " left join mokytojai mok on mok.ID = p.SiuntejasID "
                   " left join mokiniai mon on mon.ID = p.SiuntejasMokinioID "
                   " left join mokiniai mot on mot.ID = p.SiuntejasTevuID "
                   " WHERE pg.GavejoID = {user} ORDER BY p.SukurimoData DESC, p.ID DESC "
                   " LIMIT {offset}, {pageSize} ; "))
        .Text("parent", connection, roles.Parent)
        .Text("student", connection, roles.Student)
        .Text("teacher", connection, roles.Teacher)
        .Int("user", userId)
        .Int("offset", offset)
        .Int("pageSize", pageSize)
        .Sql();
}

// Group By p.ID gives one row per sent message. The name shown comes from one of its recipient
// rows, and which one the query does not fix. CONVERT cuts the text to 512 characters for the
// list. The person kinds are matched as 'mokytojas', 'mokinys' and 'tevai'.
QString SentPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("SELECT pg.ID, p.SukurimoData as Data, "
                              " pg.GavejoID, "
                              " IF(mot.ID IS NOT NULL, concat(mot.Pavarde, ' ', mot.Vardas, ' (', {parent}, ')'), "
                              " IF(mon.ID IS NOT NULL, concat(mon.Pavarde, ' ', mon.Vardas, ' (', {student}, ')'), "
                              " IF(mok.ID IS NOT NULL, concat(mok.Pavarde, ' ', mok.Vardas, ' (', {teacher}, ')'), "
                              " '-'))) as Siuntejas, "
                              " CONVERT(p.Pranesimas,CHAR(512)) as zinute FROM pranesimai p"
                              " JOIN pranesimai_gavejai pg ON pg.PranesimoID = p.ID "
                              " left join mokytojai mok on mok.ID = pg.GavejoID and pg.GavejoTipas = 'mokytojas' "
                              " left join mokiniai mon on mon.ID = pg.GavejoID and pg.GavejoTipas = 'mokinys' "
                              " left join mokiniai mot on mot.ID = pg.GavejoID and pg.GavejoTipas = 'tevai' "
                              " WHERE p.SiuntejasID = {user} Group By p.ID ORDER BY p.SukurimoData DESC, p.ID DESC "
                              " LIMIT {offset}, {pageSize} ; "))
        .Text("parent", connection, roles.Parent)
        .Text("student", connection, roles.Student)
        .Text("teacher", connection, roles.Teacher)
        .Int("user", userId)
        .Int("offset", offset)
        .Int("pageSize", pageSize)
        .Sql();
}

// Maps a recipient row ID, such as pg.ID from ReceivedPage, to its message ID. A missing row gives
// no result.
QString MessageOfRecipientRow(int recipientRowId) {
    return SqlStatement(QStringLiteral("SELECT PranesimoID FROM pranesimai_gavejai WHERE ID = {row} Limit 1;"))
        .Int("row", recipientRowId)
        .Sql();
}

// Clears the new flag only on the user's teacher row of that message, and only when the active
// condition holds.
QString MarkRead(int messageId, unsigned int userId) {
    return SqlStatement(QStringLiteral(
                            " update pranesimai_gavejai SET ArNaujas = 0 where PranesimoID = {message} and GavejoID = "
                            "{user} and GavejoTipas = 'mokytojas' AND {active} ;"))
        .Int("message", messageId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Returns one row per recipient row of the message, so the row count tells how many copies remain.
QString RecipientRows(int messageId) {
    return SqlStatement(QStringLiteral("SELECT PranesimoID FROM pranesimai_gavejai WHERE PranesimoID = {message};"))
        .Int("message", messageId)
        .Sql();
}

// Deletes a row only when it belongs to the user as a teacher recipient; another person's row ID
// deletes nothing.
QString DeleteOwnCopy(int recipientRowId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral("DELETE FROM pranesimai_gavejai WHERE ID = {row} AND GavejoID = {user} AND GavejoTipas = "
                              "'mokytojas' AND {active};"))
        .Int("row", recipientRowId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Removes the message itself, and only when the user is its teacher sender.
QString DeleteSentMessage(int messageId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral("DELETE FROM pranesimai WHERE ID = {message} AND SiuntejasID = {user} AND {active};"))
        .Int("message", messageId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Deletes the whole message only when the given row is the user's own teacher copy and no other
// recipient row remains. Example: message 7 with rows 30 (own) and 31 is kept; once row 31 is
// gone, deleting with row 30 removes message 7.
QString DeleteReceivedMessage(int messageId, int recipientRowId, unsigned int userId) {
    return SqlStatement(
               QStringLiteral(
                   "DELETE FROM pranesimai WHERE ID = {message} "
                   " AND EXISTS (SELECT 1 FROM pranesimai_gavejai own WHERE own.ID = {row} AND own.PranesimoID = "
                   "{message} "
                   "   AND own.GavejoID = {user} AND own.GavejoTipas = 'mokytojas') "
                   " AND NOT EXISTS (SELECT 1 FROM pranesimai_gavejai other WHERE other.PranesimoID = {message} "
                   "   AND other.ID != {row}) AND {active};"))
        .Int("message", messageId)
        .Int("row", recipientRowId)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Names the two table and column pairs whose values are attachment object names in the file store:
// message files and announcement files.
StoreObjects::Shelf AttachmentObjects() {
    return {.NamedBy = {{QStringLiteral("pranesimai_failai"), QStringLiteral("Failas")},
                        {QStringLiteral("skelbimai_failai"), QStringLiteral("Failas")}}};
}

// Takes the creation time from the server's NOW(). With the active condition false, SELECT ...
// FROM DUAL yields no row and nothing is inserted.
QString InsertMessage(const QString& text, unsigned int userId, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("INSERT INTO pranesimai (SukurimoData, Pranesimas, SiuntejasID)  SELECT NOW(), {text}, "
                              "{user} FROM DUAL WHERE {active}; "))
        .TextKeepingLineBreaks("text", connection, text)
        .Int("user", userId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Besides the text, the update resets the creation time to NOW() and the sender to the user.
QString UpdateMessage(int messageId, const QString& text, unsigned int userId, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("UPDATE pranesimai SET SukurimoData = NOW() , Pranesimas = {text}, SiuntejasID = {user} "
                              "Where ID = {message} AND {active} ; "))
        .TextKeepingLineBreaks("text", connection, text)
        .Int("user", userId)
        .Int("message", messageId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Both the shown name and the object name are quoted through the connection. This insert carries
// no active condition.
QString InsertAttachment(int messageId, const QString& name, const QString& object, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("INSERT INTO pranesimai_failai (PranesimoID, Pavadinimas, Failas)  VALUES ({message}, "
                              "{name}, {object}); "))
        .Int("message", messageId)
        .Text("name", connection, name)
        .Text("object", connection, object)
        .Sql();
}

// Matches the attachment by its ID together with the active condition.
QString DeleteAttachment(int attachmentId) {
    return SqlStatement(QStringLiteral("Delete From pranesimai_failai Where ID = {attachment} AND {active} ; "))
        .Int("attachment", attachmentId)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// One recipient row per call. The kinds and the group name are quoted text, and the group ID is
// written as a number.
QString InsertRecipient(int messageId, int recipientId, const QString& kind, const QString& personKind,
                        const QString& groupKind, int groupId, const QString& groupName, TAbsDBConnect& connection) {
    return SqlStatement(QStringLiteral(
                            "INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas, "
                            "GavejuGrupesAsmensTipas, GavejuGrupesTipas, GavejuGrupesID, GavejuGrupesPavadinimas)  "
                            "VALUES ( {message}, {recipient}, {kind}, {personKind}, {groupKind}, {group}, {groupName}  "
                            "); "))
        .Int("message", messageId)
        .Int("recipient", recipientId)
        .Text("kind", connection, kind)
        .Text("personKind", connection, personKind)
        .Text("groupKind", connection, groupKind)
        .Int("group", groupId)
        .Text("groupName", connection, groupName)
        .Sql();
}

// Returns one row when the message already has a recipient row for this recipient and kind, and
// none otherwise.
QString StoredRecipientRow(int messageId, int recipientId, const QString& kind, TAbsDBConnect& connection) {
    return SqlStatement(
               QStringLiteral("SELECT PranesimoID FROM pranesimai_gavejai WHERE PranesimoID = {message} AND GavejoID = "
                              "{recipient} AND GavejoTipas = {kind} LIMIT 1;"))
        .Int("message", messageId)
        .Int("recipient", recipientId)
        .Text("kind", connection, kind)
        .Sql();
}

// Each of the three sender IDs reads 0 when it is null, so the caller can tell the sender kind by
// which one is non-zero.
QString MessageSenders(int messageId) {
    return SqlStatement(QStringLiteral(
                            "select  ifnull(SiuntejasID, 0) as SiuntejasMokytojoID,  ifnull(SiuntejasMokinioID, 0) as "
                            "SiuntejasMokinioID,  ifnull(SiuntejasTevuID, 0) as SiuntejasTevuID  from pranesimai "
                            "WHERE ID = {message}; "))
        .Int("message", messageId)
        .Sql();
}

}  // namespace PranesimaiSql
