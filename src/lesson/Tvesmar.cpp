#include "lesson/Tvesmar.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/db/Dbguard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Tmysqlconnect.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace {

// Closes the record's query when an operation ends, however it ends.
class QueryCloser {
public:
    explicit QueryCloser(TAbsDBQuery* query) : Query(query) {}
    ~QueryCloser() {
        if (Query) Query->Close();
    }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    TAbsDBQuery* Query;
};

// The time of day cut to hour and minute: seconds, milliseconds and the date part dropped.
TDateTime CutToMinutes(TDateTime value) {
    const QTime time = value.Time();
    return TDateTime::FromTime(QTime(time.hour(), time.minute()));
}

// The time of day with whole minutes, as the lesson's times are stored.
QTime WholeMinutes(TDateTime value) {
    const QTime time = value.Time();
    return QTime(time.hour(), time.minute());
}

TAbsDBConnect* MainConnection() {
    return App().MainConnection;
}

// Runs a routine whose first column of the first row is exactly 1 on success.
bool RoutineAnswersOne(TAbsDBQuery& query, const QString& sql) {
    return query.Open(sql) && !query.IsEmpty() && query.AsInteger(0) == 1;
}

// The statement that reads a lesson's topic and homework: the lesson's own whole, with the rows'
// IDs (a save writes them back), another lesson's both cut to 300 characters (only shown).
QString TemaAndUzduotisSql(unsigned int lessonId, bool ownLesson) {
    return SqlStatement(QStringLiteral("SELECT{columns}FROM pam_faktas_temos t LEFT JOIN pam_faktas_temos_uzd u ON "
                                       "t.ID = u.TemosID WHERE t.PamokosID = {lesson} LIMIT 1;"))
        .Fragment("columns", ownLesson ? QStringLiteral(" t.Tema AS Tema, IFNULL(u.UzdPavadinimas, '') AS Uzduotis , "
                                                        "t.ID as temosID, u.ID as uzduotisID ")
                                       : QStringLiteral(" CONVERT(t.Tema, CHAR(300)) AS Tema, CONVERT(IFNULL("
                                                        "u.UzdPavadinimas, ''), CHAR(300)) AS Uzduotis "))
        .Int("lesson", lessonId)
        .Sql();
}

QString CurrentSemesterSql() {
    return QStringLiteral(
        "SELECT MetaiID, ID FROM am_sem WHERE ArUzrakintas = FALSE AND CURDATE() >= DataNuo AND CURDATE() <= DataIki "
        "ORDER BY DataNuo ASC LIMIT 1;");
}

QString MainLessonTypeSql() {
    return QStringLiteral("SELECT ID FROM disciplinos_tipai WHERE Pagrindinis = 1 LIMIT 1;");
}

// What a save finds stored of a lesson, one row while the lesson is there: the IDs of its topic and
// homework rows (0 for none) and their texts (empty for none), then its header from column
// StoredHeaderColumn on: Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID,
// LygisID, UzsiemimoTipasID and the discipline's group; last the row's Dummy (StoredMarkColumn),
// which every save of a stored lesson flips: read after the save's update, inside its
// transaction, it is the mark a look after a lost commit answer finds the save by.
QString StoredRowSql(unsigned int lessonId) {
    return SqlStatement(
               QStringLiteral("SELECT IFNULL(t.ID, 0), IFNULL(u.ID, 0), IFNULL(t.Tema, ''), "
                              "IFNULL(u.UzdPavadinimas, ''), p.Data, p.EilesNr, p.Pradzia, p.Pabaiga, "
                              "p.MokytojoID, p.TikslineKlase, p.DisciplinaID, p.LygisID, p.UzsiemimoTipasID, "
                              "IFNULL(d.GrupesID, 0), p.Dummy FROM pam_faktas p LEFT JOIN pam_faktas_temos t "
                              "ON t.PamokosID = p.ID LEFT JOIN pam_faktas_temos_uzd u ON t.ID = u.TemosID "
                              "LEFT JOIN disciplinos d ON d.ID = p.DisciplinaID WHERE p.ID = {lesson} LIMIT 1;"))
        .Int("lesson", lessonId)
        .Sql();
}
constexpr int StoredHeaderColumn = 4;
constexpr int StoredMarkColumn = 14;

// Takes into the record the header fields a save did not write, as the row read by StoredRowSql
// holds them: what another copy of the program changed meanwhile shows after the save.
void TakeStoredHeader(TVesmar& record, TAbsDBQuery& query, unsigned int written) {
    const auto number = [&](int offset) {
        return static_cast<unsigned int>(std::max(query.AsInteger(StoredHeaderColumn + offset), 0));
    };
    if (!(written & TVesmar::WriteData)) record.Data = query.AsDateTime(StoredHeaderColumn);
    if (!(written & TVesmar::WriteSlot)) {
        record.EilesNr = number(1);
        record.Pradzia = query.AsDateTime(StoredHeaderColumn + 2);
        record.Pabaiga = query.AsDateTime(StoredHeaderColumn + 3);
    }
    if (!(written & TVesmar::WriteMokytojoID)) record.MokytojoID = number(4);
    if (!(written & TVesmar::WriteTikslineKlase)) record.TikslineKlase = number(5);
    if (!(written & TVesmar::WriteDisciplinaID)) {
        record.DisciplinaID = number(6);
        record.GrupesID = query.AsInteger(StoredHeaderColumn + 9);
    }
    if (!(written & TVesmar::WriteLygisID)) record.LygisID = number(7);
    if (!(written & TVesmar::WriteUzsiemimoTipasID)) record.UzsiemimoTipasID = number(8);
    // What is stored now, written or found: what the next save's slot and times are checked against.
    record.StoredSlot = {record.EilesNr, record.Pradzia.Time(), record.Pabaiga.Time()};
}

// The joins and conditions that pick the one-day planned-participation entries of a date that
// belong to no discipline, with the attendance type under test joined as dt_new; studentJoin joins
// the entries' students as ms.
QString OneDayEntriesFrom(const QString& studentJoin, unsigned int type, TDateTime date) {
    return SqlStatement(QStringLiteral(" FROM numat_dalyvavimas nd {studentJoin}"
                                       " LEFT JOIN numat_dalyvavimas_disc_sar ds on ds.NumatDalID = nd.ID "
                                       " JOIN dalyvavimo_tipai dt_old on dt_old.ID = nd.DalyvavimoTipasID "
                                       " JOIN dalyvavimo_tipai dt_new on dt_new.ID = {type} "
                                       " WHERE nd.DataNuo = {date} and nd.DataIki = {date} "))
        .Fragment("studentJoin", studentJoin)
        .Int("type", type)
        .Date("date", date)
        .Sql();
}

// Joins the student's own row of each entry as ms: join is "JOIN" or "LEFT JOIN".
QString StudentOfEntry(const QString& join, unsigned int studentId) {
    return SqlStatement(
               QStringLiteral(
                   " {join} numat_dalyvavimas_mok_sar ms on ms.NumatDalID = nd.ID AND ms.MokinioID = {student} "))
        .Fragment("join", join)
        .Int("student", studentId)
        .Sql();
}

// The condition under which a stored lesson's update writes its slot and times: the lesson still
// lies in the slot and times the record read.
QString UnmovedSql(const TVesmar& record) {
    return SqlStatement(QStringLiteral(" AND p.EilesNr = {slot} AND p.Pradzia = {start} AND p.Pabaiga = {end}"))
        .Int("slot", record.StoredSlot.EilesNr)
        .Time("start", record.StoredSlot.Pradzia)
        .Time("end", record.StoredSlot.Pabaiga)
        .Sql();
}

// The assignments of a stored lesson's update, each followed by ", ": the fields written names,
// with the values the record holds.
QString ChangedAssignments(const TVesmar& record, unsigned int written) {
    const auto assignment = [written](TVesmar::WrittenField field, const QString& sql) {
        return (written & field) != 0 ? sql + QStringLiteral(", ") : QString();
    };
    const auto number = [](const char* column, qint64 value) {
        return SqlStatement(QStringLiteral("p.{column} = {value}"))
            .Fragment("column", QString::fromLatin1(column))
            .Int("value", value)
            .Sql();
    };
    return assignment(TVesmar::WriteData,
                      SqlStatement(QStringLiteral("p.Data = {date}")).Date("date", record.Data).Sql()) +
           assignment(TVesmar::WriteSlot,
                      SqlStatement(QStringLiteral("p.EilesNr = (SELECT j.ID FROM am_sem_pamokulaikas j WHERE j.ID = "
                                                  "{slot} AND j.SemestrasID = p.SemestrasID), p.Pradzia = {start}, "
                                                  "p.Pabaiga = {end}"))
                          .Int("slot", record.EilesNr)
                          .Time("start", WholeMinutes(record.Pradzia))
                          .Time("end", WholeMinutes(record.Pabaiga))
                          .Sql()) +
           assignment(TVesmar::WriteMokytojoID, number("MokytojoID", record.MokytojoID)) +
           assignment(TVesmar::WriteTikslineKlase, number("TikslineKlase", record.TikslineKlase)) +
           assignment(TVesmar::WriteDisciplinaID, number("DisciplinaID", record.DisciplinaID)) +
           assignment(TVesmar::WriteLygisID, number("LygisID", record.LygisID)) +
           assignment(TVesmar::WriteUzsiemimoTipasID, number("UzsiemimoTipasID", record.UzsiemimoTipasID));
}

}  // namespace

QByteArray ByteToStr(unsigned char value) {
    return QByteArray::number(value);
}

TVesmar::TVesmar(unsigned int lessonId) {
    Query = Global::NewMainQuery();
    if (Query && !Query->IsValid()) Query.reset();
    ID = lessonId;
    if (ID == 0 || !ReadFromDB()) {
        ID = 0;
        SetDefault();
    }
}

TVesmar::~TVesmar() = default;  // Query goes through DeleteQuery

void TVesmar::SetDefault() {
    Guarded([this] {
        QueryCloser closer(Query.get());
        const QDateTime now = TDateTime::Now().DateTime();  // the client clock

        // The current unlocked semester, earliest start first; else the unlocked one that ended last.
        MetaiID = 0;
        SemestrasID = 0;
        if (Query && Query->Open(CurrentSemesterSql())) {
            bool found = !Query->IsEmpty();
            if (!found)
                found =
                    Query->Open(QStringLiteral("SELECT MetaiID, ID FROM am_sem WHERE ArUzrakintas = FALSE AND "
                                               "DataIki <= CURDATE() ORDER BY DataIki DESC, DataNuo ASC LIMIT 1;")) &&
                    !Query->IsEmpty();
            if (found) {
                MetaiID = Query->AsInteger(0);
                SemestrasID = static_cast<unsigned int>(Query->AsInteger(1));
            }
        }

        // The start is the computer's time; the slot is chosen by the server's clock.
        Data = TDateTime::FromDate(now.date());
        Pradzia = TDateTime::FromTime(QTime(now.time().hour(), now.time().minute()));
        Pabaiga = Pradzia;
        EilesNr = 0;
        if (SemestrasID > 0 && Query) {
            const QString current =
                SqlStatement(
                    QStringLiteral("SELECT ID, Pabaiga FROM am_sem_pamokulaikas WHERE SemestrasID = {semester} "
                                   "AND CURTIME() >= Pradzia AND CURTIME() <= Pabaiga ORDER BY Pradzia ASC, "
                                   "EilesNr ASC LIMIT 1;"))
                    .Int("semester", SemestrasID)
                    .Sql();
            const QString next =
                SqlStatement(
                    QStringLiteral("SELECT ID, Pabaiga FROM am_sem_pamokulaikas WHERE SemestrasID = {semester} "
                                   "AND Pradzia >= CURTIME() ORDER BY Pradzia ASC, EilesNr ASC LIMIT 1;"))
                    .Int("semester", SemestrasID)
                    .Sql();
            if (Query->Open(current)) {
                bool found = !Query->IsEmpty();
                if (!found) found = Query->Open(next) && !Query->IsEmpty();
                if (found) {
                    EilesNr = static_cast<unsigned int>(Query->AsInteger(0));
                    const TDateTime slotEnd = CutToMinutes(Query->AsDateTime(1));
                    if (slotEnd > Pradzia) Pabaiga = slotEnd;
                }
            }
        }

        GrupesID = 999999999;
        DisciplinaID = 0;
        MokytojoID = App().LoggedUserID;
        TikslineKlase = 0;
        LygisID = 0;
        UzsiemimoTipasID = 0;
        if (Query && Query->Open(MainLessonTypeSql()) && !Query->IsEmpty())
            UzsiemimoTipasID = static_cast<unsigned int>(Query->AsInteger(0));

        Tema.clear();
        Uzduotis.clear();
        UzduotisID = 0;
        TemosID = 0;
        Klase = true;
        RecID = 0;
    });
}

bool TVesmar::ReadFromDB() {
    // 1 loaded, 0 not found, -1 failed.
    const int result = Guarded(-1, [this] {
        QueryCloser closer(Query.get());
        if (ID == 0 || !Query) return 0;
        const QString sql = RecordSql(ID);
        if (!Query->Open(sql) || Query->IsEmpty()) return 0;
        SemestrasID = static_cast<unsigned int>(Query->AsInteger(0));
        Data = Query->AsDateTime(1);
        EilesNr = static_cast<unsigned int>(Query->AsInteger(2));
        Pradzia = Query->AsDateTime(3);
        Pabaiga = Query->AsDateTime(4);
        MokytojoID = static_cast<unsigned int>(Query->AsInteger(5));
        TikslineKlase = static_cast<unsigned int>(Query->AsInteger(6));
        DisciplinaID = static_cast<unsigned int>(Query->AsInteger(7));
        LygisID = static_cast<unsigned int>(Query->AsInteger(8));
        UzsiemimoTipasID = static_cast<unsigned int>(Query->AsInteger(9));
        StoredSlot = {EilesNr, Pradzia.Time(), Pabaiga.Time()};
        MetaiID = Query->AsInteger(10);
        GrupesID = Query->AsInteger(11);
        Klase = Query->AsInteger("Klase") != 0;
        RecID = Query->AsInteger("RecID");
        LoadTemaAndUzduotis();
        return 1;
    });
    if (result < 0) SetDefault();
    return result == 1;
}

void TVesmar::LoadTemaAndUzduotis() {
    Guarded([this] {
        QueryCloser closer(Query.get());
        Tema.clear();
        Uzduotis.clear();
        TemosID = 0;
        UzduotisID = 0;
        if (ID == 0 || !Query) return;
        if (!Query->Open(TemaAndUzduotisSql(ID, true)) || Query->IsEmpty()) return;
        const QString tema = Query->AsWideString(0);
        const QString uzduotis = Query->AsWideString(1);
        const int temosId = Query->AsInteger(2);
        const int uzduotisId = Query->AsInteger(3);
        Tema = tema;
        Uzduotis = uzduotis;
        TemosID = temosId;
        UzduotisID = uzduotisId;
    });
}

bool TVesmar::Validate(int& code) {
    code = Valid;
    return Guarded(false, [&] {
        if (SemestrasID == 0) {
            code = NoSemester;
            return false;
        }
        // Any answer but 1, the failure value -1 included, lets the record through: the save
        // itself will fail when the semester is gone.
        TAbsDBConnect* connection = MainConnection();
        if (connection && connection->SelectInt(LockedSemesterSql(SemestrasID)) == 1) {
            code = NoSemester;
            return false;
        }
        if (EilesNr == 0) {
            code = NoSlot;
            return false;
        }
        if (std::trunc(Data.Val()) < std::trunc(TDateTime::Encode(1000, 1, 1).Val())) {
            code = NoDate;
            return false;
        }
        Pradzia = CutToMinutes(Pradzia);
        Pabaiga = CutToMinutes(Pabaiga);
        const struct {
            bool failed;
            Validity code;
        } checks[] = {
            {Pradzia >= Pabaiga, EndNotAfterStart},
            {DisciplinaID == 0, NoDiscipline},
            {TikslineKlase < 1 || TikslineKlase > 13, TargetClassOutOfRange},
            {MokytojoID == 0, NoTeacher},
            {UzsiemimoTipasID == 0, NoLessonType},
        };
        for (const auto& check : checks) {
            if (check.failed) {
                code = check.code;
                return false;
            }
        }
        return true;
    });
}

TVesmar::SaveResult TVesmar::SaveToDB(int& code) {
    TemaAndUzduotisSaved = true;
    LostCommit.reset();
    LostCreateId = 0;
    SavedMark = -1;
    return Guarded(SaveError, [&] {
        if (!Validate(code)) return NotValid;
        if (!Query) return SaveError;
        QueryCloser closer(Query.get());

        // An existing lesson keeps its semester and writes the fields the teacher changed (the
        // others stay as stored now); the slot is written only when it belongs to the lesson's
        // semester (otherwise the sub-select gives NULL and the server refuses the row). Flipping
        // Dummy makes an unchanged row still count as one changed row. Either statement writes only
        // while the signed-in teacher is there and active: otherwise it changes no row, so nothing
        // is stored for a teacher switched off or removed.
        const bool existing = ID > 0;
        SlotSaved = true;
        if (!existing) WrittenFields = WriteAll;
        // The slot and its times are written only while the lesson is still where the record read
        // it; moved meanwhile, the update changes no row, and is sent once more without them.
        const auto update = [this] {
            return SqlStatement(QStringLiteral("UPDATE pam_faktas p SET {fields}p.Dummy = NOT p.Dummy WHERE "
                                               "p.ID = {lesson}{unmoved} AND {active};"))
                .Fragment("fields", ChangedAssignments(*this, WrittenFields))
                .Int("lesson", ID)
                .Fragment("unmoved", (WrittenFields & WriteSlot) != 0 ? UnmovedSql(*this) : QString())
                .Fragment("active", Global::SignedInTeacherActiveSql())
                .Sql();
        };
        const QString sql =
            existing
                ? update()
                : SqlStatement(QStringLiteral("INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                                              "MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                                              "SELECT {semester}, {date}, (SELECT j.ID FROM am_sem_pamokulaikas j "
                                              "WHERE j.ID = {slot} AND j.SemestrasID = {semester}), {start}, {end}, "
                                              "{teacher}, {targetClass}, {discipline}, {level}, {lessonType} FROM DUAL "
                                              "WHERE {active};"))
                      .Int("semester", SemestrasID)
                      .Date("date", Data)
                      .Int("slot", EilesNr)
                      .Time("start", WholeMinutes(Pradzia))
                      .Time("end", WholeMinutes(Pabaiga))
                      .Int("teacher", MokytojoID)
                      .Int("targetClass", TikslineKlase)
                      .Int("discipline", DisciplinaID)
                      .Int("level", LygisID)
                      .Int("lessonType", UzsiemimoTipasID)
                      .Fragment("active", Global::SignedInTeacherActiveSql())
                      .Sql();

        // The row, its topic and its homework are stored together: when the connection is lost
        // half way the server rolls all of it back, so neither a row without its topic nor a new
        // lesson that the record does not know (a second save would insert it again) stays.
        // The transaction's start travels with the row's statement, and what the save reads next
        // (what is stored of an existing lesson: its header, topic and homework rows) travels behind
        // it; a new lesson's ID comes with the insert's own answer.
        SaveTransaction transaction(MainConnection(), true);
        if (!transaction.Started()) return WriteFailed;
        if (existing) Global::ReadAfterNext({StoredRowSql(ID)});
        if (!Query->ExecSQL(sql)) return WriteFailed;
        const unsigned int oldId = ID;
        const int oldTemosId = TemosID;
        const int oldUzduotisId = UzduotisID;
        const SlotAndTimes oldStoredSlot = StoredSlot;
        if (existing) {
            // No row: the slot and its times moved meanwhile (sent once more without them), refused
            // to a teacher switched off or removed (the record stays as it is, and the caller tells
            // her so), or the lesson is gone.
            if (Query->RowsAffected() < 1 && (WrittenFields & WriteSlot) != 0) {
                SlotSaved = false;
                WrittenFields &= ~static_cast<unsigned int>(WriteSlot);
                Global::ReadAfterNext({StoredRowSql(ID)});
                if (!Query->ExecSQL(update())) return WriteFailed;
            }
            if (Query->RowsAffected() < 1) {
                SlotSaved = true;
                if (Global::SignedInTeacherActive(MainConnection()) != 1) return WriteFailed;
                ID = 0;
                return LessonGone;
            }
        } else {
            if (Query->RowsAffected() < 1) return WriteFailed;
            const int newId = MainConnection()->LastInsertID();
            if (newId < 1) {
                // Without an ID only a row the server keeps counts as inserted.
                if (!transaction.Commit()) return WriteFailed;
                ID = 0;
                return NoNewId;
            }
            ID = static_cast<unsigned int>(newId);
        }
        TemaAndUzduotisSaved = SaveTemaAndUzduotis(!existing);
        // The participation planned for the date stored now goes with it.
        QList<PlannedMark> marked;
        if (existing && PlannedDate.isValid() && PlannedDate == Data.Date())
            for (const PlannedMark& mark : std::as_const(PlannedMarks))
                if (SetLankomumas(mark.MokinioID, mark.DalyvavimoTipasID)) marked << mark;
        // A commit whose answer was lost may have gone through. A stored lesson's save is looked up
        // on the new session by the mark its update flipped and what it wrote. A new lesson is its
        // window's create whose fate is not known: the window looks it up by its new ID (the server
        // never hands that ID out again) and holds it meanwhile, so that a save again never inserts
        // it a second time (core/db/Unansweredcreate.h).
        bool committed = transaction.Commit();
        if (!committed && transaction.CommitAnswerLost()) {
            if (existing) {
                const int mark = SavedMark;
                LostCommit = UnansweredChange::Settle(true, [this, mark] { return StoredAsSaved(mark); });
                committed = LostCommit == UnansweredChange::Outcome::Stored;
            } else {
                LostCreateId = ID;
            }
        }
        if (!committed) {
            ID = oldId;
            TemosID = oldTemosId;
            UzduotisID = oldUzduotisId;
            StoredSlot = oldStoredSlot;
            TemaAndUzduotisSaved = true;
            SlotSaved = true;
            return WriteFailed;
        }
        if (existing && PlannedDate == Data.Date()) {
            for (const PlannedMark& mark : std::as_const(marked))
                ApplyDefaultParticipation(mark.MokinioID, mark.DalyvavimoTipasID);
            PlannedMarks.clear();
            PlannedDate = QDate();
        }
        IntegrationAvailabilityToPamFaktas(ID);
        return Stored;
    });
}

bool TVesmar::SaveTemaAndUzduotis(bool bothWritten) {
    return Guarded(false, [this, bothWritten] {
        QueryCloser closer(Query.get());
        if (ID == 0 || !Query) return false;
        const bool writeTema = bothWritten || (WrittenFields & WriteTema) != 0;
        const bool writeUzduotis = bothWritten || (WrittenFields & WriteUzduotis) != 0;
        // The rows found now, not the IDs loaded earlier, decide between insert and update; what
        // is not written is taken back as it is stored now.
        if (!Query->Open(StoredRowSql(ID))) return false;
        const bool found = !Query->IsEmpty();
        int temosId = found ? Query->AsInteger(0) : 0;
        int uzduotisId = found ? Query->AsInteger(1) : 0;
        if (!writeTema) Tema = found ? Query->AsWideString(2) : QString();
        if (!writeUzduotis) Uzduotis = found ? Query->AsWideString(3) : QString();
        if (found) TakeStoredHeader(*this, *Query, bothWritten ? static_cast<unsigned int>(WriteAll) : WrittenFields);
        SavedMark = found ? Query->AsInteger(StoredMarkColumn) : -1;
        Query->Close();
        TemosID = temosId;
        UzduotisID = uzduotisId;
        // A row a waiting file needs is made with the text stored now: there is none, so empty.
        const bool uzduotisWritten = writeUzduotis || (UzduotisRowWanted && uzduotisId < 1);
        const bool temaWanted = TemaRowWanted || uzduotisWritten;
        if (!writeTema && !uzduotisWritten && !(temaWanted && temosId < 1)) return true;
        TAbsDBConnect* connection = MainConnection();

        // A homework needs its topic's row: a missing one is inserted with the topic the record
        // holds, written or not.
        const bool insertTema = temosId < 1;
        const QString temaSql =
            insertTema
                ? SqlStatement(QStringLiteral("INSERT INTO pam_faktas_temos SET PamokosID = {lesson}, Tema = {topic}"))
                      .Int("lesson", ID)
                      .TextKeepingLineBreaks("topic", *connection, Tema)
                      .Sql()
                : SqlStatement(QStringLiteral("UPDATE pam_faktas_temos SET Tema = {topic} WHERE ID = {id}"))
                      .TextKeepingLineBreaks("topic", *connection, Tema)
                      .Int("id", temosId)
                      .Sql();
        const auto uzduotisSql = [&] {
            return uzduotisId < 1
                       ? SqlStatement(
                             QStringLiteral(
                                 "INSERT INTO pam_faktas_temos_uzd SET TemosID = {topic}, UzdPavadinimas = {homework}"))
                             .Int("topic", temosId)
                             .TextKeepingLineBreaks("homework", *connection, Uzduotis)
                             .Sql()
                       : SqlStatement(
                             QStringLiteral(
                                 "UPDATE pam_faktas_temos_uzd SET UzdPavadinimas = {homework} WHERE ID = {id}"))
                             .TextKeepingLineBreaks("homework", *connection, Uzduotis)
                             .Int("id", uzduotisId)
                             .Sql();
        };
        // A new row's ID comes with its insert's answer. An existing topic's
        // update goes in front of the homework's write, in its exchange: the server stops at the
        // first of them it refuses, so the homework is never written without the topic.
        if (writeTema || insertTema) {
            const bool topicWithHomework = !insertTema && uzduotisWritten && Global::SendWithNext(temaSql);
            if (!topicWithHomework) {
                if (!Query->ExecSQL(temaSql)) return false;
                if (insertTema) temosId = connection->LastInsertID();
            }
        }
        TemosID = temosId;
        if (temosId < 1) return false;
        if (!uzduotisWritten) return true;

        if (!Query->ExecSQL(uzduotisSql())) return false;
        if (uzduotisId < 1) uzduotisId = connection->LastInsertID();
        UzduotisID = uzduotisId;
        return true;
    });
}

std::optional<bool> TVesmar::StoredAsSaved(int savedMark) {
    return Guarded(std::optional<bool>(), [&]() -> std::optional<bool> {
        QueryCloser closer(Query.get());
        if (ID == 0 || !Query || savedMark < 0) return std::nullopt;
        if (!Query->Open(StoredRowSql(ID))) return std::nullopt;
        if (Query->IsEmpty()) return false;
        const auto number = [&](int offset) { return Query->AsInteger(StoredHeaderColumn + offset); };
        const auto time = [&](int offset) { return Query->AsDateTime(StoredHeaderColumn + offset).Time(); };
        const auto same = [&](WrittenField field, bool equal) { return !(WrittenFields & field) || equal; };
        return Query->AsInteger(StoredMarkColumn) == savedMark &&
               same(WriteData, Query->AsDateTime(StoredHeaderColumn).Date() == Data.Date()) &&
               same(WriteSlot, number(1) == static_cast<int>(EilesNr) && time(2) == WholeMinutes(Pradzia) &&
                                   time(3) == WholeMinutes(Pabaiga)) &&
               same(WriteMokytojoID, number(4) == static_cast<int>(MokytojoID)) &&
               same(WriteTikslineKlase, number(5) == static_cast<int>(TikslineKlase)) &&
               same(WriteDisciplinaID, number(6) == static_cast<int>(DisciplinaID)) &&
               same(WriteLygisID, number(7) == static_cast<int>(LygisID)) &&
               same(WriteUzsiemimoTipasID, number(8) == static_cast<int>(UzsiemimoTipasID)) &&
               same(WriteTema, Query->AsWideString(2) == Tema) &&
               same(WriteUzduotis, Query->AsWideString(3) == Uzduotis);
    });
}

QString TVesmar::LockedSemesterSql(unsigned int semesterId) {
    return SqlStatement(QStringLiteral("SELECT IF(s.ArUzrakintas = 1, 1, 0) FROM am_sem s WHERE s.ID = {semester}"))
        .Int("semester", semesterId)
        .Sql();
}

QString TVesmar::AnkstesnesPamokosUzduotis() {
    static const QString error = QStringLiteral("Error");
    return Guarded(error, [this] {
        QueryCloser closer(Query.get());
        if (ID == 0 || !Query) return QString();
        const QString sql = PreviousLessonSql();
        if (!Query->Open(sql)) return error;
        if (Query->IsEmpty()) return QString();
        const int previous = Query->AsInteger(0);
        if (previous < 1) return QString();

        if (!Query->Open(PreviousLessonTextsSql(static_cast<unsigned int>(previous)))) return error;
        if (Query->IsEmpty()) return QString();
        const QString tema = Query->AsWideString(0);
        const QString uzduotis = Query->AsWideString(1);
        if (uzduotis.isEmpty()) return tema;
        if (tema.isEmpty()) return uzduotis;
        return tema + "\r\n\r\n" + uzduotis;
    });
}

bool TVesmar::AddKlaseGrupe(bool Klase, unsigned int ID) {
    return Guarded(false, [&] {
        QueryCloser closer(Query.get());
        if (this->ID == 0 || ID == 0 || !Query) return false;
        // The lesson goes in only while the signed-in teacher is there and active (as below).
        return RoutineAnswersOne(*Query,
                                 SqlStatement(QStringLiteral("CALL VESMAR_ADD_KLGR({lesson}, {isClass}, {record}, 1);"))
                                     .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(this->ID))
                                     .Int("isClass", Klase ? 1 : 0)
                                     .Int("record", ID)
                                     .Sql());
    });
}

bool TVesmar::AddMokinysByKodas(const QString& kodas) {
    // A code that could not be added is reported by the result alone.
    return Guarded(false, [&] {
        QueryCloser closer(Query.get());
        if (ID == 0 || kodas.isEmpty() || !Query) return false;
        return RoutineAnswersOne(*Query,
                                 SqlStatement(QStringLiteral("CALL VESMAR_ADD_MOKINYS_BY_KODAS({lesson}, {code});"))
                                     .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(ID))
                                     .Text("code", *MainConnection(), kodas)
                                     .Sql());
    });
}

bool TVesmar::SetLankomumas(unsigned int MokinioID, unsigned int DalyvavimoTipasID) {
    return Guarded(false, [&] {
        QueryCloser closer(Query.get());
        if (ID == 0 || MokinioID == 0 || !Query) return false;
        // The lesson goes in only while the signed-in teacher is there and active: otherwise the
        // routine finds no participant and stores nothing.
        return RoutineAnswersOne(
            *Query,
            SqlStatement(QStringLiteral("CALL VESMAR_DALYVAUTI({lesson}, {student}, {type});"))
                .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(ID))
                .Int("student", MokinioID)
                .Fragment("type", DalyvavimoTipasID == 0 ? QStringLiteral("NULL") : QString::number(DalyvavimoTipasID))
                .Sql());
    });
}

void TVesmar::ApplyDefaultParticipation(unsigned int MokinioID, unsigned int DalyvavimoTipasID) {
    // An attendance mark is already stored when this runs: whatever fails here must not reach
    // the attendance grid's handler.
    Guarded([&] {
        QueryCloser closer(Query.get());
        const Nustatymai* settings = App().Settings;
        if (!settings || !settings->ParticipateFunctionUsed) return;
        if (!settings->ParticipateInTk(static_cast<int>(TikslineKlase))) return;
        const TDateTime date = Data;
        if (settings->ParticipateStartFromEducator) {
            // Only the class teacher's lessons count: is the lesson's teacher, in this
            // semester, the class teacher of the student's class of this target grade?
            if (!Query) return;
            const QString sql = SqlStatement(QStringLiteral(" SELECT kl.ID as KlasesID "
                                                            " FROM am_sem_klases kl "
                                                            " JOIN am_sem_klases_mokiniai m on m.KlasesID = kl.ID "
                                                            " WHERE kl.SemestrasID = {semester} "
                                                            " AND kl.MokytojoID = {teacher} "
                                                            " AND kl.Klase = {targetClass} "
                                                            " AND m.MokinioID = {student} "
                                                            " LIMIT 1; "))
                                    .Int("semester", SemestrasID)
                                    .Int("teacher", MokytojoID)
                                    .Int("targetClass", TikslineKlase)
                                    .Int("student", MokinioID)
                                    .Sql();
            if (!Query->Open(sql) || Query->IsEmpty()) return;
            Query->Close();
            if (IsFirstLessonOfDay(date, MokinioID, MokytojoID))
                CreateNumatytasDalyvavimas(date, MokinioID, DalyvavimoTipasID);
        } else if (IsFirstLessonOfDay(date, MokinioID, 0)) {
            CreateNumatytasDalyvavimas(date, MokinioID, DalyvavimoTipasID);
        }
    });
}

bool TVesmar::IsFirstLessonOfDay(TDateTime date, unsigned int MokinioID, unsigned int MokytojoID) {
    return Guarded(true, [&] {
        QueryCloser closer(Query.get());
        if (!Query) return true;
        const QString sql =
            SqlStatement(QStringLiteral(" SELECT count(*) as PerDiena "
                                        " FROM pam_faktas f "
                                        " JOIN pam_faktas_mokiniai m on m.PamokosID = f.ID "
                                        " WHERE f.SemestrasID = {semester} "
                                        " AND f.Data = {date} "
                                        " AND m.MokinioID = {student} {teacher} ; "))
                .Int("semester", SemestrasID)
                .Date("date", date)
                .Int("student", MokinioID)
                .Fragment("teacher", MokytojoID > 0 ? SqlStatement(QStringLiteral(" AND f.MokytojoID = {teacher} "))
                                                          .Int("teacher", MokytojoID)
                                                          .Sql()
                                                    : QString())
                .Sql();
        // The student takes part in at most one lesson that day, whichever slot it is in.
        return !(Query->Open(sql) && !Query->IsEmpty() && Query->AsInteger(0) > 1);
    });
}

void TVesmar::CreateNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID, unsigned int DalyvavimoTipasID) {
    Guarded([&] {
        DeleteOtherAutoNumatytasDalyvavimas(date, MokinioID, DalyvavimoTipasID);
        QueryCloser closer(Query.get());
        if (!Query) return;
        // Only absence types ('N') make entries.
        const bool absence =
            Query->Open(
                SqlStatement(QStringLiteral(" SELECT ID FROM dalyvavimo_tipai WHERE ID = {type} AND Tipas = 'N';"))
                    .Int("type", DalyvavimoTipasID)
                    .Sql()) &&
            !Query->IsEmpty();
        Query->Close();
        if (!absence) return;

        unsigned int foundStudent = 0;
        unsigned int nonMainType = 0;
        int entryId = FindNumatytasDalyvavimas(date, MokinioID, DalyvavimoTipasID, foundStudent, nonMainType);
        if (nonMainType == 0) return;
        if (entryId > 0 && foundStudent > 0) return;

        if (entryId == 0) {
            // The entry's name comes from the language file: escaped like any other text. The
            // order number is the name with the day, in one quoted text.
            const QString name = MainConnection()->Escape(
                Lng(App().Settings && App().Settings->ParticipateStartFromEducator ? 507 : 506));
            const QString sql =
                SqlStatement(QStringLiteral(" INSERT INTO numat_dalyvavimas SET "
                                            " DataNuo = {day}, "
                                            " DataIki = {day}, "
                                            " DalyvavimoTipasID = {type}, "
                                            " IsakymoNumeris = '{name} ({dayText})', "
                                            " Pastaba = Concat('{name}', ( "
                                            " SELECT concat(' (', Pavadinimas, ')') as Pavadinimas FROM "
                                            "dalyvavimo_tipai WHERE ID = {type}  )), "
                                            " CreatedOnFirstLesson = 1  ; "))
                    .Date("day", date)
                    .Int("type", nonMainType)
                    .Fragment("name", name)
                    .Fragment("dayText", Global::SqlDate(date))
                    .Sql();
            if (Query->ExecSQL(sql)) entryId = MainConnection()->LastInsertID();
            Query->Close();
        }
        if (entryId > 0) {
            Query->ExecSQL(SqlStatement(QStringLiteral(" INSERT IGNORE INTO numat_dalyvavimas_mok_sar SET NumatDalID = "
                                                       "{entry}, MokinioID = {student}; "))
                               .Int("entry", entryId)
                               .Int("student", MokinioID)
                               .Sql());
        }
    });
}

void TVesmar::DeleteOtherAutoNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID,
                                                  unsigned int DalyvavimoTipasID) {
    Guarded([&] {
        QueryCloser closer(Query.get());
        if (!Query) return;
        // The student leaves every automatic entry of the day of another type...
        Query->ExecSQL(SqlStatement(QStringLiteral(" DELETE ms.* {from} AND nd.CreatedOnFirstLesson = 1  AND "
                                                   "ds.NumatDalID IS NULL  AND nd.DalyvavimoTipasID != dt_new.ID; "))
                           .Fragment("from", OneDayEntriesFrom(StudentOfEntry(QStringLiteral("JOIN"), MokinioID),
                                                               DalyvavimoTipasID, date))
                           .Sql());
        // ...and those left without any student go.
        Query->ExecSQL(
            SqlStatement(QStringLiteral(" DELETE nd.* {from} AND nd.CreatedOnFirstLesson = 1  AND ds.NumatDalID IS "
                                        "NULL  AND ms.NumatDalID IS NULL  AND nd.DalyvavimoTipasID != dt_new.ID; "))
                .Fragment("from",
                          OneDayEntriesFrom(
                              QStringLiteral(" LEFT JOIN numat_dalyvavimas_mok_sar ms on ms.NumatDalID = nd.ID "),
                              DalyvavimoTipasID, date))
                .Sql());
    });
}

int TVesmar::FindNumatytasDalyvavimas(TDateTime date, unsigned int MokinioID, unsigned int DalyvavimoTipasID,
                                      unsigned int& foundStudent, unsigned int& nonMainType) {
    foundStudent = 0;
    nonMainType = 0;
    return Guarded(0, [&] {
        QueryCloser closer(Query.get());
        if (!Query) return 0;
        int entryId = 0;
        // Any one-day entry of the type without disciplines, automatic or entered by hand.
        const QString sql =
            SqlStatement(QStringLiteral(" SELECT nd.ID as NumatytasID, IFNULL(ms.MokinioID, 0) as MokinioID {from}"
                                        " AND ds.NumatDalID IS NULL  AND nd.DalyvavimoTipasID = dt_new.ID "
                                        " AND dt_new.Pagrindinis = 0  LIMIT 1; "))
                .Fragment("from", OneDayEntriesFrom(StudentOfEntry(QStringLiteral("LEFT JOIN"), MokinioID),
                                                    DalyvavimoTipasID, date))
                .Sql();
        if (Query->Open(sql) && !Query->IsEmpty()) {
            entryId = Query->AsInteger("NumatytasID");
            foundStudent = static_cast<unsigned int>(Query->AsInteger("MokinioID"));
        }
        Query->Close();
        if (Query->Open(SqlStatement(QStringLiteral(" SELECT IF(dt.Pagrindinis = 0, dt.ID, 0) as ID FROM "
                                                    "dalyvavimo_tipai dt WHERE dt.ID = {type}; "))
                            .Int("type", DalyvavimoTipasID)
                            .Sql()) &&
            !Query->IsEmpty())
            nonMainType = static_cast<unsigned int>(Query->AsInteger("ID"));
        return entryId;
    });
}

void TVesmar::IntegrationAvailabilityToPamFaktas(unsigned int pamId) {
    Guarded([&] {
        QueryCloser closer(Query.get());
        if (pamId == 0 || !Query) return;
        const auto call = [pamId](const char* routine) {
            return SqlStatement(QStringLiteral("CALL {routine}({lesson});"))
                .Fragment("routine", QString::fromLatin1(routine))
                .Int("lesson", pamId)
                .Sql();
        };

        bool integrated = false;
        if (Query->Open(call("INTEGRATED_PAM_FAKTAS")) && !Query->IsEmpty()) integrated = Query->AsInteger(0) == 1;

        // Every candidate is read before the first question: each question reuses the query.
        QList<unsigned int> candidates;
        QList<int> ids;
        if (Query->Open(call("INTEGRATION_AVAILABILITY_TO_PAM_FAKTAS")) && !Query->IsEmpty()) {
            candidates.reserve(std::max(0, Query->RecordCount()));
            for (; !Query->Eof(); Query->Next()) {
                const auto candidate = static_cast<unsigned int>(Query->AsInteger(0));
                candidates << candidate;
                ids << static_cast<int>(candidate);
            }
        }
        Query->Close();
        // The group's writes take the lesson only while the signed-in teacher is active: a routine
        // given none finds no lesson and changes nothing (the questions below stay open as long as
        // she likes).
        const QString leaveGroup = SqlStatement(QStringLiteral("CALL INTEGRATION_PAM_FAKTAS_DELETE({lesson});"))
                                       .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(pamId))
                                       .Sql();

        if (candidates.isEmpty()) {
            if (integrated) Query->ExecSQL(leaveGroup);
            return;
        }
        if (integrated) {
            // A member of the lesson's group that is no longer a candidate breaks the group.
            const QString sql =
                SqlStatement(QStringLiteral("select 0 as correct from pam_faktas_integr_sar where IntegrID =  (select "
                                            "IntegrID from pam_faktas_integr_sar where PamokosID = {lesson})  and "
                                            "PamokosID NOT IN ({candidates}) and PamokosID != {lesson} ;"))
                    .Int("lesson", pamId)
                    .IdList("candidates", ids)
                    .Sql();
            if (!Query->Open(sql) || Query->IsEmpty()) return;
            Query->Close();
            Query->ExecSQL(leaveGroup);
        }

        // Joins a lesson with the candidates, given as a quoted list.
        const auto join = [&ids](unsigned int lesson) {
            return SqlStatement(QStringLiteral("CALL INTEGRATION_PAM_FAKTAS_INSERT ({lesson},'{candidates}', '' );"))
                .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lesson))
                .IdList("candidates", ids)
                .Sql();
        };
        int joined = 0;
        bool asked = false;
        for (const unsigned int candidate : candidates) {
            if (IntegrationToVesmarQuestion(candidate) != Zinute::Yes) continue;
            asked = true;
            if (Query->Open(join(candidate)) && !Query->IsEmpty()) joined = Query->AsInteger(0);
            Query->Close();
        }
        if (joined != 0)
            Query->Open(join(pamId));
        else if (asked)
            Global::TellWhenTeacherSwitchedOff(nullptr, MainConnection());
    });
}

int TVesmar::IntegrationToVesmarQuestion(unsigned int pamId) {
    return Guarded(0, [&] {
        QueryCloser closer(Query.get());
        const QString opening = Lng(490);
        const QString closing = Lng(491);
        const QString classesLabel = Lng(66);
        const QString teacherLabel = Lng(60);
        const QString levelLabel = Lng(63);
        const QString typeLabel = Lng(64);
        if (!Query) return 0;

        const QString lessonTk = Global::TikslineKlaseNameSql(QStringLiteral("f.TikslineKlase"), QStringLiteral("par"));
        const QString linkTk =
            Global::TikslineKlaseNameSql(QStringLiteral("klgr.RecTikslineKlase"), QStringLiteral("par"));
        // Grouped by the lesson so that a lesson deleted meanwhile gives no row rather than a
        // row of NULLs.
        const QString sql =
            SqlStatement(
                QStringLiteral(" select  f.Data,  pl.EilesNr,  substr(f.Pradzia,1,5) as Pradzia, "
                               " substr(f.Pabaiga,1,5) as Pabaiga,  m.Trumpinys as Mokytojas, {lessonTk} as "
                               "TKName, {linkTk} as RecTKName,  Convert(IFNULL(GROUP_CONCAT(concat({linkTk}, "
                               "' ', klgr.RecPavadinimas) SEPARATOR ', '), concat({lessonTk},' ?')), "
                               "CHAR(1000)) as KLGRPavadinimas,  dis.Trumpinys as Disciplina, "
                               " dl.Pavadinimas as Lygis,  dt.Pavadinimas as UzsiemimoTipas  from pam_faktas f "
                               " join am_sem_pamokulaikas pl on pl.ID = f.EilesNr "
                               " join mokytojai m on m.ID = f.MokytojoID "
                               " join disciplinos dis on dis.ID = f.DisciplinaID "
                               " join disciplinos_lygiai dl on dl.ID = f.LygisID "
                               " join disciplinos_tipai dt on dt.ID = f.UzsiemimoTipasID "
                               " left join pam_faktas_klasesgrupes klgr on klgr.PamokosID = f.ID "
                               " join params par on par.ID = 1 "
                               " where f.ID = {lesson} group by f.ID ;"))
                .Fragment("lessonTk", lessonTk)
                .Fragment("linkTk", linkTk)
                .Int("lesson", pamId)
                .Sql();
        if (!Query->Open(sql) || Query->IsEmpty()) return 0;

        const auto line = [this](const QString& label, const char* column) {
            return "\n" + label + " - " + Query->AsWideString(column);
        };
        const QString text = opening + line(classesLabel, "KLGRPavadinimas") + line(teacherLabel, "Mokytojas") +
                             line(levelLabel, "Lygis") + line(typeLabel, "UzsiemimoTipas") + "\n" + closing;
        Query->Close();
        return Global::RodytiZinute(nullptr, text, Zinute::Question);
    });
}

QString TVesmar::RecordSql(unsigned int lessonId) {
    return SqlStatement(QStringLiteral(" SELECT  p.SemestrasID, p.Data, p.EilesNr, p.Pradzia, p.Pabaiga,"
                                       " p.MokytojoID, p.TikslineKlase, p.DisciplinaID,"
                                       " p.LygisID, p.UzsiemimoTipasID, am_sem.MetaiID, IFNULL(d.GrupesID, 0), "
                                       " IFNULL(klgr.Klase, 0) as Klase, IFNULL(klgr.RecID, 0) as RecID "
                                       " FROM pam_faktas p "
                                       " LEFT JOIN pam_faktas_klasesgrupes klgr on klgr.PamokosID = p.ID "
                                       " JOIN am_sem ON p.SemestrasID = am_sem.ID "
                                       " JOIN disciplinos d ON p.DisciplinaID = d.ID "
                                       " WHERE p.ID = {lesson}  LIMIT 1  ; "))
        .Int("lesson", lessonId)
        .Sql();
}

QString TVesmar::TemaAndUzduotisReadSql(unsigned int lessonId) {
    return TemaAndUzduotisSql(lessonId, true);
}

QStringList TVesmar::DefaultReadsSql() {
    return {CurrentSemesterSql(), MainLessonTypeSql()};
}

QString TVesmar::PreviousLessonSql() const {
    if (ID == 0) return QString();
    return SqlStatement(QStringLiteral(" SELECT p.ID AS LastVesmar  FROM(  SELECT p.ID  FROM pam_faktas p "
                                       " JOIN pam_faktas_klasesgrupes pamklgr ON pamklgr.PamokosID = p.ID "
                                       " WHERE p.SemestrasID = {semester} AND pamklgr.RecID = {record}"
                                       " AND pamklgr.Klase = {isClass}  ) as p0 "
                                       " JOIN pam_faktas p on p.ID = p0.ID "
                                       " JOIN am_sem_pamokulaikas L ON p.EilesNr = L.ID "
                                       " WHERE ( ( p.Data < {date} ) OR  ( p.Data = {date}"
                                       " AND L.EilesNr < (SELECT IF(Count(*) = 1, EilesNr, -1) FROM am_sem_pamokulaikas"
                                       " WHERE ID = {slot} LIMIT 1) ) )  AND p.TikslineKlase = {targetClass} "
                                       " AND p.DisciplinaID = {discipline}  AND p.LygisID = {level} "
                                       " AND p.UzsiemimoTipasID = {lessonType} "
                                       " ORDER BY p.Data DESC, L.EilesNr DESC LIMIT 1  ; "))
        .Int("semester", SemestrasID)
        .Int("record", RecID)
        .Int("isClass", Klase ? 1 : 0)
        .Date("date", Data)
        .Int("slot", EilesNr)
        .Int("targetClass", TikslineKlase)
        .Int("discipline", DisciplinaID)
        .Int("level", LygisID)
        .Int("lessonType", UzsiemimoTipasID)
        .Sql();
}

QString TVesmar::PreviousLessonTextsSql(unsigned int previousLessonId) {
    return TemaAndUzduotisSql(previousLessonId, false);
}
