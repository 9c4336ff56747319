// The lesson's named links against the real database: the links branch of both trees, the link
// editor driven as a modal window, hostile names and addresses, and a lesson not saved yet.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "attachments_fixture.h"
#include "core/controls/Typinglimit.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Fvesmarnuorodaedit.h"
#include "modal_guard.h"
#include "support/HostileStrings.h"
#include "support/TypedTextKeys.h"
#include "support/Typing.h"

namespace {

using cardtest::AttachmentsTest;
using testenv::ClickButton;

// What the editor showed and did in one modal run.
struct EditorRun {
    bool Shown = false;
    QString FoundName, FoundAddress;  // the edits as the editor opened
    bool StayedOpen = false;          // still open after OK
    QString NameAfter, AddressAfter;  // the edits then
    QString TypedName, TypedAddress;  // what the edits held when OK was clicked
    QStringList AskedOnCancel;        // what Cancel asked (answered No) when ok was false
};

class LinksTest : public AttachmentsTest {
protected:
    // Runs open (which shows the editor), types name and address, runs meanwhile and clicks OK
    // (Cancel when ok is false, whose question about the typing is answered No); an editor left
    // open by OK is cancelled after its state is noted and its input put back as found.
    static EditorRun RunEditor(const std::function<void()>& open, const QString& name, const QString& address,
                               bool ok = true, const std::function<void()>& meanwhile = {}) {
        EditorRun run;
        testenv::WhenModal([&](QWidget* window) {
            auto* editor = qobject_cast<TFormVesmarNuorodaEdit*>(window);
            ASSERT_NE(editor, nullptr);
            run.Shown = true;
            run.FoundName = editor->TntEditPavadinimas->text();
            run.FoundAddress = editor->TntEditNuoroda->text();
            editor->TntEditPavadinimas->setText(name);  // the edits cut at their limits
            editor->TntEditNuoroda->setText(address);
            run.TypedName = editor->TntEditPavadinimas->text();
            run.TypedAddress = editor->TntEditNuoroda->text();
            if (!ok) {
                MessageBoxSeam::PushAnswer(Zinute::No);
                ClickButton(editor, "TntButtonCancel");
                for (const auto& shown : MessageBoxSeam::TakeShown()) run.AskedOnCancel << shown.Text;
                return;
            }
            if (meanwhile) meanwhile();
            ClickButton(editor, "TntButtonOK");
            run.StayedOpen = editor->isVisible();
            if (run.StayedOpen) {
                run.NameAfter = editor->TntEditPavadinimas->text();
                run.AddressAfter = editor->TntEditNuoroda->text();
                editor->TntEditPavadinimas->setText(run.FoundName);
                editor->TntEditNuoroda->setText(run.FoundAddress);
                ClickButton(editor, "TntButtonCancel");
            }
        });
        open();
        return run;
    }

    // "+" with the links branch of the tree selected.
    static std::function<void()> Add(TFormVesmar& card, bool homework) {
        return [&card, homework] {
            QTreeWidget* tree = homework ? card.LstUzdFiles : card.LstTemaFiles;
            if (tree->isHidden()) ClickButton(&card, homework ? "LbFiles2Expand" : "LbFiles1Expand");
            Select(tree, TFormVesmar::LinksRoot(tree));
            ClickButton(&card, homework ? "BtUzdAddFile" : "BtTemAddFile");
        };
    }
    // A double click on the topic link at index.
    static std::function<void()> Edit(TFormVesmar& card, int index) {
        return [&card, index] {
            Select(card.LstTemaFiles, TFormVesmar::LinksRoot(card.LstTemaFiles)->child(index));
            card.LstTemaFilesDblClick();
        };
    }

    static QStringList Listed(QTreeWidget* tree) { return Children(TFormVesmar::LinksRoot(tree)); }
    QStringList Links() const {
        return Rows(QStringLiteral("SELECT Tipas, Pavadinimas, Nuoroda FROM pam_faktas_nuorodos WHERE PamokosID = %1 "
                                   "ORDER BY Tipas, Pavadinimas")
                        .arg(Lesson));
    }
};

TEST_F(LinksTest, LinksAreWrittenAtOnceAndKnownByLessonKindAndName) {
    auto card = OpenLesson();
    QTreeWidget* topic = card->LstTemaFiles;
    EXPECT_EQ(TFormVesmar::LinksRoot(topic)->data(0, TFormVesmar::MarkerRole).toInt(), TFormVesmar::LinksMarker);

    EXPECT_TRUE(RunEditor(Add(*card, false), "Vadovėlis", "https://a.lt").Shown);
    EXPECT_EQ(Listed(topic), QStringList{"Vadovėlis"});
    // The same name again: the address changes, the link stays one.
    const EditorRun again = RunEditor(Add(*card, false), "Vadovėlis", "https://b.lt");
    EXPECT_EQ(again.FoundName, "");
    EXPECT_EQ(Listed(topic), QStringList{"Vadovėlis"});
    RunEditor(Add(*card, false), "Kitas", "x");
    RunEditor(Add(*card, true), "Vadovėlis", "namų darbams");
    EXPECT_EQ(Listed(card->LstUzdFiles), QStringList{"Vadovėlis"});
    EXPECT_EQ(Links(),
              (QStringList{"tema\tKitas\tx", "tema\tVadovėlis\thttps://b.lt", "uzduotis\tVadovėlis\tnamų darbams"}));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());

    // Renaming onto a name the topic holds: refused, the editor stays open with the input.
    const int vadovelis = Listed(topic).indexOf("Vadovėlis");
    const EditorRun clash = RunEditor(Edit(*card, vadovelis), "Kitas", "https://c.lt");
    EXPECT_EQ(clash.FoundName, "Vadovėlis");
    EXPECT_EQ(clash.FoundAddress, "https://b.lt");
    EXPECT_TRUE(clash.StayedOpen);
    EXPECT_EQ(clash.NameAfter, "Kitas");
    EXPECT_EQ(clash.AddressAfter, "https://c.lt");
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(651)});
    // An empty field: told, and the editor stays.
    const EditorRun empty = RunEditor(Add(*card, false), "Be adreso", "");
    EXPECT_TRUE(empty.StayedOpen);
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(817)});
    // Cancel after typing asks; No writes nothing.
    EXPECT_EQ(RunEditor(Edit(*card, vadovelis), "Atšauktas", "y", false).AskedOnCancel, QStringList{Lng(862)});
    const QStringList before = Links();
    EXPECT_EQ(before.size(), 3);

    // A rename, then "-" on a link; on the links root "-" does nothing.
    RunEditor(Edit(*card, vadovelis), "Vadovas", "https://d.lt");
    EXPECT_EQ(Listed(topic), (QStringList{"Kitas", "Vadovas"}));
    Select(topic, TFormVesmar::LinksRoot(topic));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(Listed(topic).size(), 2);
    Select(topic, TFormVesmar::LinksRoot(topic)->child(0));
    ClickButton(card.get(), "BtTemRemFile");
    EXPECT_EQ(Listed(topic), QStringList{"Vadovas"});
    EXPECT_EQ(Links(), (QStringList{"tema\tVadovas\thttps://d.lt", "uzduotis\tVadovėlis\tnamų darbams"}));
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
}

// A link deleted while its editor was open is not stored by OK, which says so and keeps the editor;
// OK on a link as it stands, which changes no row, closes it as before.
TEST_F(LinksTest, AnEditOfALinkDeletedMeanwhileIsNotReportedAsStored) {
    auto card = OpenLesson();
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "deleted meanwhile" : "as it stands");
        RunEditor(Add(*card, false), "Vadovėlis", "https://a.lt");
        ASSERT_EQ(Listed(card->LstTemaFiles), QStringList{"Vadovėlis"});
        const EditorRun run = RunEditor(Edit(*card, 0), "Vadovėlis", "https://a.lt", true, [&] {
            if (gone)
                ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = %1").arg(Lesson)));
        });
        EXPECT_EQ(run.FoundName, "Vadovėlis");
        EXPECT_EQ(run.StayedOpen, gone);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), gone ? QStringList{Lng(651)} : QStringList());
        EXPECT_EQ(Links(), gone ? QStringList() : QStringList{"tema\tVadovėlis\thttps://a.lt"});
    }
}

// While the editor is open, another copy of the program (a second connection) changes the
// link's address or renames it; here only the name, or only the address, is changed: OK writes
// that one, and the other stays as the other copy stored it.
TEST_F(LinksTest, AnEditWritesTheNameOrTheAddressChangedAndKeepsTheOtherAsStoredNow) {
    auto card = OpenLesson();
    const QString link = QStringLiteral("PamokosID = %1 AND Tipas = 'tema'").arg(Lesson);
    const struct {
        const char* name;
        QString meanwhile;  // the other copy's change while the editor shows "Vaizdo pamoka", "https://a.lt"
        QString typedName, typedAddress;
        QStringList after;
        bool refused = false;  // 651, the editor stays open
    } cases[] = {
        {"name here, address there",
         "UPDATE pam_faktas_nuorodos SET Nuoroda = 'https://kita.lt' WHERE " + link,
         "Vaizdo pamoka A",
         "https://a.lt",
         {"tema\tVaizdo pamoka A\thttps://kita.lt"}},
        {"address here, name there",
         "UPDATE pam_faktas_nuorodos SET Pavadinimas = 'Pervadinta' WHERE " + link,
         "Vaizdo pamoka",
         "https://b.lt",
         // The link is no longer there under the name the editor opened it by: nothing is written.
         {"tema\tPervadinta\thttps://a.lt"},
         true},
        {"address here, address there",
         "UPDATE pam_faktas_nuorodos SET Nuoroda = 'https://kita.lt' WHERE " + link,
         "Vaizdo pamoka",
         "https://b.lt",
         {"tema\tVaizdo pamoka\thttps://b.lt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = %1").arg(Lesson));
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) "
                                       "VALUES (%1, 'tema', 'Vaizdo pamoka', 'https://a.lt');")
                            .arg(Lesson)));
        card->LoadLinks(false);
        const EditorRun run =
            RunEditor(Edit(*card, 0), c.typedName, c.typedAddress, true, [&] { ASSERT_TRUE(Sql(c.meanwhile)); });
        EXPECT_EQ(run.FoundAddress, "https://a.lt");
        EXPECT_EQ(Links(), c.after);
        EXPECT_EQ(run.StayedOpen, c.refused);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), c.refused ? QStringList{Lng(651)} : QStringList());
    }
}

TEST_F(LinksTest, AnUnsavedLessonListsNoLinksAndWritesNone) {
    ASSERT_TRUE(
        Sql("INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) "
            "VALUES (0, 'tema', 'Kito lango', 'x');"));
    auto card = OpenLesson<TFormVesmar>(0);
    for (const bool homework : {false, true}) {
        QTreeWidget* tree = homework ? card->LstUzdFiles : card->LstTemaFiles;
        ClickButton(card.get(), homework ? "LbFiles2Expand" : "LbFiles1Expand");
        EXPECT_EQ(Listed(tree), QStringList());
        cardtest::NoModalWindow guard;
        Select(tree, TFormVesmar::LinksRoot(tree));
        ClickButton(card.get(), homework ? "BtUzdAddFile" : "BtTemAddFile");
        ClickButton(card.get(), homework ? "BtUzdRemFile" : "BtTemRemFile");
        homework ? card->LstUzdFilesDblClick() : card->LstTemaFilesDblClick();
        EXPECT_FALSE(guard.Appeared());
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), (QStringList{Lng(141), Lng(141), Lng(141)}));
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM pam_faktas_nuorodos WHERE PamokosID = 0"), "1");
    // Files may still be picked: they go up with the first save.
    Pick(*card, false, LocalFile("plan.docx", "plan"));
    EXPECT_EQ(Children(card->LstTemaFiles->topLevelItem(1)).size(), 1);
}

TEST_F(LinksTest, HostileNamesAndAddressesAreStoredAsTypedOrRefusedAndTouchNothingElse) {
    testenv::AdminSession admin(cardtest::DemoDb());
    ASSERT_TRUE(admin.Ok());
    auto card = OpenLesson();
    QTreeWidget* topic = card->LstTemaFiles;
    testenv::DbCanary canary(admin);
    const QString stored =
        QStringLiteral("SELECT Pavadinimas, Nuoroda FROM pam_faktas_nuorodos WHERE PamokosID = %1").arg(Lesson);
    for (const auto& [label, text] : testenv::HostileTexts()) {
        SCOPED_TRACE(label);
        const EditorRun run = RunEditor(Add(*card, false), text, text);
        ASSERT_TRUE(run.Shown);
        if (!testenv::FitsUtf8mb3(text)) {
            EXPECT_TRUE(run.StayedOpen);
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList{Lng(651)});
            EXPECT_EQ(admin.Rows(stored), QList<QStringList>());
            EXPECT_EQ(canary.Changed(), QStringList());
            continue;
        }
        EXPECT_FALSE(run.StayedOpen);
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(admin.Rows(stored), (QList<QStringList>{{run.TypedName, run.TypedAddress}}));
        ASSERT_EQ(Listed(topic), QStringList{run.TypedName});
        EXPECT_EQ(canary.Changed(), QStringList{"pam_faktas_nuorodos"});
        // The editor finds it by its name, and "-" removes it by its name.
        const EditorRun found = RunEditor(Edit(*card, 0), QString(), QString(), false);
        EXPECT_EQ(found.FoundName, run.TypedName);
        EXPECT_EQ(found.FoundAddress, run.TypedAddress);
        Select(topic, TFormVesmar::LinksRoot(topic)->child(0));
        ClickButton(card.get(), "BtTemRemFile");
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
        EXPECT_EQ(admin.Rows(stored), QList<QStringList>());
        EXPECT_EQ(Listed(topic), QStringList());
        EXPECT_EQ(canary.Changed(), QStringList{"pam_faktas_nuorodos"});
    }
}

TEST_F(LinksTest, AnAddressPastedLongerThanItsColumnIsCutWithANoteAndNeverStoredCut) {
    auto card = OpenLesson();
    TypedTextNotices::RecordScope notes;
    const QString address = "https://example.lt/" + QString(301, QLatin1Char('a'));
    ASSERT_EQ(address.size(), 320);
    bool refused = false;
    testenv::WhenModal([&](QWidget* window) {
        auto* editor = qobject_cast<TFormVesmarNuorodaEdit*>(window);
        ASSERT_NE(editor, nullptr);
        editor->TntEditPavadinimas->setText(QStringLiteral("Ilga nuoroda"));
        testenv::PasteText(editor->TntEditNuoroda, address);
        EXPECT_EQ(editor->TntEditNuoroda->text(), address.left(255));
        const auto said = TypedTextNotices::TakeShown();
        ASSERT_EQ(said.size(), 1);
        EXPECT_EQ(said[0].Box, QStringLiteral("TntEditNuoroda"));
        EXPECT_EQ(said[0].Text, QStringLiteral("first 255 taken"));
        ClickButton(editor, "TntButtonOK");
        refused = editor->isVisible();
        EXPECT_EQ(MessageBoxSeam::TakeShownTexts(),
                  QStringList{Lng(863).replace(QLatin1String("{0}"), QLatin1String("255"))});
        // Changed by the teacher, it is the teacher's address.
        editor->TntEditNuoroda->selectAll();
        testenv::TypeKeys(editor->TntEditNuoroda, QStringLiteral("https://example.lt/trumpas"));
        ClickButton(editor, "TntButtonOK");
    });
    Add(*card, false)();
    EXPECT_TRUE(refused) << "OK keeps the editor open with the cut address";
    EXPECT_EQ(Links(), QStringList{"tema\tIlga nuoroda\thttps://example.lt/trumpas"});
    EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), QStringList());
}

TEST_F(LinksTest, EscKeepsTheEditorWithItsTypedNameAndAddress) {
    TFormVesmarNuorodaEdit editor(nullptr, nullptr, Lesson, QStringLiteral("TEMA"), QString());
    editor.TntEditPavadinimas->setText(QStringLiteral("Vadovėlis"));
    editor.TntEditNuoroda->setText(QStringLiteral("https://example.lt"));
    EXPECT_EQ(testenv::EscLosesTypedText(editor), "");
}

// The editor's close box and its Cancel button ask while a name or an address typed is not written
// (text 862): Yes runs OK and closes once the link is written, No closes, Cancel keeps the editor
// with the input; with nothing typed they close without a question.
TEST_F(LinksTest, TheEditorsCloseBoxAndCancelButtonAskBeforeATypedLinkIsThrownAwayAndOnlyThen) {
    auto card = OpenLesson();
    const struct {
        const char* Name;
        bool Typed;
        int Answer;
        bool Closed;
        QStringList Links;
    } cases[] = {
        {"nothing typed", false, Zinute::Yes, true, {}},
        {"typed, No", true, Zinute::No, true, {}},
        {"typed, Cancel", true, Zinute::Cancelled, false, {}},
        {"typed, Yes", true, Zinute::Yes, true, {"tema\tVadovėlis\thttps://a.lt"}},
    };
    for (const bool button : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(button ? "the Cancel button, " : "the close box, ") + c.Name);
            bool closed = false;
            QString kept;
            testenv::WhenModal([&](QWidget* window) {
                auto* editor = qobject_cast<TFormVesmarNuorodaEdit*>(window);
                ASSERT_NE(editor, nullptr);
                if (c.Typed) {
                    testenv::TypeText(editor->TntEditPavadinimas, QString::fromUtf8("Vadovėlis"));
                    testenv::TypeText(editor->TntEditNuoroda, QStringLiteral("https://a.lt"));
                    MessageBoxSeam::PushAnswer(c.Answer);
                }
                if (button)
                    ClickButton(editor, "TntButtonCancel");
                else
                    editor->close();
                closed = !editor->isVisible();
                kept = editor->TntEditPavadinimas->text() + "|" + editor->TntEditNuoroda->text();
                if (editor->isVisible()) {
                    MessageBoxSeam::PushAnswer(Zinute::No);
                    ClickButton(editor, "TntButtonCancel");
                }
            });
            Add(*card, false)();
            QStringList asked;
            if (c.Typed) asked << Lng(862);
            if (c.Typed && !c.Closed) asked << Lng(862);  // the Cancel that ends the editor
            EXPECT_EQ(MessageBoxSeam::TakeShownTexts(), asked);
            EXPECT_EQ(closed, c.Closed);
            if (!c.Closed) EXPECT_EQ(kept, QString::fromUtf8("Vadovėlis|https://a.lt"));
            EXPECT_EQ(Links(), c.Links);
            EXPECT_EQ(Listed(card->LstTemaFiles).size(), c.Links.size()) << "the card lists what was written";
            Sql(QStringLiteral("DELETE FROM pam_faktas_nuorodos WHERE PamokosID = %1").arg(Lesson));
            card->LoadLinks(false);
        }
}

}  // namespace
