#include "lessoncard/Vesmarfailaisql.h"

#include "core/db/Tabsdbconnect.h"

namespace VesmarFailaiSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

QString Table(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("pam_faktas_temos_failai")
                                     : QStringLiteral("pam_faktas_temos_uzd_failai");
}

QString OwnerColumn(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("TemosID") : QStringLiteral("UzduotiesID");
}

}  // namespace

QString StoredFiles(Attachment kind, unsigned int ownerId) {
    return QStringLiteral("SELECT ID, Pavadinimas FROM %1 WHERE %2 = %3 ORDER BY ID;")
        .arg(Table(kind), OwnerColumn(kind), Num(ownerId));
}

QString StoredObjects(Attachment kind, unsigned int ownerId) {
    return QStringLiteral("SELECT Failas FROM %1 WHERE %2 = %3;").arg(Table(kind), OwnerColumn(kind), Num(ownerId));
}

QString StoredFile(Attachment kind, int rowId, unsigned int ownerId) {
    return QStringLiteral("SELECT Failas, Pavadinimas, ID FROM %1 WHERE ID = %2 AND %3 = %4 LIMIT 1;")
        .arg(Table(kind), Num(rowId), OwnerColumn(kind), Num(ownerId));
}

QString DeleteStoredFile(Attachment kind, int rowId) {
    return QStringLiteral("DELETE FROM %1 WHERE ID = %2;").arg(Table(kind), Num(rowId));
}

QString CurrentTopicAndHomework(unsigned int lessonId) {
    return QStringLiteral(
               "SELECT t.ID as temosID, u.ID as uzduotiesID  FROM pam_faktas_temos as t JOIN pam_faktas_temos_uzd "
               "as u ON u.TemosID = t.ID WHERE t.PamokosID = %1;")
        .arg(Num(lessonId));
}

QString InsertFile(Attachment kind, const QString& name, const QString& object, unsigned int ownerId,
                   TAbsDBConnect& connection) {
    return QStringLiteral("INSERT INTO %1(Pavadinimas,Failas,%2) VALUES ('%3','%4',%5);")
        .arg(Table(kind), OwnerColumn(kind), connection.Escape(name), connection.Escape(object), Num(ownerId));
}

QString Relink(Attachment kind, unsigned int currentId, unsigned int previousId) {
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4;")
        .arg(Table(kind), OwnerColumn(kind), Num(currentId), Num(previousId));
}

QString ObjectPrefix(Attachment kind, unsigned int lessonId, unsigned int topicId, unsigned int homeworkId) {
    QString prefix = Num(lessonId) + QLatin1Char('_') + Num(topicId) + QLatin1Char('_');
    if (kind == Attachment::Homework) prefix += Num(homeworkId) + QLatin1Char('_');
    return prefix;
}

QString Timestamp(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString FreeObjectName(const QString& prefix, const QDateTime& savedAt, const QString& name, QSet<QString>& used) {
    QDateTime at = savedAt;
    QString object = prefix + Timestamp(at) + QLatin1Char('_') + name;
    while (used.contains(object)) {
        at = at.addSecs(1);
        object = prefix + Timestamp(at) + QLatin1Char('_') + name;
    }
    used.insert(object);
    return object;
}

QString LinkKind(Attachment kind) {
    return kind == Attachment::Topic ? QStringLiteral("tema") : QStringLiteral("uzduotis");
}

QString LinkNames(unsigned int lessonId, const QString& kind) {
    return QStringLiteral("SELECT Pavadinimas FROM pam_faktas_nuorodos WHERE PamokosID = %1 and Tipas = '%2';")
        .arg(Num(lessonId), kind);
}

QString DeleteLink(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection) {
    return QStringLiteral(
               "DELETE FROM pam_faktas_nuorodos WHERE PamokosID = %1 and Tipas = '%2' and Pavadinimas = '%3';")
        .arg(Num(lessonId), connection.EscapeKeepLineBreaks(kind), connection.EscapeKeepLineBreaks(name));
}

QString Link(unsigned int lessonId, const QString& kind, const QString& name, TAbsDBConnect& connection) {
    return QStringLiteral(
               "select ID, PamokosID, Pavadinimas, Nuoroda from pam_faktas_nuorodos where PamokosID = %1 AND Tipas "
               "= '%2' AND Pavadinimas = '%3';")
        .arg(Num(lessonId), connection.EscapeKeepLineBreaks(kind), connection.EscapeKeepLineBreaks(name));
}

QString SaveLink(unsigned int lessonId, const QString& kind, const QString& name, const QString& address,
                 const QString& oldName, TAbsDBConnect& connection) {
    const QString values = QStringLiteral(
                               "pam_faktas_nuorodos SET PamokosID = %1, Tipas = '%2', Pavadinimas = '%3', "
                               "Nuoroda = '%4' ")
                               .arg(Num(lessonId), connection.EscapeKeepLineBreaks(kind),
                                    connection.EscapeKeepLineBreaks(name), connection.EscapeKeepLineBreaks(address));
    if (oldName.isEmpty())
        return QStringLiteral("INSERT INTO ") + values +
               QStringLiteral("ON DUPLICATE KEY UPDATE Nuoroda = '%1' ").arg(connection.EscapeKeepLineBreaks(address));
    return QStringLiteral("UPDATE ") + values +
           QStringLiteral("WHERE PamokosID = %1 AND Tipas = '%2' AND Pavadinimas = '%3' ")
               .arg(Num(lessonId), connection.EscapeKeepLineBreaks(kind), connection.EscapeKeepLineBreaks(oldName));
}

}  // namespace VesmarFailaiSql
