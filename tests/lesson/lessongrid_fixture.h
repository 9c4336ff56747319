#pragma once
// What the lesson grid tests share: input arrays as the lesson card builds them, listeners
// that record what they hear, a shown grid to click on, and clicks through the view.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "core/App.h"
#include "core/db/Tmysqlconnect.h"
#include "lesson/Lessongridrecords.h"
#include "lesson/Tlessongrid.h"
#include "lesson/Tlessongrid2.h"
#include "platform/AdvGrid.h"
#include "support/TestDb.h"

namespace lessontest {

// Students and elements owned by the test, handed out as the card's arrays.
struct Input {
    std::vector<std::unique_ptr<TStudent>> OwnedStudents;
    std::vector<std::unique_ptr<TColElement>> OwnedElements;
    DynamicArray<TStudent*> Students;
    DynamicArray<TColElement*> Elements;
    DynamicArray<TSelectedElem> Selected;

    TStudent& Student(unsigned int id, const QString& name, const QString& group = "5a",
                      const QString& tipas = "Mokinys") {
        OwnedStudents.push_back(std::make_unique<TStudent>(false, 1, group, id, name));
        TStudent& s = *OwnedStudents.back();
        s.Tipas = tipas;
        s.IsejimoData = TDateTime::Encode(9999, 12, 31);
        Students.append(&s);
        return s;
    }
    TColElement& Element(unsigned int id, const QString& name, int system = 0, bool numeric = false) {
        OwnedElements.push_back(std::make_unique<TColElement>(id, name, system, numeric));
        Elements.append(OwnedElements.back().get());
        return *OwnedElements.back();
    }
};

struct AttendanceListener : TLessonGridOnCheck {
    QList<std::pair<unsigned int, unsigned int>> Checks;
    QList<unsigned int> Buttons;
    void DoOnCheck(unsigned int student, unsigned int element) override { Checks.append({student, element}); }
    void OnButtonClick(TStudent* student) override { Buttons.append(student->MokinioID); }
};

struct GradesListener : TLessonGrid2OnCheck {
    QList<std::pair<unsigned int, bool>> Buttons;  // student, deleteGrade
    QList<unsigned int> Changed;
    void OnButtonClick(TStudent* student, bool deleteGrade) override {
        Buttons.append({student->MokinioID, deleteGrade});
    }
    void OnPazymysChanged(TStudent* student) override { Changed.append(student->MokinioID); }
};

// A grid shown offscreen, large enough for every cell to be clicked.
inline std::unique_ptr<TAdvStringGrid> ShownGrid() {
    auto grid = std::make_unique<TAdvStringGrid>();
    grid->resize(1400, 700);
    grid->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    return grid;
}

inline void ClickAt(TAdvStringGrid& grid, const QRect& rect) {
    ASSERT_FALSE(rect.isEmpty()) << "nothing to click there";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
}

// The row whose student cell (column col) holds the student's ID; -1 for none.
inline int RowOf(const TAdvStringGrid& grid, int col, unsigned int studentId) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Objects(col, row) == static_cast<qintptr>(studentId)) return row;
    return -1;
}

// The brush and font colour the grid paints a cell with.
struct Look {
    QColor Brush;
    QColor FontColor;
    bool Bold = false;
    int PointSize = 0;
};
inline Look LookOf(const TAdvStringGrid& grid, int col, int row) {
    QColor brush;
    TGridFont font;
    Qt::Alignment alignment;
    grid.CellLook(col, row, 0, brush, font, alignment);
    return {brush, font.Color, font.Font.bold(), font.Font.pointSize()};
}

// A school of its own: lesson 1 in an open semester, lesson 2 in a locked one, both of teacher 1
// (signed in: a grade is written only while the signed-in teacher is there and active); students 1-3
// enrolled, 4 a guest (not "Mokinys"), 5 in no lesson; grading system 1 numeric from 1 to 10 in
// half points, system 2 a list (11 "įsk.", 12 "neįsk."). Student 1 has attendance type 20.
inline const char* const LessonRows = R"SQL(
INSERT INTO am (ID, Pavadinimas) VALUES (1, '2024-2025');
INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES (1, 'Mokytoja', 'Ona', 'ona');
INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES
    (1, 1, 'I', '2024-09-01', '2025-01-31', 0), (2, 1, 'II', '2025-02-01', '2025-06-30', 1);
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, UzsiemimoTipasID) VALUES
    (1, 1, '2024-10-01', 1, '08:00:00', '08:45:00', 1, 5, 1, 1),
    (2, 2, '2025-03-03', 1, '08:00:00', '08:45:00', 1, 5, 1, 1);
INSERT INTO mokiniai (ID, Pavarde, Vardas, Tipas) VALUES
    (1, 'Jonaitė', 'Ona', 'Mokinys'), (2, 'Petraitis', 'Jonas', 'Mokinys'), (3, 'Kazlauskas', 'Petras', 'Mokinys'),
    (4, 'Svečias', 'Tomas', 'Svečias'), (5, 'Niekur', 'Rasa', 'Mokinys');
INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES
    (1, '10b', 'Dešimtbalė', 'Skaitinis', 0.5, 1), (2, 'įsk.', 'Įskaita', 'Sarasas', 1, 1);
INSERT INTO vertinimo_sistemos_reiksmes (ID, SistemosID, EilesNr, Reiksme, Skaitine) VALUES
    (1, 1, 1, '1', 1), (2, 1, 2, '10', 10), (11, 2, 1, 'įsk.', NULL), (12, 2, 2, 'neįsk.', NULL);
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, DalyvavimoTipasID) VALUES
    (1, 1, 20), (1, 2, NULL), (1, 3, NULL), (1, 4, NULL), (2, 1, NULL);
)SQL";

// Each suite gets that school; each test connects the main connection to it afresh, with no
// grade stored.
class SchoolDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Db() = testenv::FreshSchoolDb(false);
        if (Db().Ok) Db().Ok = testenv::RootSql(Db(), QString::fromUtf8(LessonRows));
    }
    static testenv::DbInfo& Db() {
        static testenv::DbInfo db;
        return db;
    }

    void SetUp() override {
        ASSERT_TRUE(Db().Ok) << "no test database";
        ASSERT_TRUE(testenv::RootSql(Db(),
                                     "UPDATE pam_faktas_mokiniai SET PazymioSistemaID = NULL, "
                                     "Pazymys_ListId = 0, Pazymys_Skaitinis = NULL, Pazymys_Value = '', "
                                     "PazymysPatv = 'N', Pazymys_Info = '';"));
        Conn = std::make_unique<TMySQLConnect>(nullptr, QString());
        Conn->Database->Params = DBParams{Db().User, Db().Password, Db().Host, Db().Name, Db().Port};
        ASSERT_TRUE(Conn->ConnectCurrent());
        SavedMain = App().MainConnection;
        App().MainConnection = Conn.get();
        SavedUser = App().LoggedUserID;
        App().LoggedUserID = 1;
    }
    void TearDown() override {
        App().MainConnection = SavedMain;
        App().LoggedUserID = SavedUser;
    }

    // One column of one participant's row, as administrator sees it ("NULL" for NULL).
    static QString Stored(unsigned int lesson, unsigned int student, const QString& column) {
        return testenv::RootRows(Db(), "SELECT " + column + " FROM pam_faktas_mokiniai WHERE PamokosID = " +
                                           QString::number(lesson) + " AND MokinioID = " + QString::number(student))
            .value(0);
    }

    std::unique_ptr<TMySQLConnect> Conn;
    TAbsDBConnect* SavedMain = nullptr;
    unsigned int SavedUser = 0;
};

}  // namespace lessontest
