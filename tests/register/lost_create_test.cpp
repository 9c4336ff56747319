// A create of the register window's family whose answer never came back: the program's
// connection goes through a proxy that lets the create's statement reach the server, holds the
// answer and then cuts the connection. The test calendar's "Sukurti" and a new event occurrence's
// "Pridėti" and "Nauja pamoka" of the register list and of the day's lessons store their record in
// a transaction whose COMMIT is the statement cut (a lesson's: one routine's call). Each
//   - looks on the new session, finds its own record stored once, shows it as made and says so
//     (971); another computer's record of the same values, stored meanwhile, is not taken for it;
//   - with the server out of reach for that look too, says that nobody can tell yet, shows
//     nothing made and keeps what it sent (typing into its box does nothing), and at the next
//     click (the server back) finds it and shows it, storing no copy, its box free again;
//   - with its insert's own answer lost (inside the transaction, which went with the session),
//     says that it failed, holds nothing, and the next click stores one;
//   - refused by the server instead (a trigger that refuses the row), says that it failed and
//     stores nothing (a lesson routine answers that it made none: nothing is said, as before).
// Each create's earlier cases leave records with the same values (the same register, day and
// slot, the same occurrence): the look takes none of them for the one its click made.
//
// The suite uses teacher 301's mathematics register of 9a (501, or 511 in the second semester).
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

#include "core/GlobalLoaders.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/controls/Waitform.h"
#include "platform/PlannerCalendar.h"
#include "register/Fdienospamokos.h"
#include "register/Fivykis.h"
#include "register/Fkontrolinis.h"
#include "register_fixture.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using registertest::DemoDb;

// The register window without its grade book, which the cases do not look at.
class ListOnly : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    void FillGradeBook(int, int) override {}
};

// How a create ends in the case: its answer lost and the look finding it, its answer lost with
// the server out of reach for the look (found at the next click), its insert's answer lost inside
// its transaction, or refused by the server.
enum class Way { Found, FoundAtTheNextClick, InsertAnswerLost, Refused };

class LostCreateTest : public registertest::RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
        Register = MathsRegister();
        Today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        TestDay = TestCalendarDay();
        for (const QString table : {"kontrolinis_darbas", "ivykiai_faktas", "pam_faktas"})
            Highest[table] = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM %1").arg(table)).toInt();
        WaitFormWindows().LessonCard = [this](QWidget*, unsigned int lessonId, const LessonFilterValues&, int, int,
                                              bool, bool, bool) -> std::unique_ptr<QDialog> {
            Cards.push_back(static_cast<int>(lessonId));
            return nullptr;
        };
        MainQuery = Global::NewMainQuery();
        SecondQuery = Global::NewMainQuery();
        MessageBoxSeam::Intercept(true);
    }

    void TearDown() override {
        MessageBoxSeam::Intercept(false);
        TDateTime::ClearClock();
        Sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_the_create;"));
        const QString lessons = QStringLiteral("(SELECT ID FROM pam_faktas WHERE ID > %1)").arg(Highest["pam_faktas"]);
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN %1;").arg(lessons));
        Sql(QStringLiteral("DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN %1;").arg(lessons));
        for (const auto& [table, highest] : Highest)
            Sql(QStringLiteral("DELETE FROM %1 WHERE ID > %2;").arg(table).arg(highest));
        Windows.clear();
        SecondQuery.reset();
        MainQuery.reset();
        RegisterWindowTest::TearDown();
    }

    // The records of the table made since the case began, lowest first.
    QStringList MadeIn(const char* table, int since) const {
        return testenv::RootRows(DemoDb(),
                                 QStringLiteral("SELECT ID FROM %1 WHERE ID > %2 ORDER BY ID").arg(table).arg(since));
    }

    // Another computer's record with the same values as the row id of table: a copy of it under
    // a new ID, stored from a session of its own.
    static bool StoreTwin(const char* table, const QString& id) {
        return Sql(QStringLiteral("CREATE TEMPORARY TABLE twin SELECT * FROM %1 WHERE ID = %2; UPDATE twin SET ID = "
                                  "0; INSERT INTO %1 SELECT * FROM twin;")
                       .arg(table, id));
    }

    // One create of a window.
    struct Create {
        const char* What;
        QByteArray Statement;                           // bytes of its statement, for the proxy
        const char* Commit;                             // its transaction's end, for the proxy (none: the
                                                        // statement's own answer tells)
        const char* Table;                              // where its record is stored
        std::function<QWidget*()> Open;                 // the window, ready for the click
        std::function<void(QWidget*)> Click;            // the create's click
        std::function<bool(QWidget*, int)> Made;        // whether the window shows the record as made
        QString Failed;                                 // what a refusal says (empty: nothing)
        QString Unknown;                                // what it says while nobody can tell
        QStringList Stored;                             // what a click that stores it says
        std::function<QPlainTextEdit*(QWidget*)> Kept;  // its box of typed text, kept while held
    };

    // "Nauja pamoka" of the register list and of the day's lessons. A lesson's routine runs in a
    // transaction of its own: its COMMIT is what may be answered no more.
    Create RegisterListLesson() {
        return {"the register list's Nauja pamoka",
                "CALL VESMAR_ADD_NEW(",
                "COMMIT",
                "pam_faktas",
                [this]() -> QWidget* {
                    TDateTime::ClearClock();
                    Settings->UseCurrentSemesterInDienynai = true;
                    auto form = Open<ListOnly>(301, CurrentSemester(), false);
                    for (int row = 0; row < form->TntListBoxDienynai->count(); ++row)
                        if (form->TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt() == Register)
                            form->TntListBoxDienynai->setCurrentRow(row);
                    EXPECT_EQ(form->ShownRegisterId(), Register);
                    Windows.push_back(std::move(form));
                    return Windows.back().get();
                },
                [](QWidget* window) {
                    QTest::mouseClick(static_cast<TFormDienynas*>(window)->BtNewPamDienynas, Qt::LeftButton);
                },
                [this](QWidget*, int id) { return Cards == std::vector<int>{id}; },
                QString(),
                Lng(642),
                {},
                {}};
    }
    Create DayLessonsLesson() {
        return {
            "the day's lessons' Nauja pamoka",
            "CALL VESMAR_ADD_NEW(",
            "COMMIT",
            "pam_faktas",
            [this]() -> QWidget* {
                TDateTime::ClearClock();
                // "Nauja pamoka" is offered beside a lesson of the teacher's that the list shows:
                // one of the register today, in the first slot, as the new one will be.
                EXPECT_TRUE(
                    Sql(QStringLiteral(
                            "INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                            "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) SELECT d.SemestrasID, "
                            "CURDATE(), (SELECT l.ID FROM am_sem_pamokulaikas l WHERE l.SemestrasID = "
                            "d.SemestrasID ORDER BY l.EilesNr, l.ID LIMIT 1), '08:00', '08:45', d.MokytojoID, "
                            "d.TikslineKlase, d.DisciplinaID, 0, d.UzsiemimoTipasID FROM dienynai d WHERE d.ID = "
                            "%1; INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) VALUES "
                            "(LAST_INSERT_ID(), 1, %1);")
                            .arg(Register)));
                auto popup = std::make_unique<TTFDienosPamokos>(
                    &Owner, MainQuery.get(), Class9MathsDay(CurrentSemester(), Register, Today), &Owner, Register,
                    QStringLiteral("Matematika"), false, false, QString());
                popup->show();
                TSarnDBGridC* grid = popup->GridPamokos2;
                int column = 0;
                while (grid->isColumnHidden(column)) ++column;
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, column)).center());
                EXPECT_TRUE(popup->BtNew->isEnabled());
                Windows.push_back(std::move(popup));
                return Windows.back().get();
            },
            [](QWidget* window) { QTest::mouseClick(static_cast<TTFDienosPamokos*>(window)->BtNew, Qt::LeftButton); },
            [this](QWidget* window, int id) {
                return Cards == std::vector<int>{id} && static_cast<QDialog*>(window)->result() == QDialog::Accepted;
            },
            QString(),
            Lng(642),
            {},
            {}};
    }

    int Register = 0;
    QDate Today;
    QDate TestDay;
    std::map<QString, int> Highest;
    std::vector<int> Cards;
    QueryPtr MainQuery;
    QueryPtr SecondQuery;
    std::vector<std::unique_ptr<QWidget>> Windows;
    QWidget Owner;  // the main window of the day's lessons
};

TEST_F(LostCreateTest, ACreateWhoseAnswerWasLostIsFoundShownAndNeverStoredTwice) {
    int second = 0;
    const Create creates[] = {
        {"the test calendar's Sukurti",
         "INSERT INTO kontrolinis_darbas(",
         "COMMIT",
         "kontrolinis_darbas",
         [&]() -> QWidget* {
             // Each case at its own second: a test is known by the time its insert wrote.
             TDateTime::SetClock(QDateTime(TestDay.addDays(-1), QTime(12, 0, ++second)));
             auto form = std::make_unique<TKontrolinisForm>(nullptr);
             form->SetDienynas(Register, MainQuery.get(), SecondQuery.get());
             form->show();
             form->PlannerCalendar1->setSelectedDate(TestDay);
             testenv::TypeText(form->TntMemoKomentaras, QStringLiteral("Trupmenos"));
             Windows.push_back(std::move(form));
             return Windows.back().get();
         },
         [](QWidget* window) {
             QTest::mouseClick(static_cast<TKontrolinisForm*>(window)->TntButtonCreate, Qt::LeftButton);
         },
         [](QWidget* window, int id) { return static_cast<TKontrolinisForm*>(window)->SelectedTestID == id; },
         Lng(251),
         Lng(972),
         {Lng(252)},
         [](QWidget* window) { return static_cast<TKontrolinisForm*>(window)->TntMemoKomentaras; }},
        {"a new event occurrence's Pridėti",
         "INSERT INTO ivykiai_faktas (",
         "COMMIT",
         "ivykiai_faktas",
         [&]() -> QWidget* {
             auto dialog = std::make_unique<TTIvykis>(nullptr, MainQuery.get());
             dialog->show();
             dialog->TntComboBoxIvykis->setCurrentIndex(1);
             testenv::TypeText(dialog->TntMemoAprasymas, QStringLiteral("Ivykis Q17"));
             Windows.push_back(std::move(dialog));
             return Windows.back().get();
         },
         [](QWidget* window) { QTest::mouseClick(static_cast<TTIvykis*>(window)->TntButtonAdd, Qt::LeftButton); },
         [](QWidget* window, int id) {
             const auto* dialog = static_cast<TTIvykis*>(window);
             return dialog->NewOccurrenceId == id && dialog->result() == QDialog::Accepted;
         },
         Lng(364),
         Lng(972),
         {},
         [](QWidget* window) { return static_cast<TTIvykis*>(window)->TntMemoAprasymas; }},
        RegisterListLesson(),
        DayLessonsLesson(),
    };
    const auto named = [](Way way) {
        switch (way) {
            case Way::Found:
                return ": found";
            case Way::FoundAtTheNextClick:
                return ": found at the next click";
            case Way::InsertAnswerLost:
                return ": its insert's answer lost";
            case Way::Refused:
                break;
        }
        return ": refused";
    };
    for (const Create& create : creates) {
        for (const Way way : {Way::Found, Way::FoundAtTheNextClick, Way::InsertAnswerLost, Way::Refused}) {
            // A lesson's call whose answer was lost has a test of its own below.
            if (way == Way::InsertAnswerLost && !create.Kept) continue;
            SCOPED_TRACE(std::string(create.What) + named(way));
            Cards.clear();
            faults::Messages();
            QWidget* window = create.Open();
            ASSERT_TRUE(window);
            const int since = Value(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM %1").arg(create.Table)).toInt();
            if (way == Way::Refused) {
                ASSERT_TRUE(Sql(QStringLiteral("CREATE TRIGGER refuse_the_create BEFORE INSERT ON %1 FOR EACH ROW "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused';")
                                    .arg(create.Table)));
                create.Click(window);
                ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER refuse_the_create;")));
                EXPECT_EQ(faults::Messages(), create.Failed.isEmpty() ? QStringList() : QStringList{create.Failed});
                EXPECT_EQ(MadeIn(create.Table, since), QStringList());
                EXPECT_TRUE(Cards.empty());
                continue;
            }
            if (way == Way::InsertAnswerLost) {
                {
                    const auto cut = faults::Arm(faults::AfterStored, *Proxy, create.Statement);
                    create.Click(window);
                    ASSERT_TRUE(cut->Landed());
                }
                EXPECT_EQ(faults::Messages(), QStringList{create.Failed});
                EXPECT_EQ(MadeIn(create.Table, since), QStringList()) << "it went with its transaction";
                EXPECT_FALSE(create.Kept(window)->isReadOnly()) << "nothing is held";
                create.Click(window);
                EXPECT_EQ(faults::Messages(), create.Stored);
                const QStringList made = MadeIn(create.Table, since);
                ASSERT_EQ(made.size(), 1) << "the next click stores one";
                EXPECT_TRUE(create.Made(window, made.front().toInt()));
                continue;
            }
            // Another computer stores a record of the same values once this one's is stored, before
            // the look: the look takes its own.
            QString twin;
            {
                const auto cut = faults::Arm(faults::AfterStored, *Proxy,
                                             create.Commit ? create.Commit : create.Statement.constData(), [&] {
                                                 const QStringList made = MadeIn(create.Table, since);
                                                 if (made.isEmpty()) return false;
                                                 if (create.Commit) {
                                                     if (!StoreTwin(create.Table, made.front())) return false;
                                                     twin = MadeIn(create.Table, since).value(1);
                                                 }
                                                 if (way == Way::FoundAtTheNextClick) Proxy->SetRefuseNew(true);
                                                 return true;
                                             });
                create.Click(window);
                ASSERT_TRUE(cut->Landed());
            }
            const QStringList made = MadeIn(create.Table, since);
            ASSERT_EQ(made.size(), twin.isEmpty() ? 1 : 2);
            const int id = made.front().toInt();
            if (way == Way::FoundAtTheNextClick) {
                EXPECT_EQ(faults::Messages(), QStringList{create.Unknown});
                EXPECT_FALSE(create.Made(window, id));
                if (create.Kept) {
                    QPlainTextEdit* kept = create.Kept(window);
                    const std::string sent = kept->toPlainText().toStdString();
                    testenv::TypeKeys(kept, QStringLiteral(" ir dar"));
                    EXPECT_EQ(kept->toPlainText().toStdString(), sent) << "it keeps what it sent";
                }
                Proxy->SetRefuseNew(false);
                create.Click(window);
            }
            EXPECT_EQ(faults::Messages(), QStringList{Lng(971)});
            EXPECT_TRUE(create.Made(window, id)) << "shown as made";
            EXPECT_EQ(MadeIn(create.Table, since), made) << "stored once";
            if (create.Kept && way == Way::FoundAtTheNextClick)
                EXPECT_FALSE(create.Kept(window)->isReadOnly()) << "settled, the box is free again";
        }
    }
}

// A lesson's create whose answer never came and that stored nothing: the routine's answer lost
// inside its transaction (the server ran the call, the transaction went with the session), the
// call never reaching the server, or its COMMIT never reaching it, with the server out of reach
// for a while, during which another computer makes a lesson of the same register and day. The
// window says the lesson was not made (a COMMIT lost: that it cannot tell yet) and opens nothing;
// the next click opens no other computer's lesson, and makes exactly one of its own and opens it.
TEST_F(LostCreateTest, ALessonWhoseCreateStoredNothingIsNeverAnotherComputersAndTheNextClickMakesIt) {
    const auto peek = faults::ConnectTo(DemoDb(), DemoDb().Port, Folder.Path());
    ASSERT_EQ(peek->ExecSQL("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"), 0);
    const struct {
        const char* What;
        const char* Held;  // the statement held back and cut, the server then out of reach; none: the
                           // call's answer held once the server ran it
        QString Told;
    } ways[] = {
        {"the call's answer lost", nullptr, Lng(UnansweredCreate::LessonNotMadeText)},
        {"the call never sent", "CALL VESMAR_ADD_NEW(", Lng(UnansweredCreate::LessonNotMadeText)},
        {"the COMMIT never sent", "COMMIT", Lng(UnansweredCreate::LessonUnknownText)},
    };
    for (const Create& create : {RegisterListLesson(), DayLessonsLesson()}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(create.What) + ": " + way.What);
            Cards.clear();
            faults::Messages();
            QWidget* window = create.Open();
            ASSERT_TRUE(window);
            const int since = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
            {
                const auto cut =
                    way.Held
                        ? faults::HoldStatement(*Proxy, way.Held,
                                                [&] {
                                                    Proxy->SetRefuseNew(true);
                                                    Proxy->CutAll();
                                                })
                        : faults::Arm(faults::AfterStored, *Proxy, "CALL VESMAR_ADD_NEW(", [&] {
                              return peek->SelectInt(
                                         QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(since)) >
                                     0;
                          });
                create.Click(window);
                ASSERT_TRUE(cut->Landed());
            }
            EXPECT_EQ(faults::Messages(), QStringList{way.Told});
            EXPECT_TRUE(Cards.empty()) << "nothing opened";
            EXPECT_EQ(MadeIn("pam_faktas", since), QStringList()) << "nothing stored";

            // Another computer's lesson of the register, today, while this one cannot reach the server.
            const QStringList others =
                way.Held ? testenv::RootRows(DemoDb(), QStringLiteral("CALL VESMAR_ADD_NEW(%1, NULL)").arg(Register))
                         : QStringList();
            ASSERT_EQ(MadeIn("pam_faktas", since), others);
            Proxy->SetRefuseNew(false);

            create.Click(window);
            const QStringList made = MadeIn("pam_faktas", since);
            ASSERT_EQ(made.size(), others.size() + 1);
            EXPECT_TRUE(create.Made(window, made.back().toInt())) << "its own lesson opened";
            EXPECT_EQ(faults::Messages(), QStringList());
        }
    }
}

}  // namespace
