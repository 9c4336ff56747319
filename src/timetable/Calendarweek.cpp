#include "timetable/Calendarweek.h"

#include <QLatin1Char>
#include <cmath>

#include "core/GlobalFormats.h"
#include "core/db/Sqlstatement.h"
#include "core/texts/Lng.h"

namespace CalendarWeek {

namespace {

// Texts of the calendar: the period label, the legend and its five colours' meanings, Monday.
constexpr int PeriodText = 32;
constexpr int LegendText = 416;
constexpr int WithoutTestText = 484;
constexpr int WithTestText = 485;
constexpr int EntryText = 417;
constexpr int LessonOnEntryText = 418;
constexpr int LessonWithoutEntryText = 419;
constexpr int MondayText = 280;

TDateTime Day(TDateTime date) {
    return std::floor(date.Val());
}

// The legend's coloured words: the planner's mini-markup reads these colour names.
QString Coloured(const char* colour, int text) {
    return QStringLiteral("<FONT bgcolor = \"%1\" >").arg(QLatin1String(colour)) + Lng(text) +
           QStringLiteral("</FONT>");
}

// One paragraph of a day title.
QString TitleParagraph(const QString& text, const QString& colourName, const char* size, bool highlighted) {
    const QString opening = highlighted
                                ? QStringLiteral("<p  bgcolor = \"#CCFFCC\" align =\"center\"><FONT color =  \"")
                                : QStringLiteral("<p align =\"center\"><FONT color = \"");
    return opening + colourName + QStringLiteral("\" size = \"%1\">").arg(QLatin1String(size)) + text +
           QStringLiteral("</FONT></p>");
}

// The semester condition of both ID lists; column is the one whose semester counts.
QString SemesterCondition(const char* column, int semesterId, bool onlyThisSemester) {
    if (!onlyThisSemester) return QStringLiteral(" CURDATE() >= sem.DataNuo AND CURDATE() <= sem.DataIki ");
    return SqlStatement(QStringLiteral(" {column} = {semester} "))
        .Fragment("column", QLatin1String(column))
        .Int("semester", semesterId)
        .Sql();
}

}  // namespace

int IsoWeekday(TDateTime date) {
    return Day(date).Date().dayOfWeek();
}

Week WeekOf(TDateTime date) {
    const TDateTime day = Day(date);
    const int weekday = IsoWeekday(day);
    return {day - (weekday - 1), day + (7 - weekday)};
}

std::vector<CalendarArray> Days(TDateTime first, TDateTime last) {
    std::vector<CalendarArray> days;
    const TDateTime start = Day(first);
    const double count = std::floor(Day(last) - start + 1);
    if (count <= 0) return days;
    days.reserve(static_cast<std::size_t>(count));
    int counter = 0;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        CalendarArray day;
        day.Date = start + i;
        const QDate date = day.Date.Date();
        day.Year = static_cast<std::uint16_t>(date.year());
        day.Month = static_cast<std::uint16_t>(date.month());
        day.Day = static_cast<std::uint16_t>(date.day());
        day.Weekday = date.dayOfWeek();
        // The first day starts at its own weekday; after the Sunday of week B comes day 1 again.
        if (counter == 0 || counter == 15) counter = day.Weekday;
        day.CycleDay = counter;
        ++counter;
        days.push_back(day);
    }
    return days;
}

Shown Choose(TDateTime date, TDateTime first, TDateTime last) {
    const Week week = WeekOf(date);
    if (week.Monday <= Day(last) && Day(first) <= week.Sunday) return {week.Monday, week.Sunday, false};
    const Week lastWeek = WeekOf(last);
    return {lastWeek.Monday, lastWeek.Sunday, true};
}

QString Caption(TDateTime monday, TDateTime sunday) {
    return Lng(PeriodText) + QStringLiteral(": <b>") + Global::SqlDate(monday) + QStringLiteral(" - ") +
           Global::SqlDate(sunday) + QStringLiteral("</b> ") + QStringLiteral(" (") + Lng(LegendText) +
           QStringLiteral(" (") + Coloured("clSilver", WithoutTestText) + QStringLiteral(" / ") +
           Coloured("clInfoBk", WithTestText) + QStringLiteral(") ") + Coloured("#6699CC", EntryText) +
           QStringLiteral(", ") + Coloured("clLime", LessonOnEntryText) + QStringLiteral(", ") +
           Coloured("clYellow", LessonWithoutEntryText) + QStringLiteral(")");
}

QString DayTitle(const QString& dayName, TDateTime date, const QString& colourName, bool highlighted) {
    return TitleParagraph(dayName, colourName, "10pt", highlighted) +
           TitleParagraph(QLatin1Char('(') + Global::SqlDate(date) + QLatin1Char(')'), colourName, "8pt", highlighted);
}

bool IsTodayColumn(TDateTime date, TDateTime calendarDate, TDateTime today) {
    return today.Val() == calendarDate.Val() && IsoWeekday(date) == IsoWeekday(today);
}

QStringList HeaderCaptions(TDateTime monday, TDateTime calendarDate, TDateTime today) {
    QStringList captions{QStringLiteral(" ")};
    for (int i = 0; i < 7; ++i) {
        const TDateTime date = Day(monday) + i;
        const QString colour = i < 5 ? QStringLiteral("clBlack") : QStringLiteral("clRed");
        captions << DayTitle(Lng(MondayText + i), date, colour, IsTodayColumn(date, calendarDate, today));
    }
    return captions;
}

QString SemesterDatesSql(int semesterId) {
    return SqlStatement(QStringLiteral("Select DataNuo, DataIki From am_sem Where ID = {semester}"))
        .Int("semester", semesterId)
        .Sql();
}

QString LessonIdsSql(int teacherId, int semesterId, bool onlyThisSemester, TDateTime monday, TDateTime sunday) {
    // The teacher gave the lesson, was substituted in it, or taught in it as an additional
    // teacher. The list is read as one text; the session's group-concat limit is set high at
    // every connect, so a long list comes whole.
    return SqlStatement(QStringLiteral(" SELECT CONVERT(GROUP_CONCAT(f0.ID SEPARATOR ','), CHAR(1000000)) as PamokuIDs "
                                       " FROM( "
                                       " SELECT f1.ID FROM ( "
                                       " SELECT DISTINCT f.ID "
                                       " FROM pam_faktas f "
                                       " JOIN am_sem sem on sem.ID = f.SemestrasID "
                                       " LEFT JOIN pam_faktas_papildomi_mokytojai ppm on ppm.PamokosID = f.ID "
                                       " WHERE {semester}"
                                       " AND (f.Data BETWEEN {monday} AND {sunday} ) "
                                       " AND {teacher} IN(f.MokytojoID, f.PavaduotasID, ppm.MokytojoID) "
                                       " GROUP BY f.ID "
                                       " ) f1 "
                                       " ) f0;"))
        .Fragment("semester", SemesterCondition("f.SemestrasID", semesterId, onlyThisSemester))
        .Date("monday", monday)
        .Date("sunday", sunday)
        .Int("teacher", teacherId)
        .Sql();
}

QString EntryIdsSql(int teacherId, int semesterId, bool onlyThisSemester, TDateTime monday, TDateTime sunday) {
    // Effective validity: the first date that is not the permanent marker, of the entry, its
    // cell, its timetable. An entry belongs to the week when that validity overlaps it at all,
    // so a change valid on a few days inside the week is listed too; the loader puts each entry
    // on its own days only.
    return SqlStatement(
               QStringLiteral(" SELECT CONVERT(GROUP_CONCAT(m0.ID SEPARATOR ','), CHAR(1000000)) as DetKlasmoktIDs "
                              " FROM( "
                              " SELECT m1.ID FROM ( "
                              " SELECT DISTINCT m.ID "
                              ", Convert(IF(m.GaliojaNuo != '0001-01-01', m.GaliojaNuo, IF(d.GaliojaNuo != "
                              "'0001-01-01', d.GaliojaNuo, "
                              "tv.GaliojaNuo)), DATETIME) as GaliojaNuo "
                              ", Convert(IF(m.GaliojaIki != '0001-01-01', m.GaliojaIki, IF(d.GaliojaIki != "
                              "'0001-01-01', d.GaliojaIki, "
                              "tv.GaliojaIki)), DATETIME) as GaliojaIki "
                              " FROM am_sem_tvark_det_klasmokt m "
                              " JOIN am_sem_tvark_det d on d.ID = m.TvarkDetID "
                              " JOIN am_sem_tvarkobj obj on obj.ID = d.TvarkObjID "
                              " JOIN am_sem sem on sem.ID = obj.SemestrasID "
                              " JOIN am_sem_tvark tv on tv.ID = d.TvarkID "
                              " WHERE {semester}"
                              " AND m.MokytojoID = {teacher} "
                              " GROUP BY m.ID "
                              " ) m1 "
                              " WHERE "
                              " ( m1.GaliojaNuo <= {sunday} AND m1.GaliojaIki >= {monday} ) "
                              " ) m0;"))
        .Fragment("semester", SemesterCondition("obj.SemestrasID", semesterId, onlyThisSemester))
        .Date("monday", monday)
        .Date("sunday", sunday)
        .Int("teacher", teacherId)
        .Sql();
}

QString IdListOrZero(const QByteArray& selected) {
    if (selected.isEmpty()) return QStringLiteral("0");
    for (const char c : selected)
        if ((c < '0' || c > '9') && c != ',') return QStringLiteral("0");
    return QString::fromLatin1(selected);
}

bool PreviousWeek(const std::vector<CalendarArray>& days, TDateTime& calendarDate) {
    if (days.empty()) return false;
    // The Sunday before the shown week must still be a day of the semester.
    if (Day(calendarDate) - IsoWeekday(calendarDate) < days.front().Date) return false;
    calendarDate = calendarDate - 7;
    return true;
}

bool NextWeek(const std::vector<CalendarArray>& days, TDateTime& calendarDate) {
    if (days.empty()) return false;
    // The Monday after the shown week must still be a day of the semester.
    if (Day(calendarDate) + (8 - IsoWeekday(calendarDate)) > days.back().Date) return false;
    calendarDate = calendarDate + 7;
    return true;
}

}  // namespace CalendarWeek
