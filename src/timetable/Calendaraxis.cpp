/*
 * Builds the SQL text of the lesson calendar's time axis and does the arithmetic of its detailed
 * mode. Every statement is a SqlStatement template whose {placeholders} are filled by Fragment,
 * Int or IdList and then read out with Sql(). SlotSource gives the shared FROM and WHERE tail that
 * the bound and slot-time statements splice in, so the choice of semester is made in one place.
 * Nothing is kept between calls: the caller runs the strings and passes the bounds it reads, with
 * the minutes from ClampMinutes, to DetailedTimes.
 */
#include "timetable/Calendaraxis.h"

#include <algorithm>

#include "core/db/Sqlstatement.h"

namespace CalendarAxis {

namespace {

// The slots the axis is built from: the window's semester, or every semester holding today.
QString SlotSource(int semesterId, bool onlyThisSemester) {
    // The fragment begins with FROM, so callers place it right after their column list. With
    // onlyThisSemester false, semesterId is ignored and CURDATE() is the database server's date,
    // so the slots of every semester whose DataNuo..DataIki range holds that date take part.
    return SqlStatement(QStringLiteral(" FROM am_sem_pamokulaikas l  JOIN am_sem sem ON l.SemestrasID = sem.ID  WHERE "
                                       "{condition}"))
        .Fragment("condition",
                  onlyThisSemester
                      ? SqlStatement(QStringLiteral("l.SemestrasID = {semester} ")).Int("semester", semesterId).Sql()
                      : QStringLiteral("CURDATE() >= sem.DataNuo AND CURDATE() <= sem.DataIki"))
        .Sql();
}

// The two bound statements differ only in their column names and the order.
QString BoundSql(int semesterId, bool onlyThisSemester, const QString& suffix, const QString& order) {
    // One half of the UNION takes each slot's start and the other each slot's end; after sorting
    // on the time column, LIMIT 1 keeps a single row. With suffix "start" the columns are
    // timeHourStart, timeMinStart and startTimeOfDay, otherwise the End forms. The hour and
    // minutes are characters 1–2 and 4–5 of the time text.
    return SqlStatement(
               QStringLiteral(
                   " SELECT Distinct substr(l.Pradzia,1,2) AS timeHour{Suffix}, substr(l.Pradzia,4,2) as "
                   "timeMin{Suffix}, l.Pradzia as {suffix}TimeOfDay {source}"
                   " UNION SELECT Distinct substr(l.Pabaiga,1,2) AS timeHour{Suffix}, substr(l.Pabaiga,4,2) as "
                   "timeMin{Suffix}, l.Pabaiga as {suffix}TimeOfDay {source}"
                   " Order By {suffix}TimeOfDay {order} Limit 1; "))
        .Fragment("Suffix", suffix == QLatin1String("start") ? QStringLiteral("Start") : QStringLiteral("End"))
        .Fragment("suffix", suffix)
        .Fragment("source", SlotSource(semesterId, onlyThisSemester))
        .Fragment("order", order)
        .Sql();
}

}  // namespace

int ClampMinutes(const QString& text) {
    bool ok = false;
    // Blanks around the number are allowed. " 20 " gives 20, "0" or "-5" give 1, "150" gives 99,
    // and an empty or non-numeric field fails toInt and gives 1.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return 1;
    return std::clamp(value, 1, 99);
}

int RowHeight(int minutes) {
    // Rounds up to the next quarter hour, capped at one hour: 10 gives 15, 20 gives 30, 50 or 99
    // give 60.
    if (minutes <= 15) return 15;
    if (minutes <= 30) return 30;
    if (minutes <= 45) return 45;
    return 60;
}

Detailed DetailedTimes(QTime first, QTime last, int minutes) {
    Detailed axis;
    // The step is clamped again, so a value that did not pass through ClampMinutes can never be
    // zero and stall the loop. Example: first 08:00, last 09:00 and 25 minutes give 08:00, 08:25
    // and 08:50 (Rows 3), then 09:00. When first is at or after last, Rows is 0 and Times holds
    // only last.
    const int step = std::clamp(minutes, 1, 99) * 60;
    const int end = QTime(0, 0).secsTo(last);
    // Counted in seconds of the day, so that a step past midnight cannot wrap round to the morning.
    for (int t = QTime(0, 0).secsTo(first); t < end; t += step) {
        axis.Times << QTime(0, 0).addSecs(t);
        ++axis.Rows;
    }
    axis.Times << last;
    return axis;
}

QString FirstBoundSql(int semesterId, bool onlyThisSemester) {
    return BoundSql(semesterId, onlyThisSemester, QStringLiteral("start"), QStringLiteral("ASC"));
}

QString LastBoundSql(int semesterId, bool onlyThisSemester) {
    return BoundSql(semesterId, onlyThisSemester, QStringLiteral("end"), QStringLiteral("DESC"));
}

QString WeekTimesSql(const QString& lessonIds, const QString& entryIds, bool dropBreaks) {
    // Each ID list becomes the IN(...) filter of its own FROM tail, and each tail is used twice
    // below, once for starts and once for ends.
    const QString lessons = SqlStatement(QStringLiteral(" FROM pam_faktas f  JOIN am_sem_pamokulaikas l on l.ID = "
                                                        "f.EilesNr  WHERE f.ID IN({lessons}) "))
                                .IdList("lessons", lessonIds)
                                .Sql();
    const QString entries = SqlStatement(QStringLiteral(" FROM am_sem_tvark_det_klasmokt m  JOIN am_sem_tvark_det d on "
                                                        "d.ID = m.TvarkDetID  JOIN am_sem_pamokulaikas l on l.ID = "
                                                        "d.PamokosNr  WHERE m.ID IN({entries}) "))
                                .IdList("entries", entryIds)
                                .Sql();
    // With dropBreaks the end becomes an aggregate, so its SELECT gives a single row with the
    // latest end of that kind. Without it, every end is a row of its own.
    const QString entryEnd = dropBreaks ? QStringLiteral("MAX(IFNULL(m.Pabaiga, IFNULL(d.Pabaiga, l.Pabaiga)))")
                                        : QStringLiteral("IFNULL(m.Pabaiga, IFNULL(d.Pabaiga, l.Pabaiga))");
    const QString lessonEnd = dropBreaks ? QStringLiteral("MAX(IFNULL(f.Pabaiga, l.Pabaiga))")
                                         : QStringLiteral("IFNULL(f.Pabaiga, l.Pabaiga)");
    // UNION removes times that lessons and entries share and sorts the rest. Example: lessons and
    // entries at 08:00–08:45 and 08:55–09:40 give 08:00, 08:55 and 09:40 with dropBreaks, and also
    // 08:45 without it.
    return SqlStatement(
               QStringLiteral(" SELECT Distinct IFNULL(m.Pradzia, IFNULL(d.Pradzia, l.Pradzia)) AS Laikas {entries}"
                              " UNION SELECT Distinct IFNULL(f.Pradzia, l.Pradzia) AS Laikas {lessons}"
                              " UNION SELECT Distinct {entryEnd} AS Laikas {entries}"
                              " UNION SELECT Distinct {lessonEnd} AS Laikas {lessons}"
                              " Order By Laikas; "))
        .Fragment("entries", entries)
        .Fragment("lessons", lessons)
        .Fragment("entryEnd", entryEnd)
        .Fragment("lessonEnd", lessonEnd)
        .Sql();
}

QString SlotTimesSql(int semesterId, bool onlyThisSemester, bool dropBreaks) {
    return SqlStatement(QStringLiteral(" SELECT Distinct l.Pradzia AS Laikas {source} UNION SELECT Distinct {end} AS "
                                       "Laikas {source} Order By Laikas; "))
        .Fragment("source", SlotSource(semesterId, onlyThisSemester))
        .Fragment("end", dropBreaks ? QStringLiteral("MAX(l.Pabaiga)") : QStringLiteral("l.Pabaiga"))
        .Sql();
}

// Only the given semester is read; there is no today mode here. The outer DISTINCT drops gap rows
// that repeat.
QString BreakBandsSql(int semesterId) {
    // A gap runs from a slot's end to the earliest start after it; a slot that starts at or
    // before the gap and ends at or after it covers it (LID not 0).
    return SqlStatement(
               QStringLiteral(
                   " select distinct * from ( "
                   " SELECT main.PertrPradziaL1, main.PertrPabaigaL2, IFNULL(l.ID, 0) as LID FROM ( "
                   " select l1.ID as IDL1, l1.SemestrasID as SemestrasIDL1, "
                   " l1.EilesNr as EilesNrL1, "
                   " l1.Pradzia as PradziaL1, "
                   " l1.Pabaiga as PertrPradziaL1, "
                   " l2.ID as IDL2, l2.SemestrasID as SemestrasIDL2, "
                   " l2.EilesNr as EilesNrL2, "
                   " l2.Pradzia as PradziaL2, "
                   " l2.Pabaiga as PabaigaL2, "
                   " (select min(l2.Pradzia)) as PertrPabaigaL2 "
                   " from am_sem_pamokulaikas l1 "
                   " join am_sem_pamokulaikas l2 on l2.SemestrasID = l1.SemestrasID and l1.Pabaiga < l2.Pradzia and "
                   "l2.Pradzia = (select min(l2.Pradzia)) "
                   " where l1.SemestrasID = {semester} "
                   " and l1.Pabaiga < l2.Pradzia "
                   " group by l1.Pradzia, l1.Pabaiga "
                   " ) as main "
                   " LEFT JOIN am_sem_pamokulaikas l on l.SemestrasID = main.SemestrasIDL1 "
                   " and l.Pradzia <= main.PertrPradziaL1 "
                   " and l.Pabaiga >  main.PertrPradziaL1 "
                   " and l.Pradzia <  main.PertrPabaigaL2 "
                   " and l.Pabaiga >= main.PertrPabaigaL2 "
                   " GROUP BY main.PertrPradziaL1, main.PertrPabaigaL2 "
                   " ) as mn "
                   " where mn.LID = 0 "
                   " ; "))
        .Int("semester", semesterId)
        .Sql();
}

}  // namespace CalendarAxis
