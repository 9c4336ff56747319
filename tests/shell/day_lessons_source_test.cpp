// The register's day's lessons list the lesson list's own statement, whoever owns the register
// window, with the target classes' names the main window read for its first page.
#include <QAbstractItemModel>

#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Lessonlistsql.h"
#include "register/Fdienospamokos.h"
#include "shell/Fmain.h"
#include "shell_fixture.h"

namespace {

using shelltest::ColumnValues;

class DayLessonsSource : public shelltest::ShellDbTest {};

TEST_F(DayLessonsSource, ThePopupListsTheDaysLessonsThroughTheLessonListWhoeverOwnsTheRegister) {
    SignIn(101, false);
    TFormMain mainWindow(nullptr);
    mainWindow.FirstActivation = false;
    // The day and class of demo lesson 1001, as a grade book header click hands them on.
    LessonFilterValues values;
    values.SemestrasID = Value("SELECT SemestrasID FROM pam_faktas WHERE ID = 1001").toUInt();
    values.TikslineKlase = Value("SELECT TikslineKlase FROM pam_faktas WHERE ID = 1001").toUInt();
    values.DisciplinaID = Value("SELECT DisciplinaID FROM pam_faktas WHERE ID = 1001").toUInt();
    values.LygisID = Value("SELECT LygisID FROM pam_faktas WHERE ID = 1001").toInt();
    values.IsKlase = Value("SELECT Klase FROM pam_faktas_klasesgrupes WHERE PamokosID = 1001 LIMIT 1") == "1";
    values.KlasesGrupesID = Value("SELECT RecID FROM pam_faktas_klasesgrupes WHERE PamokosID = 1001 LIMIT 1").toUInt();
    const QDate day = QDate::fromString(Value("SELECT Data FROM pam_faktas WHERE ID = 1001"), Qt::ISODate);
    values.DataNuo = TDateTime::FromDate(day);
    values.DataIki = values.DataNuo;

    // The names were read with the main window's first page: the popup reads them no more.
    const qint64 before = Main->Database->RoundTrips;
    const QString sql = LessonListSql::AllLessonsSql(values, LessonListSql::Columns{});
    EXPECT_EQ(Main->Database->RoundTrips - before, 1) << "the IDs alone";
    EXPECT_TRUE(sql.contains(QStringLiteral("CASE main.TikslineKlase"))) << "the target classes by name";

    QWidget plain;
    QueryPtr registerQuery = Global::NewMainQuery();
    TTFDienosPamokos popup(&plain, registerQuery.get(), values, &mainWindow, 0, QString(), false, false, QString());
    const QStringList ids = ColumnValues(popup.GridPamokos2->model(), QStringLiteral("ID"));
    EXPECT_TRUE(ids.contains(QStringLiteral("1001")));
    for (const QString& date : ColumnValues(popup.GridPamokos2->model(), QStringLiteral("Data")))
        EXPECT_EQ(QDate::fromString(date.left(10), Qt::ISODate), day);
    for (const char* field : {"AsmPastaba", "AdminPastaba", "MetaiSemestrasName", "KlasesGrupesList"})
        EXPECT_EQ(ColumnValues(popup.GridPamokos2->model(), QString::fromLatin1(field)).size(), ids.size()) << field;

    TTFDienosPamokos otherOwner(&plain, registerQuery.get(), values, &plain, 0, QString(), false, false, QString());
    EXPECT_EQ(ColumnValues(otherOwner.GridPamokos2->model(), QStringLiteral("ID")), ids);
}

}  // namespace
