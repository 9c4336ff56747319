#include "lesson/Lessongridsql.h"

#include "core/GlobalAccess.h"
#include "core/db/Sqlstatement.h"

namespace LessonGridSql {

QString AttendanceType(qint64 lessonId, qint64 studentId) {
    return SqlStatement(QStringLiteral("SELECT IFNULL(DalyvavimoTipasID, 0) FROM pam_faktas_mokiniai WHERE PamokosID = "
                                       "{lesson} AND MokinioID = {student};"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Sql();
}

QString ValueCodeSql(const QString& alias) {
    return SqlStatement(QStringLiteral("IF({a}.Pazymys_ListId = 0, TRUNCATE({a}.Pazymys_Skaitinis * 100, 0) + 1000000, "
                                       "{a}.Pazymys_ListId)"))
        .Fragment("a", alias)
        .Sql();
}

QString GradeRow(qint64 studentId, qint64 lessonId, TAbsDBConnect& connection, const QString& separator) {
    return SqlStatement(QStringLiteral("SELECT"
                                       " IFNULL(mf.PazymioSistemaID, 0) AS PazymioSistemaID,"
                                       " IF(mf.PazymioSistemaID IS NULL, 0, {code}) AS PazymysID,"
                                       " CONVERT(IF(mf.PazymioSistemaID IS NULL, '', IF(mf.Pazymys_ListId = 0,"
                                       " REPLACE(mf.Pazymys_Value, '.', {separator}), mf.Pazymys_Value)), CHAR(30)) AS "
                                       "Pazymys_Value,"
                                       " IF(mf.PazymysPatv = 'T', 1, 0) AS PazymysPatv,"
                                       " IF(mf.Pazymys_ListId = 0, 1, 0) AS VertSistSkaitine "
                                       "FROM"
                                       " pam_faktas_mokiniai mf "
                                       "WHERE"
                                       " mf.MokinioID = {student} AND mf.PamokosID = {lesson};"))
        .Fragment("code", ValueCodeSql(QStringLiteral("mf")))
        .Text("separator", connection, separator)
        .Int("student", studentId)
        .Int("lesson", lessonId)
        .Sql();
}

namespace {

// The daily grade routine's call with lessonKey as its lesson: the value, the confirmed flag and
// the comment stored at that moment (a grade never changes the comment).
QString GradeCall(const QString& lessonKey, qint64 lessonId, qint64 studentId, qint64 systemId,
                  const QString& numericValue, const QString& listValueId, bool confirmed) {
    return SqlStatement(QStringLiteral("CALL VESMAR_IVERTINTI({lessonKey}, {student}, {system}, {numeric}, "
                                       "{listValue}, {confirmed}, (SELECT c.Pazymys_Info FROM pam_faktas_mokiniai c "
                                       "WHERE c.PamokosID = {lesson} AND c.MokinioID = {student}));"))
        .Fragment("lessonKey", lessonKey)
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("system", systemId)
        .Fragment("numeric", numericValue)
        .Fragment("listValue", listValueId)
        .Int("confirmed", confirmed ? 1 : 0)
        .Sql();
}

// The term grade routine's call with lessonKey as its lesson.
QString TermGradeCall(const QString& lessonKey, qint64 studentId, qint64 systemId, const QString& numericValue,
                      const QString& listValueId, bool confirmed, qint64 gradeTypeId) {
    return SqlStatement(QStringLiteral("CALL VESMAR_IVERTINTI_AMSEM({lessonKey}, {student}, {system}, {numeric}, "
                                       "{listValue}, {confirmed}, {gradeType}, '');"))
        .Fragment("lessonKey", lessonKey)
        .Int("student", studentId)
        .Int("system", systemId)
        .Fragment("numeric", numericValue)
        .Fragment("listValue", listValueId)
        .Int("confirmed", confirmed ? 1 : 0)
        .Int("gradeType", gradeTypeId)
        .Sql();
}

// True while the grade row alias holds the value: the number of a numeric value, the ID of a
// list value (the other NULL), as the routines take them.
QString StoredValueIs(const QString& alias, const QString& numericValue, const QString& listValueId) {
    return SqlStatement(QStringLiteral("IF({listValue} IS NULL, {a}.Pazymys_ListId = 0 AND {a}.Pazymys_Skaitinis = "
                                       "{numeric}, {a}.Pazymys_ListId = {listValue})"))
        .Fragment("a", alias)
        .Fragment("numeric", numericValue)
        .Fragment("listValue", listValueId)
        .Sql();
}

}  // namespace

QString WriteGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                   const QString& listValueId, bool confirmed) {
    // The lesson goes in only while the signed-in teacher is there and active: otherwise the
    // routine finds no participant and stores nothing (result 0).
    return GradeCall(Global::RoutineKeyWhileTeacherActiveSql(lessonId), lessonId, studentId, systemId, numericValue,
                     listValueId, confirmed);
}

QString ConfirmGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                     const QString& listValueId) {
    // The lesson goes in only while the stored grade is the one confirmed and all else allows the
    // confirm: otherwise the routine finds no participant and stores nothing (result 0).
    const QString gate = SqlStatement(QStringLiteral("(SELECT mf.PamokosID FROM pam_faktas_mokiniai mf "
                                                     "JOIN pam_faktas f ON f.ID = mf.PamokosID "
                                                     "JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0 "
                                                     "JOIN mokiniai m ON m.ID = mf.MokinioID AND m.Tipas = 'Mokinys' "
                                                     "WHERE mf.PamokosID = {lesson} AND mf.MokinioID = {student} "
                                                     "AND mf.PazymysPatv <> 'T' AND mf.PazymioSistemaID = {system} "
                                                     "AND {storedValue} AND {active})"))
                             .Int("lesson", lessonId)
                             .Int("student", studentId)
                             .Int("system", systemId)
                             .Fragment("storedValue", StoredValueIs(QStringLiteral("mf"), numericValue, listValueId))
                             .Fragment("active", Global::SignedInTeacherActiveSql())
                             .Sql();
    return GradeCall(gate, lessonId, studentId, systemId, numericValue, listValueId, true);
}

QString TermRow(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, TAbsDBConnect& connection,
                const QString& separator, bool showAll, bool joinModules, bool joinModuleDisciplines, qint64 activity) {
    return SqlStatement(QStringLiteral("CALL VESMAR_GET_AMSEM_VERT_ONE_MOK_CPP({lesson}, {student}, {gradeType}, "
                                       "{separator}, {showAll}, {joinModules}, {joinModuleDisciplines}, {activity});"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("gradeType", gradeTypeId)
        .Text("separator", connection, separator)
        .Int("showAll", showAll ? 1 : 0)
        .Int("joinModules", joinModules ? 1 : 0)
        .Int("joinModuleDisciplines", joinModuleDisciplines ? 1 : 0)
        .Int("activity", activity)
        .Sql();
}

QString WriteTermGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                       const QString& listValueId, bool confirmed, qint64 gradeTypeId) {
    // The lesson goes in only while the signed-in teacher is there and active: otherwise the
    // routine refuses it (the routine records the session's user as the evaluation's teacher).
    return TermGradeCall(Global::RoutineKeyWhileTeacherActiveSql(lessonId), studentId, systemId, numericValue,
                         listValueId, confirmed, gradeTypeId);
}

QString ConfirmTermGrade(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, qint64 systemId,
                         const QString& numericValue, const QString& listValueId) {
    // The lesson goes in only while the stored evaluation is the one confirmed and all else allows
    // the confirm: otherwise the routine refuses it and stores nothing.
    const QString gate =
        SqlStatement(QStringLiteral("(SELECT f.ID FROM pam_faktas f "
                                    "JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0 "
                                    "JOIN am_sem_klases_mokiniai_paz p ON p.SemestrasID = f.SemestrasID "
                                    "AND p.TikslineKlase = f.TikslineKlase AND p.DisciplinaID = f.DisciplinaID "
                                    "AND p.LygisID = f.LygisID AND p.UzsiemimoTipasID = f.UzsiemimoTipasID "
                                    "AND p.MokinioID = {student} AND p.PazymioTipasID = {gradeType} "
                                    "JOIN pam_faktas_mokiniai mf ON mf.PamokosID = f.ID AND mf.MokinioID = p.MokinioID "
                                    "JOIN mokiniai m ON m.ID = p.MokinioID AND m.Tipas = 'Mokinys' "
                                    "WHERE f.ID = {lesson} AND p.PazymysPatv <> 'T' AND p.PazymioSistemaID = {system} "
                                    "AND {storedValue} AND {active})"))
            .Int("lesson", lessonId)
            .Int("student", studentId)
            .Int("gradeType", gradeTypeId)
            .Int("system", systemId)
            .Fragment("storedValue", StoredValueIs(QStringLiteral("p"), numericValue, listValueId))
            .Fragment("active", Global::SignedInTeacherActiveSql())
            .Sql();
    return TermGradeCall(gate, studentId, systemId, numericValue, listValueId, true, gradeTypeId);
}

}  // namespace LessonGridSql
