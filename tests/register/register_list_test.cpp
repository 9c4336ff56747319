// The register list and register management against the demo school: the item texts of both
// modes, the semester box and the filter's semester, the selection kept or lost, the list click,
// a new lesson made only where it may be opened, the last lesson, adding and deleting registers,
// and the new-lesson check on its own.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <tuple>

#include "core/GlobalAccess.h"
#include "core/Klasesconfig.h"
#include "core/controls/Waitform.h"
#include "core/db/Mysqldatabase.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "register/Registerlistsql.h"
#include "register_fixture.h"
#include "support/OfficeRights.h"
#include "support/TcpProxy.h"
#include "support/Typing.h"
#include "support/faults_fixture.h"

namespace {

using registertest::RecordedAnnouncements;
using registertest::RegisterWindowTest;

// The real window, recording what it asks of the grade book (with the loading flag at that
// moment) and counting the semester box's handler.
class ListedRegister : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    std::vector<std::tuple<int, int, bool>> GradeBooks;
    int SemesterBoxClicks = 0;
    void FillGradeBook(int registerId, int activityTypeId) override {
        GradeBooks.emplace_back(registerId, activityTypeId, LoadingRegister);
    }
    void ChPagalSemestraClick() override {
        ++SemesterBoxClicks;
        TFormDienynas::ChPagalSemestraClick();
    }
};

// What the lesson card was asked for.
struct CardCall {
    unsigned int LessonId;
    bool FinalGrades;
    bool Compact;
    unsigned int FilterTeacher;  // MokytojoID of the filter values handed over
};

class RegisterListTest : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        // The card factory start-up registers, replaced by one that records and shows nothing.
        WaitFormWindows().LessonCard = [this](QWidget*, unsigned int lessonId, const LessonFilterValues& values, int,
                                              int, bool finalGrades, bool compact, bool) -> std::unique_ptr<QDialog> {
            Cards.push_back({lessonId, finalGrades, compact, values.MokytojoID});
            return nullptr;
        };
        MaxLesson = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        MaxRegister = Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")).toInt();
    }

    void TearDown() override {
        TDateTime::ClearClock();
        // Whatever a test made goes again.
        const QString lessons = QStringLiteral("(SELECT ID FROM pam_faktas WHERE ID > %1)").arg(MaxLesson);
        Sql(QStringLiteral("DELETE FROM pam_faktas_mokiniai WHERE PamokosID IN %1;").arg(lessons));
        Sql(QStringLiteral("DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID IN %1;").arg(lessons));
        Sql(QStringLiteral("DELETE FROM pam_faktas WHERE ID > %1;").arg(MaxLesson));
        Sql(QStringLiteral("DELETE FROM dienynai WHERE ID > %1;").arg(MaxRegister));
        Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = 0, Kl_09 = '9' WHERE ID = 1;"));
        RegisterWindowTest::TearDown();
    }

    std::unique_ptr<ListedRegister> OpenList(int teacher, int semester, bool classTeacherMode, bool onlySemester) {
        Settings->UseCurrentSemesterInDienynai = onlySemester;
        return Open<ListedRegister>(teacher, semester, classTeacherMode);
    }

    static QStringList Items(const TFormDienynas& form) {
        QStringList items;
        for (int row = 0; row < form.TntListBoxDienynai->count(); ++row)
            items << form.TntListBoxDienynai->item(row)->text();
        return items;
    }
    static QList<int> Ids(const TFormDienynas& form) {
        QList<int> ids;
        for (int row = 0; row < form.TntListBoxDienynai->count(); ++row)
            ids << form.TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt();
        return ids;
    }
    // A button of the window pressed as a click does (the management panel's are never shown).
    static void Press(TFormDienynas& form, const char* name) {
        auto* button = form.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The register the window shows, held against the list's highlight: the two always agree.
    static int Shown(const TFormDienynas& form) {
        const QList<QListWidgetItem*> selected = form.TntListBoxDienynai->selectedItems();
        const int highlighted = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
        EXPECT_EQ(highlighted, form.ShownRegisterId()) << "the highlight and the shown register agree";
        return form.ShownRegisterId();
    }
    // Selects the register as the user's click does (the list's handler runs).
    static void Select(TFormDienynas& form, int registerId) {
        const int row = static_cast<int>(Ids(form).indexOf(registerId));
        ASSERT_GE(row, 0) << "register " << registerId << " is not listed";
        form.TntListBoxDienynai->setCurrentRow(row);
    }

    // A register of the test in the semester; its ID.
    int AddRegister(int teacher, int semester, int discipline, const QString& list, int type, const QString& name) {
        EXPECT_TRUE(Sql(QStringLiteral("INSERT INTO dienynai (Pavadinimas, SemestrasID, MokytojoID, TikslineKlase, "
                                       "DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID) "
                                       "VALUES ('%1', %2, %3, 9, %4, 0, '%5', %6);")
                            .arg(name)
                            .arg(semester)
                            .arg(teacher)
                            .arg(discipline)
                            .arg(list)
                            .arg(type)));
        return Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")).toInt();
    }

    static QString SemesterText(int semester) {
        return Value(QStringLiteral("SELECT CONCAT(am.Pavadinimas, ', ', s.Pavadinimas) FROM am_sem s "
                                    "JOIN am ON am.ID = s.MetaiID WHERE s.ID = %1")
                         .arg(semester));
    }
    static int LessonsAbove(int id) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID > %1").arg(id)).toInt();
    }
    // Semester 3 or 4 (the demo's current year); registers of semester 4 are semester 3's + 10.
    static int RegisterIn(int semester, int registerOfSemester3) {
        return semester == 3 ? registerOfSemester3 : registerOfSemester3 + 10;
    }
    // Every choice the management panel needs for a new register of the semester (9th grade,
    // discipline 4 of register 501's group).
    static LessonFilterValues NewRegisterFilter(int semester) {
        LessonFilterValues complete;
        complete.SemestrasID = static_cast<unsigned int>(semester);
        complete.DisciplinaID = 4;
        complete.TikslineKlase = 9;
        complete.LygisID = 0;
        complete.UzsiemimoTipasID = 2;
        complete.IsKlase = false;
        complete.KlasesGrupesID = static_cast<unsigned int>(RegisterIn(semester, 501));
        return complete;
    }

    std::vector<CardCall> Cards;
    int MaxLesson = 0;
    int MaxRegister = 0;
};

TEST_F(RegisterListTest, TheSubjectListShowsOwnNamesOnlyToTheirTeacherAndBracketsOnlyWhereTheListSplits) {
    const int s = CurrentSemester();
    const QString semester = SemesterText(s);
    const int named =
        AddRegister(301, s, 2, QStringLiteral("K%1").arg(RegisterIn(s, 501)), 2, QStringLiteral("Skaitymo būrelis"));
    const int unsplittable = AddRegister(301, s, 4, QStringLiteral("X1"), 2, QString());
    AddRegister(302, s, 2, QStringLiteral("K%1").arg(RegisterIn(s, 501)), 1, QString());  // another teacher's

    auto form = OpenList(301, s, false, true);
    EXPECT_EQ(form->CbSemestrai2->count(), 2) << "the semesters of the shown semester's year";
    EXPECT_EQ(Global::SelectedComboId(form->CbSemestrai2, true), s);
    const QString nineA = QStringLiteral("9 a klasė");
    const QString group = QStringLiteral("9 matematikos modulis");
    const QString tail = QStringLiteral(" [vaiciuliene]    [") + semester + QLatin1Char(']');
    EXPECT_EQ(Items(*form), (QStringList{
                                QStringLiteral("Informacinės technologijos [") + nineA + QStringLiteral(", ") + group +
                                    QLatin1Char(']') + tail,
                                QStringLiteral("Konsultacija: Istorija"),
                                QStringLiteral("Skaitymo būrelis"),
                                QStringLiteral("Matematika [") + group + QLatin1Char(']') + tail,
                                QStringLiteral("Matematika [") + nineA + QLatin1Char(']') + tail,
                                QStringLiteral("Matematika 9b (sustiprinta)"),
                            }));
    EXPECT_EQ(Ids(*form), (QList<int>{RegisterIn(s, 504), unsplittable, named, RegisterIn(s, 503), RegisterIn(s, 501),
                                      RegisterIn(s, 502)}));

    // The same list seen by an administrator: the teacher's own names give way to the discipline.
    SignIn(303, true);
    form->LoadRegisterList();
    const QStringList seen = Items(*form);
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[2], QStringLiteral("Konsultacija: Lietuvių kalba [") + nineA + QLatin1Char(']') + tail);
    EXPECT_EQ(seen[5], QStringLiteral("Matematika [9 b klasė]") + tail);
    EXPECT_EQ(seen[1], QStringLiteral("Konsultacija: Istorija"));

    // A school's target-class name with quotes goes into the titles as it is.
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET Kl_09 = 'IX\\'\"\\\\' WHERE ID = 1;")));
    form->LoadRegisterList();
    EXPECT_EQ(Items(*form).value(4), QStringLiteral("Matematika [IX'\"\\ a klasė]") + tail);

    // Unticked: the registers of the semester holding today, whichever semester is chosen.
    form->SemesterId = OtherSemester();
    form->LoadRegisterList();
    EXPECT_EQ(Ids(*form).size(), 4) << "the other semester holds the demo's four registers";
    form->ChPagalSemestra->setChecked(false);
    form->LoadRegisterList();
    EXPECT_EQ(Ids(*form), (QList<int>{RegisterIn(s, 504), unsplittable, named, RegisterIn(s, 503), RegisterIn(s, 501),
                                      RegisterIn(s, 502)}));
}

TEST_F(RegisterListTest, TheTitlesOfManyListsComeFromOneStatementPerKindWithAMarkForWhatCannotBeRead) {
    const int s = CurrentSemester();
    const QString both =
        Value(QStringLiteral("SELECT KlasesGrupesList FROM dienynai WHERE ID = %1;").arg(RegisterIn(s, 504)));
    const QString nineA = QStringLiteral("K%1").arg(RegisterIn(s, 501));
    const QString caseSql = CTTKlasesConfig().ClassNameCaseSql(QStringLiteral("k.Klase"), App().MainConnection);
    const QueryPtr query = Global::NewMainQuery();
    ASSERT_TRUE(query->IsValid());
    const auto titles = [&](const QStringList& lists) {
        return RegisterListSql::ReadClassGroupTitles(*query, *App().MainConnection, lists, caseSql, Lng(23));
    };
    Main->Database->ResetCounters();
    // Lists in their own order; a class that does not exist shows "?", a list that cannot be split nothing.
    EXPECT_EQ(titles({both, nineA + QStringLiteral(",K999999"), QStringLiteral("X1"), nineA}),
              (QStringList{QStringLiteral("9 a klasė, 9 matematikos modulis"), QStringLiteral("9 a klasė, ?"),
                           QString(), QStringLiteral("9 a klasė")}));
    const qint64 exchanges = Main->Database->RoundTrips;
    Main->Database->ResetCounters();
    EXPECT_EQ(titles({both}), QStringList{QStringLiteral("9 a klasė, 9 matematikos modulis")});
    EXPECT_EQ(Main->Database->RoundTrips, exchanges) << "as many exchanges for one list as for four";
    EXPECT_EQ(titles({nineA}), QStringList{QStringLiteral("9 a klasė")});
}

TEST_F(RegisterListTest, TheClassTeacherListJoinsTheClassesTheirPupilsGroupsAndThePrivileges) {
    const int s = CurrentSemester();
    // Mockus: class teacher of 9b (its register), 9b pupils in the module group (the group's
    // register, named after the group), a privilege on 9a (the registers whose whole list is
    // 'K..' of 9a: not the IT register of 9a and the group).
    auto form = OpenList(302, s, true, true);
    EXPECT_EQ(Ids(*form), (QList<int>{RegisterIn(s, 505), RegisterIn(s, 503), RegisterIn(s, 501), RegisterIn(s, 502)}));
    EXPECT_EQ(Items(*form).value(1).section(QLatin1Char('['), 0, 0),
              QStringLiteral("Matematika (matematikos modulis) "));

    // Reached through a pupil and through a privilege as well: listed twice.
    const int groupId = RegisterIn(s, 501);
    ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, GrupesID, KlGrID) "
                                   "VALUES (302, %1, 'G%1');")
                        .arg(groupId)));
    form->LoadRegisterList();
    EXPECT_EQ(Ids(*form), (QList<int>{RegisterIn(s, 505), RegisterIn(s, 503), RegisterIn(s, 503), RegisterIn(s, 501),
                                      RegisterIn(s, 502)}));
    const QStringList items = Items(*form);
    const QString withGroup = QStringLiteral("Matematika (matematikos modulis) [");
    EXPECT_NE(items[1].startsWith(withGroup), items[2].startsWith(withGroup))
        << "one row with the group's name, one without";
    Sql(QStringLiteral("DELETE FROM mokytojai_privilegijos_grupes WHERE MokytojoID = 302 AND KlGrID = 'G%1';")
            .arg(groupId));
}

TEST_F(RegisterListTest, AnotherSemesterFromTheFilterTicksTheBoxAndReloadsTheListOnce) {
    const int s = CurrentSemester();
    auto form = OpenList(301, s, false, false);
    ASSERT_FALSE(form->ChPagalSemestra->isChecked());
    LessonFilterValues values = form->FilterValues;
    values.SemestrasID = static_cast<unsigned int>(OtherSemester());
    form->OnFilterChanged(QStringLiteral("AMSEM"), values);

    EXPECT_EQ(form->SemesterBoxClicks, 1);
    EXPECT_TRUE(form->ChPagalSemestra->isChecked());
    EXPECT_TRUE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_TRUE(Settings->UseCurrentSemesterInDienynai);
    const int o = OtherSemester();
    EXPECT_EQ(Ids(*form), (QList<int>{RegisterIn(o, 504), RegisterIn(o, 503), RegisterIn(o, 501), RegisterIn(o, 502)}));
    ASSERT_FALSE(form->GradeBooks.empty());
    EXPECT_EQ(std::get<0>(form->GradeBooks.back()), 0) << "the grade book is emptied";

    // Unticked by the user: the calendar box follows, the setting too; nothing while constructing.
    form->ChPagalSemestra->setChecked(false);
    form->ChPagalSemestraClick();
    EXPECT_FALSE(form->Ch_NerodytiLangu->isChecked());
    EXPECT_FALSE(Settings->UseCurrentSemesterInDienynai);
    form->IsConstructing = true;
    form->ChPagalSemestra->setChecked(true);
    form->ChPagalSemestraClick();
    EXPECT_FALSE(Settings->UseCurrentSemesterInDienynai);
}

TEST_F(RegisterListTest, AClickSetsThePeriodTheActivityTypesAndTheAnnouncementsSemester) {
    const int s = CurrentSemester();
    TDateTime::SetClock(QDateTime(QDate(2031, 5, 6), QTime(10, 0)));
    auto form = OpenList(301, s, false, true);
    ASSERT_EQ(Made.size(), 1u);

    // Nothing selected: only the name field and the picker are reset.
    form->TntEditDienynas->setText(QStringLiteral("left over"));
    form->TntListBoxDienynaiClick();
    EXPECT_TRUE(form->TntEditDienynas->text().isEmpty());
    EXPECT_EQ(form->EdLktrpNuo2->date(), QDate(2031, 5, 6));
    EXPECT_EQ(form->EdLktrpNuo2->minimumDate(), QDate(1000, 1, 1));
    EXPECT_EQ(form->EdLktrpNuo2->maximumDate(), QDate(9999, 12, 31));
    EXPECT_FALSE(form->LoadingRegister);
    EXPECT_TRUE(form->GradeBooks.empty());
    EXPECT_EQ(form->ActivityTypeBinder, nullptr);

    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheet2);
    Select(*form, RegisterIn(s, 501));
    const QDate first = QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(s)),
                                          QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(Value(QStringLiteral("SELECT DataIki FROM am_sem WHERE ID = %1").arg(s)),
                                         QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(form->TntEditDienynas->text(), form->TntListBoxDienynai->currentItem()->text());
    EXPECT_EQ(form->EdLktrpNuo2->date(), first);
    EXPECT_EQ(form->EdLktrpNuo2->minimumDate(), first);
    EXPECT_EQ(form->EdLktrpNuo2->maximumDate(), last);
    EXPECT_EQ(form->CbDienApjungtiUzsiemimus->currentText(), QStringLiteral("Pamoka"));
    EXPECT_EQ(Made[0]->SemestrasID, s);
    EXPECT_EQ(form->AnnouncementSemesterId, s);
    EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet1);
    ASSERT_EQ(form->GradeBooks.size(), 1u);
    EXPECT_EQ(form->GradeBooks[0], std::make_tuple(RegisterIn(s, 501), 1, true));
    EXPECT_FALSE(form->LoadingRegister);

    // On the calendar tab the grade book is left alone.
    form->AdvPageControl1->setCurrentWidget(form->AdvTabSheetCalendar);
    Select(*form, RegisterIn(s, 502));
    EXPECT_EQ(form->GradeBooks.size(), 1u);
    EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheetCalendar);
}

TEST_F(RegisterListTest, ARebuildKeepsTheSelectionWithoutAClickAndTheManagementPanelAddsAndDeletes) {
    const int s = CurrentSemester();
    SignIn(303, true);
    auto form = OpenList(301, s, false, true);
    Select(*form, RegisterIn(s, 502));
    ASSERT_EQ(form->GradeBooks.size(), 1u);
    form->LoadRegisterList();
    EXPECT_EQ(Shown(*form), RegisterIn(s, 502));
    EXPECT_EQ(form->GradeBooks.size(), 1u) << "the rebuild runs no click";

    MessageBoxSeam::InterceptScope seam;
    const LessonFilterValues complete = NewRegisterFilter(s);
    struct Case {
        const char* name;
        unsigned int targetClass, discipline;
        int text;
        QComboBox* focus;
    };
    const Case cases[] = {
        {"target class 0", 0, 4, 73, form->CbTikslinesKlases2},
        {"target class 14", 14, 4, 73, form->CbTikslinesKlases2},
        {"discipline and target class missing", 0, 0, 74, form->CbDisciplinos2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->FilterValues = complete;
        form->FilterValues.TikslineKlase = c.targetClass;
        form->FilterValues.DisciplinaID = c.discipline;
        Press(*form, "BtAddDienynas");
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].Text, Lng(c.text));
        EXPECT_EQ(form->focusWidget(), c.focus);
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM dienynai WHERE ID > %1").arg(MaxRegister)), "0");

    form->FilterValues = complete;
    Press(*form, "BtAddDienynas");
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    const int added = Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")).toInt();
    ASSERT_GT(added, MaxRegister);
    EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT('[', Pavadinimas, '] ', MokytojoID, ' ', SemestrasID, ' ', "
                                   "TikslineKlase, ' ', DisciplinaID, ' ', LygisID, ' ', UzsiemimoTipasID, ' ', "
                                   "KlasesGrupesList) FROM dienynai WHERE ID = %1")
                        .arg(added)),
              QStringLiteral("[] 301 %1 9 4 0 2 G%2").arg(s).arg(RegisterIn(s, 501)));
    ASSERT_TRUE(Ids(*form).contains(added)) << "the list is loaded again";
    EXPECT_EQ(Shown(*form), RegisterIn(s, 502));

    // Deleting: only an administrator; the list then has nothing selected.
    Select(*form, added);
    SignIn(301, false);
    Press(*form, "BtDelDienynas");
    EXPECT_TRUE(Ids(*form).contains(added));
    SignIn(303, true);
    Press(*form, "BtDelDienynas");
    EXPECT_FALSE(Ids(*form).contains(added));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM dienynai WHERE ID = %1").arg(added)), "0");
    EXPECT_EQ(Shown(*form), -1);
}

// A register added whose COMMIT's answer was lost (the server committed it): the window looks it
// up by its own ID, lists it and says so (971); with the server out of reach for that look too, it
// says it cannot tell yet (972), and the next add, the server back, lists the register instead of
// adding a second one.
TEST_F(RegisterListTest, ARegisterAddedOrDeletedWhoseAnswerWasLostIsToldTrulyAndNeverAddedTwice) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    const int s = CurrentSemester();
    SignIn(303, true);
    auto form = OpenList(301, s, false, true);
    MessageBoxSeam::InterceptScope seam;
    const QString addedSince = QStringLiteral("SELECT IFNULL(GROUP_CONCAT(ID), '') FROM dienynai WHERE ID > %1");
    for (const bool outOfReach : {false, true}) {
        SCOPED_TRACE(outOfReach ? "the server out of reach for the look" : "found at once");
        const QString added = addedSince.arg(Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")));
        form->FilterValues = NewRegisterFilter(s);
        {
            const auto cut = faults::Arm(faults::AfterStored, *Proxy, "COMMIT", [&] {
                if (Value(added).isEmpty()) return false;
                if (outOfReach) Proxy->SetRefuseNew(true);
                return true;
            });
            Press(*form, "BtAddDienynas");
            ASSERT_TRUE(cut->Landed());
        }
        const QString stored = Value(added);
        ASSERT_FALSE(stored.isEmpty());
        if (outOfReach) {
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(UnansweredCreate::UnknownText)});
            EXPECT_FALSE(Ids(*form).contains(stored.toInt()));
            Proxy->SetRefuseNew(false);
            Press(*form, "BtAddDienynas");
        }
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(UnansweredCreate::StoredText)});
        EXPECT_TRUE(Ids(*form).contains(stored.toInt())) << "listed";
        EXPECT_EQ(Value(added), stored) << "added once";
    }
    // Its delete whose answer was lost once the server deleted it: not known, said so, and the list
    // shows what is stored.
    const int last = Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")).toInt();
    Select(*form, last);
    {
        const auto cut = faults::Arm(faults::AfterStored, *Proxy, "DELETE FROM dienynai", [&] {
            return Value(QStringLiteral("SELECT COUNT(*) FROM dienynai WHERE ID = %1").arg(last)) == "0";
        });
        Press(*form, "BtDelDienynas");
        ASSERT_TRUE(cut->Landed());
    }
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(Global::UnknownWriteText)});
    EXPECT_FALSE(Ids(*form).contains(last)) << "no longer listed";
}

// Rights are those of now: the office switches administrator 303 off, or removes her row, while the
// management panel is open. Adding and deleting a register are refused with the switched-off
// account's text, and the registers stay as they were.
TEST_F(RegisterListTest, AnAdministratorSwitchedOffOrRemovedMeanwhileAddsAndDeletesNoRegister) {
    const int s = CurrentSemester();
    SignIn(303, true);
    auto form = OpenList(301, s, false, true);
    MessageBoxSeam::InterceptScope seam;
    const LessonFilterValues complete = NewRegisterFilter(s);
    form->FilterValues = complete;
    Press(*form, "BtAddDienynas");  // while she is active: the register the deletes aim at
    const int added = Value(QStringLiteral("SELECT MAX(ID) FROM dienynai")).toInt();
    ASSERT_GT(added, MaxRegister);
    const QString restore = testenv::RestoreTeacherSql();
    ASSERT_TRUE(Sql(testenv::KeepTeacherSql(303)));
    const auto back = qScopeGuard([&] { Sql(testenv::ForgetTeacherSql()); });
    const QString registers =
        QStringLiteral("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM dienynai WHERE ID >= %1").arg(added);
    for (const auto& office : testenv::SwitchOffOrRemove(303)) {
        SCOPED_TRACE(office.What);
        Select(*form, added);
        MessageBoxSeam::TakeShown();
        ASSERT_TRUE(Sql(office.Sql));
        form->FilterValues = complete;
        Press(*form, "BtAddDienynas");
        Press(*form, "BtDelDienynas");
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown, (QStringList{Lng(Global::TeacherSwitchedOffText), Lng(Global::TeacherSwitchedOffText)}));
        EXPECT_EQ(Value(registers), QString::number(added));
        ASSERT_TRUE(Sql(restore));
    }
}

TEST_F(RegisterListTest, ANewLessonIsMadeOnlyWhereItsMakerMayOpenItAndOpensInTheCard) {
    // A semester whose last day lies more than a day from the server's today, so that a one-day
    // edit window leaves it out.
    const int s = Value(QStringLiteral("SELECT ID FROM am_sem WHERE MetaiID = 2 AND "
                                       "ABS(DATEDIFF(DataIki, CURDATE())) > 1 ORDER BY ID LIMIT 1"))
                      .toInt();
    ASSERT_GT(s, 0);
    const QDate first = QDate::fromString(Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(s)),
                                          QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(Value(QStringLiteral("SELECT DataIki FROM am_sem WHERE ID = %1").arg(s)),
                                         QStringLiteral("yyyy-MM-dd"));
    const QDateTime inside(first.addDays(3), QTime(10, 0));
    const QDateTime lastMinute(last, QTime(23, 59));
    const QDateTime outside(last.addDays(2), QTime(10, 0));
    const QString today = Value(QStringLiteral("SELECT CURDATE()"));
    struct Case {
        const char* name;
        unsigned int user;
        bool admin;
        QDateTime now;
        int daysToEdit;
        QList<int> answers;  // of the messages, in order
        QList<int> texts;    // the messages shown
        QString lessonDate;  // of the lesson made; empty: none made
    };
    const Case cases[] = {
        {"inside the semester", 301, false, inside, 0, {}, {}, today},
        {"the last minute of the last day", 301, false, lastMinute, 0, {}, {}, today},
        {"an administrator outside", 303, true, outside, 0, {0}, {331}, today},
        {"a teacher outside, Yes", 301, false, outside, 0, {1}, {672}, last.toString(Qt::ISODate)},
        {"a teacher outside, No", 301, false, outside, 0, {2}, {672}, QString()},
        {"another teacher's register", 302, false, inside, 0, {0}, {492}, QString()},
        {"the last day outside the edit window", 301, false, outside, 1, {1, 0}, {672, 666}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cards.clear();
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(c.daysToEdit)));
        SignIn(c.user, c.admin);
        TDateTime::SetClock(c.now);
        auto form = OpenList(301, s, false, true);
        form->FilterValues.MokytojoID = 777;
        Select(*form, RegisterIn(s, 501));
        const int before = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        MessageBoxSeam::InterceptScope seam;
        for (const int answer : c.answers) MessageBoxSeam::PushAnswer(answer);
        Press(*form, "BtNewPamDienynas");

        QList<int> texts;
        for (const auto& shown : MessageBoxSeam::TakeShown())
            for (const int text : {331, 492, 666, 672})
                if (shown.Text == Lng(text)) texts << text;
        EXPECT_EQ(texts, c.texts);
        if (c.lessonDate.isEmpty()) {
            EXPECT_EQ(LessonsAbove(before), 0);
            EXPECT_TRUE(Cards.empty());
            continue;
        }
        ASSERT_EQ(LessonsAbove(before), 1);
        const int made = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        EXPECT_EQ(Value(QStringLiteral("SELECT CONCAT(Data, ' ', MokytojoID) FROM pam_faktas WHERE ID = %1").arg(made)),
                  c.lessonDate + QStringLiteral(" 301"));
        ASSERT_EQ(Cards.size(), 1u);
        EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(made));
        EXPECT_TRUE(Cards[0].Compact);
        EXPECT_FALSE(Cards[0].FinalGrades);
        EXPECT_EQ(Cards[0].FilterTeacher, 777u) << "the card gets the window's filter values";
    }
}

TEST_F(RegisterListTest, TheLastLessonButtonOpensTheNewestLessonOfExactlyTheRegistersClassesOnFinalGrades) {
    const int s = CurrentSemester();
    const int reg = RegisterIn(s, 501);
    const int nineA = reg;  // class 501/511 is the register's 'K..'
    const int group = reg;  // and group 501/511 the module group
    const int slot =
        Value(QStringLiteral("SELECT MIN(ID) FROM am_sem_pamokulaikas WHERE SemestrasID = %1").arg(s)).toInt();
    // The register's lesson, and a newer one that also has the module group.
    const auto addLesson = [&](const QString& day, const QList<std::pair<int, int>>& classesAndGroups) {
        EXPECT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, "
                                       "MokytojoID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID) "
                                       "VALUES (%1, '%2', %3, '08:00', '08:45', 301, 9, 1, 0, 1);")
                            .arg(s)
                            .arg(day)
                            .arg(slot)));
        const int id = Value(QStringLiteral("SELECT MAX(ID) FROM pam_faktas")).toInt();
        for (const auto& [isClass, recId] : classesAndGroups)
            EXPECT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID) "
                                           "VALUES (%1, %2, %3);")
                                .arg(id)
                                .arg(isClass)
                                .arg(recId)));
        return id;
    };
    const int exact = addLesson(QStringLiteral("2098-01-05"), {{1, nineA}});
    const int both = addLesson(QStringLiteral("2099-01-05"), {{1, nineA}, {0, group}});
    const int empty = AddRegister(301, s, 2, QStringLiteral("K%1").arg(nineA), 1, QString());

    auto form = OpenList(301, s, false, true);
    Select(*form, reg);
    Press(*form, "BtPaskutineVesmar");
    ASSERT_EQ(Cards.size(), 1u);
    EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(exact));
    EXPECT_TRUE(Cards[0].FinalGrades);
    EXPECT_TRUE(Cards[0].Compact);

    // A register of the class and the group, its list in either order: the lesson of both.
    for (const QString& list : {QStringLiteral("K%1,G%2"), QStringLiteral("G%2,K%1")}) {
        SCOPED_TRACE(list.toStdString());
        const int register2 = AddRegister(301, s, 1, list.arg(nineA).arg(group), 1, QString());
        form->LoadRegisterList();
        Select(*form, register2);
        Cards.clear();
        Press(*form, "BtPaskutineVesmar");
        ASSERT_EQ(Cards.size(), 1u);
        EXPECT_EQ(Cards[0].LessonId, static_cast<unsigned int>(both));
    }
    Cards.clear();

    Select(*form, empty);
    Press(*form, "BtPaskutineVesmar");
    EXPECT_TRUE(Cards.empty()) << "no lesson of that register: nothing opens";

    // Another teacher looking at the register is stopped by the access rule.
    SignIn(302, false);
    Select(*form, reg);
    MessageBoxSeam::InterceptScope seam;
    Press(*form, "BtPaskutineVesmar");
    EXPECT_TRUE(Cards.empty());
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(492));
}

// The list's reload says it could not read the list, once; the buttons make, open and say nothing.
TEST_F(RegisterListTest, WithTheServerGoneTheListStaysAndSaysSoAndNothingIsMadeOrOpened) {
    ASSERT_NO_FATAL_FAILURE(ConnectMainThroughProxy());
    SignIn(303, true);
    const int s = CurrentSemester();
    auto form = OpenList(301, s, false, true);
    Select(*form, RegisterIn(s, 501));
    const QStringList listed = Items(*form);
    ASSERT_EQ(listed.size(), 4);

    Proxy->SetRefuseNew(true);
    Proxy->CutAll();
    MessageBoxSeam::InterceptScope seam;
    form->LoadRegisterList();
    Press(*form, "BtNewPamDienynas");
    Press(*form, "BtPaskutineVesmar");
    Press(*form, "BtDelDienynas");
    EXPECT_EQ(Items(*form), listed);
    EXPECT_EQ(Shown(*form), RegisterIn(s, 501));
    EXPECT_TRUE(Cards.empty());
    QStringList shown;
    for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
    EXPECT_EQ(shown, QStringList{Lng(Global::ReadFailedText)});
    EXPECT_EQ(LessonsAbove(MaxLesson), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM dienynai WHERE ID = %1").arg(RegisterIn(s, 501))), "1");
}

TEST_F(RegisterListTest, TheNewLessonCheckFollowsTheOpeningRuleForATeacherAndADate) {
    const QueryPtr query = Global::NewMainQuery();
    ASSERT_TRUE(query->IsValid());
    const QDate today = QDate::fromString(Value(QStringLiteral("SELECT CURDATE()")), QStringLiteral("yyyy-MM-dd"));
    struct Case {
        const char* name;
        unsigned int user;
        unsigned int mainTeacher;
        QDate date;
        int daysToEdit;
        int text;  // 0: allowed
    };
    const Case cases[] = {
        {"main teacher, today", 301, 301, QDate(), 3, 0},
        {"main teacher, at the window's edge", 301, 301, today.addDays(-3), 3, 0},
        {"main teacher, past the window", 301, 301, today.addDays(4), 3, 666},
        {"main teacher, no window", 301, 301, today.addDays(-400), 0, 0},
        {"another teacher's lesson", 302, 301, today, 0, 492},
        {"another teacher's, outside too", 302, 301, today.addDays(10), 3, 492},
        {"administrator, outside", 303, 301, today.addDays(10), 3, 0},
        {"no teacher", 301, 0, today, 0, 492},
    };
    MessageBoxSeam::InterceptScope seam;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE params SET DaysToEditLessons = %1 WHERE ID = 1;").arg(c.daysToEdit)));
        App().LoggedUserID = c.user;
        EXPECT_EQ(Global::MayCreateLesson(query.get(), c.mainTeacher, c.date), c.text == 0);
        EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty()) << "the silent form shows nothing";
        EXPECT_EQ(Global::IsAllowedToCreateLesson(nullptr, query.get(), c.mainTeacher, c.date), c.text == 0);
        const auto shown = MessageBoxSeam::TakeShown();
        if (c.text == 0) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].Text, Lng(c.text));
            EXPECT_EQ(shown[0].Kind, 0);
        }
    }
}

// A name typed into the rename field is stored only by the rename: closing the window (its close
// box, or the lesson list, which leaves it) asks first (text 862); a view's option, which no save
// stores, asks nothing. Yes renames and closes, No
// closes with the name as it was, Cancel keeps the window, the name typed and where it was going.
TEST_F(RegisterListTest, LeavingTheWindowWithANameTypedForTheRegisterAsksFirst) {
    MessageBoxSeam::InterceptScope seam;
    const int s = CurrentSemester();
    const int registerId = RegisterIn(s, 501);
    const QString stored =
        QStringLiteral("SELECT IFNULL(Pavadinimas, 'NULL') FROM dienynai WHERE ID = %1").arg(registerId);
    const QString name = Value(stored);
    const QString typed = QStringLiteral("Algebra 9a");
    const struct {
        const char* Name;
        bool Typed;
        int Answer;
        bool Closed;
        QString Stored;
        bool ViewChanged = false;  // a view's option the rename does not store: no question
    } cases[] = {
        {"nothing typed", false, Zinute::None, true, name},
        {"typed, No", true, Zinute::No, true, name},
        {"typed, Cancel", true, Zinute::Cancelled, false, name},
        {"typed, Yes", true, Zinute::Yes, true, typed},
        {"nothing typed, a view's option changed", false, Zinute::None, true, name, true},
    };
    for (const bool byMenu : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byMenu ? "lesson list, " : "close box, ") + c.Name);
            auto form = OpenList(301, s, false, true);
            form->show();
            Select(*form, registerId);
            MessageBoxSeam::TakeShown();
            if (c.Typed) {
                form->TntEditDienynas->selectAll();
                QTest::keyClicks(form->TntEditDienynas, typed);
            }
            if (c.ViewChanged) testenv::PressKey(form->ChPagalSemestra, Qt::Key_Space);
            if (c.Answer != Zinute::None) MessageBoxSeam::PushAnswer(c.Answer);
            if (byMenu)
                form->MPamokuSarasas1->trigger();
            else
                form->close();
            QStringList shown;
            for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
            EXPECT_EQ(shown, c.Typed ? QStringList{Lng(862)} : QStringList());
            EXPECT_EQ(form->isVisible(), !c.Closed);
            EXPECT_EQ(Value(stored), c.Stored);
            if (!c.Closed) {
                EXPECT_EQ(form->TntEditDienynas->text(), typed);
                EXPECT_TRUE(form->CloseForGood()) << "still where it was";
            } else {
                EXPECT_EQ(form->CloseForGood(), !byMenu);
            }
            Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = %1 WHERE ID = %2")
                    .arg(name == "NULL" ? name : "'" + name + "'")
                    .arg(registerId));
        }
    }
}

// A name typed for the register stays with it: the register drawn again (a grade book toggle)
// keeps the name as typed, unasked; another register asks first (text 868). Yes renames the
// register it was typed for and shows the other, No shows the other with the name as it was,
// Cancel stays on the register with the name typed.
TEST_F(RegisterListTest, AnotherRegisterAsksBeforeANameTypedForTheShownOneGoes) {
    MessageBoxSeam::InterceptScope seam;
    const int s = CurrentSemester();
    const int registerId = RegisterIn(s, 501);
    const QString stored =
        QStringLiteral("SELECT IFNULL(Pavadinimas, 'NULL') FROM dienynai WHERE ID = %1").arg(registerId);
    const QString name = Value(stored);
    const QString typed = QStringLiteral("Algebra 9a");
    const struct {
        const char* Name;
        int Answer;
        bool Stays;
        QString Stored;
    } cases[] = {
        {"No", Zinute::No, false, name},
        {"Cancel", Zinute::Cancelled, true, name},
        {"Yes", Zinute::Yes, false, typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = OpenList(301, s, false, true);
        form->show();
        Select(*form, registerId);
        form->TntEditDienynas->selectAll();
        QTest::keyClicks(form->TntEditDienynas, typed);
        form->TntLabel1Click();  // the same register drawn again
        EXPECT_EQ(form->TntEditDienynas->text(), typed);
        MessageBoxSeam::TakeShown();
        int other = -1;
        for (const int id : Ids(*form))
            if (id != registerId) other = id;
        ASSERT_GE(other, 1);
        MessageBoxSeam::PushAnswer(c.Answer);
        Select(*form, other);
        QStringList shown;
        for (const auto& message : MessageBoxSeam::TakeShown()) shown << message.Text;
        EXPECT_EQ(shown, QStringList{Lng(868)});
        EXPECT_EQ(Shown(*form), c.Stays ? registerId : other);
        if (c.Stays) EXPECT_EQ(form->TntEditDienynas->text(), typed);
        EXPECT_EQ(Value(stored), c.Stored);
        Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = %1 WHERE ID = %2")
                .arg(name == "NULL" ? name : "'" + name + "'")
                .arg(registerId));
    }
}

}  // namespace
