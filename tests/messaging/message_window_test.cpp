// The message window through its named controls against the demo school: what compose mode
// offers and how recipients are gathered (once per person and kind, records shared between the
// member list and the recipients), the two student boxes, and stored messages shown in the two
// view modes with their texts as stored.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>

#include <functional>
#include "core/GlobalLoaders.h"
#include "core/db/Tabsdbquery.h"
#include "messages_fixture.h"
#include "messaging/Fmessage.h"
#include "messaging/Fmessageanswerbuttons.h"
#include "messaging/Fmessagepatvirtinimoform.h"
#include "messaging/Fmessagereplay.h"
#include "messaging/Fskelbimas.h"
#include "support/ModalDriver.h"
#include "support/TypedTextKeys.h"

namespace messagestest {
namespace {

class MessageWindowTest : public MessageWindowsTest {
protected:
    // Opens the window the way each test here needs it: it has no parent, uses the fixture's
    // Query, and is owned by the caller. The window is local to the test body, so it is destroyed
    // before TearDown resets Query.
    std::unique_ptr<TFormMessage> Open(int mode = TFormMessage::Compose, int messageId = 0, int rowId = 0) {
        // The constructor takes the row ID before the mode and message ID, which is a different
        // order from Open's parameters.
        auto window = std::make_unique<TFormMessage>(nullptr, rowId, mode, messageId, Query.get());
        // Shown before any check, so the layout has sized the controls before the caption test
        // compares widths with size hints.
        window->show();
        return window;
    }

    // Item texts in list order. An empty list gives an empty QStringList, which compares equal to
    // {} in the expectations.
    static QStringList Rows(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // The combo's item whose text begins with start; -1 when none does.
    static int Item(const QComboBox* combo, const QString& start) {
        // The first match wins, so a surname prefix such as "Mockus" picks the earliest item that
        // begins with it.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(start)) return i;
        return -1;
    }
    // Selects the item that begins with start. A fatal assertion here returns only from Choose, so
    // the calling test goes on with the failure recorded.
    static void Choose(QComboBox* combo, const QString& start) {
        const int index = Item(combo, start);
        // The prefix is streamed so a failure names the item that was not found.
        ASSERT_GE(index, 0) << qPrintable(start);
        combo->setCurrentIndex(index);
    }
};

// The messaging windows that hold fields: Enter presses only the announcement dialog's default
// save, and no button elsewhere.
TEST_F(MessageWindowTest, EnterPressesOnlyTheDefaultButtonOfTheMessagingWindows) {
    // Each entry has a trace name, a factory for one dialog, and the object names of the buttons
    // Enter should press.
    const struct {
        const char* name;
        // A factory rather than a built dialog, so each dialog is created and destroyed within its
        // own loop turn.
        std::function<std::unique_ptr<QDialog>()> make;
        // An empty list means Enter should press no button in that dialog.
        QStringList pressed;
    } windows[] = {
        {"message",
         [&] { return std::make_unique<TFormMessage>(nullptr, 0, TFormMessage::Compose, 0, Query.get()); },
         {}},
        {"poll answer", [&] { return std::make_unique<TFormMessageAnswerButtons>(nullptr, 504, Query.get()); }, {}},
        {"reply", [] { return std::make_unique<TFormMessageReplay>(nullptr); }, {}},
        {"consent form", [&] { return std::make_unique<TMessagePatvirtinimoForm>(nullptr, Query.get()); }, {}},
        {"announcement",
         [&] { return std::make_unique<TTFSkelbimas>(nullptr, Query.get(), nullptr, nullptr); },
         {"BtSave"}},
    };
    for (const auto& w : windows) {
        // Tags any failure in this turn with the dialog's name.
        SCOPED_TRACE(w.name);
        // Holding each window as a QDialog compiles only because every one of these classes
        // derives from QDialog.
        const std::unique_ptr<QDialog> window = w.make();
        // Compares the names testenv::ButtonsEnterPresses reports for this dialog with the
        // expected ones, in order.
        EXPECT_EQ(testenv::ButtonsEnterPresses(window.get()), w.pressed);
    }
}

TEST_F(MessageWindowTest, ComposeOffersTheActiveTeachersAndTheTeachersOwnClassesAndGroups) {
    auto window = Open();
    // The compose title is exactly text 409. Stored messages instead get a caption followed by ":
    // ".
    EXPECT_EQ(window->windowTitle(), Lng(409));
    EXPECT_FALSE(window->TntPanelSendNew->isHidden());
    EXPECT_TRUE(window->TntPanelReplay->isHidden());
    EXPECT_FALSE(window->AdvGlowButtonReplay->isEnabled());
    EXPECT_FALSE(window->AdvGlowButtonPatvForm->isHidden()) << "the consent form can be added to a new message";
    EXPECT_FALSE(window->PranesimasText->isReadOnly());
    EXPECT_TRUE(window->Ch_Mokiniui->isChecked());
    EXPECT_FALSE(window->Ch_Tevams->isChecked());
    // The student box starts ticked but disabled. It becomes usable once a student is among the
    // recipients.
    EXPECT_FALSE(window->Ch_Mokiniui->isEnabled()) << "no student among the recipients yet";
    EXPECT_FALSE(window->Ch_Tevams->isEnabled());
    EXPECT_FALSE(window->Ch_prisijungimai->isEnabled());
    // The count label stays blank until a recipient is added. After that it reads text 405, a
    // space and the count.
    EXPECT_TRUE(window->Lb_gavejuSk->text().isEmpty());

    // Every active teacher by surname (the inactive Žemaitis is not offered), nothing chosen.
    EXPECT_EQ(window->MokytojaiComboBox->count(), Count("SELECT COUNT(*) FROM mokytojai WHERE Aktyvus = 1"));
    // The combo opens with nothing chosen, so its current text is empty.
    EXPECT_EQ(window->MokytojaiComboBox->currentText(), QString());
    EXPECT_EQ(Item(window->MokytojaiComboBox, QStringLiteral("Žemaitis")), -1);
    EXPECT_GE(Item(window->MokytojaiComboBox, QStringLiteral("Vaičiulienė Irena")), 0) << "the sender is offered too";
    // The class she teaches (9a), then the group of her register, each named with its grade and kind.
    QStringList classes;
    // Every item is collected so a failure can print them all, joined by " | ".
    for (int i = 0; i < window->MokiniaiComboBox->count(); ++i) classes << window->MokiniaiComboBox->itemText(i);
    // There are exactly two items: the class she teaches first, then her register's group.
    ASSERT_EQ(classes.size(), 2) << qPrintable(classes.join(" | "));
    EXPECT_TRUE(classes[0].endsWith(QStringLiteral("a (klasė)"))) << qPrintable(classes[0]);
    EXPECT_TRUE(classes[1].endsWith(QStringLiteral("matematikos modulis (grupė)"))) << qPrintable(classes[1]);
    // Neither the class nor the group is chosen when the window opens.
    EXPECT_EQ(window->MokiniaiComboBox->currentIndex(), -1);

    // The captions fit in the system font: no button, box or label is narrower than its text needs.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
        // Hidden controls are skipped: the reply panel's controls are not shown in compose mode.
        if (control->isHidden()) continue;
        // A control narrower than its size hint would cut its caption. The object name identifies
        // which one.
        EXPECT_GE(control->width(), control->sizeHint().width()) << qPrintable(control->objectName());
    }
}

TEST_F(MessageWindowTest, EveryPersonIsListedOnceAmongTheRecipients) {
    auto window = Open();
    // A teacher added twice is listed once, under the name and the kind.
    Choose(window->MokytojaiComboBox, QStringLiteral("Mockus"));
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAdd"));
    // The second click on the same teacher must add nothing.
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAdd"));
    // Each row reads the name followed by the kind in lower case and in brackets.
    EXPECT_EQ(Rows(window->GavejaiListBox), QStringList{QStringLiteral("Mockus Paulius (mokytojas)")});
    EXPECT_EQ(window->Lb_gavejuSk->text(), Lng(405) + QStringLiteral(" 1"));
    // A typed text that is no item chooses nothing.
    window->MokytojaiComboBox->setEditText(QStringLiteral("Kairys"));
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAdd"));
    EXPECT_EQ(window->GavejaiListBox->count(), 1);

    // All teachers after one: each once, the sender among them.
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAddAll"));
    const int teachers = window->MokytojaiComboBox->count();
    // Equal to the combo's count: Mockus appears once, and every offered teacher is added.
    ASSERT_EQ(window->GavejaiListBox->count(), teachers);
    QSet<int> ids;
    for (int i = 0; i < teachers; ++i) {
        EXPECT_EQ(window->RecipientAt(i)->GavejuGrupesAsmensTipas, QStringLiteral("Mokytojas"));
        ids.insert(window->RecipientAt(i)->GavejoID);
    }
    // A set with as many IDs as teachers proves that no teacher is listed twice.
    EXPECT_EQ(ids.size(), teachers);
    EXPECT_TRUE(ids.contains(301));

    // The whole class, then the marked members of the group: a student in both is listed once.
    window->MokiniaiComboBox->setCurrentIndex(0);  // the class
    const int classSize = window->MokiniaiListBox->count();
    ASSERT_GT(classSize, 0);
    // The first member's record is kept before the add, so the test can later check that the
    // recipient shares it.
    const std::shared_ptr<Gavejai> first = window->MemberAt(0);
    // The class button adds the whole class without any members being marked.
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonKlGrAdd"));
    EXPECT_EQ(window->GavejaiListBox->count(), teachers + classSize);
    EXPECT_EQ(first->GavejuGrupesAsmensTipas, QStringLiteral("Mokinys"));
    EXPECT_EQ(first->GavejuGrupesTipas, QStringLiteral("Asmuo"));
    // The row uses the record's DisplayName with the kind in lower case, while the record stores
    // the kind as "Mokinys".
    EXPECT_TRUE(Rows(window->GavejaiListBox).contains(first->DisplayName + QStringLiteral(" (mokinys)")));

    // Choosing the group builds a new member list, so MemberAt now returns the group's records.
    window->MokiniaiComboBox->setCurrentIndex(1);  // the group: the member list is made anew
    ASSERT_GT(window->MokiniaiListBox->count(), 0);
    for (int i = 0; i < window->MokiniaiListBox->count(); ++i) window->MokiniaiListBox->item(i)->setSelected(true);
    // The IDs of students already among the recipients, all of whom came from the class.
    const QSet<int> classIds = [&] {
        QSet<int> found;
        for (int i = 0; i < window->GavejaiListBox->count(); ++i)
            if (window->RecipientAt(i)->GavejuGrupesAsmensTipas == QLatin1String("Mokinys"))
                found.insert(window->RecipientAt(i)->GavejoID);
        return found;
    }();
    // Counts group members who are not yet recipients. For example, a group of 5 sharing 3 with
    // the class gives 2.
    int newStudents = 0;
    for (int i = 0; i < window->MokiniaiListBox->count(); ++i)
        if (!classIds.contains(window->MemberAt(i)->GavejoID)) ++newStudents;
    // Without this overlap, the add below would not exercise the check that lists each student
    // once.
    ASSERT_LT(newStudents, window->MokiniaiListBox->count()) << "the group shares students with the class";
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokiniaiAdd"));
    // Only the new students are added. In the example above, that is teachers + classSize + 2.
    EXPECT_EQ(window->GavejaiListBox->count(), teachers + classSize + newStudents);

    // The recipients keep the members' own records after the member list is emptied.
    window->MokiniaiComboBox->setEditText(QStringLiteral("nėra tokios"));
    EXPECT_EQ(window->MokiniaiListBox->count(), 0);
    bool same = false;
    // This compares shared_ptr identity, not field values, so only the very record the member list
    // held passes.
    for (int i = 0; i < window->GavejaiListBox->count(); ++i) same = same || window->RecipientAt(i) == first;
    EXPECT_TRUE(same) << "the class member's record itself is the recipient's";
    // The local copy plus the recipient's copy. The emptied member list no longer holds one.
    EXPECT_GE(first.use_count(), 2);

    // A teacher and a student with the same number are two recipients; the kind is compared as written.
    EXPECT_FALSE(window->IsNewRecipient(first->GavejoID, QStringLiteral("Mokinys")));
    // The same number under another kind counts as a different recipient.
    EXPECT_TRUE(window->IsNewRecipient(first->GavejoID, QStringLiteral("Mokytojas")));
    // The kind is compared case-sensitively: "mokytojas" does not match the stored "Mokytojas".
    EXPECT_TRUE(window->IsNewRecipient(302, QStringLiteral("mokytojas")));
    // Teacher 302 was added with all the teachers, so under the stored spelling he is not new.
    EXPECT_FALSE(window->IsNewRecipient(302, QStringLiteral("Mokytojas")));
}

TEST_F(MessageWindowTest, TheStudentBoxesWaitForAStudentAndOneOfThemStaysTicked) {
    auto window = Open();
    window->MokiniaiComboBox->setCurrentIndex(0);
    // At least two members are needed so that the second one exists to be marked.
    ASSERT_GT(window->MokiniaiListBox->count(), 1);
    window->MokiniaiListBox->item(1)->setSelected(true);
    // The marked-members button adds only the marked student, unlike the class button.
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokiniaiAdd"));
    ASSERT_EQ(window->GavejaiListBox->count(), 1);
    EXPECT_TRUE(window->Ch_Mokiniui->isEnabled());
    EXPECT_TRUE(window->Ch_Tevams->isEnabled());

    // Unticking the one ticked box ticks the other, both ways.
    window->Ch_Mokiniui->click();
    EXPECT_FALSE(window->Ch_Mokiniui->isChecked());
    EXPECT_TRUE(window->Ch_Tevams->isChecked());
    window->Ch_Tevams->click();
    EXPECT_FALSE(window->Ch_Tevams->isChecked());
    EXPECT_TRUE(window->Ch_Mokiniui->isChecked());
    // This ticks the parents' box, so both boxes are ticked.
    window->Ch_Tevams->click();  // both ticked: unticking one changes nothing else
    // Unticking one of two ticked boxes leaves the other box as it was.
    window->Ch_Tevams->click();
    EXPECT_TRUE(window->Ch_Mokiniui->isChecked());
    // Ticks the parents' box again, so both boxes are ticked for the removal checks below.
    window->Ch_Tevams->click();

    // A teacher keeps them enabled only while a student is there; the last student's removal
    // disables them and keeps the ticks.
    Choose(window->MokytojaiComboBox, QStringLiteral("Kairys"));
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonMokytojaiAdd"));
    for (int i = 0; i < window->GavejaiListBox->count(); ++i)
        window->GavejaiListBox->item(i)->setSelected(window->RecipientAt(i)->GavejuGrupesAsmensTipas == "Mokinys");
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonReceiverDel"));
    EXPECT_EQ(Rows(window->GavejaiListBox), QStringList{QStringLiteral("Kairys Saulius (mokytojas)")});
    EXPECT_EQ(window->Lb_gavejuSk->text(), Lng(405) + QStringLiteral(" 1"));
    EXPECT_FALSE(window->Ch_Mokiniui->isEnabled());
    EXPECT_FALSE(window->Ch_Tevams->isEnabled());
    // Removing the last student disables both boxes but keeps their ticks.
    EXPECT_TRUE(window->Ch_Mokiniui->isChecked());
    EXPECT_TRUE(window->Ch_Tevams->isChecked());
}

TEST_F(MessageWindowTest, AStoredMessageIsShownWithItsRecipientsTextAndFilesForItsMode) {
    struct Case {
        const char* name;
        int mode;
        int message;
        bool poll;
        bool replyPanel;
        // The text number that the window title starts with, followed by ": ".
        int caption;
        QString text;
        QStringList recipients;
        bool students;
        bool parents;
        QStringList files;
        // The consent button is shown only when the message has a consent form, whose ID is then
        // 501.
        bool consentButton;
    };
    const Case cases[] = {
        {"received",
         TFormMessage::Received,
         501,
         false,
         true,
         410,
         QStringLiteral("Sveiki, ar galėtume penktadienį aptarti 9a klasės sporto šventę?"),
         {QStringLiteral("Vaičiulienė Irena (mokytojas)")},
         false,
         false,
         {},
         false},
        {"received poll",
         TFormMessage::Received,
         504,
         true,
         true,
         410,
         QStringLiteral("Ar dalyvausite mokytojų išvykoje į Trakus?"),
         {QStringLiteral("Kairys Saulius (mokytojas)"), QStringLiteral("Mockus Paulius (mokytojas)"),
          QStringLiteral("Vaičiulienė Irena (mokytojas)")},
         false,
         false,
         {},
         false},
        // To a student and the parents: each student once, both boxes ticked.
        {"sent",
         TFormMessage::Sent,
         505,
         false,
         false,
         411,
         QStringLiteral("Kviečiame 9a klasę į pažintinę ekskursiją.\nPrašome tėvų sutikimo."),
         {QStringLiteral("Ališauskas Aistis (mokinys)"), QStringLiteral("Bagdonaitė Eglė (mokinys)"),
          QStringLiteral("Mockus Paulius (mokytojas)")},
         true,
         true,
         {QStringLiteral("ekskursijos planas.pdf")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recipient row ID of 1 is passed so the test can check that the window keeps it
        // unchanged.
        auto window = Open(c.mode, c.message, 1);
        EXPECT_EQ(window->IsPoll, c.poll);
        EXPECT_TRUE(window->TntPanelSendNew->isHidden());
        EXPECT_EQ(window->TntPanelReplay->isHidden(), !c.replyPanel);
        EXPECT_EQ(window->AdvGlowButtonReplay->isEnabled(), c.replyPanel);
        // Only a received message's text is read-only. A sent message's text box stays writable.
        EXPECT_EQ(window->PranesimasText->isReadOnly(), c.mode == TFormMessage::Received);
        EXPECT_EQ(window->PranesimasText->toPlainText(), c.text);
        EXPECT_TRUE(window->windowTitle().startsWith(Lng(c.caption) + QStringLiteral(": ")))
            << qPrintable(window->windowTitle());
        EXPECT_EQ(Rows(window->GavejaiListBox), c.recipients);
        // Built the same way as the label: text 405, a space, and the number of recipient rows,
        // for example 3 for the poll.
        EXPECT_EQ(window->Lb_gavejuSk->text(), Lng(405) + QStringLiteral(" %1").arg(c.recipients.size()));
        EXPECT_EQ(window->Ch_Mokiniui->isChecked(), c.students);
        EXPECT_EQ(window->Ch_Tevams->isChecked(), c.parents);
        EXPECT_EQ(Rows(window->FileListBox), c.files);
        EXPECT_EQ(window->AdvGlowButtonPatvForm->isHidden(), !c.consentButton);
        EXPECT_EQ(window->PranAtsFormosID, c.consentButton ? 501 : 0);
        EXPECT_EQ(window->RecipientRowID, 1);
        // Nothing is offered to add or send; the download stays.
        EXPECT_EQ(window->MokytojaiComboBox->count(), 0);
        EXPECT_EQ(window->MokiniaiComboBox->count(), 0);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 window->Ch_Mokiniui, window->Ch_Tevams, window->MokiniaiComboBox, window->MokytojaiComboBox,
                 window->AdvGlowButtonKlGrAdd, window->AdvGlowButtonMokiniaiAdd, window->AdvGlowButtonMokytojaiAdd,
                 window->AdvGlowButtonMokytojaiAddAll, window->AdvGlowButtonReceiverDel, window->AdvGlowButtonSend,
                 window->AdvGlowButtonFileAdd, window->AdvGlowButtonFileDel})
            EXPECT_FALSE(control->isEnabled()) << qPrintable(control->objectName());
        // Attached files can still be downloaded even though every other control is disabled.
        EXPECT_TRUE(window->AdvGlowButtonFileDown->isEnabled());
    }
    // auto drops the reference, so file is a copy made before the temporary window is destroyed at
    // the end of this statement.
    auto file = Open(TFormMessage::Sent, 505).get()->FileAt(0);
    EXPECT_EQ(file.ID, 502);
    // The stored object name ends with the sender's number 301 and the shown name, with its space
    // written as an underscore.
    EXPECT_TRUE(file.Failas.endsWith(QStringLiteral("_301_ekskursijos_planas.pdf")));
}

TEST_F(MessageWindowTest, StoredTextsAndNamesShowAsTheyAreStored) {
    // No sender at all; a text with CR LF line ends; names and text that look like markup.
    ASSERT_TRUE(Sql(QStringLiteral(
        "INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus) VALUES (9100, '<b>Šarūnė</b>', 'Ąžuolė & "
        "<i>', "
        "'t9100', 0);"
        "INSERT INTO mokiniai (ID, Pavarde, Vardas) VALUES (9100, 'Čėplytė<br>', 'Žygimantė');"
        "INSERT INTO pranesimai (ID, SukurimoData, Pranesimas) VALUES (9100, '2026-03-04 05:06:07', "
        "'Pirma eilutė\\r\\nAntra <b>eilutė</b> &amp;\\r\\n\\r\\nPaskutinė');"
        "INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas, GavejuGrupesAsmensTipas) VALUES "
        "(9100, 301, 'mokytojas', 'Mokytojas'), (9100, 9100, 'mokytojas', 'Mokytojas'), "
        "(9100, 9100, 'tevai', 'Mokinys');")));
    // A received message with no sender, whose recipients include the teacher and the student who
    // share the number 9100.
    auto window = Open(TFormMessage::Received, 9100);
    // A missing sender is shown as "-" between the caption and the bracketed creation time.
    EXPECT_EQ(window->windowTitle(), Lng(410) + QStringLiteral(": - (2026-03-04 05:06:07)"));
    // Each stored CR LF becomes one line break, and the markup in the text is shown literally.
    EXPECT_EQ(window->PranesimasText->toPlainText(),
              QStringLiteral("Pirma eilutė\nAntra <b>eilutė</b> &amp;\n\nPaskutinė"));
    // Four blocks: two text lines, the empty line between the two CR LF pairs, and the last line.
    EXPECT_EQ(window->PranesimasText->document()->blockCount(), 4) << "each stored line break once";
    // Teacher 9100 and student 9100 are two separate rows. Their markup names are shown as plain
    // text.
    EXPECT_EQ(Rows(window->GavejaiListBox), (QStringList{QStringLiteral("<b>Šarūnė</b> Ąžuolė & <i> (mokytojas)"),
                                                         QStringLiteral("Čėplytė<br> Žygimantė (mokinys)"),
                                                         QStringLiteral("Vaičiulienė Irena (mokytojas)")}));
    EXPECT_FALSE(window->Ch_Mokiniui->isChecked());
    // The only student row has the kind 'tevai', so only the parents' box is ticked.
    EXPECT_TRUE(window->Ch_Tevams->isChecked()) << "the student was addressed through the parents";
    EXPECT_FALSE(window->IsPoll);
}

TEST_F(MessageWindowTest, ALockedSemesterHoldingTodayOffersNoClassOrGroup) {
    // GROUP_CONCAT gives a comma-separated list of IDs, which goes straight into the IN clauses
    // below.
    const QString semesters =
        QStringLiteral("SELECT GROUP_CONCAT(ID) FROM am_sem WHERE CURDATE() BETWEEN DataNuo AND DataIki");
    const QString today = Value(semesters);
    // An empty list would mean no semester holds today, and there would be nothing to lock.
    ASSERT_FALSE(today.isEmpty());
    ASSERT_TRUE(Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 1 WHERE ID IN (%1);").arg(today)));
    // The guard unlocks the semesters even if an assertion below returns early. It runs before
    // TearDown.
    const auto unlock =
        qScopeGuard([&] { Sql(QStringLiteral("UPDATE am_sem SET ArUzrakintas = 0 WHERE ID IN (%1);").arg(today)); });
    auto window = Open();
    EXPECT_EQ(window->MokiniaiComboBox->count(), 0);
    // Teachers are still offered. Only classes and groups depend on the semester.
    EXPECT_GT(window->MokytojaiComboBox->count(), 0);
    // With no class or group to choose, the class button adds nothing.
    ASSERT_TRUE(testenv::ClickButton(window.get(), "AdvGlowButtonKlGrAdd"));
    EXPECT_EQ(window->GavejaiListBox->count(), 0);
}

}  // namespace
TEST_F(MessageWindowTest, EscKeepsTheWindowAndTheReplyWithTheirTypedTextsAndTabLeavesTheTexts) {
    auto window = Open();
    // Text is typed first, so Esc has something it could lose.
    window->PranesimasText->setPlainText(QStringLiteral("Labas"));
    EXPECT_EQ(testenv::EscLosesTypedText(*window), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(*window), "");
    // The reply dialog is built on the stack without a parent and checked the same way as the
    // message window.
    TFormMessageReplay reply(nullptr);
    reply.PranesimasText->setPlainText(QStringLiteral("Ačiū"));
    EXPECT_EQ(testenv::EscLosesTypedText(reply), "");
    EXPECT_EQ(testenv::BoxesKeepingTab(reply), "");
}

}  // namespace messagestest
