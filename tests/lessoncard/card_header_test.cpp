// The card's header: its two layouts and the collapsing caption bar, the duplicates warning and
// deleting the lesson, the module-integration option, the record-ID display, and the empty card a
// failed construction leaves.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "card_fixture.h"
#include "platform/AdvPanel.h"
#include "support/ModalDriver.h"
#include "support/TcpProxy.h"

namespace {

using cardtest::LessonCardTest;
using cardtest::TestLessons;

// Where every control of the header is and whether it is hidden, with both panels' heights.
QMap<QString, QString> HeaderState(const TFormVesmar& card) {
    // Builds a name-to-text map of every named control in the header body, giving position, size
    // and a " hidden" mark. Two calls can then be compared whole, so any control that moved or
    // changed visibility shows up as a differing entry.
    QMap<QString, QString> state;
    for (const QWidget* w : card.PanelTop->Body()->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty()) continue;
        const QRect g = w->geometry();
        state[w->objectName()] = QStringLiteral("%1,%2 %3x%4%5")
                                     .arg(g.x())
                                     .arg(g.y())
                                     .arg(g.width())
                                     .arg(g.height())
                                     .arg(w->isHidden() ? " hidden" : "");
    }
    // The two panel heights are stored under keys that no control name takes, so one map
    // comparison also covers the room the header and the lesson panel share.
    state["PanelTop height"] = QString::number(card.PanelTop->height());
    state["PanelVesmar height"] = QString::number(card.PanelVesmar->height());
    return state;
}

// On the laptop's screen the card keeps its frame within the screen's free area, every header
// control inside its window and the homework pane's "+" and "-" where a click reaches them, in
// both header layouts with both attachment panes open (the topic's and the homework's files):
// shown maximised as the opener shows it, and at its own size where a window manager that does
// not maximise a dialog leaves it (placed at x 90, the card grows by the panes past the right edge
// unless it is moved back inside).
TEST_F(LessonCardTest, WithBothAttachmentPanesOpenTheCardFitsTheLaptopsScreen) {
    // Runs once maximised and once at the card's own size, placed at x 90. In the second run the
    // open attachment panes widen the card, and it must move itself back inside the screen.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "at its own size at x 90");
        const auto card = Open(501);  // compact, as for every saved lesson
        if (maximised) {
            card->showMaximized();
        } else {
            card->move(90, 40);
            card->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        const QRect area = card->screen()->availableGeometry();
        // The checks below assume the laptop's 1366-pixel-wide free area. On another screen the
        // test stops here rather than checking the wrong size.
        ASSERT_EQ(area.width(), 1366);
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(compact ? "compact" : "full");
            // BtMinimize toggles between the layouts, so it is clicked only when the current
            // layout differs from the one this pass wants.
            if (card->CompactHeader != compact) QTest::mouseClick(card->BtMinimize, Qt::LeftButton);
            ASSERT_EQ(card->CompactHeader, compact);
            QTest::mouseClick(card->LbFiles1Expand, Qt::LeftButton);
            QTest::mouseClick(card->LbFiles2Expand, Qt::LeftButton);
            ASSERT_FALSE(card->LstTemaFiles->isHidden());
            ASSERT_FALSE(card->LstUzdFiles->isHidden());
            QApplication::processEvents();
            // The frame geometry includes the window decoration, so the whole window, not just its
            // client area, must lie within the screen's available area.
            EXPECT_TRUE(area.contains(card->frameGeometry()))
                << card->frameGeometry().x() << "," << card->frameGeometry().y() << " " << card->frameGeometry().width()
                << "x" << card->frameGeometry().height();
            QStringList outside;
            for (const QWidget* control : card->PanelTop->Body()->findChildren<QWidget*>())
                if (control->isVisible() && control->mapTo(card.get(), QPoint(control->width(), 0)).x() > card->width())
                    outside << control->objectName();
            EXPECT_EQ(outside.join(' ').toStdString(), "");
            for (QPushButton* button : {card->BtUzdAddFile, card->BtUzdRemFile}) {
                const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_TRUE(area.contains(onScreen)) << button->objectName().toStdString();
                // widgetAt at the button's centre returns the button only when no other widget
                // lies on top of it, so a click there reaches it.
                EXPECT_EQ(QApplication::widgetAt(onScreen.center()), button) << button->objectName().toStdString();
            }
        }
    }
}

TEST_F(LessonCardTest, TheHeaderSwitchesLayoutsAndBackToWhereEverythingWas) {
    const auto card = Open(6);  // compact, as for every saved lesson
    card->resize(1280, 800);
    card->show();
    const QMap<QString, QString> compact = HeaderState(*card);
    const struct {
        QWidget* widget;
        QRect compact, full;  // empty size: only the position is fixed
    } placed[] = {
        {card->LbFaktinisLaikas, {8, 24, 0, 0}, {200, 104, 0, 0}},
        {card->EdData, {8, 40, 0, 0}, {200, 120, 0, 0}},
        {card->LbPamokosNumeris, {8, 64, 0, 0}, {200, 144, 0, 0}},
        {card->CbPamokuEile, {8, 80, 0, 0}, {200, 160, 0, 0}},
        {card->PanelIndicate, {200, 21, 0, 0}, {776, 21, 0, 0}},
        {card->LbLastUzduotis, {200, 24, 0, 0}, {776, 24, 0, 0}},
        {card->LbTema, {392, 24, 0, 0}, {776, 91, 0, 0}},
        {card->EdTema, {392, 40, 185, 61}, {776, 107, 185, 68}},
        {card->LbUzduotis, {582, 24, 0, 0}, {966, 91, 0, 0}},
        {card->EdUzduotis, {582, 40, 185, 61}, {966, 107, 185, 68}},
        {card->EdLastUzduotis, {200, 40, 185, 61}, {776, 40, 185, 45}},
        {card->LstTemaFiles, {392, 40, 150, 61}, {776, 107, 150, 68}},
        {card->BtTemRemFile, {544, 62, 0, 0}, {928, 129, 0, 0}},
        {card->LbFiles2Expand, {752, 24, 0, 0}, {1136, 91, 0, 0}},
        {card->BtEnd, {772, 24, 0, 0}, {966, 24, 0, 0}},
        {card->BtMinimize, {772, 54, 0, 0}, {966, 54, 0, 0}},
    };
    // A position is always compared. A size is compared only where the table gives a non-empty
    // one, such as the 185-wide topic and homework edits.
    const auto check = [&](bool isCompact) {
        for (const auto& p : placed) {
            const QRect want = isCompact ? p.compact : p.full;
            EXPECT_EQ(p.widget->pos(), want.topLeft()) << p.widget->objectName().toStdString();
            if (!want.size().isEmpty()) {
                EXPECT_EQ(p.widget->size(), want.size()) << p.widget->objectName().toStdString();
            }
        }
        for (QWidget* onlyFull : {static_cast<QWidget*>(card->BtSave), static_cast<QWidget*>(card->CbMokytojai),
                                  static_cast<QWidget*>(card->EdLaikasNuo), card->PanelAddKlGr,
                                  static_cast<QWidget*>(card->ListPapildomiMokytojai)})
            EXPECT_EQ(onlyFull->isHidden(), isCompact) << onlyFull->objectName().toStdString();
        // Expected hidden in both layouts, because nothing here opens the topic's attachment pane.
        EXPECT_TRUE(card->LstTemaFiles->isHidden()) << "the attachments show their trees themselves";
        // The full header is 80 pixels taller than the compact one (185 against 105). This is the
        // amount the lesson panel must give up, as checked after the switch below.
        EXPECT_EQ(card->PanelTop->height(), isCompact ? 105 : 185);
    };
    check(true);

    QTest::mouseClick(card->BtMinimize, Qt::LeftButton);
    EXPECT_FALSE(card->CompactHeader);
    check(false);
    EXPECT_EQ(card->PanelVesmar->height(), compact["PanelVesmar height"].toInt() - 80);

    QTest::mouseClick(card->BtMinimize, Qt::LeftButton);
    // Switching back must restore every recorded geometry, visibility and both panel heights
    // exactly, not just the controls listed in the table.
    EXPECT_EQ(HeaderState(*card), compact);
}

TEST_F(LessonCardTest, TheHeadersCaptionBarCollapsesItAndTheLessonPanelTakesTheRoom) {
    const auto card = Open(6);
    card->resize(1280, 800);
    card->show();
    const int header = card->PanelTop->height();
    const int lesson = card->PanelVesmar->height();
    QTest::mouseClick(card->PanelTop->CaptionBar(), Qt::LeftButton);
    EXPECT_TRUE(card->PanelTop->Collapsed());
    EXPECT_EQ(card->PanelTop->height(), TAdvPanel::CaptionHeight);
    // Collapsing leaves only the caption bar. The lesson panel grows by the header's height minus
    // CaptionHeight, and expanding gives the same heights back.
    EXPECT_EQ(card->PanelVesmar->height(), lesson + header - TAdvPanel::CaptionHeight);
    QTest::mouseClick(card->PanelTop->CaptionBar(), Qt::LeftButton);
    EXPECT_EQ(card->PanelTop->height(), header);
    EXPECT_EQ(card->PanelVesmar->height(), lesson);
}

TEST_F(LessonCardTest, ADuplicateShowsItsCountAndLetsTheLessonBeDeleted) {
    AddDuplicate(6, TestLessons + 1);
    const auto duplicated = Open(6);
    EXPECT_FALSE(duplicated->PanelIndicate->isHidden());
    // Text 84 is "{0} duplicates ({0})". Only the first {0} is filled, with the count 1, and the
    // second stays as written.
    EXPECT_EQ(duplicated->LbDuplicatesIndication->text(), "1 duplicates ({0})");
    EXPECT_TRUE(duplicated->BtDeleteVesmar->isEnabled());

    // Lesson 1 has no copy, so the warning panel is hidden and the delete button is disabled.
    const auto single = Open(1);
    EXPECT_TRUE(single->PanelIndicate->isHidden());
    EXPECT_FALSE(single->BtDeleteVesmar->isEnabled());
}

TEST_F(LessonCardTest, TheDuplicatesWarningShowsItsWholeText) {
    AddDuplicate(6, TestLessons + 1);
    // Runs with real language files. Their warning ends with the count, and the label must be big
    // enough for the word-wrapped text inside the warning panel.
    for (const char* language : {"LT-LT.lang", "EN-GB.lang"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(StartLanguageEngine(QString::fromLatin1(language)));
        const auto card = Open(6);
        card->show();
        const QLabel* warning = card->LbDuplicatesIndication;
        ASSERT_TRUE(warning->isVisible());
        EXPECT_TRUE(warning->text().endsWith(QLatin1String("1")));
        const QRect needed =
            warning->fontMetrics().boundingRect(QRect(0, 0, warning->width(), 1000), Qt::TextWordWrap, warning->text());
        EXPECT_LE(needed.width(), warning->width());
        EXPECT_LE(needed.height(), warning->height());
        EXPECT_TRUE(card->PanelIndicate->rect().contains(warning->geometry()));
        EXPECT_TRUE(card->PanelIndicate->rect().contains(card->BtDeleteVesmar->geometry()));
    }
}

TEST_F(LessonCardTest, TheOwnerDeletesTheLessonAndTheCardCloses) {
    const int lesson = TestLessons + 2;
    AddDuplicate(6, lesson);
    // The copy keeps lesson 6's teacher, 4, so signing in as 4 makes the signed-in teacher the
    // lesson's owner.
    SignIn(4, false);  // Kazlauskaitė teaches it
    MessageBoxSeam::InterceptScope seam;
    // The queued answer goes to the delete question. If the button cannot be found, the card is
    // closed instead, so the modal opener still returns.
    MessageBoxSeam::PushAnswer(1);
    QWidget caller;
    caller.show();
    testenv::WhenModal([](QWidget* card) {
        if (!testenv::ClickButton(card, "BtDeleteVesmar")) card->close();
    });
    (new TFWait(&caller))->OpenLessonForm(&caller, lesson, LessonFilterValues{}, 0, 0, false, true, false);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "Delete this lesson?");
    // Only the question was shown, and the row is gone from the database.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(lesson)), "0");
}

TEST_F(LessonCardTest, ARefusedDeleteKeepsTheCardOpenAndAnUnsavedLessonHasNothingToDelete) {
    const int lesson = TestLessons + 3;
    // The signed-in teacher is 2, not the lesson's teacher 4. After the question is answered, the
    // card answers with "Not deleted" and keeps both its window and its record.
    AddDuplicate(6, lesson);  // Kazlauskaitė's lesson; Jonaitienė is signed in
    MessageBoxSeam::InterceptScope seam;
    const auto card = Open(lesson);
    card->show();
    MessageBoxSeam::PushAnswer(1);
    card->BtDeleteVesmarClick();
    auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, "Not deleted");
    EXPECT_EQ(shown[1].Kind, 1);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->LessonRecord);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM pam_faktas WHERE ID = %1").arg(lesson)), "1");

    // A card for lesson 0 has no saved row. Its only message is "Never saved", and no question
    // comes before it.
    const auto unsaved = Open(0);
    unsaved->BtDeleteVesmarClick();
    shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, "Never saved");
    EXPECT_EQ(shown[0].Kind, 0);
}

TEST_F(LessonCardTest, TheModularDisciplinesOptionShowsOnlyForAGroupInAnIntegration) {
    // The RecID of lesson 6's class group, whose student group the loop ties to the integrated
    // discipline in each of the three ways in turn.
    const QString group = Value(QStringLiteral("SELECT RecID FROM pam_faktas_klasesgrupes WHERE PamokosID = 6"));
    ASSERT_FALSE(group.isEmpty());
    ASSERT_TRUE(
        Sql(QStringLiteral("INSERT INTO up_am_dgr_disc (ID, Pavadinimas) VALUES (9100, 'Anglų k. moduliai');"
                           "INSERT INTO up_am_dgr_disc_intgr (DiscID1, DiscID2) VALUES (9100, 9101);"
                           "INSERT INTO up_am_dgr_disc_klases (ID, ParentID) VALUES (9110, 9100);"
                           "INSERT INTO up_am_dgr_disc_kljung (ID) VALUES (9120);"
                           "INSERT INTO up_am_dgr_disc_kljung_list (ParentID, PriskKlasesID) "
                           "VALUES (9120, 9110);")));
    // The three ways a student group belongs to an integrated discipline.
    const char* ways[] = {"UpDiscSrautasID = 9100", "UpDiscKlasesID = 9110", "UpDiscJunginysID = 9120"};
    QStringList shown;
    for (const char* way : ways) {
        // Sets one link column, opens a card, then clears all three columns. Each card therefore
        // sees exactly one way of belonging.
        Sql(QStringLiteral("UPDATE mokiniai_grupes SET %1 WHERE ID = %2").arg(QLatin1String(way), group));
        const auto card = Open(6);
        if (!card->ChMetApjungtiModulinesDisciplinas->isHidden()) shown << way;
        EXPECT_FALSE(card->ChMetApjungtiModulinesDisciplinas->isChecked());
        Sql(QStringLiteral("UPDATE mokiniai_grupes SET UpDiscSrautasID = NULL, UpDiscKlasesID = NULL, "
                           "UpDiscJunginysID = NULL WHERE ID = %1")
                .arg(group));
    }
    // Opened while the integration rows still exist but the group has no link. The option must
    // stay hidden for a group outside any integration.
    const auto plain = Open(6);
    Sql(
        QStringLiteral("DELETE FROM up_am_dgr_disc_kljung_list WHERE ParentID = 9120;"
                       "DELETE FROM up_am_dgr_disc_kljung WHERE ID = 9120;"
                       "DELETE FROM up_am_dgr_disc_klases WHERE ID = 9110;"
                       "DELETE FROM up_am_dgr_disc_intgr WHERE DiscID1 = 9100;"
                       "DELETE FROM up_am_dgr_disc WHERE ID = 9100;"));
    // Checked only after the inserted rows are deleted, so a failing check does not leave them in
    // the shared demo school.
    EXPECT_EQ(shown.size(), 3) << shown.join(", ").toStdString();
    EXPECT_TRUE(plain->ChMetApjungtiModulinesDisciplinas->isHidden());
    // The demo school's module group.
    EXPECT_FALSE(Open(601)->ChMetApjungtiModulinesDisciplinas->isHidden());
}

TEST_F(LessonCardTest, TheTopicWordShowsTheRecordsIdsAndNothingElseDoes) {
    const auto card = Open(6);
    MessageBoxSeam::InterceptScope seam;
    // With a trailing space the text is not the exact word, so nothing is shown.
    card->EdTema->setPlainText(QStringLiteral("kudrelapi "));
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    card->EdTema->setPlainText(QStringLiteral("kudrelapi"));
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    // The single message lists the record's IDs. The semester is taken from the loaded record,
    // because the fresh demo school decides it.
    EXPECT_EQ(shown[0].Text, QStringLiteral("ID: 6, SemestrasID: %1, DisciplinaID: 3, MokytojasID: 4, LygisID: 0, "
                                            "UzsiemimoTipasID: 1")
                                 .arg(card->LessonRecord->SemestrasID));
}

TEST_F(LessonCardTest, AFailedConstructionLeavesAnEmptyCardThatClosesQuietly) {
    testenv::TcpProxy proxy(cardtest::DemoDb().Host, cardtest::DemoDb().Port);
    ASSERT_TRUE(proxy.IsListening());
    // Connects through a local proxy so the test can cut the link after connecting.
    auto viaProxy = Connect(QStringLiteral("127.0.0.1"), proxy.Port());
    ASSERT_TRUE(viaProxy);
    App().MainConnection = viaProxy.get();
    // New connections are refused and every open one is cut, so each query of the construction
    // fails.
    proxy.SetRefuseNew(true);
    proxy.CutAll();
    MessageBoxSeam::InterceptScope seam;
    const auto card = Open(6);
    // The failure is kept quiet: no message is shown, and every member the construction would fill
    // stays null, zero or empty.
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    EXPECT_FALSE(card->LessonRecord);
    EXPECT_FALSE(card->MainQuery);
    EXPECT_FALSE(card->SecondQuery);
    EXPECT_FALSE(card->AttendanceGrid || card->DailyGradesGrid || card->FinalGradesGrid);
    EXPECT_FALSE(card->DailyGradePopup || card->FinalGradePopup);
    EXPECT_FALSE(card->AmSemBinder || card->ClassGroupBinder || card->SlotAdapter);
    EXPECT_EQ(card->LessonId, 0u);
    EXPECT_EQ(card->CbMokytojai->count(), 0);
    card->show();
    // Closing runs the release a second time. Deleting and reloading afterwards must find nothing
    // to act on and must show no message.
    card->close();  // the release runs again and finds nothing
    card->BtDeleteVesmarClick();
    card->ReloadAll();
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    // Puts the fixture's connection back before card, viaProxy and proxy go out of scope, leaving
    // the connection that was cut.
    App().MainConnection = Connection.get();
}

}  // namespace
