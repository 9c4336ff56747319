// The user settings dialog: what it shows of both settings files, what OK stores, and the
// participation options that only administrators change.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>

#include "shell/Fvartotojonustatymai.h"
#include "shell_fixture.h"

namespace {

// This path is relative to the program folder and names the shared participation file. The
// non-administrator test compares its bytes before and after OK.
const char* const ParticipationFile = "Config/Config_UseDefaultParticipation.ini";

// Tests of the settings dialog get helpers on top of the shell fixture: set which target classes
// are in use, write both settings files, and read them back.
class UserSettings : public shelltest::ShellDbTest {
protected:
    // Target classes in use: Kl_nn_Use 1 for these, 2 for the others; names "<n> kl.".
    static void UseTargetClasses(const QList<int>& used) {
        // One UPDATE covers all 13 target-class slots of params row 1. For example, n = 3 in use
        // adds "Kl_03 = '3 kl.', Kl_03_Use = 1, ", and slot 13 closes the statement with the WHERE
        // clause instead of a comma.
        QString sql = QStringLiteral("UPDATE params SET ");
        for (int n = 1; n <= 13; ++n) {
            // The number is zero-padded to two digits, so 7 becomes "07" as the column names need.
            const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            sql += QStringLiteral("Kl_%1 = '%2 kl.', Kl_%1_Use = %3%4")
                       .arg(two)
                       .arg(n)
                       .arg(used.contains(n) ? 1 : 2)
                       .arg(n < 13 ? ", " : " WHERE ID = 1;");
        }
        ASSERT_TRUE(Sql(sql));
    }
    // Both settings files as a teacher left them.
    void Store(const std::function<void(Nustatymai&)>& change) const {
        // The change goes to the fixture's settings object, the one App().Settings points at. A
        // non-zero result from either write stops the test.
        change(*Settings);
        ASSERT_EQ(Settings->WriteConfig(), 0);
        ASSERT_EQ(Settings->WriteParticipation(), 0);
    }
    static QStringList Names(const QList<QCheckBox*>& boxes) {
        QStringList names;
        for (const QCheckBox* box : boxes) names << box->objectName();
        return names;
    }
    // What the files hold, through a settings object of their own.
    std::unique_ptr<Nustatymai> Reread() const {
        auto stored =
            std::make_unique<Nustatymai>(Folder.Path(), QStringLiteral("Config"), static_cast<int>(App().LoggedUserID));
        stored->ReadConfig();
        stored->ReadParticipation();
        return stored;
    }
};

// A stored "0" shows as every box checked. OK then writes the numbers of the boxes still checked,
// joined by commas in panel order.
TEST_F(UserSettings, AdministratorStoresTheCheckedTargetClassesInPanelOrder) {
    SignIn(1, true);
    UseTargetClasses({1, 3, 7});
    Store([](Nustatymai& s) {
        s.ParticipateTkList = QStringLiteral("0");  // every target class
        s.ParticipateFunctionUsed = false;
        s.ParticipateStartFromEducator = true;
    });
    TFormVartotojoNustatymai dialog(nullptr);
    const QList<QCheckBox*> boxes = dialog.TargetClassBoxes();
    // Only classes whose Kl_nn_Use is 1 get a box, named TK_<n>.
    ASSERT_EQ(Names(boxes), (QStringList{"TK_1", "TK_3", "TK_7"}));
    EXPECT_EQ(boxes[1]->text(), "3 kl.");
    for (QCheckBox* box : boxes) EXPECT_TRUE(box->isChecked() && box->isEnabled());
    EXPECT_TRUE(dialog.RdStartFromAukletojas->isChecked());
    EXPECT_TRUE(dialog.GrpParticipation->isEnabled());

    // Unchecking class 3 of 1, 3 and 7 leaves "1,7" as the list expected in the file.
    boxes[1]->setChecked(false);
    dialog.ChIsOn->setChecked(true);
    dialog.RdStartFromAny->setChecked(true);
    dialog.btOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog drops its query once OK has closed it.
    EXPECT_EQ(dialog.Query, nullptr) << "closing releases the dialog's query";
    const auto stored = Reread();
    EXPECT_EQ(stored->ParticipateTkList, "1,7");
    EXPECT_TRUE(stored->ParticipateFunctionUsed);
    EXPECT_FALSE(stored->ParticipateStartFromEducator);

    // With no box checked the empty list is stored: every target class.
    TFormVartotojoNustatymai again(nullptr);
    for (QCheckBox* box : again.TargetClassBoxes()) box->setChecked(false);
    again.btOkClick();
    // The empty list and "0" both mean every target class, so unchecking every box is stored as ""
    // and not as the list of all of them.
    EXPECT_EQ(Reread()->ParticipateTkList, "");
}

TEST_F(UserSettings, ThirteenTargetClassesWrapAfterEightBoxes) {
    SignIn(1, true);
    UseTargetClasses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    TFormVartotojoNustatymai dialog(nullptr);
    const QList<QCheckBox*> boxes = dialog.TargetClassBoxes();
    ASSERT_EQ(boxes.size(), 13);
    QList<QPoint> places;
    for (const QCheckBox* box : boxes) places << box->pos();
    // Boxes start at x 3 and step 53 pixels across, 50 wide plus a gap of 3: 3 + 7 × 53 = 374 for
    // the eighth box. The ninth box starts a new row 20 pixels lower, at y 23.
    EXPECT_EQ(places.mid(0, 9),
              (QList<QPoint>{{3, 3}, {56, 3}, {109, 3}, {162, 3}, {215, 3}, {268, 3}, {321, 3}, {374, 3}, {3, 23}}));
    EXPECT_EQ(boxes[0]->size(), QSize(50, 17));
}

TEST_F(UserSettings, TeacherWhoIsNoAdministratorChangesOnlyTheirOwnSettings) {
    SignIn(2, false);
    UseTargetClasses({5, 8});
    Store([](Nustatymai& s) {
        s.ParticipateTkList = QStringLiteral("5");
        s.ParticipateFunctionUsed = true;
        s.ParticipateStartFromEducator = true;
    });
    const QByteArray participationBefore = Folder.Read(ParticipationFile);
    TFormVartotojoNustatymai dialog(nullptr);
    // For a non-administrator the participation group and every target-class box are disabled.
    EXPECT_FALSE(dialog.GrpParticipation->isEnabled());
    ASSERT_EQ(dialog.TargetClassBoxes().size(), 2);
    for (QCheckBox* box : dialog.TargetClassBoxes()) {
        EXPECT_FALSE(box->isEnabled());
        // setChecked changes a disabled box all the same, so OK has to ignore these boxes for the
        // test to pass.
        box->setChecked(true);  // as greyed controls might say anything
    }
    dialog.ChIsOn->setChecked(false);
    dialog.chShowMsgReceivedMessage->setChecked(true);
    dialog.btOkClick();

    // The in-memory settings keep the stored participation values even though the boxes and ChIsOn
    // were set to other values.
    EXPECT_EQ(Settings->ParticipateTkList, "5");
    EXPECT_TRUE(Settings->ParticipateFunctionUsed);
    EXPECT_TRUE(Settings->ParticipateStartFromEducator);
    EXPECT_EQ(Folder.Read(ParticipationFile), participationBefore) << "the shared file is not written";
    EXPECT_TRUE(Reread()->ShowMsgAboutReceivedMessages) << "the teacher's own file is written";
}

TEST_F(UserSettings, TargetClassesThatCannotBeReadKeepTheStoredList) {
    SignIn(1, true);
    Store([](Nustatymai& s) { s.ParticipateTkList = QStringLiteral("3,5"); });
    // With no main connection the dialog has no query, shows no boxes, and OK must keep the list
    // it read from the file.
    App().MainConnection = nullptr;  // the dialog cannot make its query
    TFormVartotojoNustatymai dialog(nullptr);
    EXPECT_EQ(dialog.Query, nullptr);
    EXPECT_TRUE(dialog.TargetClassBoxes().isEmpty());
    dialog.ChIsOn->setChecked(true);
    dialog.btOkClick();
    const auto stored = Reread();
    EXPECT_EQ(stored->ParticipateTkList, "3,5");
    EXPECT_TRUE(stored->ParticipateFunctionUsed) << "the rest of the group is still stored";
}

TEST_F(UserSettings, ChoicesShowAndStoreTheirValues) {
    Store([](Nustatymai& s) {
        s.DefaultDienynasTabSheet = QStringLiteral("Skelbimai");
        // A stored tab name outside the combo's choices leaves that combo with no current item,
        // index -1.
        s.DefaultVesmarTabSheet = QStringLiteral("Kita");  // not one of the choices
        s.DefaultReportFormat = QStringLiteral("PDF");
        s.DefaultReportFormatExtension = QStringLiteral(".pdf");
    });
    App().ReportFormat = QStringLiteral("PDF");
    App().ReportExtension = QStringLiteral(".pdf");
    TFormVartotojoNustatymai dialog(nullptr);
    // EdActiveTabSheet offers four tabs, and "Skelbimai" is the second, at index 1.
    EXPECT_EQ(dialog.EdActiveTabSheet->count(), 4);
    EXPECT_EQ(dialog.EdActiveTabSheet->currentIndex(), 1);
    EXPECT_EQ(dialog.EdActiveLessonsTabSheet->currentIndex(), -1);
    EXPECT_EQ(dialog.EdReports->currentText(), "PDF");

    // Choosing EXCEL stores ".xls" as the extension beside the format name.
    dialog.EdReports->setCurrentIndex(dialog.EdReports->findText("EXCEL"));
    // Index 3 of EdActiveTabSheet is stored as "Pamoku_kalendorius".
    dialog.EdActiveTabSheet->setCurrentIndex(3);
    dialog.btOkClick();
    const auto stored = Reread();
    EXPECT_EQ(stored->DefaultReportFormat, "EXCEL");
    EXPECT_EQ(stored->DefaultReportFormatExtension, ".xls");
    EXPECT_EQ(stored->DefaultDienynasTabSheet, "Pamoku_kalendorius");
    EXPECT_EQ(stored->DefaultVesmarTabSheet, "Kita") << "nothing chosen: the setting stays";
    EXPECT_EQ(App().ReportFormat, "PDF") << "the running program keeps its report format until the next start";
    EXPECT_EQ(App().ReportExtension, ".pdf");

    // Cancel stores nothing.
    TFormVartotojoNustatymai cancelled(nullptr);
    cancelled.EdReports->setCurrentIndex(cancelled.EdReports->findText("HTML"));
    // btCancelClick rejects the dialog and writes neither file, so the format read back is still
    // the EXCEL stored by the OK above.
    cancelled.btCancelClick();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(Reread()->DefaultReportFormat, "EXCEL");
}

}  // namespace
