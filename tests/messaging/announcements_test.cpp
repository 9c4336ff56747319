// The announcements tab of the register window and the announcement dialog, against the demo
// school on the real server and the real FTP server: the list a teacher may read and its pages,
// the names the list gives, deleting one's own, writing a new announcement, what only the sender
// may do, hostile titles and texts, attachments, and which session every statement runs on.
//
// Demo announcements seen by 301 (Vaičiulienė), newest first: 804 (hers, to the module group),
// 503 (Mockus to her alone), 502 (hers, to 9a's parents), 501 (admin to all teachers), 802 (hers,
// audience type 'Absolventai'), 803 (admin to all teachers, inactive); 801 (Mockus to 9b) is not
// hers to read. Rows the tests add have IDs from 9000 and are older than every demo row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/App.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tmysqlconnect.h"
#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/services/Tftp.h"
#include "core/texts/LangEngineDLL.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "messages_fixture.h"
#include "messaging/Fskelbimas.h"
#include "messaging/Tskelbimai.h"
#include "platform/AdvGrid.h"
#include "platform/FileDialog.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/RowChoice.h"
#include "support/StatementCounter.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using messagestest::DemoDb;

// The Lithuanian month names as they follow a year ("2026 m. gruodžio 13 d.").
QString LithuanianCreationText(const QDateTime& at) {
    static const char* const months[] = {"sausio", "vasario",   "kovo",    "balandžio", "gegužės",   "birželio",
                                         "liepos", "rugpjūčio", "rugsėjo", "spalio",    "lapkričio", "gruodžio"};
    return QStringLiteral("%1 %2 %3   %4")
        .arg(at.date().year())
        .arg(QString::fromUtf8(months[at.date().month() - 1]))
        .arg(at.date().day())
        .arg(at.time().toString(QStringLiteral("hh:mm")));
}

// The demo school, both connections and 301 signed in come from the messages fixture.
class AnnouncementsTest : public messagestest::MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        if (HasFatalFailure()) return;
        Semester = Value(QStringLiteral("SELECT SemestrasID FROM skelbimai WHERE ID = 804")).toInt();
        ASSERT_GT(Semester, 0);
        LastDemoId = Value(QStringLiteral("SELECT MAX(ID) FROM skelbimai WHERE ID < 9000")).toInt();
        RegisterAnnouncementsForRegisterWindow();
    }

    void TearDown() override {
        Form.reset();
        // Everything the tests added: rows of their own and announcements written through the dialog.
        Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID > %1; DELETE FROM skelbimai_failai WHERE SkelbimoID >= 9000;"
                           "DELETE FROM am_sem_klases WHERE ID >= 9000;")
                .arg(LastDemoId));
        DienynasServices() = TDienynasServices{};
        MessagesTest::TearDown();
    }

    // The register window of 301 as the wait window opens it, shown; its controller.
    TSkelbimai& OpenWindow() {
        Form = std::make_unique<TFormDienynas>(nullptr, 301, Semester, false);
        Form->resize(1200, 800);
        Form->show();
        QCoreApplication::processEvents();  // the activation that follows the first show
        Form->AdvPageControl1->setCurrentWidget(Form->AdvTabSheet2);
        auto* announcements = dynamic_cast<TSkelbimai*>(Form->Announcements.get());
        EXPECT_NE(announcements, nullptr);
        return *announcements;
    }

    // An announcement of the tests, a year and minutesOld minutes old, by sender (0: NULL).
    static QString Row(int id, int sender, const QString& type, int classOrGroup, const QString& text,
                       int minutesOld = 0) {
        return QStringLiteral(
                   "(%1, NOW() - INTERVAL 1 YEAR - INTERVAL %2 MINUTE, (SELECT SemestrasID FROM skelbimai "
                   "WHERE ID = 804), %3, '%4', 'Visi', %5, 'Testas %1', '%6', CURDATE(), CURDATE())")
            .arg(id)
            .arg(minutesOld)
            .arg(sender == 0 ? QStringLiteral("NULL") : QString::number(sender))
            .arg(type)
            .arg(classOrGroup)
            .arg(QString(text).replace("\r", "\\r").replace("\n", "\\n"));
    }
    static void AddAnnouncements(const QStringList& rows) {
        ASSERT_TRUE(
            Sql("INSERT INTO skelbimai (ID, SukurimoData, SemestrasID, SiuntejasID, GavejoTipas, Gavejas, "
                "KlasesGrupesID, Pavadinimas, Tekstas, GaliojaNuo, GaliojaIki) VALUES " +
                rows.join(", ") + ";"));
    }
    static void AddAnnouncement(int id, int sender, const QString& type, int classOrGroup, const QString& text) {
        AddAnnouncements({Row(id, sender, type, classOrGroup, text)});
    }

    // The list as shown: one field of every row.
    QStringList Column(const char* field) const {
        QStringList values;
        TSarnDBGridC* grid = Form->GridSkelbimai;
        QAbstractItemModel* model = grid->model();
        if (!model) return values;
        int column = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnFieldName(c) == QLatin1String(field)) column = c;
        if (column < 0) return values;
        for (int row = 0; row < model->rowCount(); ++row) values << model->index(row, column).data().toString();
        return values;
    }
    QString Field(int id, const char* field) const {
        const int row = Column("ID").indexOf(QString::number(id));
        return row < 0 ? QStringLiteral("<not listed>") : Column(field).value(row);
    }

    // Selects the row of the announcement as a click would (the grid moves the list's cursor).
    void SelectRow(int id) const {
        TSarnDBGridC* grid = Form->GridSkelbimai;
        const int row = Column("ID").indexOf(QString::number(id));
        ASSERT_GE(row, 0) << id << " is not listed";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    void DoubleClickRow(int id) const {
        TSarnDBGridC* grid = Form->GridSkelbimai;
        const int row = Column("ID").indexOf(QString::number(id));
        ASSERT_GE(row, 0) << id << " is not listed";
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    static TTFSkelbimas* Dialog(QWidget* window) {
        auto* dialog = qobject_cast<TTFSkelbimas*>(window);
        EXPECT_NE(dialog, nullptr) << "not the announcement dialog";
        return dialog;
    }

    static int SelectedData(const QComboBox* combo) { return combo->currentData().toInt(); }
    static QString TeacherName(int id) {
        return Value("SELECT " + Global::MokytojasName(QStringLiteral("d.")) +
                     " FROM mokytojai d WHERE d.ID = " + QString::number(id));
    }

    int Semester = 0;
    int LastDemoId = 0;
    std::unique_ptr<TFormDienynas> Form;
    MessageBoxSeam::InterceptScope Messages;
    FileDialog::InterceptScope Dialogs;
};

TEST_F(AnnouncementsTest, TheListHoldsWhatTheTeacherMayReadNewestFirstFromEverySemester) {
    // One from the other semester, her own, is listed too; a colleague's to another teacher is not.
    AddAnnouncement(9001, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("Senas"));
    ASSERT_TRUE(
        Sql(QStringLiteral("UPDATE skelbimai SET SemestrasID = %1 WHERE ID = 9001;").arg(Semester == 3 ? 4 : 3)));
    AddAnnouncement(9002, 302, QStringLiteral("Mokytojas"), 303, QStringLiteral("Kitam"));
    TSkelbimai& list = OpenWindow();
    EXPECT_EQ(Column("ID"), (QStringList{"804", "503", "502", "501", "802", "803", "9001"}));
    QStringList shown;
    TSarnDBGridC* grid = Form->GridSkelbimai;
    for (int position = 0; position < grid->ColumnCount(); ++position) {
        const int column = grid->horizontalHeader()->logicalIndex(position);
        if (!grid->isColumnHidden(column)) shown << grid->ColumnFieldName(column);
    }
    EXPECT_EQ(shown, (QStringList{"SukurimoData", "SemestrasName", "Pavadinimas", "Tekstas", "SiuntejasName",
                                  "GavejasName", "GavejoTipasName", "KlaseGrupeName"}));
    EXPECT_FALSE(Form->BtAtgalSkelb->isEnabled());
    EXPECT_FALSE(Form->BtPirmynSkelb->isEnabled());
    EXPECT_EQ(Field(503, "SiuntejasName"), TeacherName(302)) << "the sender's display name";
    EXPECT_EQ(Field(501, "GavejoTipasName"), Lng(196));
    EXPECT_EQ(Field(502, "GavejasName"), Lng(193));
    EXPECT_EQ(Field(804, "GavejasName"), Lng(191));
    EXPECT_TRUE(Field(9001, "SemestrasName").startsWith(Value("SELECT Pavadinimas FROM am WHERE ID = 2") + ", "));

    // Below 0 is the first page; the label reloads it.
    list.LoadAnnouncementPage(-5);
    EXPECT_EQ(list.CurrentOffset(), 0);
    EXPECT_FALSE(Form->BtAtgalSkelb->isEnabled());
    Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID = 9001"));
    QTest::mouseClick(Form->LbSkelbimai, Qt::LeftButton);
    EXPECT_EQ(Column("ID").size(), 6);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
}

TEST_F(AnnouncementsTest, ThePagesFollowTheServerAndEveryPageOpensItsAnnouncements) {
    // 6 demo rows and 35 of the tests: pages of 20, 20 and 1.
    QStringList rows;
    for (int n = 1; n <= 35; ++n) rows << Row(9000 + n, 301, QStringLiteral("Mokytojas"), 0, QString(), n);
    AddAnnouncements(rows);
    TSkelbimai& list = OpenWindow();
    EXPECT_TRUE(Form->BtPirmynSkelb->isEnabled());
    Form->BtPirmynSkelb->click();
    EXPECT_EQ(list.CurrentOffset(), 20);
    EXPECT_TRUE(Form->BtAtgalSkelb->isEnabled());
    EXPECT_TRUE(Form->BtPirmynSkelb->isEnabled()) << "a page of exactly 20 may have more after it";
    Form->BtPirmynSkelb->click();
    EXPECT_EQ(Column("ID"), QStringList{"9035"});
    EXPECT_FALSE(Form->BtPirmynSkelb->isEnabled());

    // The third page's announcement opens as one of the first would.
    QString title;
    testenv::WhenModal([&](QWidget* window) {
        title = Dialog(window)->EdPavadinimas->text();
        window->close();
    });
    DoubleClickRow(9035);
    EXPECT_EQ(title, QStringLiteral("Testas 9035"));
    EXPECT_EQ(list.CurrentOffset(), 40) << "the page it was opened from is shown again";

    // 40 rows: the second page is full, the page after it empty.
    Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID = 9035"));
    Form->BtAtgalSkelb->click();
    EXPECT_EQ(list.CurrentOffset(), 20);
    EXPECT_EQ(Column("ID").size(), 20);
    EXPECT_TRUE(Form->BtPirmynSkelb->isEnabled());
    Form->BtPirmynSkelb->click();
    EXPECT_EQ(Form->GridSkelbimai->model()->rowCount(), 0) << "the empty page's list is closed";
    EXPECT_FALSE(Form->BtPirmynSkelb->isEnabled());
    EXPECT_TRUE(Form->BtAtgalSkelb->isEnabled());
    EXPECT_EQ(list.SelectedAnnouncementId(), -1);
}

TEST_F(AnnouncementsTest, ClassesGroupsAudiencesAndTextsAreNamedAsTheSchoolNamesThem) {
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) "
                                   "VALUES (9000, %1, 14, 'x', 301);")
                        .arg(Semester)));
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET Kl_13 = 'Trylikta' WHERE ID = 1;")));
    AddAnnouncement(9001, 301, QStringLiteral("Klase"), 9000, QString());
    AddAnnouncement(9002, 301, QStringLiteral("Klase"), 99999, QString());
    AddAnnouncement(9003, 301, QStringLiteral("Grupe"), 99999, QString());
    const QString fiftyOne = QStringLiteral("Pirma eilutė\r\nAntra eilutė, kurioje žodžių daugiau1");
    const QString fifty = fiftyOne.left(50);
    ASSERT_EQ(fiftyOne.size(), 51);
    AddAnnouncement(9004, 301, QStringLiteral("Mokytojas"), 0, fiftyOne);
    AddAnnouncement(9005, 301, QStringLiteral("Mokytojas"), 0, fifty);
    OpenWindow();
    Sql(QStringLiteral("UPDATE params SET Kl_13 = '13' WHERE ID = 1;"));

    const QString teacher = TeacherName(301);
    EXPECT_EQ(Field(9001, "KlaseGrupeName"), "Trylikta x (" + Lng(23) + ", " + teacher + ")");
    EXPECT_EQ(Field(9002, "KlaseGrupeName"), QStringLiteral("-DoesNotExist-"));
    EXPECT_EQ(Field(9003, "KlaseGrupeName"), QStringLiteral("-DoesNotExist-"));
    EXPECT_TRUE(Field(804, "KlaseGrupeName").startsWith(Value("SELECT Kl_09 FROM params WHERE ID = 1") + " - "));
    EXPECT_EQ(Field(802, "GavejoTipasName"), QStringLiteral("-Unknown-"));
    EXPECT_EQ(Field(9004, "Tekstas"), QStringLiteral("Pirma eilutė Antra eilutė, kurioje žodžių daugiau..."))
        << "50 shown";
    EXPECT_EQ(Field(9005, "Tekstas"), QString(fifty).replace("\r\n", " "));
}

TEST_F(AnnouncementsTest, OnlyTheSendersOwnAnnouncementIsDeleted) {
    AddAnnouncement(9001, 301, QStringLiteral("Mokytojas"), 0, QString());
    TSkelbimai& list = OpenWindow();
    const QString before = Value("SELECT COUNT(*) FROM skelbimai");

    // Nothing selected: nothing happens.
    Form->GridSkelbimai->clearSelection();
    EXPECT_EQ(list.SelectedAnnouncementId(), -1);
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());

    // A colleague's: not deleted, and said so.
    SelectRow(503);
    EXPECT_EQ(list.SelectedAnnouncementId(), 503);
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(631)});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skelbimai"), before);

    // Her own goes at once, without a question, and the page is shown again.
    SelectRow(9001);
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skelbimai WHERE ID = 9001"), "0");
    EXPECT_EQ(Column("ID").indexOf("9001"), -1);
}

// A page loaded again keeps the announcement chosen by its ID, wherever its row now stands, and
// chooses nothing the teacher did not: the delete, which asks nothing, never meets another row.
TEST_F(AnnouncementsTest, AReloadKeepsTheChosenAnnouncementByItsIdAndChoosesNothingElse) {
    AddAnnouncement(9001, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("Mano"));
    TSkelbimai& list = OpenWindow();
    const auto reload = [&] { QTest::mouseClick(Form->LbSkelbimai, Qt::LeftButton); };
    // Her own announcement to all teachers, newer than every other.
    const auto newer = [](int id) {
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO skelbimai (ID, SukurimoData, SemestrasID, SiuntejasID, "
                                       "GavejoTipas, Gavejas, KlasesGrupesID, Pavadinimas, Tekstas, GaliojaNuo, "
                                       "GaliojaIki) VALUES (%1, NOW() + INTERVAL %1 SECOND, (SELECT SemestrasID "
                                       "FROM skelbimai WHERE ID = 804), 301, 'Mokytojas', 'Visi', 0, 'Naujas', "
                                       "'Naujas', CURDATE(), CURDATE());")
                            .arg(id)));
    };
    const QString count = QStringLiteral("SELECT COUNT(*) FROM skelbimai");

    // Nothing chosen: the reloads choose nothing, and the delete deletes nothing (the newest
    // announcement, her own, stands first on the page).
    reload();
    newer(9002);
    reload();
    ASSERT_EQ(Column("ID").value(0), QStringLiteral("9002"));
    EXPECT_EQ(list.SelectedAnnouncementId(), -1);
    const QString before = Value(count);
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_EQ(Value(count), before);

    // One chosen; a newer one arrives and its row moves down: the reload chooses it where it now
    // stands, and the delete deletes it.
    SelectRow(9001);
    const int row = Column("ID").indexOf(QStringLiteral("9001"));
    newer(9003);
    reload();
    EXPECT_EQ(Column("ID").indexOf(QStringLiteral("9001")), row + 1);
    EXPECT_EQ(list.SelectedAnnouncementId(), 9001);
    EXPECT_EQ(Form->GridSkelbimai->selectionModel()->selectedRows().value(0).row(), row + 1);
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skelbimai WHERE ID = 9001"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM skelbimai WHERE ID IN (9002, 9003)"), "2");

    // Gone from the page it was loaded again after the delete: nothing is chosen.
    EXPECT_EQ(list.SelectedAnnouncementId(), -1);
}

TEST_F(AnnouncementsTest, ANewAnnouncementIsWrittenKeptOpenAndUpdatedByItsSecondSave) {
    TSkelbimai& list = OpenWindow();
    testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(197)}) << "no register chosen: no semester";

    list.SemestrasID = Semester;
    const QString classCode =
        QString::number(-(Value("SELECT KlasesGrupesID FROM skelbimai WHERE ID = 801").toInt() + 1));
    QString createdShown;
    bool openAfterSave = false;
    bool classFocused = false;
    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        EXPECT_TRUE(dialog->EdSukurimoData->text().isEmpty());
        EXPECT_EQ(dialog->EdSemestras->text(),
                  Value(QStringLiteral("SELECT CONCAT(a.Pavadinimas, ', ', s.Pavadinimas) "
                                       "FROM am_sem s JOIN am a ON a.ID = s.MetaiID WHERE s.ID = %1")
                            .arg(Semester)));
        EXPECT_EQ(dialog->GridSkelbimoFailai->RowCount(), 2) << "no files: the one empty row";
        EXPECT_TRUE(dialog->GridSkelbimoFailai->Cells(0, 1).isEmpty());
        EXPECT_TRUE(dialog->EdGavejas->isHidden() && dialog->EdKlases->isHidden() && dialog->EdGrupes->isHidden());

        // 'Klase' without a class: 201, the class combo takes the focus, nothing is written.
        dialog->EdGavejoTipas->setCurrentIndex(dialog->EdGavejoTipas->findData(1));
        EXPECT_TRUE(dialog->EdKlases->isVisible() && dialog->EdGavejas->isVisible() && dialog->EdGrupes->isHidden());
        dialog->EdKlases->setCurrentIndex(-1);
        dialog->EdPavadinimas->setText(QStringLiteral("Tėvų susirinkimas"));
        dialog->EdTekstas->setPlainText(QStringLiteral("Pirma eilutė\nAntra"));
        testenv::ClickButton(dialog, "BtSave");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(201)});
        classFocused = dialog->focusWidget() == dialog->EdKlases;

        // A class and the parents, then 'Mokytojas' after all: stored to all, 'Visi' and 0.
        dialog->EdKlases->setCurrentIndex(dialog->EdKlases->findData(classCode.toInt()));
        dialog->EdGavejas->setCurrentIndex(dialog->EdGavejas->findData(1));
        dialog->EdGavejoTipas->setCurrentIndex(dialog->EdGavejoTipas->findData(0));
        testenv::ClickButton(dialog, "BtSave");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
        createdShown = dialog->EdSukurimoData->text();
        openAfterSave = dialog->isVisible();

        // The second save updates the same row: now to 9b's parents.
        dialog->EdGavejoTipas->setCurrentIndex(dialog->EdGavejoTipas->findData(1));
        dialog->EdKlases->setCurrentIndex(dialog->EdKlases->findData(classCode.toInt()));
        dialog->EdGavejas->setCurrentIndex(dialog->EdGavejas->findData(1));
        dialog->CBAktyvumas->setChecked(false);
        testenv::ClickButton(dialog, "BtSave");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
        testenv::PressKey(dialog->EdTekstas, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "Escape closes the dialog";
        if (dialog->isVisible()) dialog->close();
    });
    testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    EXPECT_TRUE(classFocused);
    EXPECT_TRUE(openAfterSave);

    const QStringList rows = Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, SemestrasID, SiuntejasID, "
                                                  "GavejoTipas, Gavejas, KlasesGrupesID, ArAktyvus, HEX(Tekstas))) "
                                                  "FROM skelbimai WHERE ID > %1")
                                       .arg(LastDemoId))
                                 .split(',');
    ASSERT_EQ(rows.size(), 1) << "one row, updated by the second save";
    const QStringList row = rows[0].split('|');
    EXPECT_EQ(row.mid(1, 7),
              (QStringList{QString::number(Semester), "301", "Klase", "Tevai", QString::number(-classCode.toInt() - 1),
                           "0", QString::fromLatin1(QByteArray("Pirma eilutė\r\nAntra").toHex().toUpper())}));
    const QDateTime created =
        QDateTime::fromString(Value("SELECT SukurimoData FROM skelbimai WHERE ID = " + row[0]), "yyyy-MM-dd hh:mm:ss");
    EXPECT_EQ(createdShown, LithuanianCreationText(created));
    EXPECT_EQ(Column("ID").value(0), row[0]) << "the first page again, the new one first";

    // Between the saves it was stored to all teachers, whatever had been chosen.
    int unanswered = 0;
    auto record = list.LoadAnnouncement(row[0].toInt());
    ASSERT_TRUE(record);
    record->GavejoTipas = QStringLiteral("Mokytojas");
    record->Gavejas = QStringLiteral("Tevai");
    record->KlasesGrupesID = 77;
    ASSERT_TRUE(list.SaveAnnouncement(record.get(), unanswered));
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', GavejoTipas, Gavejas, KlasesGrupesID) FROM skelbimai WHERE ID = " + row[0]),
              "Mokytojas|Visi|0");
}

// A new announcement's save whose COMMIT reached the server, which stored it, and whose answer was
// lost: the new session finds it stored once, the dialog shows it as stored (its creation time; a
// save again updates it) and says so (971); another computer's announcement of the same values,
// stored meanwhile, is not taken for it. With the server out of reach for that look too, the
// dialog says nobody can tell yet (972) and keeps what it sent, and the next save (the server back)
// finds it, storing no copy. Its insert's own answer lost instead (inside the transaction, which
// went with the session), or refused by the server: 199, nothing stored, nothing held, and the
// next save stores it.
TEST_F(AnnouncementsTest, ANewAnnouncementWhoseAnswerWasLostIsFoundShownAndNeverStoredTwice) {
    ASSERT_NO_FATAL_FAILURE(ConnectThroughProxy(Login));
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    enum class Way { Found, FoundAtTheNextClick, InsertAnswerLost, Refused };
    for (const Way way : {Way::Found, Way::FoundAtTheNextClick, Way::InsertAnswerLost, Way::Refused}) {
        const QString title = QStringLiteral("Atsakymas %1").arg(static_cast<int>(way));
        SCOPED_TRACE(title.toStdString());
        const int since = Value(QStringLiteral("SELECT MAX(ID) FROM skelbimai")).toInt();
        const auto made = [&] {
            return testenv::RootRows(DemoDb(),
                                     QStringLiteral("SELECT ID FROM skelbimai WHERE ID > %1 ORDER BY ID").arg(since));
        };
        testenv::WhenModal([&](QWidget* window) {
            TTFSkelbimas* dialog = Dialog(window);
            testenv::TypeText(dialog->EdPavadinimas, title);
            testenv::TypeText(dialog->EdTekstas, QStringLiteral("Susirinkimas penktadienį"));
            if (way == Way::Refused || way == Way::InsertAnswerLost) {
                if (way == Way::Refused) {
                    ASSERT_TRUE(
                        Sql(QStringLiteral("CREATE TRIGGER refuse_the_create BEFORE INSERT ON skelbimai FOR EACH "
                                           "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';")));
                    testenv::ClickButton(dialog, "BtSave");
                    ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_the_create;")));
                } else {
                    const auto cut = faults::Arm(faults::AfterStored, *Proxy, "INSERT INTO skelbimai");
                    testenv::ClickButton(dialog, "BtSave");
                    ASSERT_TRUE(cut->Landed());
                }
                EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(199)});
                EXPECT_EQ(made(), QStringList());
                EXPECT_FALSE(dialog->EdPavadinimas->isReadOnly()) << "nothing is held";
                testenv::ClickButton(dialog, "BtSave");
                EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
                EXPECT_EQ(made().size(), 1) << "the next save stores it";
                dialog->close();
                return;
            }
            QString twin;
            {
                const auto cut = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
                    const QStringList stored = made();
                    if (stored.isEmpty()) return false;
                    // Another computer's announcement of the same values, stored after this one.
                    if (!Sql(QStringLiteral("CREATE TEMPORARY TABLE twin SELECT * FROM skelbimai WHERE ID = %1; "
                                            "UPDATE twin SET ID = 0; INSERT INTO skelbimai SELECT * FROM twin;")
                                 .arg(stored.front())))
                        return false;
                    twin = made().value(1);
                    if (way == Way::FoundAtTheNextClick) Proxy->SetRefuseNew(true);
                    return true;
                });
                testenv::ClickButton(dialog, "BtSave");
                ASSERT_TRUE(cut->Landed());
            }
            const QStringList stored = made();
            ASSERT_EQ(stored.size(), 2);
            ASSERT_EQ(stored.back(), twin);
            if (way == Way::FoundAtTheNextClick) {
                EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(972)});
                EXPECT_TRUE(dialog->EdSukurimoData->text().isEmpty());
                EXPECT_TRUE(dialog->EdPavadinimas->isReadOnly()) << "it keeps what it sent";
                Proxy->SetRefuseNew(false);
                testenv::ClickButton(dialog, "BtSave");
                EXPECT_FALSE(dialog->EdPavadinimas->isReadOnly());
            }
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(971)});
            EXPECT_FALSE(dialog->EdSukurimoData->text().isEmpty()) << "shown as stored";
            testenv::TypeText(dialog->EdPavadinimas, QStringLiteral(" II"));
            testenv::ClickButton(dialog, "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)}) << "a save again updates it";
            EXPECT_EQ(made(), stored) << "stored once";
            EXPECT_EQ(Value("SELECT Pavadinimas FROM skelbimai WHERE ID = " + stored.front()), title + " II")
                << "its own, not the other computer's";
            dialog->close();
        });
        testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    }
}

// The title and the text take no emoji: typed key by key or pasted, each box leaves it out with a
// note of its own, said once, and the save stores the rest (the program's windows guard the boxes).
TEST_F(AnnouncementsTest, AnEmojiInTheTitleOrTheTextIsLeftOutWithANoteAndTheRestIsStored) {
    TypedTextNotices::RecordScope notes;
    const QString emoji = QString::fromUtf8("😀");
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    const struct {
        const char* Name;
        void (*Put)(QWidget*, const QString&);
    } ways[] = {{"typed key by key", testenv::TypeKeys}, {"pasted", testenv::PasteText}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        QStringList said;
        testenv::WhenModal([&](QWidget* window) {
            TTFSkelbimas* dialog = Dialog(window);
            for (QWidget* box : std::initializer_list<QWidget*>{dialog->EdPavadinimas, dialog->EdTekstas}) {
                box->setFocus();
                way.Put(box, "Ekskursija " + emoji + " į Trakus");
            }
            EXPECT_EQ(dialog->EdPavadinimas->text(), QStringLiteral("Ekskursija  į Trakus"));
            EXPECT_EQ(dialog->EdTekstas->toPlainText(), QStringLiteral("Ekskursija  į Trakus"));
            for (const auto& shown : TypedTextNotices::TakeShown()) said << shown.Box + ": " + shown.Text;
            testenv::ClickButton(dialog, "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
            dialog->close();
        });
        testenv::ClickButton(Form.get(), "BtNewSkelbimas");
        EXPECT_EQ(said, (QStringList{"EdPavadinimas: " + Lng(860), "EdTekstas: " + Lng(860)}));
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(Pavadinimas, '|', Tekstas) FROM skelbimai WHERE ID = "
                                       "(SELECT MAX(ID) FROM skelbimai)")),
                  QStringLiteral("Ekskursija  į Trakus|Ekskursija  į Trakus"));
    }
}

TEST_F(AnnouncementsTest, OnlyTheSenderSavesAndUnknownAudiencesShowAsTeachersAndEveryone) {
    AddAnnouncement(9001, 301, QStringLiteral("Kandidatas"), 0, QString());
    Sql(QStringLiteral("UPDATE skelbimai SET Gavejas = 'Kiti' WHERE ID = 9001"));
    TSkelbimai& list = OpenWindow();

    // A colleague's announcement to her: every field shown, no save.
    const QString before = Value("CHECKSUM TABLE skelbimai");
    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        EXPECT_EQ(dialog->EdPavadinimas->text(), QStringLiteral("Dėl sporto šventės"));
        EXPECT_FALSE(dialog->EdSukurimoData->text().isEmpty());
        EXPECT_FALSE(dialog->BtSave->isEnabled());
        dialog->EdPavadinimas->setText(QStringLiteral("Pakeista"));
        dialog->BtSaveClick();  // reached all the same
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(630)});
        // The typing has nowhere to go: the close box asks, and No lets it go.
        MessageBoxSeam::PushAnswer(Zinute::No);
        window->close();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(862)});
    });
    DoubleClickRow(503);
    EXPECT_EQ(Value("CHECKSUM TABLE skelbimai"), before);

    // The update is the sender's only, also when reached without the dialog: it stores nothing
    // and says so.
    App().LoggedUserID = 302;
    auto mine = list.LoadAnnouncement(9001);
    ASSERT_TRUE(mine);
    mine->Pavadinimas = QStringLiteral("Pakeista");
    int unanswered = 0;
    EXPECT_FALSE(list.SaveAnnouncement(mine.get(), unanswered)) << "not the sender's";
    EXPECT_EQ(Value("SELECT Pavadinimas FROM skelbimai WHERE ID = 9001"), QStringLiteral("Testas 9001"));
    App().LoggedUserID = 301;

    // A class audience without a class: false, and no statement at all.
    const int session = Login->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    testenv::StatementCounter counter(DemoDb(), static_cast<unsigned long>(session));
    mine->GavejoTipas = QStringLiteral("Grupe");
    mine->KlasesGrupesID = 0;
    EXPECT_FALSE(list.SaveAnnouncement(mine.get(), unanswered));
    EXPECT_EQ(counter.Since(), 0);

    // Audience type 'Kandidatas' and audience 'Kiti' show as 'Mokytojas' and 'Visi'.
    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        EXPECT_EQ(SelectedData(dialog->EdGavejoTipas), 0);
        EXPECT_EQ(SelectedData(dialog->EdGavejas), 2);
        EXPECT_TRUE(dialog->BtSave->isEnabled());
        EXPECT_TRUE(dialog->EdGavejas->isHidden());
        window->close();
    });
    DoubleClickRow(9001);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
}

// An announcement another client wrote to one teacher, or to candidates, opened by its sender and
// only retitled keeps its audience type, audience and ID; one whose audience the sender changes is
// stored with the new audience as before.
TEST_F(AnnouncementsTest, AnAnnouncementKeepsItsStoredAudienceUnlessTheSenderChangesIt) {
    AddAnnouncements({Row(9001, 301, QStringLiteral("Mokytojas"), 302, QStringLiteral("Vienam mokytojui")),
                      Row(9002, 301, QStringLiteral("Kandidatas"), 0, QStringLiteral("Kandidatams"))});
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE skelbimai SET Gavejas = 'Tevai' WHERE ID = 9002;")));
    OpenWindow();
    const auto stored = [](int id) {
        return Value(QStringLiteral("SELECT CONCAT_WS('|', GavejoTipas, Gavejas, KlasesGrupesID, Pavadinimas) FROM "
                                    "skelbimai WHERE ID = %1")
                         .arg(id));
    };
    const int classId = Value(QStringLiteral("SELECT KlasesGrupesID FROM skelbimai WHERE ID = 801")).toInt();
    const struct {
        int Id;
        bool ChangeAudience;
        QString Stored;
    } cases[] = {
        {9001, false, QStringLiteral("Mokytojas|Visi|302|Pataisyta")},
        {9002, false, QStringLiteral("Kandidatas|Tevai|0|Pataisyta")},
        {9002, true, QStringLiteral("Klase|Mokinys|%1|Pataisyta").arg(classId)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        testenv::WhenModal([&](QWidget* window) {
            TTFSkelbimas* dialog = Dialog(window);
            dialog->EdPavadinimas->setText(QStringLiteral("Pataisyta"));
            if (c.ChangeAudience) {
                dialog->EdGavejoTipas->setCurrentIndex(dialog->EdGavejoTipas->findData(1));
                dialog->EdKlases->setCurrentIndex(dialog->EdKlases->findData(-(classId + 1)));
                dialog->EdGavejas->setCurrentIndex(dialog->EdGavejas->findData(0));
            }
            testenv::ClickButton(dialog, "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
            window->close();
        });
        DoubleClickRow(c.Id);
        EXPECT_EQ(stored(c.Id), c.Stored);
    }
}

// A stored text that a save did not touch keeps its bytes, whatever line breaks another client
// wrote (CR LF, a bare LF, a bare CR); a text the sender changes is stored with CR LF.
TEST_F(AnnouncementsTest, AStoredTextKeepsItsBytesThroughASaveThatDidNotTouchIt) {
    const struct {
        int Id;
        QString Stored;
        QString Typed;  // appended by the sender; empty: only the title changes
        QByteArray Expected;
    } cases[] = {
        {9001, QStringLiteral("Pirma\r\nAntra\r\n"), QString(), "Pirma\r\nAntra\r\n"},
        {9002, QStringLiteral("Pirma\nAntra\rTrečia"), QString(), "Pirma\nAntra\rTre\xC4\x8Dia"},
        {9003, QStringLiteral("Pirma\r\nAntra"), QStringLiteral("\nNauja"), "Pirma\r\nAntra\r\nNauja"},
    };
    QStringList rows;
    for (const auto& c : cases) rows << Row(c.Id, 301, QStringLiteral("Mokytojas"), 0, c.Stored);
    AddAnnouncements(rows);
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        testenv::WhenModal([&](QWidget* window) {
            TTFSkelbimas* dialog = Dialog(window);
            dialog->EdPavadinimas->setText(QStringLiteral("Pataisyta"));
            if (!c.Typed.isEmpty()) {
                dialog->EdTekstas->moveCursor(QTextCursor::End);
                dialog->EdTekstas->insertPlainText(c.Typed);
            }
            testenv::ClickButton(dialog, "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
            window->close();
        });
        DoubleClickRow(c.Id);
        EXPECT_EQ(
            Value(
                QStringLiteral("SELECT CONCAT(Pavadinimas, '|', HEX(Tekstas)) FROM skelbimai WHERE ID = %1").arg(c.Id)),
            "Pataisyta|" + QString::fromLatin1(c.Expected.toHex().toUpper()));
    }
}

// The sender opened the announcement, and another copy of the program stored a new title, text,
// end of validity and activity meanwhile. A save writes what the sender changed in this dialog,
// over whatever the other copy stored in the same place, and leaves the rest as stored now.
TEST_F(AnnouncementsTest, ASaveWritesWhatTheSenderChangedAndKeepsWhatAnotherCopyStoredMeanwhile) {
    const struct {
        const char* What;
        bool Title;  // the sender changes the title too
        QString Stored;
    } cases[] = {
        {"the start of validity alone", false, "Kitas|Kitas tekstas|-3|+9|0"},
        {"the title too", true, "Pataisyta|Kitas tekstas|-3|+9|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID = 9001;")));
        AddAnnouncement(9001, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("Tekstas"));
        OpenWindow();
        testenv::WhenModal([&](QWidget* window) {
            TTFSkelbimas* dialog = Dialog(window);
            EXPECT_TRUE(
                Sql(QStringLiteral("UPDATE skelbimai SET Pavadinimas = 'Kitas', Tekstas = 'Kitas tekstas', "
                                   "GaliojaIki = CURDATE() + INTERVAL 9 DAY, ArAktyvus = 0 WHERE ID = 9001;")));
            dialog->TDNuo->setDate(dialog->TDNuo->date().addDays(-3));
            if (c.Title) dialog->EdPavadinimas->setText(QStringLiteral("Pataisyta"));
            testenv::ClickButton(dialog, "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
            window->close();
        });
        DoubleClickRow(9001);
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT_WS('|', Pavadinimas, Tekstas, DATEDIFF(GaliojaNuo, CURDATE()), "
                                       "CONCAT('+', DATEDIFF(GaliojaIki, CURDATE())), ArAktyvus) FROM skelbimai "
                                       "WHERE ID = 9001")),
                  c.Stored);
    }
}

// An edit of an announcement deleted meanwhile, or no longer the teacher's, stores nothing and
// says so; one saved as it stands, which changes no row, is stored as before.
TEST_F(AnnouncementsTest, AnEditOfAnAnnouncementGoneOrNoLongerTheSendersIsNotReportedAsStored) {
    const struct {
        const char* What;
        QString Behind;
        int Shown;
    } cases[] = {
        {"saved as it stands", QString(), 200},
        {"deleted meanwhile", QStringLiteral("DELETE FROM skelbimai WHERE ID = 9001;"), 199},
        {"another sender's now", QStringLiteral("UPDATE skelbimai SET SiuntejasID = 302 WHERE ID = 9001;"), 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID = 9001;")));
        AddAnnouncement(9001, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("Tekstas"));
        OpenWindow();
        bool shown = false;
        testenv::WhenModal([&](QWidget* window) {
            shown = true;
            if (!c.Behind.isEmpty()) EXPECT_TRUE(Sql(c.Behind));
            testenv::ClickButton(Dialog(window), "BtSave");
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(c.Shown)});
            window->close();
        });
        DoubleClickRow(9001);
        EXPECT_TRUE(shown);
    }
}

TEST_F(AnnouncementsTest, HostileTitlesAndTextsAreStoredAsTypedOrRefusedAndTouchNothingElse) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    testenv::DbCanary canary(admin);
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        int id = 0;
        for (const auto& hostile : testenv::HostileTexts()) {
            SCOPED_TRACE(hostile.Name);
            dialog->EdPavadinimas->setText(hostile.Text);
            dialog->EdTekstas->setPlainText(hostile.Text);
            const QString title = dialog->EdPavadinimas->text();
            const QString text = dialog->EdTekstas->toPlainText().replace('\n', QStringLiteral("\r\n"));
            const QList<QStringList> earlier =
                id == 0 ? QList<QStringList>{}
                        : admin.Rows("SELECT Pavadinimas, Tekstas FROM skelbimai WHERE ID = " + QString::number(id));
            testenv::ClickButton(dialog, "BtSave");
            if (!testenv::FitsUtf8mb3(hostile.Text)) {
                EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(199)});
                if (id != 0)
                    EXPECT_EQ(
                        admin.Rows("SELECT Pavadinimas, Tekstas FROM skelbimai WHERE ID = " + QString::number(id)),
                        earlier);
                continue;
            }
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
            if (id == 0) id = admin.Value("SELECT MAX(ID) FROM skelbimai").toInt();
            EXPECT_EQ(admin.Rows("SELECT Pavadinimas, Tekstas FROM skelbimai WHERE ID = " + QString::number(id)),
                      (QList<QStringList>{{title, text}}));
            auto shown = list.LoadAnnouncement(id);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->Pavadinimas, title);
            EXPECT_EQ(shown->Tekstas, text);
            EXPECT_EQ(dialog->EdTekstas->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), "\n"));
        }
        window->close();
    });
    testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    EXPECT_EQ(canary.Changed(), QStringList{"skelbimai"});
}

TEST_F(AnnouncementsTest, AnAttachmentDownloadsFromTheStoresLoginFolder) {
    const auto ftp = testenv::FtpEnv();
    ASSERT_FALSE(ftp.value("FTP_PORT").isEmpty()) << "the test FTP server is not running";
    ASSERT_TRUE(Sql("UPDATE params SET FTPVartVardas = '" + ftp.value("FTP_USER") + "', FTPVartSlaptazodis = '" +
                    TFTP::ScramblePassword(ftp.value("FTP_PASSWORD").toUtf8()) +
                    "', FTPAdresas = '127.0.0.1' WHERE ID = 1;"));
    const QString object = QStringLiteral("skelbimas-%1_planas.pdf").arg(QCoreApplication::applicationPid());
    const QByteArray bytes("%PDF\r\n\0\xff planas", 16);
    {
        QFile stored(ftp.value("FTP_HOME") + "/" + object);
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(bytes);
    }
    AddAnnouncement(9001, 302, QStringLiteral("Mokytojas"), 301, QString());
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO skelbimai_failai (SkelbimoID, Pavadinimas, Failas) VALUES "
                                   "(9001, 'C:\\\\Dokumentai\\\\planas.pdf', '%1'), (9001, 'nera.doc', 'nera-%2.doc'), "
                                   "(9001, 'kelias.pdf', 'kitas/../%1');")
                        .arg(object)
                        .arg(QCoreApplication::applicationPid())));
    TSkelbimai& list = OpenWindow();
    list.FtpPort = ftp.value("FTP_PORT").toInt();
    const QString target = Folder.File(QStringLiteral("atsisiusta.pdf"));

    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        TAdvStringGrid* grid = dialog->GridSkelbimoFailai;
        EXPECT_EQ(grid->Cells(0, 0), Lng(216));
        ASSERT_EQ(grid->RowCount(), 4);
        // Cancelled: nothing fetched.
        FileDialog::PushCancel();
        testenv::ClickButton(dialog, "TntButtonDownload");
        // The first file, the current row.
        FileDialog::PushAnswer(target);
        testenv::ClickButton(dialog, "TntButtonDownload");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(213)});
        // The second, chosen with the mouse, is missing on the store.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 2).center());
        FileDialog::PushAnswer(Folder.File(QStringLiteral("nera.doc")));
        testenv::ClickButton(dialog, "TntButtonDownload");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(214)});
        // A stored name that passes through a folder of its own is refused before the teacher is
        // asked where to save it, though the store would find the object by it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 3).center());
        testenv::ClickButton(dialog, "TntButtonDownload");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(214)});
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "Escape closes the dialog";
        if (dialog->isVisible()) dialog->close();
    });
    DoubleClickRow(9001);
    QFile::remove(ftp.value("FTP_HOME") + "/" + object);

    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), bytes);
    const auto asked = FileDialog::TakeAsked();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].SuggestedName, QStringLiteral("planas.pdf")) << "the file's own name only";
    EXPECT_EQ(asked[2].SuggestedName, QStringLiteral("nera.doc"));
    EXPECT_FALSE(QFile::exists(Folder.File(QStringLiteral("nera.doc"))));
}

TEST_F(AnnouncementsTest, EveryStatementRunsOnTheLoginSessionButTheGradeNamesAndTheSelectors) {
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    const int mainSession = Main->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    const int loginSession = Login->SelectInt(QStringLiteral("SELECT CONNECTION_ID();"));
    testenv::StatementCounter main(DemoDb(), static_cast<unsigned long>(mainSession));
    testenv::StatementCounter login(DemoDb(), static_cast<unsigned long>(loginSession));

    // What the main session answers for the grade names and for one selector's list.
    { const CTTKlasesConfig names; }
    const qint64 gradeNames = main.Since();
    main.Restart();
    {
        QComboBox combo;
        TDataNuoIki_ForKlasesGrupes adapter(nullptr, 0, true);
        adapter.SemestrasID = static_cast<unsigned int>(Semester);
        TDataNuoIki selector(nullptr, QString(), QString(), QString(), &combo, nullptr, nullptr, nullptr, nullptr,
                             &adapter);
    }
    const qint64 selectorList = main.Since();
    ASSERT_GT(gradeNames, 0);
    ASSERT_GT(selectorList, gradeNames);

    main.Restart();
    login.Restart();
    list.LoadAnnouncementPage(0);
    EXPECT_EQ(main.Since(), gradeNames);
    EXPECT_EQ(login.Since(), 1) << "a page is one statement";

    // A new announcement: names, two selectors, files, the save, its read-back, the first page.
    main.Restart();
    login.Restart();
    testenv::WhenModal([&](QWidget* window) {
        Dialog(window)->EdPavadinimas->setText(QStringLiteral("Skaičiuojamas"));
        testenv::ClickButton(window, "BtSave");
        window->close();
    });
    testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(200)});
    EXPECT_EQ(main.Since(), 2 * selectorList + 2 * gradeNames);
    EXPECT_GE(login.Since(), 5);

    // Deleting it.
    main.Restart();
    login.Restart();
    SelectRow(Column("ID").value(0).toInt());
    testenv::ClickButton(Form.get(), "BtDelSkelbimas");
    EXPECT_EQ(main.Since(), gradeNames);
    EXPECT_EQ(login.Since(), 2);
}

TEST_F(AnnouncementsTest, WithoutTheLoginConnectionTheControllerBindsNothing) {
    App().LoginConnection = nullptr;
    Form = std::make_unique<TFormDienynas>(nullptr, 301, Semester, false);
    ASSERT_NE(Form->Announcements, nullptr);
    EXPECT_EQ(Form->GridSkelbimai->model(), nullptr);
    Form->BtDelSkelbimasClick();
    Form->Announcements->SemestrasID = Semester;
    Form->ReleaseResources();
    EXPECT_EQ(Form->Announcements, nullptr);
    Form->BtNewSkelbimasClick();  // reaches no controller
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
}

TEST_F(AnnouncementsTest, TabLeavesTheTextAndEscClosesTheDialogAsItsKeysSay) {
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    QString keeping = QStringLiteral("not shown");
    bool closedByEsc = false;
    testenv::WhenModal([&](QWidget* window) {
        TTFSkelbimas* dialog = Dialog(window);
        keeping = testenv::BoxesKeepingTab(*dialog);
        testenv::PressKey(dialog->EdTekstas, Qt::Key_Escape);
        closedByEsc = !dialog->isVisible();
        if (!closedByEsc) dialog->done(QDialog::Rejected);
    });
    testenv::ClickButton(Form.get(), "BtNewSkelbimas");
    EXPECT_EQ(keeping, "");
    EXPECT_TRUE(closedByEsc);
}

// The close box and Esc ask while a title or text typed is not stored (text 862): Yes saves and
// closes once stored, No closes, Cancel keeps the dialog with the text; nothing typed, no question.
TEST_F(AnnouncementsTest, TheCloseBoxAndEscAskBeforeTypedTextIsThrownAwayAndOnlyThen) {
    TSkelbimai& list = OpenWindow();
    list.SemestrasID = Semester;
    const QString title = QString::fromUtf8("Išvyka į Trakus");
    const auto stored = [this, &title] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM skelbimai WHERE ID > %1 AND Pavadinimas = '%2'")
                         .arg(LastDemoId)
                         .arg(title));
    };
    const struct {
        const char* Name;
        bool Typed;
        int Answer;
        bool Closed;
        int Stored;
    } cases[] = {
        {"nothing typed", false, Zinute::None, true, 0},
        {"typed, No", true, Zinute::No, true, 0},
        {"typed, Cancel", true, Zinute::Cancelled, false, 0},
        {"typed, Yes", true, Zinute::Yes, true, 1},
    };
    for (const bool byEsc : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byEsc ? "Esc, " : "close box, ") + c.Name);
            bool closed = false;
            QString kept;
            QStringList shown;
            testenv::WhenModal([&](QWidget* window) {
                TTFSkelbimas* dialog = Dialog(window);
                if (c.Typed) testenv::TypeText(dialog->EdPavadinimas, title);
                if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
                if (byEsc)
                    testenv::PressKey(dialog->EdTekstas, Qt::Key_Escape);
                else
                    dialog->close();
                closed = !dialog->isVisible();
                kept = dialog->EdPavadinimas->text();
                shown = MessageBoxSeam::TakeShownTexts();
                if (dialog->isVisible()) dialog->done(QDialog::Rejected);
            });
            testenv::ClickButton(Form.get(), "BtNewSkelbimas");
            QStringList expected;
            if (c.Typed) expected << Lng(862);
            if (c.Answer == Zinute::Yes) expected << Lng(200);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(closed, c.Closed);
            if (!c.Closed) EXPECT_EQ(kept, title);
            EXPECT_EQ(stored(), c.Stored);
            Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID > %1").arg(LastDemoId));
        }
    }
}

}  // namespace

// "Ištrinti skelbimą" asks nothing, so it must meet the announcement the teacher sees highlighted,
// the framed one of several, or none: never a row that only has the keyboard (Ctrl+arrows,
// Ctrl+click on and off). Four of her own stand together, so that any of them could go.
TEST_F(AnnouncementsTest, DeleteRemovesTheHighlightedAnnouncementOrNothing) {
    const QStringList own{"9001", "9002", "9003", "9004"};  // newest first
    const QString remaining =
        QStringLiteral("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM skelbimai WHERE ID BETWEEN 9001 AND 9004");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM skelbimai");
    TSkelbimai& list = OpenWindow();
    for (const testenv::RowChoiceCase& c : testenv::RowChoiceCases()) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM skelbimai WHERE ID BETWEEN 9001 AND 9004;")));
        AddAnnouncements({Row(9001, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("A"), 1),
                          Row(9002, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("B"), 2),
                          Row(9003, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("C"), 3),
                          Row(9004, 301, QStringLiteral("Mokytojas"), 0, QStringLiteral("D"), 4)});
        list.LoadAnnouncementPage(0);
        const QStringList listed = Column("ID");
        const int anchor = static_cast<int>(listed.indexOf(QStringLiteral("9002")));
        ASSERT_EQ(listed.mid(anchor - 1, 4), own);
        c.Act(Form->GridSkelbimai, anchor, 1);
        const std::optional<int> chosen = testenv::ChosenAfter(c, Form->GridSkelbimai, anchor);
        const QString deleted = chosen ? listed.value(*chosen) : QString();
        const QString before = Value(count);
        testenv::ClickButton(Form.get(), "BtDelSkelbimas");
        EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
        QStringList left = own;
        left.removeAll(deleted);
        EXPECT_EQ(Value(remaining), left.join(','));
        EXPECT_EQ(Value(count).toInt(), before.toInt() - (chosen ? 1 : 0));
    }
}
