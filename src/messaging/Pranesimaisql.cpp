#include "messaging/Pranesimaisql.h"

#include <QStringList>

namespace PranesimaiSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

// The school's name of grade x (params.Kl_01 .. Kl_12, Kl_13 for any other value).
QString GradeName(const QString& x) {
    QString chain;
    for (int grade = 1; grade <= 12; ++grade)
        chain += QStringLiteral("if(%1 = %2, par.Kl_%3, ").arg(x).arg(grade).arg(grade, 2, 10, QLatin1Char('0'));
    return chain + QStringLiteral("par.Kl_13") + QString(12, QLatin1Char(')')) + QStringLiteral(", ");
}

QString Fill(QString text, const std::vector<std::pair<const char*, QString>>& values) {
    for (const auto& [name, value] : values) text.replace(QLatin1String(name), value);
    return text;
}

}  // namespace

QString ActiveTeachers() {
    return QStringLiteral(
        "SELECT ID, Trumpinys, Vardas, Pavarde FROM mokytojai Where Aktyvus = 1 Order by Pavarde, "
        "Vardas; ");
}

QString Teachers(const std::vector<int>& ids) {
    QStringList list;
    for (int id : ids) list << Num(id);
    return QStringLiteral("SELECT ID, Trumpinys, Vardas, Pavarde FROM mokytojai Where ID IN(%1); ")
        .arg(list.join(QLatin1Char(',')));
}

QString ClassesAndGroups(unsigned int userId) {
    static const QString sql = QStringLiteral(
        " SELECT kl.ID as KlGrID, kl.Klase as TK, concat( :classGrade ' ', kl.Pavadinimas) as Pavadinimas, "
        " 0 as ArGrupe "
        " FROM am_sem s "
        " JOIN am_sem_klases kl ON kl.SemestrasID = s.ID AND kl.MokytojoID = :user "
        " JOIN params par ON par.ID = 1 "
        " WHERE (DATE(NOW()) BETWEEN s.DataNuo AND s.DataIki) AND s.ArUzrakintas = 0 "
        " UNION "
        " SELECT gr.ID as KlGrID, gr.TikslineKlase as TK, concat( :groupGrade ' ', gr.Pavadinimas) as Pavadinimas, "
        " 1 as ArGrupe "
        " FROM am_sem s "
        " JOIN mokiniai_grupes gr ON gr.SemestrasID = s.ID "
        " JOIN dienynai d ON substr(d.KlasesGrupesList, 1,1) = 'G' AND substr(d.KlasesGrupesList, 2) = gr.ID "
        "   AND d.MokytojoID = :user "
        " JOIN params par ON par.ID = 1 "
        " WHERE (DATE(NOW()) BETWEEN s.DataNuo AND s.DataIki) AND s.ArUzrakintas = 0 "
        " Order by ArGrupe ASC, TK ASC, Pavadinimas ASC; ");
    return Fill(sql, {{":classGrade", GradeName(QStringLiteral("kl.Klase"))},
                      {":groupGrade", GradeName(QStringLiteral("gr.TikslineKlase"))},
                      {":user", Num(userId)}});
}

QString ClassMembers(int klGrId, bool group) {
    static const QString sql = QStringLiteral(
        " SELECT sar.MokinioID as MokinioID, concat(m.Pavarde, ' ', m.Vardas) as Mokinys FROM :table sar "
        " JOIN mokiniai m ON m.ID = sar.MokinioID "
        " Where sar.:owner = :id Order by Mokinys; ");
    return Fill(sql,
                {{":table", group ? QStringLiteral("mokiniai_grupes_sar") : QStringLiteral("am_sem_klases_mokiniai")},
                 {":owner", group ? QStringLiteral("GrupesID") : QStringLiteral("KlasesID")},
                 {":id", Num(klGrId)}});
}

QString MessageRecipients(int messageId) {
    static const QString select = QStringLiteral(
        " SELECT g.PranesimoID, g.GavejoID, m.Vardas, m.Pavarde, g.GavejoTipas, g.GavejuGrupesAsmensTipas, "
        " g.GavejuGrupesTipas, g.GavejuGrupesID, g.GavejuGrupesPavadinimas FROM pranesimai_gavejai g ");
    return select +
           QStringLiteral(
               " JOIN mokytojai m ON m.ID = g.GavejoID and g.GavejoTipas = 'mokytojas' "
               " Where g.PranesimoID = %1 UNION ")
               .arg(Num(messageId)) +
           select +
           QStringLiteral(
               " JOIN mokiniai m ON m.ID = g.GavejoID and g.GavejoTipas != 'mokytojas' "
               " Where g.PranesimoID = %1; ")
               .arg(Num(messageId));
}

QString Message(int messageId) {
    // The sender kinds are the school database's own words, as other clients show them.
    static const QString sql = QStringLiteral(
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
        "   WHERE p.ID = :id "
        " ) as p "
        " left join mokytojai mok on mok.ID = p.SiuntejasID "
        " left join mokiniai mon on mon.ID = p.SiuntejasMokinioID "
        " left join mokiniai mot on mot.ID = p.SiuntejasTevuID "
        " LEFT JOIN pranesimai_ataskaitos_forma f on f.PranesimoID = p.ID ");
    return Fill(sql, {{":id", Num(messageId)}});
}

QString Attachments(int messageId) {
    return QStringLiteral(" SELECT f.ID, f.Pavadinimas, f.Failas  From pranesimai_failai f WHERE f.PranesimoID = %1 ; ")
        .arg(Num(messageId));
}

QString PollVariants(int messageId) {
    return QStringLiteral(
               "SELECT var.ID, var.PranesimoID, var.Atsakymas FROM pranesimai_atsakymu_variantai var "
               " Where var.PranesimoID = %1 Order by var.ID ASC ; ")
        .arg(Num(messageId));
}

QString ReceivedPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize) {
    // The parent test comes first: a parent sender holds the child's student ID.
    static const QString sql = QStringLiteral(
        "SELECT pg.ID, p.SukurimoData as Data, "
        " cast(p.Pranesimas as char(10000) character set utf8) as zinute, "
        " pg.ArNaujas "
        " , IFNULL(p.SiuntejasID, IFNULL(p.SiuntejasMokinioID, IFNULL(p.SiuntejasTevuID, 0))) as SiuntejoID "
        " , IF(p.SiuntejasTevuID IS NOT NULL, concat(mot.Pavarde, ' ', mot.Vardas, ' (', '%1', ')'), "
        " IF(p.SiuntejasMokinioID IS NOT NULL, concat(mon.Pavarde, ' ', mon.Vardas, ' (', '%2', ')'), "
        " IF(p.SiuntejasID IS NOT NULL, concat(mok.Pavarde, ' ', mok.Vardas, ' (', '%3', ')'), "
        " '-'))) as Siuntejas "
        " FROM pranesimai p"
        " JOIN pranesimai_gavejai pg ON pg.PranesimoID = p.ID AND pg.GavejoTipas = 'mokytojas'"
        " left join mokytojai mok on mok.ID = p.SiuntejasID "
        " left join mokiniai mon on mon.ID = p.SiuntejasMokinioID "
        " left join mokiniai mot on mot.ID = p.SiuntejasTevuID "
        " WHERE pg.GavejoID = %4 ORDER BY p.SukurimoData DESC, p.ID DESC "
        " LIMIT %5, %6 ; ");
    // One pass: a role text is never read for placeholders.
    return sql.arg(roles.Parent, roles.Student, roles.Teacher, Num(userId), Num(offset), Num(pageSize));
}

QString SentPage(unsigned int userId, const RoleTexts& roles, int offset, int pageSize) {
    static const QString sql = QStringLiteral(
        "SELECT pg.ID, p.SukurimoData as Data, "
        " pg.GavejoID, "
        " IF(mot.ID IS NOT NULL, concat(mot.Pavarde, ' ', mot.Vardas, ' (', '%1', ')'), "
        " IF(mon.ID IS NOT NULL, concat(mon.Pavarde, ' ', mon.Vardas, ' (', '%2', ')'), "
        " IF(mok.ID IS NOT NULL, concat(mok.Pavarde, ' ', mok.Vardas, ' (', '%3', ')'), "
        " '-'))) as Siuntejas, "
        " CONVERT(p.Pranesimas,CHAR(512)) as zinute FROM pranesimai p"
        " JOIN pranesimai_gavejai pg ON pg.PranesimoID = p.ID "
        " left join mokytojai mok on mok.ID = pg.GavejoID and pg.GavejoTipas = 'mokytojas' "
        " left join mokiniai mon on mon.ID = pg.GavejoID and pg.GavejoTipas = 'mokinys' "
        " left join mokiniai mot on mot.ID = pg.GavejoID and pg.GavejoTipas = 'tevai' "
        " WHERE p.SiuntejasID = %4 Group By p.ID ORDER BY p.SukurimoData DESC, p.ID DESC "
        " LIMIT %5, %6 ; ");
    return sql.arg(roles.Parent, roles.Student, roles.Teacher, Num(userId), Num(offset), Num(pageSize));
}

QString MessageOfRecipientRow(int recipientRowId) {
    return QStringLiteral("SELECT PranesimoID FROM pranesimai_gavejai WHERE ID = %1 Limit 1;").arg(Num(recipientRowId));
}

QString MarkRead(int messageId, unsigned int userId) {
    return QStringLiteral(
               " update pranesimai_gavejai SET ArNaujas = 0 where PranesimoID = %1 and GavejoID = %2 "
               "and GavejoTipas = 'mokytojas' ;")
        .arg(Num(messageId), Num(userId));
}

QString RecipientRows(int messageId) {
    return QStringLiteral("SELECT PranesimoID FROM pranesimai_gavejai WHERE PranesimoID = %1;").arg(Num(messageId));
}

QString DeleteOwnCopy(int recipientRowId, unsigned int userId) {
    return QStringLiteral(
               "DELETE FROM pranesimai_gavejai WHERE ID = %1 AND GavejoID = %2 AND GavejoTipas = "
               "'mokytojas';")
        .arg(Num(recipientRowId), Num(userId));
}

QString DeleteSentMessage(int messageId, unsigned int userId) {
    return QStringLiteral("DELETE FROM pranesimai WHERE ID = %1 AND SiuntejasID = %2;")
        .arg(Num(messageId), Num(userId));
}

QString DeleteReceivedMessage(int messageId, int recipientRowId, unsigned int userId) {
    static const QString sql = QStringLiteral(
        "DELETE FROM pranesimai WHERE ID = :message "
        " AND EXISTS (SELECT 1 FROM pranesimai_gavejai own WHERE own.ID = :row AND own.PranesimoID = :message "
        "   AND own.GavejoID = :user AND own.GavejoTipas = 'mokytojas') "
        " AND NOT EXISTS (SELECT 1 FROM pranesimai_gavejai other WHERE other.PranesimoID = :message "
        "   AND other.ID != :row);");
    return Fill(sql, {{":message", Num(messageId)}, {":row", Num(recipientRowId)}, {":user", Num(userId)}});
}

}  // namespace PranesimaiSql
