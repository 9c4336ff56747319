#pragma once
// What the term-grades tests share: the card's option controls, a listener that records what it
// hears, the sheet's columns, and a school with term evaluations on the real server.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

#include <memory>

#include "core/App.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "lesson/Tlessongrid4.h"
#include "lessongrid_fixture.h"
#include "support/TestDb.h"

namespace termtest {

using lessontest::Input;

// After grouping: 1 "*", 2 student, 3 all grades, 4 average or sum, 5 evaluation, 6 cumulative,
// 7 and up the values.
constexpr int Star = 1;
constexpr int Name = 2;
constexpr int Grades = 3;
constexpr int Average = 4;
constexpr int Value = 5;
constexpr int Cumulative = 6;
constexpr int FirstValue = 7;

inline const QLocale Lithuanian(QLocale::Lithuanian, QLocale::Lithuania);
inline const QLocale English(QLocale::English, QLocale::UnitedKingdom);

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(Saved); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale Saved;
};

struct TermListener : TLessonGrid4OnCheck {
    QList<unsigned int> Buttons;
    QList<unsigned int> Changed;
    QList<TStudent*> ButtonRecords;
    void OnButtonClick4(TStudent* student) override {
        Buttons.append(student->MokinioID);
        ButtonRecords.append(student);
    }
    void OnPazymysChanged(TStudent* student) override { Changed.append(student->MokinioID); }
};

// The card's five option controls of the term tab; the activity combo lists lesson type 2.
struct TermOptions {
    QCheckBox ShowAll;
    QCheckBox Modules;
    QCheckBox ModuleDisciplines;
    QComboBox Activities;
    QCheckBox Sums;
    TermOptions() {
        ShowAll.setChecked(true);
        Activities.addItem(QString(), 0);
        Activities.addItem(QStringLiteral("Konsultacija"), 2);
        Activities.setCurrentIndex(0);
    }
};

// The value column of a value code; -1 for none.
inline int ValueColumn(const TAdvStringGrid& grid, unsigned int code) {
    for (int col = FirstValue; col < grid.ColCount(); ++col)
        if (grid.Objects(col, 0) == static_cast<qintptr>(code)) return col;
    return -1;
}

inline int RadioCount(const TAdvStringGrid& grid, int row) {
    int count = 0;
    for (int col = 0; col < grid.ColCount(); ++col) count += grid.IsRadio(col, row) ? 1 : 0;
    return count;
}

// The daily-grades school of lessontest with what term evaluations need: teachers (1 the
// lesson's, from that school, 2 another, 3 an administrator), grade types 1 (semester) and 2 (annual), a
// ten-point system 3 in whole points, lesson 3 of the same subject a week after lesson 1, and
// lesson 4 of lesson type 2 ("Konsultacija"). Each test starts without evaluations and without
// daily grades.
inline const char* const TermRows = R"SQL(
INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Admin) VALUES
    (2, 'Kitas', 'Jonas', 'jonas', 0), (3, 'Vadovė', 'Rūta', 'ruta', 1);
INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas) VALUES (1, 'Pusmečio', 'S'), (2, 'Metinis', 'M');
INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES
    (3, '10', 'Dešimtbalė sveikais', 'Skaitinis', 1, 1);
INSERT INTO vertinimo_sistemos_reiksmes (ID, SistemosID, EilesNr, Reiksme, Skaitine) VALUES
    (31, 3, 1, '1', 1), (40, 3, 10, '10', 10);
INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, UzsiemimoTipasID) VALUES
    (3, 1, '2024-10-08', 1, '08:00:00', '08:45:00', 1, 5, 1, 1),
    (4, 1, '2024-10-09', 1, '08:00:00', '08:45:00', 1, 5, 1, 2);
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID) VALUES (3, 1), (3, 2), (3, 3), (4, 1), (4, 2);
)SQL";

class TermDbTest : public lessontest::SchoolDbTest {
protected:
    static void SetUpTestSuite() {
        SchoolDbTest::SetUpTestSuite();
        if (Db().Ok) Db().Ok = testenv::RootSql(Db(), QString::fromUtf8(TermRows));
    }

    void SetUp() override {
        SchoolDbTest::SetUp();
        ASSERT_TRUE(testenv::RootSql(Db(), "DELETE FROM am_sem_klases_mokiniai_paz; DELETE FROM vesmar_audit;"));
        SavedUser = App().LoggedUserID;
        App().LoggedUserID = 1;
    }
    void TearDown() override {
        App().LoggedUserID = SavedUser;
        SchoolDbTest::TearDown();
    }

    // A numeric daily grade of a student in a lesson.
    static void Daily(unsigned int lesson, unsigned int student, const QString& number, int system = 1) {
        ASSERT_TRUE(testenv::RootSql(
            Db(), QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = %1, Pazymys_ListId = 0, "
                                 "Pazymys_Skaitinis = %2, Pazymys_Value = '%2' WHERE PamokosID = %3 AND "
                                 "MokinioID = %4;")
                      .arg(system)
                      .arg(number)
                      .arg(lesson)
                      .arg(student)));
    }
    // A list daily grade (system 2) of a student in a lesson.
    static void DailyListValue(unsigned int lesson, unsigned int student, int listId, const QString& shown) {
        ASSERT_TRUE(testenv::RootSql(
            Db(), QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 2, Pazymys_ListId = %1, "
                                 "Pazymys_Skaitinis = NULL, Pazymys_Value = '%2' WHERE PamokosID = %3 AND "
                                 "MokinioID = %4;")
                      .arg(listId)
                      .arg(shown)
                      .arg(lesson)
                      .arg(student)));
    }
    // An evaluation stored for lesson 1's subject (code as TStudent::PazymysID).
    static void StoreEvaluation(unsigned int student, int gradeType, int system, int code, const QString& shown,
                                bool confirmed) {
        const bool numeric = code >= 1000000;
        ASSERT_TRUE(testenv::RootSql(
            Db(), QStringLiteral("INSERT INTO am_sem_klases_mokiniai_paz (MokinioID, SemestrasID, TikslineKlase, "
                                 "DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID, PazymioSistemaID, "
                                 "Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv) VALUES "
                                 "(%1, 1, 5, 1, 0, 1, %2, %3, %4, %5, '%6', '%7');")
                      .arg(student)
                      .arg(gradeType)
                      .arg(system)
                      .arg(numeric ? 0 : code)
                      .arg(numeric ? LessonGrid::ValueCodeNumber(code) : QStringLiteral("NULL"), shown,
                           confirmed ? QStringLiteral("T") : QStringLiteral("N"))));
    }
    // "value/confirmed" of the student's stored evaluation of a grade type; empty for none.
    static QString Evaluation(unsigned int student, int gradeType = 1) {
        return testenv::RootValue(Db(), QStringLiteral("SELECT CONCAT(IF(Pazymys_ListId = 0, CAST(Pazymys_Skaitinis "
                                                       "AS CHAR), CAST(Pazymys_ListId AS CHAR)), '/', "
                                                       "PazymysPatv) FROM am_sem_klases_mokiniai_paz "
                                                       "WHERE MokinioID = %1 AND PazymioTipasID = %2;")
                                            .arg(student)
                                            .arg(gradeType));
    }
    static QStringList Messages() {
        QStringList texts;
        for (const auto& shown : MessageBoxSeam::TakeShown())
            texts.append(QStringLiteral("%1:%2").arg(shown.Kind).arg(shown.Text));
        return texts;
    }
    static QString Message(int kind, int text) { return QStringLiteral("%1:%2").arg(kind).arg(Lng(text)); }

    unsigned int SavedUser = 0;
    MessageBoxSeam::InterceptScope seam;
};

}  // namespace termtest
