/*
 * Works out what a drag in the lesson calendar changed and builds the statements that store it,
 * along with the message that reports the save. Pure helpers map days of a two-week cycle,
 * snap-aware times and changed flags. SQL builders move a held lesson, or move a timetable entry
 * by upserting its target cell and then upserting the entry into that cell. In each upsert,
 * LAST_INSERT_ID(ID) makes the returned ID the row's own, whether it was inserted or found.
 * Checking statements read back whether lessons and entries stand as written, and SaveTally
 * gathers the outcomes into one message.
 */
#include "timetable/Calendarmoves.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"
#include "core/texts/Zinute.h"
#include "register/Fdienynas.h"
#include "timetable/Calendaritems.h"
#include "timetable/Tvarkarasciaisql.h"

namespace CalendarMoves {

// Linear search over the changed item numbers; duplicates do no harm.
bool ChangedItems::Contains(int number) const {
    return std::find(Numbers.begin(), Numbers.end(), number) != Numbers.end();
}

// Entry days above 7 lie in the second week. There the weekday goes through
// TFormDienynas::SecondWeekDay, so the target stays in the entry's own week.
int DayInSameWeek(int weekday, int entryDay) {
    return entryDay > 7 ? TFormDienynas::SecondWeekDay(weekday) : weekday;
}

// Pairs days 1..7 with 8..14: 3 gives 10 and 10 gives 3.
int TwinDay(int day) {
    return day <= 7 ? day + 7 : day - 7;
}

// A drop reports times snapped to the axis. Where an edge still sits on the row it was drawn on,
// the item's own time is kept so that edge is not rounded. With axis 08:00, 08:45, 09:40 and own
// start 08:50 drawn at 08:45, a moved start of 08:45 keeps 08:50, while a moved start of 09:40
// gives 09:40.
Times TimesAfterMove(const QList<QTime>& axis, const Times& own, const Times& moved) {
    // The rows the own times were drawn on, as the calendar places an item on the axis.
    Times drawn = own;
    CalendarItems::Snap(axis, drawn.Start, drawn.End);
    return {moved.Start == drawn.Start ? own.Start : moved.Start, moved.End == drawn.End ? own.End : moved.End};
}

// Day, start and end are judged separately, each only by inequality with what was drawn.
Changed WhatChanged(const QDate& drawnDay, const Times& drawn, const QDate& day, const Times& now) {
    return {day != drawnDay, now.Start != drawn.Start, now.End != drawn.End};
}

// An edge that did not change keeps its stored value, so moving only the day leaves the stored
// times untouched.
Times TimesToWrite(const Changed& changed, const Times& now, const Times& stored) {
    return {changed.Start ? now.Start : stored.Start, changed.End ? now.End : stored.End};
}

// Maps a 1-based cycle day onto 1..7: 1 and 8 give 1, and 14 gives 7.
int WeekdayOf(int cycleDay) {
    return (cycleDay - 1) % 7 + 1;
}

// BETWEEN includes both ends, so a time on a boundary shared by two slots matches both. ORDER BY
// Pradzia, EilesNr with LIMIT 1 then picks the earlier slot.
QString SlotSql(int semesterId, const QTime& time) {
    return SqlStatement(QStringLiteral(" SELECT l.ID, l.Pradzia, l.Pabaiga From am_sem_pamokulaikas l "
                                       " JOIN am_sem sem ON l.SemestrasID = sem.ID "
                                       " WHERE l.SemestrasID = {semester} AND ({time} BETWEEN l.Pradzia AND "
                                       "l.Pabaiga) ORDER BY Pradzia ASC, EilesNr ASC LIMIT 1;"))
        .Int("semester", semesterId)
        .Time("time", time)
        .Sql();
}

QString LessonOwnerSql(int lessonId) {
    return SqlStatement(
               QStringLiteral(
                   " SELECT MokytojoID, Data, EilesNr, Pradzia, Pabaiga FROM pam_faktas WHERE ID = {lesson} ; "))
        .Int("lesson", lessonId)
        .Sql();
}

// The WHERE repeats the lesson's old day, slot and times beside the signed-in teacher's active
// check. Zero affected rows therefore means the lesson no longer stood there or the guard failed;
// LessonAtSql can tell where it stands.
QString LessonMoveSql(int lessonId, const LessonPlace& to, const LessonPlace& from) {
    return SqlStatement(
               QStringLiteral(" UPDATE pam_faktas SET Data = {day},  EilesNr = {slot},  Pradzia = {start},  "
                              "Pabaiga = {end}  WHERE ID = {lesson} AND Data = {wasDay} AND EilesNr = {wasSlot} "
                              "AND Pradzia = {wasStart} AND Pabaiga = {wasEnd} AND {active}"))
        .Date("day", to.Day)
        .Int("slot", to.SlotId)
        .Time("start", to.Start)
        .Time("end", to.End)
        .Int("lesson", lessonId)
        .Date("wasDay", from.Day)
        .Int("wasSlot", from.SlotId)
        .Time("wasStart", from.Start)
        .Time("wasEnd", from.End)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Dates take the entry's own value unless it is '0001-01-01', else the cell's, else '0001-01-01'.
// Times come from the entry, else the cell, else the slot. The Left Join keeps an entry whose cell
// has no slot row.
QString EntrySql(int entryId) {
    return SqlStatement(QStringLiteral(
                            " Select "
                            " m.ID, m.TvarkDetID, m.MokytojoID, m.PatalposID, m.GrupesID, m.KlasesID, "
                            "m.KlasesGrupesID, "
                            " IFNULL(GrupesID, 0) as GrupesID, IFNULL(KlasesID, 0) as KlasesID, "
                            " d.TvarkID, d.SavaitesDiena, d.PamokosNr, d.TvarkObjID, "
                            " Convert(IF(m.GaliojaNuo != '0001-01-01', m.GaliojaNuo, IF(d.GaliojaNuo != '0001-01-01', "
                            "d.GaliojaNuo, '0001-01-01')), DATETIME) as GaliojaNuo, "
                            " Convert(IF(m.GaliojaIki != '0001-01-01', m.GaliojaIki, IF(d.GaliojaIki != '0001-01-01', "
                            "d.GaliojaIki, '0001-01-01')), DATETIME) as GaliojaIki, "
                            " IFNULL(m.Pradzia, IFNULL(d.Pradzia, l.Pradzia)) as Pradzia, "
                            " IFNULL(m.Pabaiga, IFNULL(d.Pabaiga, l.Pabaiga)) as Pabaiga "
                            " From am_sem_tvark_det_klasmokt m "
                            " Join am_sem_tvark_det d on d.ID = m.TvarkDetID "
                            " Left Join am_sem_pamokulaikas l on l.ID = d.PamokosNr "
                            " Where m.ID = {entry}; "))
        .Int("entry", entryId)
        .Sql();
}

// Returns each entry on the listed weekdays that equals the given entry in timetable, slot,
// object, teacher, room, class-or-group text and the dates of both cell and entry. Times count as
// equal when both are NULL. The entry itself is returned too when its own day is listed. Each row
// gives the twin's ID, its cell and its day.
QString FindTwinTimetableRows(int entryId, const std::vector<int>& days) {
    return SqlStatement(
               QStringLiteral(" SELECT SD.TvarkDetKlasMokID, SD.TvarkDetID, SD.SavaitesDiena  "
                              " FROM am_sem_tvark_det_klasmokt m "
                              " JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID "
                              " JOIN( "
                              " select d.ID as TvarkDetID, d.TvarkID, d.SavaitesDiena, d.PamokosNr, d.TvarkObjID, "
                              "d.Pradzia as PradziaD, d.Pabaiga as PabaigaD, "
                              " d.GaliojaNuo as GaliojaNuoD, d.GaliojaIki as GaliojaIkiD, m.GaliojaNuo as GaliojaNuoM, "
                              "m.GaliojaIki as GaliojaIkiM, "
                              " m.ID as TvarkDetKlasMokID, m.MokytojoID, m.PatalposID, m.KlasesGrupesID, m.Pradzia as "
                              "PradziaM, m.Pabaiga as PabaigaM "
                              " FROM am_sem_tvark_det d "
                              " JOIN am_sem_tvark_det_klasmokt m ON m.TvarkDetID = d.ID "
                              " WHERE SavaitesDiena IN({days}) "
                              " ) as SD on  SD.TvarkID = d.TvarkID AND "
                              " SD.PamokosNr = d.PamokosNr  AND "
                              " SD.TvarkObjID = d.TvarkObjID  AND "
                              " if(d.Pradzia IS NULL, SD.PradziaD IS NULL AND SD.PabaigaD IS NULL, "
                              " SD.PradziaD = d.Pradzia  AND SD.PabaigaD = d.Pabaiga) AND "
                              " SD.MokytojoID = m.MokytojoID  AND "
                              " SD.PatalposID = m.PatalposID  AND "
                              " SD.KlasesGrupesID = m.KlasesGrupesID  AND "
                              " if(m.Pradzia IS NULL, SD.PradziaM IS NULL AND SD.PabaigaM IS NULL, "
                              " SD.PradziaM = m.Pradzia  AND SD.PabaigaM = m.Pabaiga) AND "
                              " SD.GaliojaNuoD = d.GaliojaNuo AND "
                              " SD.GaliojaIkiD = d.GaliojaIki AND"
                              " SD.GaliojaNuoM = m.GaliojaNuo AND "
                              " SD.GaliojaIkiM = m.GaliojaIki "
                              " WHERE m.ID = {entry} ; "))
        .IdList("days", days)
        .Int("entry", entryId)
        .Sql();
}

// Accepts "K" or "G" followed by digits only, such as "K12"; "K", "k12" and "K12a" fail.
bool IsClassOrGroupText(const QString& text) {
    // Anchored at both ends: "$" alone would let a final line feed through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[KG][0-9]+")));
    return form.match(text).hasMatch();
}

// Inserts the cell only while the teacher is active and the timetable is not locked. If the cell
// already exists, the duplicate branch puts its ID into LAST_INSERT_ID, so the caller reads the
// cell's ID either way.
QString CellUpsertSql(const TimetableRowMove& move) {
    return SqlStatement(QStringLiteral(" INSERT INTO am_sem_tvark_det (TvarkID, SavaitesDiena, PamokosNr, TvarkObjID) "
                                       " SELECT  {timetable},  {day},  {slot},  {object}  FROM DUAL WHERE {active} "
                                       "AND NOT {locked}  on duplicate key update  ID = LAST_INSERT_ID(ID); "))
        .Fragment("locked", TvarkarasciaiSql::TimetableLocked(move.TvarkID))
        .Int("timetable", move.TvarkID)
        .Int("day", move.NewDay)
        .Int("slot", move.SlotId)
        .Int("object", move.TvarkObjID)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Writes the class-or-group ID into GrupesID when the move has a group, else into KlasesID. With
// SameTimes the insert lists no time columns and an existing row has Pradzia and Pabaiga set to
// NULL, so it falls back to the slot. Otherwise both branches write the move's times. Besides the
// active and lock guards, a moved entry with ArUzrakintas = 1 blocks the write.
QString EntryUpsertSql(const TimetableRowMove& move, int newCell, TAbsDBConnect& connection) {
    const bool group = move.GrupesID != 0;
    // The entry keeps times of its own only where they are not the slot's.
    const QString times =
        move.SameTimes
            ? QString()
            : SqlStatement(QStringLiteral(" {start},  {end}, ")).Time("start", move.Start).Time("end", move.End).Sql();
    const QString timesUpdate = move.SameTimes ? QStringLiteral(", Pradzia = NULL, Pabaiga = NULL ")
                                               : SqlStatement(QStringLiteral(", Pradzia = {start}, Pabaiga = {end} "))
                                                     .Time("start", move.Start)
                                                     .Time("end", move.End)
                                                     .Sql();
    return SqlStatement(QStringLiteral(" INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, PatalposID, "
                                       "KlasesGrupesID, GaliojaNuo, GaliojaIki, {timeColumns} {column}  ) SELECT  "
                                       "{cell},  {teacher},  {room},  {classOrGroupText},  {from},  {to}, {times} "
                                       "{classOrGroup}  FROM DUAL WHERE {active} AND NOT {locked} AND NOT EXISTS "
                                       "(SELECT 1 FROM am_sem_tvark_det_klasmokt moved WHERE moved.ID = {moved} AND "
                                       "moved.ArUzrakintas = 1)  on duplicate key update  ID = LAST_INSERT_ID(ID) "
                                       "{timesUpdate} ; "))
        .Fragment("locked", TvarkarasciaiSql::TimetableLocked(move.TvarkID))
        .Int("moved", move.OldEntry)
        .Fragment("timeColumns", move.SameTimes ? QString() : QStringLiteral(" Pradzia, Pabaiga, "))
        .Fragment("column", group ? QStringLiteral("GrupesID") : QStringLiteral("KlasesID"))
        .Int("cell", newCell)
        .Int("teacher", move.MokytojoID)
        .Int("room", move.PatalposID)
        .Text("classOrGroupText", connection, move.KlasesGrupesID)
        .Date("from", move.GaliojaNuo)
        .Date("to", move.GaliojaIki)
        .Fragment("times", times)
        .Int("classOrGroup", group ? move.GrupesID : move.KlasesID)
        .Fragment("timesUpdate", timesUpdate)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

// Deletes only an unlocked entry for which TvarkarasciaiSql::SubstitutedEntry does not hold and
// whose PavaduojaKlasmoktID is NULL or not above 0.
QString EntryDeleteSql(int entryId) {
    return SqlStatement(QStringLiteral(" DELETE FROM am_sem_tvark_det_klasmokt WHERE ID = {entry} AND ArUzrakintas = 0 "
                                       "AND NOT {substituted} AND IFNULL(PavaduojaKlasmoktID, 0) <= 0 ; "))
        .Int("entry", entryId)
        .Fragment("substituted", TvarkarasciaiSql::SubstitutedEntry(QStringLiteral("am_sem_tvark_det_klasmokt.ID")))
        .Sql();
}

// Uses the MySQL counts for an upsert: 1 means inserted, 2 means the duplicate branch changed the
// row, and 0 means it matched unchanged. For example, 2 with the moved entry's ID gives
// MovedEntry, 0 with another ID gives AnotherEntry, and any returned ID below 1 gives Unknown.
EntryStatementMet WhatTheEntryStatementMet(int affectedRows, int returnedId, int movedEntryId) {
    if (returnedId < 1) return EntryStatementMet::Unknown;
    switch (affectedRows) {
        case 1:
            // A new row has an ID of its own, never the moved entry's.
            return returnedId != movedEntryId ? EntryStatementMet::NewRow : EntryStatementMet::Unknown;
        case 0:
        case 2:
            return returnedId == movedEntryId ? EntryStatementMet::MovedEntry : EntryStatementMet::AnotherEntry;
        default:
            return EntryStatementMet::Unknown;
    }
}

// Counts the entries found, those whose timetable or entry is locked, and those linked by
// substitution in either direction. SUM over no rows is NULL, which IFNULL turns into 0.
QString MovedEntriesSql(const std::vector<int>& entryIds) {
    return SqlStatement(
               QStringLiteral(" SELECT COUNT(*) AS Found, "
                              " IFNULL(SUM(IF(t.ArUzrakintas = 1 OR m.ArUzrakintas = 1, 1, 0)), 0) AS Locked, "
                              " IFNULL(SUM(IF({substituted} OR m.PavaduojaKlasmoktID > 0, 1, 0)), 0) AS Linked "
                              " FROM am_sem_tvark_det_klasmokt m "
                              " JOIN am_sem_tvark_det d ON d.ID = m.TvarkDetID "
                              " LEFT JOIN am_sem_tvark t ON t.ID = d.TvarkID "
                              " WHERE m.ID IN ({entries}) ; "))
        .Fragment("substituted", TvarkarasciaiSql::SubstitutedEntry(QStringLiteral("m.ID")))
        // "0" for none: no entry has it.
        .IdList("entries", entryIds.empty() ? std::vector<int>{0} : entryIds)
        .Sql();
}

// Counts 1 when the lesson stands exactly at that day, slot and times, else 0.
QString LessonAtSql(int lessonId, const LessonPlace& place) {
    return SqlStatement(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = {lesson} AND Data = {day} AND "
                                       "EilesNr = {slot} AND Pradzia = {start} AND Pabaiga = {end};"))
        .Int("lesson", lessonId)
        .Date("day", place.Day)
        .Int("slot", place.SlotId)
        .Time("start", place.Start)
        .Time("end", place.End)
        .Sql();
}

// Builds one SELECT of EXISTS tests joined with AND, one per written entry. An entry written in
// place must also hold the expected times, compared with <=> so that NULL matches the NULL that
// SameTimes writes. Any other entry needs only to exist. With no rows the SELECT gives 0.
QString EntriesAsWrittenSql(const std::vector<EntryWritten>& rows) {
    QStringList written;
    for (const EntryWritten& row : rows) {
        const auto time = [&](const QTime& value) {
            return row.SameTimes ? QStringLiteral("NULL") : SqlStatement(QStringLiteral("{t}")).Time("t", value).Sql();
        };
        written << (row.InPlace
                        ? SqlStatement(QStringLiteral("EXISTS (SELECT 1 FROM am_sem_tvark_det_klasmokt WHERE ID "
                                                      "= {entry} AND Pradzia <=> {start} AND Pabaiga <=> {end})"))
                              .Int("entry", row.Entry)
                              .Fragment("start", time(row.Start))
                              .Fragment("end", time(row.End))
                              .Sql()
                        : SqlStatement(
                              QStringLiteral("EXISTS (SELECT 1 FROM am_sem_tvark_det_klasmokt WHERE ID = {entry})"))
                              .Int("entry", row.Entry)
                              .Sql());
    }
    return SqlStatement(QStringLiteral("SELECT {written};"))
        .Fragment("written", written.isEmpty() ? QStringLiteral("0") : written.join(QStringLiteral(" AND ")))
        .Sql();
}

// Flags are only set, never cleared, across the save. Stored sets Saved, and sets FoundStored once
// any stored outcome came with looked true. NotStored sets Failed and Unknown sets Unknown.
void SaveTally::Add(UnansweredChange::Outcome outcome, bool looked) {
    switch (outcome) {
        case UnansweredChange::Outcome::Stored:
            Saved = true;
            FoundStored = FoundStored || looked;
            return;
        case UnansweredChange::Outcome::NotStored:
            Failed = true;
            return;
        case UnansweredChange::Outcome::Unknown:
            Unknown = true;
            return;
    }
}

namespace {

// Linked counts as a failure here. Any Unknown gives MovesUnknownText as an error. A save that was
// all stored gives 385 as success, or StoredText when a stored outcome was looked up. Stored with
// failures gives 421, and nothing stored gives 422.
Message SaveMessageOf(const SaveTally& tally) {
    const bool failed = tally.Failed || tally.Linked;
    if (tally.Unknown) return Message{MovesUnknownText, Zinute::Error};
    if (tally.Saved && !failed)
        return tally.FoundStored ? Message{UnansweredChange::StoredText, Zinute::Information}
                                 : Message{385, Zinute::Success};
    if (tally.Saved) return Message{421, Zinute::Error};
    return Message{422, Zinute::Error};
}

}  // namespace

// Gives no message without items or changes. When linked entries were the only outcome, the
// substitution text stands alone as information; otherwise it follows through Then. For example,
// Saved plus Linked gives 421 as an error, then SubstitutionEntryText.
std::optional<Message> SaveMessage(int itemCount, int changedCount, const SaveTally& tally) {
    if (itemCount <= 0 || changedCount <= 0) return std::nullopt;
    if (tally.Linked && !tally.Saved && !tally.Failed && !tally.Unknown)
        return Message{SubstitutionEntryText, Zinute::Information};
    Message message = SaveMessageOf(tally);
    if (tally.Linked) message.Then = SubstitutionEntryText;
    return message;
}

}  // namespace CalendarMoves
