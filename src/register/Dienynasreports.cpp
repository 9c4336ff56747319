/*
 * Builds what the register's report handlers send. This covers SQL texts through SqlStatement, the
 * first entry of a class-and-group list, and a date text with the locale's separators. It also
 * covers report file names and parameter texts joined by "|||". The functions share no state.
 */
#include "register/Dienynasreports.h"

#include "core/db/Sqlstatement.h"
#include "core/texts/Lng.h"

namespace DienynasReports {

namespace {

// The first character of a format that is not a letter, or the fallback.
QChar SeparatorOf(const QString& format, QChar fallback) {
    // A quote is skipped because it opens a literal in a Qt format. For "dd.MM.yyyy" the result is
    // '.', and a format of letters only gives the fallback.
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'')) return c;
    return fallback;
}

// Column titles of the class students report, by column number.
constexpr int ColumnTitles[13] = {153, 149, 600, 156, 155, 150, 151, 152, 508, 157, 158, 509, 154};
constexpr int DeclaredAddressTitle = 160;
constexpr int LivingAddressTitle = 159;

}  // namespace

QString TeacherClassSql(int semesterId, int teacherId) {
    return SqlStatement(QStringLiteral("SELECT kl.ID, sem.DataNuo, sem.DataIki  FROM am_sem_klases kl  JOIN am_sem sem "
                                       "on sem.ID = kl.SemestrasID  WHERE sem.ID = {semester} AND kl.MokytojoID = "
                                       "{teacher};"))
        .Int("semester", semesterId)
        .Int("teacher", teacherId)
        .Sql();
}

QString SemesterDatesSql(int semesterId) {
    return SqlStatement(QStringLiteral("SELECT sem.DataNuo, sem.DataIki  FROM am_sem sem WHERE sem.ID = {semester}"))
        .Int("semester", semesterId)
        .Sql();
}

QString DiaryRegisterSql(int registerId) {
    return SqlStatement(QStringLiteral("SELECT dien.TikslineKlase, dien.DisciplinaID, dien.LygisID, "
                                       "dien.UzsiemimoTipasID, SUBSTR(dien.KlasesGrupesList,1,1) = 'K' as Klase, "
                                       "SUBSTR(dien.KlasesGrupesList FROM 2) as klgr, dien.SemestrasID, sem.DataNuo, "
                                       "sem.DataIki FROM dienynai dien JOIN am_sem as sem ON sem.ID = "
                                       "dien.SemestrasID WHERE dien.ID =  {register};"))
        .Int("register", registerId)
        .Sql();
}

QString ClassGroupRegisterSql(int registerId) {
    return SqlStatement(QStringLiteral("SELECT dien.TikslineKlase, dien.DisciplinaID, dien.LygisID, "
                                       "dien.UzsiemimoTipasID, dien.KlasesGrupesList, dien.SemestrasID,  "
                                       "sem.DataNuo, sem.DataIki  FROM dienynai dien  JOIN am_sem as sem ON sem.ID = "
                                       "dien.SemestrasID  WHERE dien.ID = {register}"))
        .Int("register", registerId)
        .Sql();
}

std::optional<ListEntry> FirstListEntry(const QString& list) {
    ListEntry entry;
    // A list such as "K" is too short: Found stays false, but a value is still returned, unlike a
    // rest that is not a number.
    if (list.size() < 2) return entry;
    entry.IsClass = list.at(0) == QLatin1Char('K');
    QString rest = list.mid(1);
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    // Only the part before the first comma counts. "K12,G5" leaves "12", giving Id 12 with IsClass
    // true; "G,5" leaves nothing and is returned with Found false.
    if (comma >= 0) rest.truncate(comma);
    if (rest.isEmpty()) return entry;
    bool number = false;
    entry.Id = rest.toInt(&number);
    if (!number) return std::nullopt;
    entry.Found = true;
    return entry;
}

QString DiaryDate(TDateTime date, const QLocale& locale) {
    const QChar dateSeparator = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar timeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    const QDate day = date.Date();
    // The time of date is dropped and the time part is always three zero fields. With "." as the
    // date separator and ":" as the time separator, the result reads "MM.dd.yyyy 00:00:00" filled
    // with the day's digits.
    const QString zero = QStringLiteral("00");
    return day.toString(QStringLiteral("MM")) + dateSeparator + day.toString(QStringLiteral("dd")) + dateSeparator +
           day.toString(QStringLiteral("yyyy")) + QLatin1Char(' ') + zero + timeSeparator + zero + timeSeparator + zero;
}

QString ClassFileName(const QString& code, unsigned int userId, const QString& suffix, const QString& extension) {
    // For code "R1", user 42, suffix "a" and ".pdf" the name is "R1.42_a.pdf".
    return code + QLatin1Char('.') + QString::number(userId) + QLatin1Char('_') + suffix + extension;
}

QString ShortFileName(unsigned int userId, const QString& extension) {
    return QStringLiteral("file.") + QString::number(userId) + extension;
}

QString Join(const QStringList& values) {
    return values.join(QStringLiteral("|||"));
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString StudentListParameters(int semesterId, int classId, const StudentListColumns& columns) {
    QString text = QStringLiteral("%1|||%2").arg(semesterId).arg(classId);
    // Column numbers are sent 0-based, each with its title in the program's language. Semester 7
    // and class 3 with columns 0 and 2 ticked give "7|||3|||0|||<title 0>|||2|||<title 2>".
    for (size_t column = 0; column < columns.Columns.size(); ++column)
        if (columns.Columns[column])
            text += QStringLiteral("|||%1|||%2").arg(QString::number(column), Lng(ColumnTitles[column]));
    // This "|||" is written even when no address box is ticked, so the text then ends with it.
    text += QStringLiteral("|||");
    if (columns.DeclaredAddress) text += QStringLiteral("0;") + Lng(DeclaredAddressTitle);
    if (columns.LivingAddress) text += QStringLiteral("1;") + Lng(LivingAddressTitle);
    return text;
}

}  // namespace DienynasReports
