// The small dialogs the register's reports ask before a request that list what the school
// database holds, driven through their named controls: the attendance type and the grade type.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "register/Fdalyvavimotipopasirinkimas.h"
#include "register/Fpazymiotipoparinkimas.h"
#include "register_fixture.h"
#include "support/HostileStrings.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"

namespace {

using Global::NewMainQuery;
using registertest::DemoDb;
using registertest::RegisterWindowTest;

// A choice from a combo's list, as the list's own click makes it.
void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

int IndexOf(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) return i;
    return -1;
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

using ChoiceDialogsTest = RegisterWindowTest;

TEST_F(ChoiceDialogsTest, TheAttendanceTypeListGivesTheChosenItemsOwnId) {
    // 'Serga' is also the name of another kind (4, 'N'); Pagrindinis 1 and other kinds are not listed.
    ASSERT_TRUE(Sql(
        QString::fromUtf8("INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) VALUES "
                          "(901, 'Serga', 's', 'D', 0, 9), (902, 'Išvyka į muziejų', 'iš', 'D', 0, 9), "
                          "(903, 'Pagrindinis D', 'pd', 'D', 1, 9), (904, 'Kitas P', 'kp', 'P', 0, 9)")));
    const QStringList expected =
        testenv::RootRows(DemoDb(), "SELECT Pavadinimas FROM dalyvavimo_tipai WHERE Tipas = 'D' AND Pagrindinis != 1");
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);

    const struct {
        const char* What;
        QString Choice;  // empty: nothing chosen
        bool Ok;
        int Id;
    } cases[] = {
        {"a name another kind uses", "Serga", true, 901},
        {"Lithuanian name", QString::fromUtf8("Išvyka į muziejų"), true, 902},
        {"nothing chosen", "", true, 0},
        {"closed after a choice", "Serga", false, 901},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFDalyvavimoTipas choice(nullptr, query.get());
        EXPECT_EQ(choice.TntLabel1->text(), Lng(372));
        EXPECT_EQ(Items(choice.TntComboBox1), expected);
        EXPECT_EQ(choice.TntComboBox1->currentIndex(), -1);
        testenv::WhenModal([&](QWidget* w) {
            if (!c.Choice.isEmpty()) Pick(choice.TntComboBox1, IndexOf(choice.TntComboBox1, c.Choice));
            if (c.Ok)
                testenv::ClickButton(w, "TntButton1");
            else
                w->close();
        });
        choice.exec();
        EXPECT_EQ(choice.Accepted, c.Ok);
        EXPECT_EQ(choice.SelectedTypeId, c.Id);
    }
    EXPECT_TRUE(query->IsValid()) << "the borrowed query lives on";

    // A list that cannot be read is empty; OK then gives 0.
    ASSERT_TRUE(Sql("RENAME TABLE dalyvavimo_tipai TO dalyvavimo_tipai_x"));
    TFDalyvavimoTipas failing(nullptr, query.get());
    EXPECT_EQ(failing.TntComboBox1->count(), 0);
    failing.TntButton1Click();
    EXPECT_TRUE(failing.Accepted);
    EXPECT_EQ(failing.SelectedTypeId, 0);
}

TEST_F(ChoiceDialogsTest, TheGradeTypePickerListsEveryNameAndNeedsAPick) {
    ASSERT_TRUE(
        Sql("INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas) VALUES (901, 'Dvigubas', 'S'), "
            "(902, 'Dvigubas', 'M')"));
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);
    MessageBoxSeam::InterceptScope seam;
    TFPazTipPas picker(nullptr, query.get());
    EXPECT_EQ(picker.TntLabel1->text(), Lng(218));
    EXPECT_EQ(Items(picker.TntComboBox1), testenv::RootRows(DemoDb(), "SELECT Pavadinimas FROM pazymiai_tipai"));
    EXPECT_EQ(picker.TntComboBox1->findText("Dvigubas"), picker.TntComboBox1->count() - 2);

    testenv::WhenModal([&](QWidget* w) {
        // OK without a pick says so and stays open; typing a name picks nothing.
        testenv::ClickButton(w, "TntButton1");
        EXPECT_TRUE(w->isVisible());
        QWidget* keys = testenv::FocusOn(picker.TntComboBox1);  // the combo has the focus for its line edit
        ASSERT_TRUE(keys);
        QTest::keyClicks(keys, "Dvigubas");
        EXPECT_EQ(picker.SelectedTypeId, 0);
        // Nor does Enter in the box or the focus moving away.
        QTest::keyClick(picker.TntComboBox1, Qt::Key_Return);
        picker.TntButton1->setFocus();
        EXPECT_EQ(picker.SelectedTypeId, 0);
        EXPECT_TRUE(w->isVisible());
        // Either of the two gives the first row's ID.
        Pick(picker.TntComboBox1, picker.TntComboBox1->count() - 1);
        EXPECT_EQ(picker.SelectedTypeId, 901);
        Pick(picker.TntComboBox1, 0);
        const int first = picker.SelectedTypeId;
        EXPECT_GT(first, 0);
        picker.TntComboBox1->lineEdit()->setText("Dvigubas");
        EXPECT_EQ(picker.SelectedTypeId, first) << "typing keeps the previous pick";
        testenv::ClickButton(w, "TntButton1");
    });
    picker.exec();
    EXPECT_TRUE(picker.Confirmed);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(769));
    EXPECT_EQ(shown[0].Kind, 0);
}

TEST_F(ChoiceDialogsTest, HostileGradeTypeNamesArePickedWithoutTouchingAnythingElse) {
    testenv::AdminSession admin(DemoDb());
    ASSERT_TRUE(admin.Ok());
    QStringList names;
    for (const auto& hostile : testenv::HostileTexts()) {
        if (!testenv::FitsUtf8mb3(hostile.Text) || hostile.Text.size() > 100) continue;
        names << hostile.Text;
        ASSERT_TRUE(admin.Exec("INSERT INTO pazymiai_tipai (Pavadinimas, Tipas) VALUES (" +
                               admin.Literal(hostile.Text) + ", 'S')"));
    }
    testenv::DbCanary canary(admin);
    QueryPtr query = NewMainQuery();
    ASSERT_TRUE(query);
    TFPazTipPas picker(nullptr, query.get());
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(40).toStdString());
        const int index = IndexOf(picker.TntComboBox1, name);
        ASSERT_GE(index, 0);
        picker.SelectedTypeId = 0;
        Pick(picker.TntComboBox1, index);
        EXPECT_GT(picker.SelectedTypeId, 0);
    }
    EXPECT_EQ(canary.Changed(), QStringList());
}

}  // namespace
