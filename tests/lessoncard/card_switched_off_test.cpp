// Rights are those of now: a teacher signed in with her lesson card open, whom the office then
// switches off (mokytojai.Aktyvus 0) or removes. Marking an absence, deleting the lesson, saving
// it and saving a new lesson are each refused with the switched-off account's text, and
// nothing of them is stored; while she is active the same clicks store as before. So are her
// daily grades, their deletion and confirmation, the student card's comment, behaviour marks and
// removal, and the card's additional teachers, links and students added by code.
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "card_fixture.h"
#include "core/GlobalAccess.h"
#include "lesson/Fsvarstykleschar.h"
#include "lessoncard/Fchoosetime.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "platform/AdvGrid.h"
#include "support/ModalDriver.h"

namespace {

using cardtest::TestLessons;
using testenv::ClickButton;

constexpr unsigned int Teacher = 9100;
constexpr int Lesson = TestLessons + 40;  // a copy of demo lesson 501 (9a), made hers
constexpr int Yes = 1;
// The attendance sheet's columns once its rows are grouped by class, and "Nedalyvavo".
constexpr int AttendanceName = 2;
constexpr int FirstType = 4;
constexpr int Absent = 2;
// The daily grades' sheet: the row's delete button, the name, the stored grade and the first value.
constexpr int GradeDelete = 2;
constexpr int GradeName = 3;
constexpr int GradeStored = 5;
constexpr int No = 2;

struct Office {
    const char* What;
    const char* Sql;
};

class SwitchedOffTeacher : public cardtest::LessonCardTest, public testing::WithParamInterface<Office> {
protected:
    void SetUp() override {
        LessonCardTest::SetUp();
        if (HasFatalFailure()) return;
        Today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), Qt::ISODate);
        ASSERT_TRUE(Today.isValid());
        TDateTime::SetClock(QDateTime(Today, QTime(8, 10)));
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys) VALUES (%2, 'Išjungtoji', "
                           "'Aldona', 'aldona');"
                           "INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, "
                           "TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) SELECT %1, SemestrasID, CURDATE(), "
                           "EilesNr, Pradzia, Pabaiga, %2, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID "
                           "FROM pam_faktas WHERE ID = 501;"
                           "INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, "
                           "RecPavadinimas) SELECT %1, Klase, RecID, RecTikslineKlase, RecPavadinimas "
                           "FROM pam_faktas_klasesgrupes WHERE PamokosID = 501;"
                           "INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID) "
                           "SELECT %1, mf.MokinioID, nk.ID, 1 FROM pam_faktas_mokiniai mf "
                           "JOIN pam_faktas_klasesgrupes ok ON ok.ID = mf.IkeltasSuKlGrID "
                           "JOIN pam_faktas_klasesgrupes nk ON nk.PamokosID = %1 AND nk.Klase = ok.Klase "
                           "AND nk.RecID = ok.RecID WHERE mf.PamokosID = 501;")
                .arg(Lesson)
                .arg(Teacher)));
        SignIn(Teacher, false);
        LastLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
    }

    void TearDown() override {
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_nuorodos WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas_temos WHERE PamokosID >= %1;"
                           "DELETE FROM vesmar_audit WHERE PamokosID >= %1;"
                           "DELETE FROM pam_faktas WHERE MokytojoID = %2;"
                           "DELETE FROM mokytojai WHERE ID = %2;")
                .arg(TestLessons)
                .arg(Teacher));
        LessonCardTest::TearDown();
    }

    // The card of her lesson, with the full header where "Išsaugoti" is.
    std::unique_ptr<TFormVesmar> Card(unsigned int lesson) const {
        // A new lesson: of 9a's mathematics in the demo's current semester.
        auto card = Open(lesson, lesson == 0 ? MathematicsFilter(3, Teacher, 9) : LessonFilterValues{});
        card->resize(1500, 1000);
        card->show();
        card->LayoutHeader(false);
        card->EdLaikasNuo->setTime(QTime(8, 10));
        card->EdLaikasIki->setTime(QTime(8, 45));
        return card;
    }

    // Marks the student absent on the card's attendance sheet with a click on the radio.
    static void MarkAbsent(TFormVesmar& card, unsigned int student) {
        TAdvStringGrid& grid = *card.Grid1;
        int row = -1;
        for (int r = 1; r < grid.RowCount() && row < 0; ++r)
            if (grid.Objects(AttendanceName, r) == static_cast<qintptr>(student)) row = r;
        int column = -1;
        for (int col = FirstType; col < grid.ColCount() && column < 0; ++col)
            if (grid.Objects(col, 0) == Absent) column = col;
        const QRect radio = grid.RadioItemRect(column, row, 0);
        ASSERT_FALSE(radio.isEmpty()) << "no radio for student " << student;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, radio.center());
    }

    static QString Stored(unsigned int student) {
        return Value(QStringLiteral("SELECT IFNULL(DalyvavimoTipasID, 0) FROM pam_faktas_mokiniai WHERE PamokosID = "
                                    "%1 AND MokinioID = %2")
                         .arg(Lesson)
                         .arg(student));
    }

    // The texts shown since the last call, each with its kind.
    static QStringList Shown() {
        QStringList texts;
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::TakeShown())
            texts << QStringLiteral("%1 (%2)").arg(shown.Text).arg(shown.Kind);
        return texts;
    }
    static QString Refused() { return QStringLiteral("%1 (1)").arg(Lng(Global::TeacherSwitchedOffText)); }

    QDate Today;
    int LastLesson = 0;
};

TEST_P(SwitchedOffTeacher, HerAbsenceDeleteAndSavesAreRefusedWithTheSwitchedOffTextAndStoreNothing) {
    MessageBoxSeam::InterceptScope seam;
    const QStringList students =
        Rows(QStringLiteral("SELECT MokinioID FROM pam_faktas_mokiniai WHERE PamokosID = %1 ORDER BY MokinioID")
                 .arg(Lesson));
    ASSERT_GE(students.size(), 2);
    const auto card = Card(Lesson);
    const auto fresh = Card(0);

    // While she is active an absence is stored.
    MarkAbsent(*card, students[0].toUInt());
    EXPECT_EQ(Stored(students[0].toUInt()), "2");
    EXPECT_TRUE(Shown().isEmpty());

    ASSERT_TRUE(Sql(QString::fromLatin1(GetParam().Sql).arg(Teacher)));
    const QString lessons = Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas"));
    const QString row = Value(
        QStringLiteral("SELECT CONCAT_WS(' ', Data, EilesNr, Pradzia, Pabaiga, MokytojoID, Dummy) FROM pam_faktas "
                       "WHERE ID = %1")
            .arg(Lesson));

    // An absence: refused, said so, the sheet shows what is stored.
    MarkAbsent(*card, students[1].toUInt());
    EXPECT_EQ(Shown(), QStringList{Refused()});
    EXPECT_EQ(Stored(students[1].toUInt()), "1");
    EXPECT_EQ(card->AttendanceGrid->Students().size(), static_cast<size_t>(students.size()));

    // Deleting the lesson: asked, then refused; the lesson stays and the card with it.
    MessageBoxSeam::PushAnswer(Yes);
    card->BtDeleteVesmarClick();
    const QStringList deleteShown = Shown();
    ASSERT_EQ(deleteShown.size(), 2);
    EXPECT_EQ(deleteShown[1], Refused());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(Lesson)), "1");
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(Pavyko) FROM vesmar_audit WHERE PamokosID = %1").arg(Lesson)),
              "0");
    EXPECT_TRUE(card->isVisible());

    // Saving her lesson and a new one: refused, nothing written.
    card->EdTema->setPlainText(QStringLiteral("Po išjungimo"));
    ASSERT_TRUE(ClickButton(card.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{Refused()});
    EXPECT_FALSE(card->Saved);
    ASSERT_TRUE(ClickButton(fresh.get(), "BtSave"));
    EXPECT_EQ(Shown(), QStringList{Refused()});
    EXPECT_FALSE(fresh->Saved);
    EXPECT_EQ(fresh->LessonRecord->GetID(), 0u);

    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas")), lessons);
    EXPECT_EQ(Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt(), LastLesson) << "no lesson made";
    EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT_WS(' ', Data, EilesNr, Pradzia, Pabaiga, MokytojoID, Dummy) FROM "
                                   "pam_faktas WHERE ID = %1")
                        .arg(Lesson)),
              row);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas_temos WHERE PamokosID = %1").arg(Lesson)), "0");
}

TEST_P(SwitchedOffTeacher, HerGradesTheStudentCardAndTheCardsListsAreRefusedWithTheSwitchedOffTextAndStoreNothing) {
    MessageBoxSeam::InterceptScope seam;
    const QStringList students =
        Rows(QStringLiteral("SELECT MokinioID FROM pam_faktas_mokiniai WHERE PamokosID = %1 ORDER BY MokinioID")
                 .arg(Lesson));
    ASSERT_GE(students.size(), 2);
    const unsigned int graded = students[0].toUInt();
    const unsigned int other = students[1].toUInt();
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, "
                                   "Pazymys_Skaitinis = 9, Pazymys_Value = '9', PazymysPatv = 'N' WHERE PamokosID = "
                                   "%1 AND MokinioID = %2;")
                        .arg(Lesson)
                        .arg(graded)));
    const auto card = Card(Lesson);
    card->PageControl->setCurrentWidget(card->TabVertinimai);
    TAdvStringGrid& grades = *card->Grid2;
    const auto gradeRow = [&](unsigned int student) {
        for (int row = 1; row < grades.RowCount(); ++row)
            if (grades.Objects(GradeName, row) == static_cast<qintptr>(student)) return row;
        return -1;
    };
    ASSERT_GT(gradeRow(other), 0);
    ASSERT_TRUE(Shown().isEmpty());

    ASSERT_TRUE(Sql(QString::fromLatin1(GetParam().Sql).arg(Teacher)));
    // Everything the clicks below would change, in one text.
    const QString stored = QStringLiteral(
                               "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(' ', MokinioID, "
                               "IFNULL(PazymioSistemaID, 0), Pazymys_Value, PazymysPatv, Pazymys_Info) ORDER BY "
                               "MokinioID) FROM pam_faktas_mokiniai WHERE PamokosID = %1), (SELECT COUNT(*) FROM "
                               "pam_faktas_mokiniai_elgesys WHERE PamokosID = %1), (SELECT COUNT(*) FROM "
                               "pam_faktas_papildomi_mokytojai WHERE PamokosID = %1), (SELECT COUNT(*) FROM "
                               "pam_faktas_nuorodos WHERE PamokosID = %1), (SELECT COUNT(*) FROM "
                               "pam_faktas_klasesgrupes WHERE PamokosID = %1))")
                               .arg(Lesson);
    const QString before = Value(stored);

    // A daily grade clicked, a grade deleted with the row's button, all grades confirmed.
    const QRect radio = grades.RadioItemRect(GradeStored + 1, gradeRow(other), 0);
    ASSERT_FALSE(radio.isEmpty());
    QTest::mouseClick(grades.viewport(), Qt::LeftButton, {}, radio.center());
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "grade";
    QTest::mouseClick(grades.viewport(), Qt::LeftButton, {}, grades.ButtonRect(GradeDelete, gradeRow(graded)).center());
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "grade deleted";
    MessageBoxSeam::PushAnswer(Yes);
    QTest::mouseClick(card->BtLpazToP, Qt::LeftButton);
    EXPECT_EQ(Shown().value(1), Refused()) << "grades confirmed";  // after the question

    // The student card: a comment and a behaviour mark saved, then the student taken off.
    card->OnButtonClick(LessonGrid::FindStudent(card->DailyGradesGrid->Students(), other), false);
    TTFSvarstyklesChar& popup = *card->DailyGradePopup;
    ASSERT_TRUE(popup.isVisible());
    popup.EdPazymysInfo->setPlainText(QStringLiteral("Pavėlavo"));
    ASSERT_GT(popup.CheckListBox1->count(), 0);
    popup.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(ClickButton(&popup, "BtSave"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "student card saved";
    MessageBoxSeam::PushAnswer(No);  // the typed comment and the tick go
    ASSERT_TRUE(ClickButton(&popup, "LbTrintiMokini"));
    EXPECT_EQ(Shown().value(1), Refused()) << "student taken off";  // after the question about the typing
    popup.hide();

    // An additional teacher, a link and a student added by code.
    card->CbMokytojai->setCurrentIndex(card->CbMokytojai->findData(302));
    ASSERT_EQ(card->CbMokytojai->currentData().toInt(), 302);
    testenv::WhenModal([](QWidget* window) {
        auto* times = qobject_cast<TChooseTime*>(window);
        ASSERT_NE(times, nullptr);
        times->TntCheckBox1->setChecked(true);  // the lesson's own time
        ClickButton(times, "TntButton1");
    });
    ASSERT_TRUE(ClickButton(card.get(), "BtAddAdditionalTeatcher"));
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "additional teacher";
    if (card->LstTemaFiles->isHidden()) ClickButton(card.get(), "LbFiles1Expand");
    card->LstTemaFiles->clearSelection();
    card->LstTemaFiles->setCurrentItem(TFormVesmar::LinksRoot(card->LstTemaFiles));
    testenv::WhenModal([](QWidget* window) {
        auto* editor = qobject_cast<TFormVesmarNuorodaEdit*>(window);
        ASSERT_NE(editor, nullptr);
        editor->TntEditPavadinimas->setText(QStringLiteral("Vadovėlis"));
        editor->TntEditNuoroda->setText(QStringLiteral("https://a.lt"));
        ClickButton(editor, "TntButtonOK");
        EXPECT_EQ(Shown(), QStringList{Refused()}) << "link";
        MessageBoxSeam::PushAnswer(No);
        ClickButton(editor, "TntButtonCancel");
    });
    ASSERT_TRUE(ClickButton(card.get(), "BtTemAddFile"));
    Shown();  // the question before the typed link goes
    const QString code = Value(QStringLiteral("SELECT MokinioKodas FROM mokiniai WHERE MokinioKodas != '' AND ID NOT "
                                              "IN (SELECT MokinioID FROM pam_faktas_mokiniai WHERE PamokosID = %1) "
                                              "LIMIT 1")
                                   .arg(Lesson));
    ASSERT_FALSE(code.isEmpty());
    card->EdAddMokByCode->setFocus();
    QTest::keyClicks(card->EdAddMokByCode, code);
    QTest::keyClick(card->EdAddMokByCode, Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList{Refused()}) << "student added by code";

    EXPECT_EQ(Value(stored), before);
}

INSTANTIATE_TEST_SUITE_P(Office, SwitchedOffTeacher,
                         testing::Values(Office{"SwitchedOff", "UPDATE mokytojai SET Aktyvus = 0 WHERE ID = %1;"},
                                         Office{"Removed", "DELETE FROM mokytojai WHERE ID = %1;"}),
                         [](const testing::TestParamInfo<Office>& info) { return std::string(info.param.What); });

}  // namespace
