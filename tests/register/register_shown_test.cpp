// The one register the window shows, against the demo school with the real window on screen
// (offscreen), driven as a teacher drives it: the mouse on the list's viewport, keys where the
// keyboard sends them (the focus widget), the tab bar, the buttons. Whatever the list's highlight
// went through, the highlight, the rename field, the grade book, the header click and the rename
// are the shown register's; a name typed for it goes only with the question, and never where the
// rename is not offered.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>

#include "core/GlobalLoaders.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "platform/AdvGrid.h"
#include "platform/AdvPanel.h"
#include "register_fixture.h"

namespace {

using registertest::RegisterWindowTest;

// The real window, recording the day's lessons a header click asks for instead of showing them.
class ShownWindow : public TFormDienynas {
public:
    using TFormDienynas::TFormDienynas;
    std::vector<DayLessonsRequest> Days;
    void OpenDayLessons(const DayLessonsRequest& request) override { Days.push_back(request); }
};

class ShownRegisterTest : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Semester = CurrentSemester();
        A = RegisterIn(501);
        B = RegisterIn(502);
        for (const int id : {A, B}) Names[id] = Name(id);
    }
    void TearDown() override {
        for (const auto& [id, name] : Names)
            Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = %1 WHERE ID = %2")
                    .arg(name == QLatin1String("NULL") ? name : "'" + name + "'")
                    .arg(id));
        RegisterWindowTest::TearDown();
    }

    // The demo's registers of the current semester (those of the other are 10 apart).
    int RegisterIn(int ofSemester3) const { return Semester == 3 ? ofSemester3 : ofSemester3 + 10; }
    static QString Name(int id) {
        return Value(QStringLiteral("SELECT IFNULL(Pavadinimas, 'NULL') FROM dienynai WHERE ID = %1").arg(id));
    }

    // The window on screen and active, as the wait window shows it over the main window.
    std::unique_ptr<ShownWindow> Show(int teacher, bool classTeacherMode) {
        auto form = std::make_unique<ShownWindow>(&Owner, teacher, Semester, classTeacherMode);
        form->resize(1200, 700);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static QWidget* Viewport(const TFormDienynas& form) { return form.TntListBoxDienynai->viewport(); }
    static QListWidgetItem* Item(const TFormDienynas& form, int registerId) {
        for (int row = 0; row < form.TntListBoxDienynai->count(); ++row)
            if (form.TntListBoxDienynai->item(row)->data(Qt::UserRole).toInt() == registerId)
                return form.TntListBoxDienynai->item(row);
        ADD_FAILURE() << "register " << registerId << " is not listed";
        return nullptr;
    }
    static QPoint RowCentre(const TFormDienynas& form, int registerId) {
        QListWidgetItem* item = Item(form, registerId);
        return item ? form.TntListBoxDienynai->visualItemRect(item).center() : QPoint();
    }
    // A point of the list's viewport below its last row.
    static QPoint EmptyPart(const TFormDienynas& form) {
        const QPoint at(10, Viewport(form)->height() - 4);
        EXPECT_EQ(form.TntListBoxDienynai->itemAt(at), nullptr) << "the list has no empty part";
        return at;
    }
    static void ClickRow(TFormDienynas& form, int registerId) {
        QTest::mouseClick(Viewport(form), Qt::LeftButton, {}, RowCentre(form, registerId));
    }
    // The register whose row is highlighted; -1 when none is.
    static int Highlighted(const TFormDienynas& form) {
        const QList<QListWidgetItem*> selected = form.TntListBoxDienynai->selectedItems();
        return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    }
    // The window active again (the grade book's wait window took the activation with it).
    static void Activate(QWidget* control) {
        control->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(control->window()));
    }
    // Types into the control as the keyboard does: the focus there, the keys to the focus widget.
    static void TypeInto(QWidget* control, const QString& text) {
        Activate(control);
        control->setFocus(Qt::OtherFocusReason);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
    }
    static void ClickTab(TFormDienynas& form, QWidget* tab) {
        QTabBar* bar = form.AdvPageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(form.AdvPageControl1->indexOf(tab)).center());
        ASSERT_EQ(form.AdvPageControl1->currentWidget(), tab);
    }
    // Moves the semester combo one item towards the semester with the keys, as the teacher does.
    static void ChooseSemesterByKeys(TFormDienynas& form, int semesterId) {
        const int from = form.CbSemestrai2->currentIndex();
        const int to = form.CbSemestrai2->findData(semesterId);
        ASSERT_GE(to, 0);
        Activate(&form);
        form.CbSemestrai2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), to > from ? Qt::Key_Down : Qt::Key_Up);
    }

    // The register's lessons of its own activity type and the pupils who attended them, as the
    // grade book lists them (lesson IDs in date order).
    static QList<int> LessonsOf(int registerId) {
        QList<int> ids;
        for (const QString& id :
             Value(QStringLiteral(
                       "SELECT GROUP_CONCAT(DISTINCT f.ID ORDER BY f.Data, f.Pradzia, f.Pabaiga) FROM dienynai d "
                       "JOIN pam_faktas_klasesgrupes k ON k.RecID = SUBSTRING(d.KlasesGrupesList, 2) "
                       "AND k.Klase = (LEFT(d.KlasesGrupesList, 1) = 'K') "
                       "JOIN pam_faktas f ON f.ID = k.PamokosID AND f.TikslineKlase = d.TikslineKlase "
                       "AND f.DisciplinaID = d.DisciplinaID AND f.LygisID = d.LygisID "
                       "AND f.UzsiemimoTipasID = d.UzsiemimoTipasID WHERE d.ID = %1")
                       .arg(registerId))
                 .split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << id.toInt();
        return ids;
    }
    static int PupilsOf(const QList<int>& lessons) {
        QStringList ids;
        for (const int id : lessons) ids << QString::number(id);
        return Value(QStringLiteral("SELECT COUNT(DISTINCT MokinioID) FROM pam_faktas_mokiniai WHERE PamokosID IN (%1)")
                         .arg(ids.join(QLatin1Char(','))))
            .toInt();
    }
    // The grade book shows the register's lessons as its columns and its pupils as its rows.
    static void ExpectGradeBookOf(const TFormDienynas& form, int registerId) {
        const QList<int> lessons = LessonsOf(registerId);
        ASSERT_FALSE(lessons.isEmpty()) << "the demo register " << registerId << " has lessons";
        QList<int> columns;
        for (const auto& [lesson, col] : form.LessonColumns) columns << lesson;
        std::sort(columns.begin(), columns.end());
        QList<int> sorted = lessons;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(columns, sorted);
        EXPECT_EQ(form.Grid4->ColCount(), lessons.size() + 3);
        EXPECT_EQ(form.Grid4->RowCount(), PupilsOf(lessons) + 2) << "a row per pupil, the header and the averages";
    }

    QWidget Owner;  // the main window
    int Semester = 0;
    int A = 0;
    int B = 0;
    std::map<int, QString> Names;  // as stored before the test
};

// A press on B that slides into the list's empty part before it is released chooses nothing, and
// neither does a click there: the highlight stays on A, the register shown, whose grade book and
// typed name stay; the header click opens A's day, and "Pervadinti" renames A with the name typed
// for it, never B.
TEST_F(ShownRegisterTest, APressThatSlidesOffARowChoosesNothingAndTheCommandsActOnTheShownRegister) {
    MessageBoxSeam::InterceptScope seam;
    auto form = Show(301, false);
    ClickRow(*form, A);
    ASSERT_EQ(form->ShownRegisterId(), A);
    const QString title = Item(*form, A)->text();
    EXPECT_EQ(form->TntEditDienynas->text(), title);
    TypeInto(form->TntEditDienynas, QStringLiteral("Algebra 9a"));
    ASSERT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra 9a"));
    const std::map<int, int> columns = form->LessonColumns;

    QTest::mousePress(Viewport(*form), Qt::LeftButton, {}, RowCentre(*form, B));
    QTest::mouseMove(Viewport(*form), EmptyPart(*form));
    QTest::mouseRelease(Viewport(*form), Qt::LeftButton, {}, EmptyPart(*form));
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty()) << "no register was chosen: nothing asked";
    EXPECT_EQ(Highlighted(*form), A);
    EXPECT_EQ(form->ShownRegisterId(), A);
    EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra 9a"));
    EXPECT_EQ(form->LessonColumns, columns);

    QTest::mouseClick(Viewport(*form), Qt::LeftButton, {}, EmptyPart(*form));
    EXPECT_EQ(Highlighted(*form), A) << "a click in the empty part leaves the shown register highlighted";
    EXPECT_EQ(form->ShownRegisterId(), A);

    ASSERT_FALSE(columns.empty());
    form->Grid4->OnClickCell(0, columns.begin()->second);
    ASSERT_EQ(form->Days.size(), 1u);
    EXPECT_EQ(form->Days[0].RegisterId, A);
    EXPECT_EQ(form->Days[0].RegisterTitle, title);

    MessageBoxSeam::PushAnswer(Zinute::Yes);
    QTest::mouseClick(form->AdvGlowButtonEditDien, Qt::LeftButton);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(667)});
    EXPECT_EQ(Name(A), QStringLiteral("Algebra 9a"));
    EXPECT_EQ(Name(B), Names[B]);
    EXPECT_EQ(Highlighted(*form), A);
    EXPECT_EQ(form->ShownRegisterId(), A);
    EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra 9a"));
}

// The keys choose as they move the highlight: with a name typed for A, the question first;
// Atšaukti puts the highlight back on A with the name, Ne shows the next register.
TEST_F(ShownRegisterTest, TheKeysChooseAsTheyMoveTheHighlightAndAKeptNameKeepsItOnTheShownRegister) {
    MessageBoxSeam::InterceptScope seam;
    auto form = Show(301, false);
    ClickRow(*form, A);
    TypeInto(form->TntEditDienynas, QStringLiteral("Algebra 9a"));
    const int row = form->TntListBoxDienynai->row(Item(*form, A));
    const int next = form->TntListBoxDienynai->item(row + 1)->data(Qt::UserRole).toInt();
    const auto down = [&] {
        Activate(form.get());
        form->TntListBoxDienynai->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    };

    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    down();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(868)});
    EXPECT_EQ(Highlighted(*form), A);
    EXPECT_EQ(form->TntListBoxDienynai->currentRow(), row) << "the keys go on from the shown register";
    EXPECT_EQ(form->ShownRegisterId(), A);
    EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra 9a"));

    MessageBoxSeam::PushAnswer(Zinute::No);
    down();
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(868)});
    EXPECT_EQ(Highlighted(*form), next);
    EXPECT_EQ(form->ShownRegisterId(), next);
    EXPECT_EQ(form->TntEditDienynas->text(), Item(*form, next)->text());
    EXPECT_EQ(Name(A), Names[A]);
}

// A register chosen while the calendar tab is shown leaves the calendar there; "Vertinimai" then
// shows that register's grade book, whose header click opens that register's day.
TEST_F(ShownRegisterTest, ARegisterChosenOnTheCalendarTabIsTheOneTheGradeBookTabShows) {
    auto form = Show(301, false);
    ClickRow(*form, A);
    ExpectGradeBookOf(*form, A);
    ClickTab(*form, form->AdvTabSheetCalendar);
    ClickRow(*form, B);
    EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheetCalendar);
    EXPECT_EQ(form->ShownRegisterId(), B);

    ClickTab(*form, form->AdvTabSheet1);
    ExpectGradeBookOf(*form, B);
    ASSERT_FALSE(form->LessonColumns.empty());
    form->Grid4->OnClickCell(0, form->LessonColumns.begin()->second);
    ASSERT_EQ(form->Days.size(), 1u);
    EXPECT_EQ(form->Days[0].RegisterId, B);
    EXPECT_EQ(form->Days[0].RegisterTitle, Item(*form, B)->text());
}

// Another semester (chosen with the keys in the semester combo) or the semester box throws the
// register away with the name typed for it: the question comes first. Taip renames the register
// the name was typed for and goes on, Ne goes on, Atšaukti keeps the semester, the box, the
// register and the name as they were.
TEST_F(ShownRegisterTest, AnotherSemesterWithANameTypedAsksAndEachAnswerDoesWhatItSays) {
    MessageBoxSeam::InterceptScope seam;
    const int other = OtherSemester();
    const struct {
        const char* Name;
        bool SemesterBox;  // else the semester combo
        int Answer;
    } cases[] = {
        {"combo, Taip", false, Zinute::Yes},
        {"combo, Ne", false, Zinute::No},
        {"combo, Atsaukti", false, Zinute::Cancelled},
        {"box, Taip", true, Zinute::Yes},
        {"box, Ne", true, Zinute::No},
        {"box, Atsaukti", true, Zinute::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Settings->UseCurrentSemesterInDienynai = true;
        auto form = Show(301, false);
        ClickRow(*form, A);
        TypeInto(form->TntEditDienynas, QStringLiteral("Algebra 9a"));
        const int listed = form->TntListBoxDienynai->count();
        MessageBoxSeam::PushAnswer(c.Answer);
        if (c.SemesterBox) {
            QTest::mouseClick(form->ChPagalSemestra, Qt::LeftButton);
        } else {
            ChooseSemesterByKeys(*form, other);
        }
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(868)}) << "asked once";
        const bool goes = c.Answer != Zinute::Cancelled;
        EXPECT_EQ(Name(A), c.Answer == Zinute::Yes ? QStringLiteral("Algebra 9a") : Names[A]);
        if (c.SemesterBox) {
            EXPECT_EQ(form->ChPagalSemestra->isChecked(), !goes);
        } else {
            EXPECT_EQ(form->SemesterId, goes ? other : Semester);
            EXPECT_EQ(Global::SelectedComboId(form->CbSemestrai2, true), goes ? other : Semester);
            if (!goes) EXPECT_EQ(form->TntListBoxDienynai->count(), listed);
        }
        EXPECT_EQ(form->ShownRegisterId(), goes ? -1 : A);
        EXPECT_EQ(Highlighted(*form), goes ? -1 : A);
        EXPECT_EQ(form->TntEditDienynas->text(), goes ? QString() : QStringLiteral("Algebra 9a"));
        if (goes) EXPECT_EQ(form->Grid4->ColCount(), 2) << "the grade book emptied";
        form.reset();
        Sql(QStringLiteral("UPDATE dienynai SET Pavadinimas = %1 WHERE ID = %2")
                .arg(Names[A] == QLatin1String("NULL") ? Names[A] : "'" + Names[A] + "'")
                .arg(A));
    }
}

// The other semester in the combo and the box unticked: the list shows the registers of the
// semester holding today, and one of them chosen shows its own lessons, the period filter taking
// its dates in that register's semester (the newest twenty lessons shown, the older ones hidden
// as the period preset hides them).
TEST_F(ShownRegisterTest, ARegisterListedWithTheBoxUntickedShowsItsLessonsWhateverTheCombosSemester) {
    Settings->UseCurrentSemesterInDienynai = true;
    const int other = OtherSemester();
    auto form = Show(301, false);
    ChooseSemesterByKeys(*form, other);
    ASSERT_EQ(form->SemesterId, other);
    QTest::mouseClick(form->ChPagalSemestra, Qt::LeftButton);
    ASSERT_FALSE(form->ChPagalSemestra->isChecked());
    ASSERT_EQ(Global::SelectedComboId(form->CbSemestrai2, true), other);

    ClickRow(*form, A);
    ASSERT_EQ(form->ShownRegisterId(), A);
    ExpectGradeBookOf(*form, A);
    QStringList ids;
    for (const int id : LessonsOf(A)) ids << QString::number(id);
    const QString lessons = ids.join(QLatin1Char(','));
    const int shownLessons =
        Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID IN (%1) AND Data >= (SELECT MIN(Data) FROM "
                             "(SELECT Data FROM pam_faktas WHERE ID IN (%1) ORDER BY Data DESC LIMIT 20) newest)")
                  .arg(lessons))
            .toInt();
    ASSERT_GT(shownLessons, 0);
    int visible = 0;
    for (int col = 3; col < form->Grid4->ColCount(); ++col)
        if (!form->Grid4->IsHiddenColumn(col)) ++visible;
    EXPECT_EQ(visible, shownLessons);
    EXPECT_EQ(form->HiddenLessonColumns, static_cast<int>(ids.size()) - shownLessons);
    EXPECT_EQ(form->EdLktrpNuo2->minimumDate().toString(Qt::ISODate),
              Value(QStringLiteral("SELECT DataNuo FROM am_sem WHERE ID = %1").arg(Semester)));
}

// Letters typed into the semester combo's text choose no semester: with a register's new name
// typed, they raise no question (the space typed next presses no answer) and store nothing, and the
// register stays shown with its typed name; the focus leaving puts the combo back on the semester
// shown, its text too. A whole semester name and Enter is a choice, and asks as the list does.
TEST_F(ShownRegisterTest, LettersTypedIntoTheSemesterComboAskNothingAndChangeNoSemester) {
    MessageBoxSeam::InterceptScope seam;
    Settings->UseCurrentSemesterInDienynai = true;
    auto form = Show(301, false);
    ClickRow(*form, A);
    TypeInto(form->TntEditDienynas, QStringLiteral("Algebra 9a"));
    const QString semesterText = form->CbSemestrai2->currentText();
    const int listed = form->TntListBoxDienynai->count();
    ASSERT_EQ(Global::SelectedComboId(form->CbSemestrai2, true), Semester);
    const struct {
        const char* Name;
        Qt::Key Key;
        QString Typed;
    } cases[] = {
        {"letters and a space added", Qt::Key_unknown, QStringLiteral("x y")},
        {"the last letter deleted", Qt::Key_Backspace, QString()},
        {"the whole text deleted", Qt::Key_Delete, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Activate(form.get());
        form->CbSemestrai2->setFocus(Qt::OtherFocusReason);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (c.Key == Qt::Key_Delete)
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(focused, Qt::Key_End);
        if (c.Typed.isEmpty())
            QTest::keyClick(focused, c.Key);
        else
            QTest::keyClicks(focused, c.Typed);
        EXPECT_NE(form->CbSemestrai2->currentText(), semesterText) << "the keys reached the combo's text";
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(form->SemesterId, Semester);
        EXPECT_EQ(form->ShownRegisterId(), A);
        EXPECT_EQ(form->TntListBoxDienynai->count(), listed);
        EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra 9a"));
        EXPECT_EQ(Name(A), Names[A]);
        // The focus leaving changes nothing more and shows the semester again.
        form->TntListBoxDienynai->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
        EXPECT_EQ(form->CbSemestrai2->currentText(), semesterText);
        EXPECT_EQ(Global::SelectedComboId(form->CbSemestrai2, true), Semester);
        EXPECT_EQ(form->ShownRegisterId(), A);
    }
    // The other semester's whole name and Enter: the question, Ne throws the name away.
    const int other = OtherSemester();
    const QString otherText = form->CbSemestrai2->itemText(form->CbSemestrai2->findData(other));
    Activate(form.get());
    form->CbSemestrai2->setFocus(Qt::OtherFocusReason);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, otherText);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
    MessageBoxSeam::PushAnswer(Zinute::No);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(868)});
    EXPECT_EQ(form->SemesterId, other);
    EXPECT_EQ(form->ShownRegisterId(), -1);
    EXPECT_EQ(Name(A), Names[A]);
}

// While no register is shown (the window just opened, after another semester or the semester box)
// the rename field is empty and takes no typing: a name typed there was for no register. A
// register shown takes it again, and the next one chosen asks nothing.
TEST_F(ShownRegisterTest, WithNoRegisterShownTheRenameFieldTakesNoTyping) {
    MessageBoxSeam::InterceptScope seam;
    Settings->UseCurrentSemesterInDienynai = true;
    const int other = OtherSemester();
    auto form = Show(301, false);
    const auto expectNoTyping = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(form->ShownRegisterId(), -1);
        TypeInto(form->TntEditDienynas, QStringLiteral("Algebra"));
        EXPECT_TRUE(form->TntEditDienynas->isReadOnly());
        EXPECT_EQ(form->TntEditDienynas->text(), QString());
    };
    const auto chooseFirstRow = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_GE(form->TntListBoxDienynai->count(), 1);
        const int first = form->TntListBoxDienynai->item(0)->data(Qt::UserRole).toInt();
        ClickRow(*form, first);
        EXPECT_EQ(form->ShownRegisterId(), first);
        EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty()) << "nothing was typed for a register";
        EXPECT_FALSE(form->TntEditDienynas->isReadOnly());
        EXPECT_EQ(form->TntEditDienynas->text(), form->TntListBoxDienynai->item(0)->text());
    };
    expectNoTyping("opened");
    chooseFirstRow("opened");

    // Another semester with the keys in the semester combo: nothing typed, nothing asked.
    ChooseSemesterByKeys(*form, other);
    ASSERT_EQ(form->SemesterId, other);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
    expectNoTyping("another semester");
    chooseFirstRow("another semester");

    QTest::mouseClick(form->ChPagalSemestra, Qt::LeftButton);
    ASSERT_FALSE(form->ChPagalSemestra->isChecked());
    expectNoTyping("the semester box");
    chooseFirstRow("the semester box");
    EXPECT_EQ(Name(A), Names[A]);
    EXPECT_EQ(Name(B), Names[B]);
}

// In class-teacher mode the rename is not offered: the rename field takes no typing, and a name
// the window holds all the same (set by code) is never stored: another register or the close box
// asks, and Taip says why nothing was stored and stays.
TEST_F(ShownRegisterTest, InClassTeacherModeNoNameIsRenamedWhateverTheAnswer) {
    MessageBoxSeam::InterceptScope seam;
    auto form = Show(301, true);
    ASSERT_FALSE(form->AdvGlowButtonEditDien->isEnabled());
    ASSERT_GE(form->TntListBoxDienynai->count(), 2);
    const int first = form->TntListBoxDienynai->item(0)->data(Qt::UserRole).toInt();
    const int second = form->TntListBoxDienynai->item(1)->data(Qt::UserRole).toInt();
    ASSERT_NE(first, second);
    for (const int id : {first, second}) Names.emplace(id, Name(id));
    ClickRow(*form, first);
    ASSERT_EQ(form->ShownRegisterId(), first);
    const QString title = form->TntEditDienynas->text();
    TypeInto(form->TntEditDienynas, QStringLiteral("Algebra"));
    EXPECT_TRUE(form->TntEditDienynas->isReadOnly());
    EXPECT_EQ(form->TntEditDienynas->text(), title) << "the field takes no typing";
    ClickRow(*form, second);
    EXPECT_TRUE(MessageBoxSeam::TakeShownTexts().isEmpty());
    EXPECT_EQ(form->ShownRegisterId(), second);

    form->TntEditDienynas->setText(QStringLiteral("Algebra"));
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "the close box" : "another register");
        MessageBoxSeam::PushAnswer(Zinute::Yes);
        if (byClose)
            form->close();
        else
            ClickRow(*form, first);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(byClose ? 862 : 868), Lng(883)}));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ShownRegisterId(), second);
        EXPECT_EQ(Highlighted(*form), second);
        EXPECT_EQ(form->TntEditDienynas->text(), QStringLiteral("Algebra"));
    }
    EXPECT_EQ(Name(first), Names[first]);
    EXPECT_EQ(Name(second), Names[second]);
    MessageBoxSeam::PushAnswer(Zinute::No);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Name(second), Names[second]);
}

// After class-teacher mode with its reports panel opened, the window reopened in subject-teacher
// mode puts its tabs where a window opened in that mode has them.
TEST_F(ShownRegisterTest, AfterClassTeacherModeWithItsReportsPanelOpenSubjectModeKeepsNoneOfItsHeight) {
    auto fresh = Show(301, false);
    const int tabsTop = fresh->AdvPageControl1->geometry().top();
    fresh.reset();

    auto form = Show(301, true);
    ASSERT_TRUE(form->AdvPanel4->isVisible());
    QTest::mouseClick(form->AdvPanel4->CaptionBar(), Qt::LeftButton);
    ASSERT_FALSE(form->AdvPanel4->Collapsed());
    QApplication::processEvents();
    ASSERT_GT(form->AdvPageControl1->geometry().top(), tabsTop);
    QTest::mouseClick(form->BtAukletojoDienynas, Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    ASSERT_TRUE(form->SwitchModeFlag);
    form->Reinitialize();
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->ClassTeacherMode);
    EXPECT_FALSE(form->AdvPanel4->isVisible());
    EXPECT_EQ(form->AdvPageControl1->geometry().top(), tabsTop);
}

// After a mode switch the grade book, the final-grades toggle and the activity-type combo agree:
// a register the other mode lists too is shown again without the final grades (the toggle reset,
// and saying so), with its activity types and its own chosen; one the other mode does not list
// leaves the grade book and the combo empty.
TEST_F(ShownRegisterTest, AfterAModeSwitchTheGradeBookTheFinalGradesToggleAndTheActivityTypesAgree) {
    for (const bool listedInBoth : {true, false}) {
        SCOPED_TRACE(listedInBoth ? "a register of the teacher's class" : "a register of another class");
        const int shown = listedInBoth ? A : B;
        auto form = Show(301, false);
        ClickRow(*form, shown);
        ASSERT_EQ(form->ShownRegisterId(), shown);
        QTest::mouseClick(form->TntLabel1, Qt::LeftButton);
        ASSERT_TRUE(form->ShowFinalGrades);
        if (listedInBoth)
            ASSERT_GT(form->Grid4->ColCount(), LessonsOf(shown).size() + 3) << "the final-grade columns shown";
        ASSERT_TRUE(form->BtAukletojoDienynas->isEnabled());
        QTest::mouseClick(form->BtAukletojoDienynas, Qt::LeftButton);
        ASSERT_TRUE(form->SwitchModeFlag);
        ASSERT_FALSE(form->isVisible());
        form->Reinitialize();
        form->show();
        Activate(form.get());
        ASSERT_TRUE(form->ClassTeacherMode);

        EXPECT_FALSE(form->ShowFinalGrades);
        EXPECT_EQ(form->TntLabel1->text(), Lng(317)) << "the toggle offers the final grades";
        if (listedInBoth) {
            EXPECT_EQ(form->ShownRegisterId(), A);
            EXPECT_EQ(form->AdvPageControl1->currentWidget(), form->AdvTabSheet1);
            ExpectGradeBookOf(*form, A);
            const int ownType =
                Value(QStringLiteral("SELECT UzsiemimoTipasID FROM dienynai WHERE ID = %1").arg(A)).toInt();
            EXPECT_GE(form->CbDienApjungtiUzsiemimus->count(), 1);
            EXPECT_EQ(Global::SelectedComboId(form->CbDienApjungtiUzsiemimus, true), ownType);
        } else {
            EXPECT_EQ(form->ShownRegisterId(), -1);
            EXPECT_EQ(form->Grid4->ColCount(), 2) << "the grade book emptied";
            EXPECT_EQ(form->CbDienApjungtiUzsiemimus->count(), 0);
            EXPECT_EQ(form->CbDienApjungtiUzsiemimus->currentText(), QString());
        }
    }
}

// A language switch retitles the list's rows (their classes are named in the language), the
// rename field with them while nothing is typed, and the grade book's captions.
TEST_F(ShownRegisterTest, ALanguageSwitchRetitlesTheListAndTheGradeBookWithoutARebuildByHand) {
    auto form = Show(301, false);
    ClickRow(*form, A);
    const int lessons = static_cast<int>(form->LessonColumns.size());
    ASSERT_GT(lessons, 0);
    const auto language = [&](const QString& code) {
        for (QAction* item : form->KalbaSelect->actions())
            if (item->data().toString() == code) return item->trigger();
        ADD_FAILURE() << "no language " << code.toStdString();
    };
    const QString lithuanian = Item(*form, A)->text();
    const QString lithuanianClass = Lng(23);
    ASSERT_TRUE(lithuanian.contains(lithuanianClass));
    const auto centred = [](const QString& text) {
        return QStringLiteral("<p align = \"center\">") + text + QStringLiteral("</p>");
    };
    // The texts of the language in force.
    const auto expectLanguage = [&] {
        EXPECT_EQ(Item(*form, A)->text(), QString(lithuanian).replace(lithuanianClass, Lng(23)));
        EXPECT_EQ(form->TntEditDienynas->text(), Item(*form, A)->text());
        EXPECT_EQ(Highlighted(*form), A);
        EXPECT_EQ(form->Grid4->Cells(2, 0), centred(Lng(333)));
        EXPECT_EQ(form->Grid4->Cells(1, form->Grid4->RowCount() - 1), centred(Lng(333)));
        EXPECT_EQ(form->LbPamokuKiekis->text(), Lng(635) + QLatin1Char(' ') + QString::number(lessons));
    };
    language(QStringLiteral("EN-GB"));
    ASSERT_NE(Lng(23), lithuanianClass);
    expectLanguage();
    language(QStringLiteral("LT-LT"));
    expectLanguage();
}

}  // namespace
