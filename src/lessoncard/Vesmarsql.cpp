#include "lessoncard/Vesmarsql.h"

namespace VesmarSql {

namespace {

QString Num(long long value) {
    return QString::number(value);
}

}  // namespace

QString ModuleIntegration(unsigned int lessonId) {
    // A lesson's student group may belong to a module-integration group in three ways: through
    // the class union it was made for, through its discipline class, or through its stream.
    static const QString branch = QStringLiteral(
        " select disc.* "
        " from pam_faktas pf "
        " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
        " join mokiniai_grupes mg on mg.ID = klgr.RecID "
        "%1"
        " where pf.ID = :lesson ");
    static const QString viaUnion = QStringLiteral(
        " join up_am_dgr_disc_kljung kljung on kljung.ID = mg.UpDiscJunginysID "
        " join up_am_dgr_disc_kljung_list kllist on kllist.ParentID = kljung.ID "
        " join up_am_dgr_disc_klases upkl on upkl.ID = kllist.PriskKlasesID "
        " join up_am_dgr_disc disc on disc.ID = upkl.ParentID ");
    static const QString viaClass = QStringLiteral(
        " join up_am_dgr_disc_klases upkl on upkl.ID = mg.UpDiscKlasesID "
        " join up_am_dgr_disc disc on disc.ID = upkl.ParentID ");
    static const QString viaStream = QStringLiteral(" join up_am_dgr_disc disc on disc.ID = mg.UpDiscSrautasID ");
    QString sql = QStringLiteral(
                      " select "
                      " intgr.* "
                      " from( ") +
                  branch.arg(viaUnion) + QStringLiteral(" union ") + branch.arg(viaClass) + QStringLiteral(" union ") +
                  branch.arg(viaStream) +
                  QStringLiteral(
                      " ) as main "
                      " join up_am_dgr_disc_intgr intgr on intgr.DiscID1 = main.ID "
                      " ; ");
    return sql.replace(QStringLiteral(":lesson"), Num(lessonId));
}

QString MainGradingSystem(int targetClass, int disciplineId, unsigned int lessonId) {
    return QStringLiteral("SELECT GET_PAGR_VERT_SIST_ID(null, %1, %2, %3);")
        .arg(Num(targetClass), Num(disciplineId), Num(lessonId));
}

QString CountDuplicates(unsigned int lessonId) {
    return QStringLiteral("SELECT VESMAR_COUNT_DUPLICATES(%1);").arg(Num(lessonId));
}

QString DeleteLesson(unsigned int lessonId, unsigned int userId) {
    return QStringLiteral("CALL VESMAR_DELETE(%1, %2, @SUCCESS);").arg(Num(lessonId), Num(userId));
}

QString DeleteResult() {
    return QStringLiteral("SELECT CONVERT(IFNULL(@SUCCESS, 0), UNSIGNED);");
}

QString IsAnnualGradeType(int gradeTypeId) {
    return QStringLiteral("SELECT IF(Tipas = 'M', 1, 0) AS YraMetinis FROM pazymiai_tipai WHERE ID = %1;")
        .arg(Num(gradeTypeId));
}

bool SlotTimes(const QString& caption, QTime& start, QTime& end) {
    // The last 15 characters: "(", hh, ":", mm, " - ", hh, ":", mm, ")".
    constexpr int Tail = 15;
    if (caption.size() < Tail) return false;
    const QString tail = caption.right(Tail);
    const auto number = [&tail](int from, bool& ok) { return tail.mid(from, 2).toInt(&ok); };
    bool ok[4] = {};
    const QTime first(number(1, ok[0]), number(4, ok[1]));
    const QTime last(number(9, ok[2]), number(12, ok[3]));
    for (const bool converted : ok)
        if (!converted) return false;
    if (!first.isValid() || !last.isValid() || last < first) return false;
    start = first;
    end = last;
    return true;
}

QString DuplicatesText(const QString& text, int count) {
    QString shown = text;
    const qsizetype at = shown.indexOf(QStringLiteral("{0}"));
    if (at >= 0) shown.replace(at, 3, Num(count));
    return shown;
}

QString HeaderCaption(const QString& caption, const QString& year, const QString& semester, const QString& unknown) {
    return caption + QStringLiteral(" [") + (year.isEmpty() ? unknown : year) + QStringLiteral(", ") +
           (semester.isEmpty() ? unknown : semester) + QStringLiteral("]");
}

}  // namespace VesmarSql
