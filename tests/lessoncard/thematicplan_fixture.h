#pragma once
// What the thematic-plan dialog's tests share, on top of the lesson card's fixture (the demo
// school, the main connection, the tests' language file in which most numbers show as themselves):
//
//   auto dialog = Dialog(FreeKey);       // shown, on a query of its own, lesson members set
//   dialog->Prepare();
//   ClickRow(dialog->AdvStringGridTemos, RowOf(dialog->AdvStringGridTemos, "T2"));
//
// Subject objects: FreeKey (semester 3, grade 9, Lietuvių kalba) has none in the demo school;
// TestObject is made for it by the tests that need one (ID 9501, hours 12.5), with topics named
// after their numbers ("T1", "T2", ...).
//
// Earlier lessons: lessons 9101-9105 of Lietuvių kalba, grade 9, in semester 3, dated from the
// semester's first day d:
//   9101 d      slot 2  class 501  Vaičiulienė  "Pirmoji tema"
//   9102 d+7    slot 1  class 501  Mockus       "Kito mokytojo tema", two tasks, two topic files,
//                                               a file of the first task
//   9103 d+7    slot 3  class 501  Vaičiulienė  "Trečioji tema", one task
//   9104 d+14   slot 2  class 501  Vaičiulienė  "Ketvirtoji tema"
//   9105 d+3    slot 1  group 501  Vaičiulienė  "Grupės tema" (a group with the class's ID)
#include <QAbstractItemModel>
#include <QTest>

#include "card_fixture.h"
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "lessoncard/Fteminioplanotemos.h"
#include "lessoncard/Teminioplanosql.h"
#include "platform/AdvGrid.h"
#include "support/PanelChoice.h"

namespace cardtest {

inline const TeminioPlanoSql::SubjectKey FreeKey{3, 9, 2, 0, 1};
constexpr int TestObject = 9501;
constexpr int Vaiciuliene = 301;
constexpr int Mockus = 302;
constexpr int Class9a = 501;

class ThematicPlanTest : public LessonCardTest {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        Query = Global::NewMainQuery();
        ASSERT_TRUE(Query && Query->IsValid());
    }

    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pam_faktas_temos_uzd_failai WHERE UzduotiesID IN (SELECT u.ID FROM "
                           "pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID WHERE t.PamokosID >= "
                           "%1);"
                           "DELETE FROM pam_faktas_temos_failai WHERE TemosID IN (SELECT ID FROM pam_faktas_temos "
                           "WHERE PamokosID >= %1);"
                           "DELETE FROM pam_faktas_temos_uzd WHERE TemosID IN (SELECT ID FROM pam_faktas_temos "
                           "WHERE PamokosID >= %1);"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID >= %1;"
                           "DELETE FROM am_sem_tvarkobj_temos WHERE TvarkObjID >= %2 OR TvarkObjID IN (SELECT ID "
                           "FROM am_sem_tvarkobj WHERE DisciplinaID = 2);"
                           "DELETE FROM am_sem_tvarkobj WHERE ID >= %2 OR DisciplinaID = 2;")
                .arg(TestLessons)
                .arg(TestObject));
        Query.reset();
        LessonCardTest::TearDown();
    }

    // A dialog as the card prepares it, for the lesson of the key (a class-501 lesson on the
    // semester's first day in slot 2 unless a test sets otherwise), shown on the screen.
    std::unique_ptr<TTeminioPlanoTemos> Dialog(const TeminioPlanoSql::SubjectKey& key = FreeKey) {
        auto dialog = std::make_unique<TTeminioPlanoTemos>(nullptr);
        dialog->Query = Query.get();
        dialog->MokytojoID = Vaiciuliene;
        dialog->SemestrasID = key.SemestrasID;
        dialog->TikslineKlase = key.TikslineKlase;
        dialog->DisciplinaID = key.DisciplinaID;
        dialog->LygisID = key.LygisID;
        dialog->UzsiemimoTipasID = key.UzsiemimoTipasID;
        dialog->Klase = true;
        dialog->RecID = Class9a;
        dialog->Data = TDateTime::FromDate(SemesterStart());
        dialog->EilesNr = Slot(2);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // The test subject object with topics "T<n>" numbered n.
    void MakeTestObject(std::initializer_list<int> numbers) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, "
                                       "LygisID, UzsiemimoTipasID, ValanduSkc) VALUES (%1, 3, 9, 2, 0, 1, 12.5) "
                                       "ON DUPLICATE KEY UPDATE ValanduSkc = 12.5;"
                                       "DELETE FROM am_sem_tvarkobj_temos WHERE TvarkObjID = %1;")
                            .arg(TestObject)));
        for (const int n : numbers)
            ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_tvarkobj_temos (TvarkObjID, EilesNr, Pavadinimas, "
                                           "UzduotiesPavadinimas, ValanduSkc) VALUES (%1, %2, 'T%2', 'U%2', 1);")
                                .arg(TestObject)
                                .arg(n)));
    }

    // "title=number" of the test object's topics, lowest number first.
    static QStringList Numbering() {
        QStringList shown;
        for (const QString& row :
             Rows(QStringLiteral("SELECT CONCAT(Pavadinimas, '=', EilesNr) FROM am_sem_tvarkobj_temos WHERE "
                                 "TvarkObjID = %1 ORDER BY EilesNr, Pavadinimas;")
                      .arg(TestObject)))
            shown << row;
        return shown;
    }

    static QDate SemesterStart() {
        return QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = 3;")), Qt::ISODate);
    }
    // The ID of slot n of semester 3.
    static int Slot(int n) {
        return Value(
                   QStringLiteral("SELECT ID FROM am_sem_pamokulaikas WHERE SemestrasID = 3 AND EilesNr = %1;").arg(n))
            .toInt();
    }

    // Lessons 9101-9105 (see the top of the file).
    void MakeEarlierLessons() {
        struct Lesson {
            int Id;
            int Days;
            int Slot;
            int Klase;
            int Teacher;
            const char* Topic;
        };
        const Lesson lessons[] = {{9101, 0, 2, 1, Vaiciuliene, "Pirmoji tema"},
                                  {9102, 7, 1, 1, Mockus, "Kito mokytojo tema"},
                                  {9103, 7, 3, 1, Vaiciuliene, "Trečioji tema"},
                                  {9104, 14, 2, 1, Vaiciuliene, "Ketvirtoji tema"},
                                  {9105, 3, 1, 0, Vaiciuliene, "Grupės tema"}};
        for (const Lesson& l : lessons)
            ASSERT_TRUE(Sql(
                QStringLiteral("INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                               "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) SELECT %1, 3, s.DataNuo + "
                               "INTERVAL %2 DAY, l.ID, l.Pradzia, l.Pabaiga, %3, 9, 2, 0, 1 FROM am_sem s JOIN "
                               "am_sem_pamokulaikas l ON l.SemestrasID = s.ID AND l.EilesNr = %4 WHERE s.ID = 3;"
                               "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES (%1, %5, %6);"
                               "INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (%1, '%7');")
                    .arg(l.Id)
                    .arg(l.Days)
                    .arg(l.Teacher)
                    .arg(l.Slot)
                    .arg(l.Klase)
                    .arg(Class9a)
                    .arg(QString::fromUtf8(l.Topic))));
        ASSERT_TRUE(Sql(QStringLiteral(
            "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) SELECT ID, 'Pirma užduotis' FROM "
            "pam_faktas_temos WHERE PamokosID = 9102;"
            "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) SELECT ID, 'Antra užduotis' FROM "
            "pam_faktas_temos WHERE PamokosID = 9102;"
            "INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas) SELECT ID, 'Vienintelė' FROM "
            "pam_faktas_temos WHERE PamokosID = 9103;"
            "INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas) SELECT ID, 'a.pdf', 'x' FROM "
            "pam_faktas_temos WHERE PamokosID = 9102;"
            "INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas) SELECT ID, 'b.docx', 'y' FROM "
            "pam_faktas_temos WHERE PamokosID = 9102;"
            "INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas) SELECT u.ID, 'c.pdf', 'z' "
            "FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID WHERE t.PamokosID = 9102 AND "
            "u.UzdPavadinimas = 'Pirma užduotis';")));
    }

    // Points the dialog's lesson at a day of the semester and a slot.
    void AtLesson(TTeminioPlanoTemos& dialog, int days, int slotId) {
        dialog.Data = TDateTime::FromDate(SemesterStart().addDays(days));
        dialog.EilesNr = slotId;
    }

    // The first data row whose column col shows text; -1 when none.
    static int RowOf(TAdvStringGrid* grid, const QString& text, int col = 1) {
        for (int row = 1; row < grid->RowCount(); ++row)
            if (grid->Cells(col, row) == text) return row;
        return -1;
    }
    // Column col of every data row, top to bottom.
    static QStringList Column(TAdvStringGrid* grid, int col) {
        QStringList texts;
        for (int row = 1; row < grid->RowCount(); ++row) texts << grid->Cells(col, row);
        return texts;
    }
    // A click on a row as the teacher makes it (shift extends the selection); what waits for the
    // click's end (an editor following the choice, its question) runs then.
    static void ClickRow(TAdvStringGrid* grid, int row, Qt::KeyboardModifiers modifiers = {}, int col = 1) {
        ASSERT_GE(row, 1);
        grid->scrollTo(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->CellRect(col, row).center());
        testenv::Settle();
    }
    static void DoubleClickRow(TAdvStringGrid* grid, int row, int col = 1) {
        ClickRow(grid, row, {}, col);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }

    QueryPtr Query;
};

}  // namespace cardtest
