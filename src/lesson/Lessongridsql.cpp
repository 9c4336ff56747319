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

QString ConfirmGrade(qint64 lessonId, qint64 studentId, qint64 systemId, qint64 code) {
    return SqlStatement(QStringLiteral("UPDATE pam_faktas_mokiniai mf "
                                       "JOIN pam_faktas f ON f.ID = mf.PamokosID "
                                       "JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0 "
                                       "JOIN mokiniai m ON m.ID = mf.MokinioID AND m.Tipas = 'Mokinys' "
                                       "SET mf.PazymysPatv = 'T' "
                                       "WHERE mf.PamokosID = {lesson} AND mf.MokinioID = {student} "
                                       "AND mf.PazymysPatv <> 'T' AND mf.PazymioSistemaID = {system} "
                                       "AND {stored} = {code} AND {active};"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("system", systemId)
        .Fragment("stored", ValueCodeSql(QStringLiteral("mf")))
        .Int("code", code)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

QString WriteGrade(qint64 lessonId, qint64 studentId, qint64 systemId, const QString& numericValue,
                   const QString& listValueId, bool confirmed) {
    // The lesson goes in only while the signed-in teacher is there and active: otherwise the
    // routine finds no participant and stores nothing (result 0).
    return SqlStatement(QStringLiteral("CALL VESMAR_IVERTINTI({gatedLesson}, {student}, {system}, {numeric}, "
                                       "{listValue}, {confirmed}, (SELECT c.Pazymys_Info FROM pam_faktas_mokiniai c "
                                       "WHERE c.PamokosID = {lesson} AND c.MokinioID = {student}));"))
        .Fragment("gatedLesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("system", systemId)
        .Fragment("numeric", numericValue)
        .Fragment("listValue", listValueId)
        .Int("confirmed", confirmed ? 1 : 0)
        .Sql();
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
    return SqlStatement(QStringLiteral("CALL VESMAR_IVERTINTI_AMSEM({lesson}, {student}, {system}, {numeric}, "
                                       "{listValue}, {confirmed}, {gradeType}, '');"))
        .Fragment("lesson", Global::RoutineKeyWhileTeacherActiveSql(lessonId))
        .Int("student", studentId)
        .Int("system", systemId)
        .Fragment("numeric", numericValue)
        .Fragment("listValue", listValueId)
        .Int("confirmed", confirmed ? 1 : 0)
        .Int("gradeType", gradeTypeId)
        .Sql();
}

QString ConfirmTermGrade(qint64 lessonId, qint64 studentId, qint64 gradeTypeId, qint64 systemId, qint64 code) {
    return SqlStatement(
               QStringLiteral("UPDATE am_sem_klases_mokiniai_paz p "
                              "JOIN pam_faktas f ON f.ID = {lesson} AND p.SemestrasID = f.SemestrasID "
                              "AND p.TikslineKlase = f.TikslineKlase AND p.DisciplinaID = f.DisciplinaID "
                              "AND p.LygisID = f.LygisID AND p.UzsiemimoTipasID = f.UzsiemimoTipasID "
                              "JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0 "
                              "JOIN pam_faktas_mokiniai mf ON mf.PamokosID = f.ID AND mf.MokinioID = p.MokinioID "
                              "JOIN mokiniai m ON m.ID = p.MokinioID AND m.Tipas = 'Mokinys' "
                              "SET p.PazymysPatv = 'T' "
                              "WHERE p.MokinioID = {student} AND p.PazymioTipasID = {gradeType} "
                              "AND p.PazymysPatv <> 'T' AND p.PazymioSistemaID = {system} "
                              "AND {stored} = {code} AND {active};"))
        .Int("lesson", lessonId)
        .Int("student", studentId)
        .Int("gradeType", gradeTypeId)
        .Int("system", systemId)
        .Fragment("stored", ValueCodeSql(QStringLiteral("p")))
        .Int("code", code)
        .Fragment("active", Global::SignedInTeacherActiveSql())
        .Sql();
}

}  // namespace LessonGridSql
