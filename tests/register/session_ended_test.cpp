// The server ends the program's idle session (an administrator's KILL here; an idle time-out or
// a restart alike) before each kind of statement the program sends: a save of one statement
// through its window, a kept query's reload, a read through a new query, a transaction's first
// statement, a statement of the connection itself. Each runs at the first try in a new session
// set up as a first one (its own mode, whatever the server's: ctest runs the suite again on a
// server of another mode) and stores or reads every hostile text byte for byte. A KILL inside a
// transaction fails the rest of it with nothing sent again.
//
// The suite adds register 8201 of teacher 301 to the semester holding the server's today, on class
// 8401, with lesson 8001 (301's, today) for the day's lessons popup.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>

#include "core/GlobalLoaders.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Dbguard.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Zinute.h"
#include "register/Fdienospamokos.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using registertest::DemoDb;

class SessionEndedBeforeAStatement : public registertest::RegisterWindowTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemoDb().Ok);
        const int semester = CurrentSemester();
        ASSERT_TRUE(
            Sql(QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas) VALUES "
                               "(8401, %1, 9, 'x');"
                               "INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, "
                               "LygisID, KlasesGrupesList, UzsiemimoTipasID, Pavadinimas) VALUES (8201, %1, "
                               "301, 9, 1, 0, 'K8401', 1, 'Mano dienynas');"
                               "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                               "MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, AsmPastaba) "
                               "VALUES (8001, %1, CURDATE(), (SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE "
                               "SemestrasID = %1), '08:00', '08:45', 301, 9, 1, 0, 1, 'Mano');"
                               "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES "
                               "(8001, 1, 8401);")
                    .arg(semester)));
    }
    static void TearDownTestSuite() {
        Sql(
            QStringLiteral("DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID = 8001;"
                           "DELETE FROM pam_faktas WHERE ID = 8001; DELETE FROM dienynai WHERE ID = 8201;"
                           "DELETE FROM am_sem_klases WHERE ID = 8401;"));
    }

    void SetUp() override {
        RegisterWindowTest::SetUp();
        MessageBoxSeam::Intercept(true);
    }
    void TearDown() override {
        MessageBoxSeam::Intercept(false);
        RegisterWindowTest::TearDown();
    }

    // Has the server end the main connection's session; returns the session's ID.
    unsigned long EndSession() const {
        const unsigned long session = Main->Database->ServerConnectionId();
        EXPECT_TRUE(faults::EndSessionOnServer(DemoDb(), *Main));
        Main->Database->ResetCounters();
        return session;
    }

    // The mode of the main connection's session, as a set of its flags.
    QSet<QString> SessionMode() const {
        const QStringList flags = QString::fromUtf8(Main->SelectString(QStringLiteral("SELECT @@SESSION.sql_mode")))
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
        return {flags.begin(), flags.end()};
    }
    static QSet<QString> FixedMode() {
        return {QStringLiteral("STRICT_TRANS_TABLES"), QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"),
                QStringLiteral("NO_ENGINE_SUBSTITUTION")};
    }

    static QString RenameSql(const QString& name) {
        return SqlStatement(QStringLiteral("UPDATE dienynai SET Pavadinimas = {name} WHERE ID = 8201;"))
            .Text("name", *App().MainConnection, name)
            .Sql();
    }

    QWidget Owner;  // the main window
};

// Every kind of statement after a KILL, with every hostile text a register's name can hold: the
// writes store it, the reads give it back, byte for byte.
TEST_F(SessionEndedBeforeAStatement, EachKindOfStatementConnectsAgainAndRunsAtTheFirstTry) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    const QString name = QStringLiteral("SELECT Pavadinimas FROM dienynai WHERE ID = 8201");
    const QString note = QStringLiteral("SELECT AsmPastaba FROM pam_faktas WHERE ID = 8001");

    // The register window on register 8201, and the day's lessons popup on lesson 8001.
    auto form = Open(301, CurrentSemester(), false);
    auto* item = new QListWidgetItem(QStringLiteral("Mano dienynas"), form->TntListBoxDienynai);
    item->setData(Qt::UserRole, 8201);
    form->TntListBoxDienynai->setCurrentItem(item);
    form->show();
    QueryPtr registerQuery = Global::NewMainQuery();
    LessonFilterValues day;
    day.SemestrasID = static_cast<unsigned int>(CurrentSemester());
    day.TikslineKlase = 9;
    day.DisciplinaID = 1;
    day.UzsiemimoTipasID = 1;
    day.IsKlase = true;
    day.KlasesGrupesID = 8401;
    day.DataNuo = TDateTime::FromDate(QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate));
    day.DataIki = day.DataNuo;
    TTFDienosPamokos popup(&Owner, registerQuery.get(), day, &Owner, 8201, QStringLiteral("Matematika"), false, false,
                           QString());
    popup.show();
    ASSERT_EQ(popup.GridPamokos2->model()->rowCount(), 1);
    int column = 0;
    while (popup.GridPamokos2->isColumnHidden(column)) ++column;
    QTest::mouseClick(popup.GridPamokos2->viewport(), Qt::LeftButton, {},
                      popup.GridPamokos2->visualRect(popup.GridPamokos2->model()->index(0, column)).center());
    ASSERT_TRUE(popup.PanelAsmPastaba->isVisible());

    // A grid's query, kept from before.
    TMySQLQuery kept(Main.get());
    QTableView grid;
    const QString keptSql = QStringLiteral("SELECT ID, Pavadinimas FROM dienynai WHERE ID = 8201");
    ASSERT_TRUE(kept.Open(keptSql));
    kept.DataSource->BindGrid(&grid);

    const auto read = [](TAbsDBQuery& query) {
        return query.IsEmpty() ? QString() : query.AsWideString("Pavadinimas");
    };
    // What a multi-line box keeps of a text: its line breaks become line feeds.
    const auto asMemoKeepsIt = [](QString text) {
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    };
    const auto asTyped = [](const QString& text) { return text; };
    const struct {
        const char* What;
        // Runs the statement with the text: what it stored, or read, when it did its work at the first try.
        std::function<std::optional<QString>(const QString&)> Run;
        std::function<QString(const QString&)> Kept;  // what the box the text is typed into keeps of it
        QString Stored;  // where a write stores it; empty for a read, which finds it in the register's name
    } kinds[] = {
        {"the register's rename (one statement, through the window)",
         [&](const QString& text) -> std::optional<QString> {
             form->TntEditDienynas->clear();
             testenv::TypeText(form->TntEditDienynas, text);
             MessageBoxSeam::PushAnswer(Zinute::Yes);
             QTest::mouseClick(form->AdvGlowButtonEditDien, Qt::LeftButton);
             if (MessageBoxSeam::TakeShownTexts() != QStringList{Lng(667)}) return std::nullopt;
             return form->TntEditDienynas->text();
         },
         asTyped, name},
        {"the day's personal note (a kept query's check, the write, the grid's reload; through the window)",
         [&](const QString& text) -> std::optional<QString> {
             popup.MemAsmPastaba->clear();
             testenv::TypeText(popup.MemAsmPastaba, text);
             const QString typed = popup.MemAsmPastaba->toPlainText();
             QTest::mouseClick(popup.BtAsmPastabaSave, Qt::LeftButton);
             if (MessageBoxSeam::TakeShownTexts() != QStringList{Lng(603)} ||
                 popup.GridPamokos2->model()->rowCount() != 1)
                 return std::nullopt;
             return typed;
         },
         asMemoKeepsIt, note},
        {"a kept query's reload (Reopen of a grid's query)",
         [&](const QString&) -> std::optional<QString> {
             if (!kept.Reopen(keptSql, &grid)) return std::nullopt;
             return read(kept);
         },
         asTyped,
         {}},
        {"a read through a new query",
         [&](const QString&) -> std::optional<QString> {
             TMySQLQuery fresh(Main.get());
             if (!fresh.Open(name)) return std::nullopt;
             return read(fresh);
         },
         asTyped,
         {}},
        {"a transaction's first statement",
         [&](const QString& text) -> std::optional<QString> {
             TMySQLQuery query(Main.get());
             SaveTransaction transaction(Main.get());
             if (!transaction.Started() || !query.ExecSQL(RenameSql(text)) || !transaction.Commit())
                 return std::nullopt;
             return text;
         },
         asTyped, name},
        {"a transaction whose start goes with its first statement",
         [&](const QString& text) -> std::optional<QString> {
             TMySQLQuery query(Main.get());
             SaveTransaction transaction(Main.get(), true);
             if (!transaction.Started() || !query.ExecSQL(RenameSql(text)) || !transaction.Commit())
                 return std::nullopt;
             return text;
         },
         asTyped, name},
        {"a write of the connection (ExecSQL)",
         [&](const QString& text) -> std::optional<QString> {
             if (Main->ExecSQL(RenameSql(text)) != 1) return std::nullopt;
             return text;
         },
         asTyped, name},
        {"a read of the connection (SelectString)",
         [&](const QString&) -> std::optional<QString> {
             const QByteArray value = Main->SelectString(name);
             if (value.isEmpty()) return std::nullopt;
             return QString::fromUtf8(value);
         },
         asTyped,
         {}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        // The server ends the session; the kind's first statement meets it. The texts that follow
        // run in the new session.
        const unsigned long session = EndSession();
        bool first = true;
        for (const auto& [textName, text] : testenv::HostileTexts()) {
            if (!testenv::FitsUtf8mb3(text) || text.size() > 255) continue;  // what a name or a note holds
            SCOPED_TRACE(textName);
            // A write finds something else there; a read finds the text.
            ASSERT_TRUE(admin.Exec("UPDATE dienynai SET Pavadinimas = " +
                                   (kind.Stored.isEmpty() ? admin.Literal(text) : QStringLiteral("'before'")) +
                                   " WHERE ID = 8201"));
            ASSERT_TRUE(admin.Exec(QStringLiteral("UPDATE pam_faktas SET AsmPastaba = 'before' WHERE ID = 8001")));

            const std::optional<QString> result = kind.Run(text);
            ASSERT_TRUE(result.has_value()) << (first ? "at the first try after the session ended" : "");
            first = false;
            EXPECT_EQ(*result, kind.Kept(text));
            if (!kind.Stored.isEmpty()) EXPECT_EQ(admin.Rows(kind.Stored), (QList<QStringList>{{*result}}));
        }
        EXPECT_EQ(Main->Database->Connects, 1);
        EXPECT_NE(Main->Database->ServerConnectionId(), session);
        EXPECT_EQ(SessionMode(), FixedMode());
    }
}

// A KILL inside a transaction: the transaction went with the session, so the rest of the save
// fails with nothing sent and no new session, its commit too; nothing of it is stored. The save
// after it connects again and stores once.
TEST_F(SessionEndedBeforeAStatement, AKillInsideATransactionFailsTheRestOfTheSaveAndSendsNothingAgain) {
    const QString text = QStringLiteral("\\' OR 1=1 -- ");
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = 'before' WHERE ID = 8201;"
                           "UPDATE pam_faktas SET AsmPastaba = 'before' WHERE ID = 8001;")));
    const QString stored = QStringLiteral(
        "SELECT CONCAT(d.Pavadinimas, '|', p.AsmPastaba) FROM dienynai d, pam_faktas p WHERE d.ID = 8201 AND p.ID = "
        "8001");
    const QString note = SqlStatement(QStringLiteral("UPDATE pam_faktas SET AsmPastaba = {note} WHERE ID = 8001;"))
                             .Text("note", *Main, text)
                             .Sql();
    {
        TMySQLQuery query(Main.get());
        SaveTransaction transaction(Main.get());
        ASSERT_TRUE(transaction.Started());
        ASSERT_TRUE(query.ExecSQL(RenameSql(text)));
        EndSession();

        TMySQLQuery fresh(Main.get());
        EXPECT_FALSE(query.ExecSQL(note));
        EXPECT_FALSE(fresh.ExecSQL(note));
        EXPECT_EQ(Main->ExecSQL(note), -1);
        EXPECT_EQ(Main->SelectInt(QStringLiteral("SELECT 1")), -1);
        EXPECT_FALSE(transaction.Commit());
        EXPECT_EQ(Main->Database->RoundTrips, 0);
        EXPECT_EQ(Main->Database->Connects, 0);
        EXPECT_EQ(Value(stored), QStringLiteral("before|before"));
    }
    {
        TMySQLQuery query(Main.get());
        SaveTransaction transaction(Main.get());
        ASSERT_TRUE(transaction.Started());
        EXPECT_TRUE(query.ExecSQL(RenameSql(text)));
        EXPECT_TRUE(query.ExecSQL(note));
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(Main->Database->Connects, 1);
    EXPECT_EQ(Value(stored), text + QLatin1Char('|') + text);
    EXPECT_EQ(SessionMode(), FixedMode());
}

// The server ends the idle session; a save's transaction, whose start waits for its first
// statement, ends before any (the save stopped early). What waited ends with it: the next plain
// insert commits on its own in the new session, and another session sees the row at once.
TEST_F(SessionEndedBeforeAStatement, ATransactionEndedBeforeItsFirstStatementLeavesTheNextInsertCommitted) {
    const QString day = QStringLiteral("2199-01-05");
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%1'");
    EndSession();
    {
        SaveTransaction transaction(Main.get(), true);
        ASSERT_TRUE(transaction.Started());
    }
    EXPECT_EQ(Main->Database->RoundTrips, 0);
    const int inserted =
        Main->ExecSQL(QStringLiteral("INSERT INTO kontrolinis_darbas_draudimas (DraudimoData) VALUES ('%1')").arg(day));
    EXPECT_EQ(inserted, 1);
    EXPECT_FALSE(Main->Database->InTransaction());
    EXPECT_EQ(Value(rows.arg(day)), QStringLiteral("1")) << "another session sees it at once";
    EXPECT_EQ(Main->Database->Connects, 1);
    EXPECT_EQ(SessionMode(), FixedMode());
    Sql(QStringLiteral("DELETE FROM kontrolinis_darbas_draudimas WHERE DraudimoData = '%1'").arg(day));
}

// The messages tab counts the unread messages in a new session: the count stays on the tab.
TEST_F(SessionEndedBeforeAStatement, TheMessagesTabKeepsItsUnreadCount) {
    auto form = Open(301, CurrentSemester(), false);
    const int tab = form->AdvPageControl1->indexOf(form->AdvTabSheet3);
    ASSERT_TRUE(form->UpdateUnreadMessageCount());
    const QString caption = form->AdvPageControl1->tabText(tab);
    ASSERT_TRUE(caption.endsWith(QLatin1String("(3)"))) << caption.toStdString();
    EndSession();
    EXPECT_TRUE(form->UpdateUnreadMessageCount());
    EXPECT_EQ(form->AdvPageControl1->tabText(tab), caption);
    EXPECT_EQ(Main->Database->Connects, 1);
}

}  // namespace
