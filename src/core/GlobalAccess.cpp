/*
 * Decides whether the signed-in teacher may open, lead or create a lesson, and builds SQL pieces
 * that make a statement act only while that teacher is still active. The lesson checks run one
 * statement through the caller's query, which a ClosedOnExit closes however the check ends, and
 * the database checks run inside Guarded with false or -1 as their fallback. Refusals show a
 * numbered text through RodytiZinute; the Tell functions look for a lost answer first, then for a
 * switched-off teacher, and only then show the caller's text. JudgeNewLesson serves both
 * IsAllowedToCreateLesson, which tells the reason, and MayCreateLesson, which stays silent.
 */
#include "core/GlobalAccess.h"

#include <QDate>
#include <QString>

#include "core/App.h"
#include "core/Guard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

namespace {

// Closes the caller's query however the check ends.
class ClosedOnExit {
public:
    // A null query is allowed: nothing is closed then.
    explicit ClosedOnExit(TAbsDBQuery* query) : Query(query) {}
    ~ClosedOnExit() {
        if (Query) Query->Close();
    }
    // No copies, so Close runs once per guard.
    ClosedOnExit(const ClosedOnExit&) = delete;
    ClosedOnExit& operator=(const ClosedOnExit&) = delete;

private:
    // Not owned: only closed, never deleted.
    TAbsDBQuery* Query;
};

// What the rule says of a lesson not made yet; CheckFailed when the statement could not run.
enum class CreateVerdict { Allowed, NotTheTeacher, OutsideEditWindow, SwitchedOff, CheckFailed };

// Columns read: 0 access (main teacher or admin), 1 galioja (date inside the edit window, or
// admin), 2 aktyvus. The checks go switched off first, then access, then window, so an inactive
// admin is still refused.
CreateVerdict JudgeNewLesson(TAbsDBQuery* query, unsigned int mainTeacherId, const QDate& lessonDate) {
    const ClosedOnExit closer(query);
    // The date as a literal the statement cannot misread, or the server's today.
    const QString day = lessonDate.isValid() ? SqlStatement(QStringLiteral("{day}")).Date("day", lessonDate).Sql()
                                             : QStringLiteral("CURDATE()");
    // With DaysToEditLessons 3 and a lesson five days back, TO_DAYS falls outside today minus 3 to
    // today plus 3, so galioja becomes m.Admin; DaysToEditLessons 0 makes every date valid.
    const QString sql =
        SqlStatement(QStringLiteral(" select if({teacher} = m.ID, 1, m.Admin) as access, "
                                    " if(DaysToEditLessons != 0, if(TO_DAYS({day}) between (TO_DAYS(CURDATE()) - "
                                    "par.DaysToEditLessons) and (TO_DAYS(CURDATE()) + par.DaysToEditLessons), 1, "
                                    "m.Admin), 1) as galioja, "
                                    " m.Aktyvus = 1 as aktyvus "
                                    " from mokytojai m "
                                    " join params par on par.ID = 1 "
                                    " where m.ID = {user} "
                                    " limit 1; "))
            .Int("teacher", mainTeacherId)
            .Fragment("day", day)
            .Int("user", App().LoggedUserID)
            .Sql();
    // A check that cannot run is an edit-window check that failed; no row (the signed-in
    // teacher's row is gone) or a row switched off gives no access, with its own reason.
    if (!query || !query->Open(sql)) return CreateVerdict::CheckFailed;
    if (query->Eof() || query->AsInteger(2) != 1) return CreateVerdict::SwitchedOff;
    if (query->AsInteger(0) == 0) return CreateVerdict::NotTheTeacher;
    // Reached only by an active teacher who is the main teacher or an admin.
    if (query->AsInteger(1) == 0) return CreateVerdict::OutsideEditWindow;
    return CreateVerdict::Allowed;
}

}  // namespace

namespace Global {

// True inside a statement only while the signed-in teacher's row exists with Aktyvus 1; other
// statements add it as a condition.
QString SignedInTeacherActiveSql() {
    return SqlStatement(QStringLiteral("EXISTS(SELECT 1 FROM mokytojai signedIn WHERE signedIn.ID = {user} AND "
                                       "signedIn.Aktyvus = 1)"))
        .Int("user", App().LoggedUserID)
        .Sql();
}

// The table name goes in as raw text and the ID as a number; the statement returns the row's ID,
// or no row once the teacher is switched off.
QString RowWhileTeacherActiveSql(const char* table, qint64 id) {
    return SqlStatement(QStringLiteral("SELECT ID FROM {table} WHERE ID = {id} AND {active};"))
        .Fragment("table", QLatin1String(table))
        .Int("id", id)
        .Fragment("active", SignedInTeacherActiveSql())
        .Sql();
}

// A scalar subquery: it yields id while the teacher is active and NULL otherwise, so it can stand
// in for a key value.
QString RoutineKeyWhileTeacherActiveSql(qint64 id) {
    return SqlStatement(QStringLiteral("(SELECT {id} FROM mokytojai signedIn WHERE signedIn.ID = {user} AND "
                                       "signedIn.Aktyvus = 1)"))
        .Int("id", id)
        .Int("user", App().LoggedUserID)
        .Sql();
}

// 1 when active, 0 when switched off or gone, -1 when there is no connection or the fallback
// applies.
int SignedInTeacherActive(TAbsDBConnect* connection) {
    return Guarded(-1, [&] {
        return connection ? connection->SelectInt(SqlStatement(QStringLiteral("SELECT {active};"))
                                                      .Fragment("active", SignedInTeacherActiveSql())
                                                      .Sql())
                          : -1;
    });
}

bool TellWhenTeacherSwitchedOff(QWidget* parent, TAbsDBConnect* connection) {
    // A look that failed claims nothing.
    if (SignedInTeacherActive(connection) != 0) return false;
    RodytiZinute(parent, Lng(TeacherSwitchedOffText), Zinute::Error);
    return true;
}

// Shows UnknownWriteText and returns true only when the connection reports its answer lost; a null
// connection reports nothing.
bool TellWhenAnswerLost(QWidget* parent, TAbsDBConnect* connection) {
    if (!connection || !connection->AnswerLost()) return false;
    RodytiZinute(parent, Lng(UnknownWriteText), Zinute::Error);
    return true;
}

// Shows at most one message: a lost answer first, then a switched-off teacher, then the caller's
// text of the given kind.
void TellWriteRefused(QWidget* parent, TAbsDBConnect* connection, const QString& text, int kind) {
    if (TellWhenAnswerLost(parent, connection)) return;
    if (!TellWhenTeacherSwitchedOff(parent, connection)) RodytiZinute(parent, text, kind);
}

bool IsAlowdedToOpenLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int PamokosID) {
    // Lesson ID 0 passes with no statement run.
    if (PamokosID == 0) return true;
    return Guarded(false, [&] {
        const ClosedOnExit closer(Query);
        // The signed-in teacher's row is joined loosely, so that an existing lesson answers a row
        // for a teacher removed as well and the rule tells why (the IN test held for every
        // teacher who is there).
        const QString sql =
            SqlStatement(QStringLiteral(" select if(f.MokytojoID = m.ID, 1, m.Admin) as access, "
                                        " if(DaysToEditLessons != 0, if(TO_DAYS(f.Data) between (TO_DAYS(CURDATE()) - "
                                        "par.DaysToEditLessons) and (TO_DAYS(CURDATE()) + par.DaysToEditLessons), 1, "
                                        "m.Admin), 1) as galioja, "
                                        " ifnull(m.Aktyvus = 1, 0) as aktyvus "
                                        " from pam_faktas f "
                                        " left join pam_faktas_papildomi_mokytojai pm on pm.PamokosID = f.ID "
                                        " left join mokytojai m on m.ID = {user} "
                                        " join params par on par.ID = 1 "
                                        " where f.ID = {lesson} and {user} IN(f.MokytojoID, pm.MokytojoID, "
                                        "ifnull(m.ID, {user})) "
                                        " group by f.ID "
                                        " limit 1; "))
                .Int("user", App().LoggedUserID)
                .Int("lesson", PamokosID)
                .Sql();
        // Defaults for a statement that fails or finds no row: aktyvus stays true, so the caller
        // gets the access refusal (text 492) rather than a switched-off one.
        bool access = false;
        bool galioja = false;
        bool aktyvus = true;
        if (Query && Query->Open(sql) && !Query->Eof()) {
            access = Query->AsInteger(0) != 0;
            galioja = Query->AsInteger(1) != 0;
            aktyvus = Query->AsInteger(2) == 1;
        }
        // Same order as for a new lesson: switched off, then access, then edit window.
        if (!aktyvus) {
            RodytiZinute(parent, Lng(TeacherSwitchedOffText), Zinute::Error);
            return false;
        }
        if (!access) {
            RodytiZinute(parent, Lng(492), Zinute::Information);
            return false;
        }
        if (!galioja) {
            RodytiZinute(parent, Lng(666), Zinute::Information);
            return false;
        }
        return true;
    });
}

// Silent check: the inner join with Aktyvus = 1 gives no row, and so false, for a switched-off or
// missing teacher; ArGalimaAdminui lets m.Admin stand in for being the main teacher.
bool IsMainTeatcherInVesmar(TAbsDBQuery* Query, unsigned int PamokosID, bool ArGalimaAdminui) {
    if (PamokosID == 0) return true;
    return Guarded(false, [&] {
        const ClosedOnExit closer(Query);
        if (!Query) return false;
        const QString sql =
            SqlStatement(QStringLiteral(" select if(f.MokytojoID = m.ID, 1, {otherwise}) as access "
                                        " from pam_faktas f "
                                        " join mokytojai m on m.ID = {user} and m.Aktyvus = 1 "
                                        " where f.ID = {lesson} "
                                        " group by f.ID "
                                        " limit 1; "))
                .Fragment("otherwise", ArGalimaAdminui ? QStringLiteral("m.Admin") : QStringLiteral("0"))
                .Int("user", App().LoggedUserID)
                .Int("lesson", PamokosID)
                .Sql();
        return Query->Open(sql) && !Query->Eof() && Query->AsInteger(0) != 0;
    });
}

// A check that could not run is told with the edit-window text 666, the same as a date outside the
// window.
bool IsAllowedToCreateLesson(QWidget* parent, TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate) {
    return Guarded(false, [&] {
        switch (JudgeNewLesson(Query, mainTeacherId, lessonDate)) {
            case CreateVerdict::Allowed:
                return true;
            case CreateVerdict::NotTheTeacher:
                RodytiZinute(parent, Lng(492), Zinute::Information);
                return false;
            case CreateVerdict::SwitchedOff:
                RodytiZinute(parent, Lng(TeacherSwitchedOffText), Zinute::Error);
                return false;
            case CreateVerdict::OutsideEditWindow:
            case CreateVerdict::CheckFailed:
                RodytiZinute(parent, Lng(666), Zinute::Information);
                return false;
        }
        // Reached only by a verdict value outside the five named ones.
        return false;
    });
}

// Same rule without any messages; true only for Allowed.
bool MayCreateLesson(TAbsDBQuery* Query, unsigned int mainTeacherId, const QDate& lessonDate) {
    return Guarded(false, [&] { return JudgeNewLesson(Query, mainTeacherId, lessonDate) == CreateVerdict::Allowed; });
}

}  // namespace Global
