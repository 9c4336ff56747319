// Target classes from params, class-and-group reference lists, and the display-name
// expressions run inside real SELECTs.
#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>

#include "core/Klasesconfig.h"
#include "loaders_fixture.h"

namespace {

// Every row of a SELECT, columns joined by "|", read through the program's own query.
QStringList Rows(TMySQLConnect* connection, const QString& sql) {
    // Rows runs the statement through the program's own query class; a failed Open records a
    // non-fatal failure and returns an empty list, so the test goes on and its comparison fails.
    TMySQLQuery query(connection);
    QStringList rows;
    if (!query.Open(sql)) {
        ADD_FAILURE() << "statement failed: " << sql.toStdString();
        return rows;
    }
    // Each row becomes one string: columns read as text and joined by "|", so a row of 3 and an
    // empty name reads "3|".
    for (; !query.Eof(); query.Next()) {
        QStringList columns;
        for (int c = 0; c < query.FieldCount(); ++c) columns << query.AsWideString(c);
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// ComboIds gives each item's data as an int, in item order, so a load can be checked by IDs alone.
QList<int> ComboIds(const QComboBox& box) {
    QList<int> ids;
    for (int i = 0; i < box.count(); ++i) ids << box.itemData(i).toInt();
    return ids;
}

class TargetClasses : public loaderstest::SchoolDbTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, because it checks the database and installs the connection
        // the config and loaders read from.
        loaderstest::SchoolDbTest::SetUp();
        // Every test starts from the row the schema lays down: empty names, every grade in use.
        ASSERT_TRUE(Root("DELETE FROM params; INSERT INTO params (ID) VALUES (1);"));
    }
    // Grade 1 named, grade 5 with an empty name and switched off, grade 6 flagged 2, 13 off.
    static void SchoolSwitchesGradesOff() {
        // Kl_06_Use = 2 is there to show that only the value 1 counts as in use.
        ASSERT_TRUE(
            Root("UPDATE params SET Kl_01 = 'Priešmokyklinė', Kl_05 = '', Kl_05_Use = 0, "
                 "Kl_06_Use = 2, Kl_13_Use = 0 WHERE ID = 1;"));
    }
};

TEST_F(TargetClasses, ConfigReadsNamesAndCountsOnlyFlagOneAsInUse) {
    SchoolSwitchesGradesOff();
    const CTTKlasesConfig config;
    // KlName is indexed by grade minus one; grade 5's empty name falls back to its two-digit
    // number "05", as does grade 13's.
    EXPECT_EQ(config.KlName[0], QStringLiteral("Priešmokyklinė"));
    EXPECT_EQ(config.KlName[4], QStringLiteral("05"));
    EXPECT_EQ(config.KlName[12], QStringLiteral("13"));
    // In use are all grades except 5 and 13 (flag 0) and 6 (flag 2).
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(config.KlUse[n - 1], n != 5 && n != 6 && n != 13) << "grade " << n;
}

TEST_F(TargetClasses, ConfigKeepsDefaultsWithoutDatabaseOrParamsRow) {
    SchoolSwitchesGradesOff();
    const auto expectDefaults = [](const CTTKlasesConfig& config) {
        for (int n = 1; n <= 13; ++n) {
            // arg(n, 2, 10, '0') pads to two digits, so 1 gives "01" and 13 gives "13".
            EXPECT_EQ(config.KlName[n - 1], QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
            EXPECT_TRUE(config.KlUse[n - 1]);
        }
    };
    // With no main connection the config keeps its defaults, although params now holds names and
    // switched-off grades.
    App().MainConnection = nullptr;
    expectDefaults(CTTKlasesConfig());

    App().MainConnection = Conn.get();
    // With a connection but no params row there is nothing to read, so the defaults must stay here
    // too.
    ASSERT_TRUE(Root("DELETE FROM params;"));
    expectDefaults(CTTKlasesConfig());
}

TEST_F(TargetClasses, ComboListsGradesInUseAndTheOneAlwaysShown) {
    SchoolSwitchesGradesOff();
    QComboBox box;
    // A left-over item with ID 99 must be gone after the load.
    box.addItem(QStringLiteral("left over"), 99);
    // The spy shows that loading never reaches a handler through currentIndexChanged.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);

    Global::LoadTikslinesKlases(&box, 0);
    // Grades 5, 6 and 13 are switched off and left out; ID 99 is gone, and the item data is the
    // grade number.
    EXPECT_EQ(ComboIds(box), (QList<int>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(box.itemText(0), QStringLiteral("Priešmokyklinė"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("02"));
    // The load selects nothing, whatever grade is listed first.
    EXPECT_EQ(box.currentIndex(), -1);

    // Passing 5 adds that grade though switched off, in grade order between 4 and 7, named "05"
    // because its name is empty.
    Global::LoadTikslinesKlases(&box, 5);  // a lesson of a grade switched off since
    EXPECT_EQ(ComboIds(box), (QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(box.itemText(4), QStringLiteral("05"));
    Global::LoadTikslinesKlases(&box, 6);
    EXPECT_TRUE(ComboIds(box).contains(6));
    // Not one of the loads above changed the current index through a signal.
    EXPECT_EQ(changes.count(), 0);

    Global::ClearTikslinesKlases(&box);
    EXPECT_EQ(box.count(), 0);
    // A null combo must be accepted; the test only needs the call to return.
    Global::LoadTikslinesKlases(nullptr, 0);
}

TEST_F(TargetClasses, NameSqlHasItsExactTextAndNamesEveryGrade) {
    // The expression nests one if per grade 1 to 13 and ends in '', so any other value gives an
    // empty name.
    EXPECT_EQ(Global::TikslineKlaseNameSql(QStringLiteral("f.TikslineKlase"), QStringLiteral("par")),
              QStringLiteral(
                  " if(f.TikslineKlase = 1, par.Kl_01, if(f.TikslineKlase = 2, par.Kl_02, if(f.TikslineKlase = 3, "
                  "par.Kl_03, if(f.TikslineKlase = 4, par.Kl_04, if(f.TikslineKlase = 5, par.Kl_05, "
                  "if(f.TikslineKlase = 6, par.Kl_06,  if(f.TikslineKlase = 7, par.Kl_07, if(f.TikslineKlase = 8, "
                  "par.Kl_08, if(f.TikslineKlase = 9, par.Kl_09, if(f.TikslineKlase = 10, par.Kl_10, "
                  "if(f.TikslineKlase = 11, par.Kl_11, if(f.TikslineKlase = 12, par.Kl_12, if(f.TikslineKlase = 13, "
                  "par.Kl_13, ''))))))))))))) "));

    ASSERT_TRUE(Root("UPDATE params SET Kl_03 = '3 kl.', Kl_07 = 'Septintokai', Kl_13 = 'Abiturientai' WHERE ID = 1;"));
    // Values 0 and 14 lie outside 1 to 13 and fall through to ''; grade 1's name is empty in
    // params, so its row is "1|".
    const QString sql = QStringLiteral("SELECT f.TikslineKlase, ") +
                        Global::TikslineKlaseNameSql(QStringLiteral("f.TikslineKlase"), QStringLiteral("par")) +
                        QStringLiteral(
                            " FROM (SELECT 0 AS TikslineKlase UNION ALL SELECT 1 UNION ALL SELECT 3 "
                            "UNION ALL SELECT 7 UNION ALL SELECT 13 UNION ALL SELECT 14) f "
                            "JOIN params par ON par.ID = 1 ORDER BY f.TikslineKlase;");
    // The column itself: an empty name stays empty here (the "01".."13" default is the config's).
    EXPECT_EQ(Rows(Conn.get(), sql), (QStringList{"0|", "1|", "3|3 kl.", "7|Septintokai", "13|Abiturientai", "14|"}));
}

TEST_F(TargetClasses, ClassNameCaseCarriesHostileNamesAsPlainText) {
    // A name that would end the literal and comment out the rest if it went in unescaped.
    ASSERT_TRUE(Root("UPDATE params SET Kl_02 = 'Bad'') -- \\\\', Kl_13 = 'Trylikta' WHERE ID = 1;"));
    const CTTKlasesConfig config;
    ASSERT_EQ(config.KlName[1], QStringLiteral("Bad') -- \\"));
    const QString caseSql = config.ClassNameCaseSql(QStringLiteral("k.Klase"), Conn.get());
    // Grade 1 has an empty name, so the CASE carries the default "01"; grade 2's hostile name
    // follows inside quotes.
    EXPECT_TRUE(caseSql.startsWith(QStringLiteral("CASE k.Klase WHEN 1 THEN '01' WHEN 2 THEN '")));
    // Grade 13 is the ELSE branch, so every value outside 1 to 12 gets grade 13's name.
    EXPECT_TRUE(caseSql.endsWith(QStringLiteral("' WHEN 12 THEN '12' ELSE 'Trylikta' END")));

    const QString sql = QStringLiteral("SELECT k.Klase, ") + caseSql +
                        QStringLiteral(
                            " FROM (SELECT 0 AS Klase UNION ALL SELECT 2 UNION ALL SELECT 12 UNION ALL "
                            "SELECT 13) k ORDER BY k.Klase;");
    // The value 0 comes out as "Trylikta" through the ELSE branch, and grade 2's name comes back
    // exactly as stored.
    EXPECT_EQ(Rows(Conn.get(), sql), (QStringList{"0|Trylikta", "2|Bad') -- \\", "12|12", "13|Trylikta"}));
}

// IDs 1..6 of a table joined under alias onto the IDs 1..6 and a missing 99, in ID order.
QString NamesSql(const QString& expression, const QString& table, const QString& alias) {
    // The alias is passed with its dot ("mk."); chopped(1) drops the dot for the table alias,
    // giving "mokiniai mk ON mk.ID = x.ID". The LEFT JOIN leaves ID 99 without a row, so the
    // expression sees a NULL ID.
    return QStringLiteral("SELECT ") + expression +
           QStringLiteral(
               " FROM (SELECT 1 AS ID UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
               "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 99) x LEFT JOIN ") +
           table + QLatin1Char(' ') + alias.chopped(1) + QStringLiteral(" ON ") + alias +
           QStringLiteral("ID = x.ID ORDER BY x.ID;");
}

class NameExpressions : public loaderstest::SchoolDbTest {};

TEST_F(NameExpressions, FallBackAndCutInsideARealSelect) {
    // A 60-letter surname, a space and a 60-letter first name make 121 characters, more than the
    // CHAR cut of each expression.
    const QString a60 = QString(60, QLatin1Char('A'));
    const QString b60 = QString(60, QLatin1Char('B'));
    const QString c30 = QString(30, QLatin1Char('C'));
    ASSERT_TRUE(
        Root(QStringLiteral("INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES "
                            "(1, 'Žukauskaitė', 'Eglė', 'X1'), (2, 'Petraitis', '', ''), (3, '', 'Jonas', ''), "
                            "(4, '', '', 'K-123'), (5, '', '', ''), (6, '%1', '%2', '');"
                            "INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES "
                            "(1, 'Jonaitienė', 'Rasa', 'JR'), (2, 'Kazlauskas', 'Petras', ''), (3, '', '', 'PK'), "
                            "(4, '', '', ''), (5, 'Vaitkus', '', 'V'), (6, '%1', '%2', '%3');"
                            "INSERT INTO disciplinos (ID, Pavadinimas, Pavadinimas2, Kodas) VALUES "
                            "(1, 'Matematika', 'Math', 'MAT'), (2, '', 'Anglų kalba', 'ANG'), (3, '', '', 'FIZ'), "
                            "(4, '', 'Dailė', ''), (5, '', '', ''), (6, '%4', '', '');")
                 .arg(a60, b60, c30, QString(90, QLatin1Char('D')))));

    // Surname and first name join with a space; either one alone stands as it is; with neither
    // comes the pupil code, then "-ID:5-"; row 6 is cut to 100 characters; the missing ID 99 gives
    // "".
    EXPECT_EQ(Rows(Conn.get(), NamesSql(Global::MokinysName(QStringLiteral("mk.")), "mokiniai", "mk.")),
              (QStringList{QStringLiteral("Žukauskaitė Eglė"), "Petraitis", "Jonas", "K-123", "-ID:5-",
                           (a60 + ' ' + b60).left(100), ""}));
    // The teacher's short name is added in brackets when present and stands alone when both names
    // are empty; the whole is cut to 110 characters.
    EXPECT_EQ(Rows(Conn.get(), NamesSql(Global::MokytojasName(QStringLiteral("m2.")), "mokytojai", "m2.")),
              (QStringList{QStringLiteral("Jonaitienė Rasa [JR]"), "Kazlauskas Petras", "PK", "-ID:4-", "Vaitkus [V]",
                           (a60 + ' ' + b60 + " [" + c30 + ']').left(110), ""}));
    // The subject takes Pavadinimas, else Pavadinimas2, else Kodas, else "-ID:n-"; row 6's 90
    // letters are cut to 60.
    EXPECT_EQ(Rows(Conn.get(), NamesSql(Global::DisciplinaName(QStringLiteral("d.")), "disciplinos", "d.")),
              (QStringList{"Matematika", QStringLiteral("Anglų kalba"), "FIZ", QStringLiteral("Dailė"), "-ID:5-",
                           QString(60, QLatin1Char('D')), ""}));
}

}  // namespace
