#pragma once
// Rights are those of now: the office takes a signed-in teacher's rights while she works, by
// switching her account off (Aktyvus 0) or by removing her row. A test drives its window through
// each case, with her row kept aside in the test's own database and put back after each case and
// however the test ends.
#include <QString>
#include <vector>

namespace testenv {

struct OfficeStep {
    const char* What;  // for SCOPED_TRACE
    QString Sql;
};

// Her account switched off, then her row removed.
inline std::vector<OfficeStep> SwitchOffOrRemove(int teacherId) {
    return {{"switched off", QStringLiteral("UPDATE mokytojai SET Aktyvus = 0 WHERE ID = %1;").arg(teacherId)},
            {"removed", QStringLiteral("DELETE FROM mokytojai WHERE ID = %1;").arg(teacherId)}};
}

// Keeps the teacher's row aside; RestoreTeacherSql puts it back as it was, ForgetTeacherSql also
// drops what was kept (for the end of the test).
inline QString KeepTeacherSql(int teacherId) {
    return QStringLiteral("CREATE TABLE kept_teacher AS SELECT * FROM mokytojai WHERE ID = %1;").arg(teacherId);
}
inline QString RestoreTeacherSql() {
    return QStringLiteral("REPLACE INTO mokytojai SELECT * FROM kept_teacher;");
}
inline QString ForgetTeacherSql() {
    return RestoreTeacherSql() + QStringLiteral("DROP TABLE kept_teacher;");
}

}  // namespace testenv
