// The one question before typed text goes: what each answer does, and what the question itself
// lets Enter and Esc do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimeEdit>
#include <functional>

#include "core/controls/Unsavedtext.h"
#include "core/texts/Lng.h"
#include "core/texts/MessageBoxSeam.h"
#include "core/texts/Zinute.h"
#include "support/ModalDriver.h"
#include "support/Typing.h"

namespace {

// A window with one box, its stored value and a save that stores it unless told to fail.
struct Window {
    QDialog Dialog;
    QLineEdit* Box = new QLineEdit(&Dialog);
    QString StoredValue = QStringLiteral("stored");
    int Saves = 0;
    int Discards = 0;
    bool SaveFails = false;
    int Unstorable = 0;
    UnsavedText::Keeper Unsaved{&Dialog,
                                {
                                    .Typed = [this] { return Box->text() != StoredValue; },
                                    .Unstorable = [this] { return Unstorable; },
                                    .Save =
                                        [this] {
                                            ++Saves;
                                            if (!SaveFails) StoredValue = Box->text();
                                            return Box->text() == StoredValue;
                                        },
                                    .Discard =
                                        [this] {
                                            ++Discards;
                                            Box->setText(StoredValue);
                                        },
                                }};

    Window() { Box->setText(StoredValue); }
};

}  // namespace

TEST(UnsavedTextKeeper, EachAnswerDoesWhatItSays) {
    struct Case {
        const char* Name;
        bool Type;
        int Answer;
        bool SaveFails;
        int Unstorable;
        bool Goes;
        int Saves;
        int Discards;
        QString StoredAfter;
        int Messages;  // the question, and what Taip says when the save is not offered
    };
    const QString typed = QStringLiteral("typed");
    const QString stored = QStringLiteral("stored");
    const Case cases[] = {
        {"nothing typed goes unasked", false, Zinute::Yes, false, 0, true, 0, 0, stored, 0},
        {"Ne goes and discards", true, Zinute::No, false, 0, true, 0, 1, stored, 1},
        {"Atsaukti stays with the typing", true, Zinute::Cancelled, false, 0, false, 0, 0, stored, 1},
        {"Taip stores once and goes", true, Zinute::Yes, false, 0, true, 1, 0, typed, 1},
        {"Taip whose save failed stays", true, Zinute::Yes, true, 0, false, 1, 0, stored, 1},
        {"Taip where no save is offered says why and stays", true, Zinute::Yes, false, 55, false, 0, 0, stored, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MessageBoxSeam::InterceptScope seam;
        Window window;
        window.SaveFails = c.SaveFails;
        window.Unstorable = c.Unstorable;
        if (c.Type) window.Box->setText(typed);
        MessageBoxSeam::PushAnswer(c.Answer);
        EXPECT_EQ(window.Unsaved.MayGo(), c.Goes);
        EXPECT_EQ(window.Saves, c.Saves);
        EXPECT_EQ(window.Discards, c.Discards);
        EXPECT_EQ(window.StoredValue, c.StoredAfter);
        const auto shown = MessageBoxSeam::TakeShown();
        ASSERT_EQ(shown.size(), c.Messages);
        if (c.Messages > 0) {
            EXPECT_EQ(shown[0].Text, Lng(UnsavedText::BeforeClose));
            EXPECT_TRUE(shown[0].EnterAnswersYes);
        }
        if (c.Messages > 1) EXPECT_EQ(shown[1].Text, Lng(c.Unstorable));
        if (!c.Goes && c.Type) EXPECT_EQ(window.Box->text(), typed);  // the typing stays
    }
}

TEST(UnsavedTextKeeper, AnotherRecordAsksUnlessItIsTheTypedForOne) {
    MessageBoxSeam::InterceptScope seam;
    Window window;
    EXPECT_EQ(window.Unsaved.Another(7, 5, UnsavedText::BeforeAnotherLesson), UnsavedText::Choice::Show);
    window.Box->setText(QStringLiteral("typed"));
    EXPECT_EQ(window.Unsaved.Another(5, 5, UnsavedText::BeforeAnotherLesson), UnsavedText::Choice::Keep);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    // A new record (0) has no row of its own: any choice asks.
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    EXPECT_EQ(window.Unsaved.Another(0, 0, UnsavedText::BeforeAnotherLesson), UnsavedText::Choice::Stay);
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    EXPECT_EQ(window.Unsaved.Another(7, 5, UnsavedText::BeforeAnotherLesson), UnsavedText::Choice::Show);
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Text, Lng(UnsavedText::BeforeAnotherLesson));
    EXPECT_EQ(window.StoredValue, QStringLiteral("typed"));
}

// A window with two editors: another record of one asks about that editor's typing only and
// runs that editor's save; the window's own question still covers both.
TEST(UnsavedTextKeeper, AnotherRecordOfOneEditorAsksAboutThatEditorsTypingOnly) {
    MessageBoxSeam::InterceptScope seam;
    Window window;
    QLineEdit other;
    int otherSaves = 0;
    const UnsavedText::Keeper::Window otherEditor{.Typed = [&] { return !other.text().isEmpty(); },
                                                  .Save =
                                                      [&] {
                                                          ++otherSaves;
                                                          other.clear();
                                                          return true;
                                                      }};
    window.Box->setText(QStringLiteral("typed"));
    // The other editor holds nothing: its rows show at once, whatever the window's box holds.
    EXPECT_EQ(window.Unsaved.Another(3, 2, UnsavedText::BeforeAnotherTopicOrPlan, otherEditor),
              UnsavedText::Choice::Show);
    EXPECT_TRUE(MessageBoxSeam::TakeShown().isEmpty());
    other.setText(QStringLiteral("plan"));
    EXPECT_EQ(window.Unsaved.Another(2, 2, UnsavedText::BeforeAnotherTopicOrPlan, otherEditor),
              UnsavedText::Choice::Keep);
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    EXPECT_EQ(window.Unsaved.Another(3, 2, UnsavedText::BeforeAnotherTopicOrPlan, otherEditor),
              UnsavedText::Choice::Show);
    EXPECT_EQ(otherSaves, 1);
    EXPECT_EQ(window.Saves, 0) << "the window's own save is not the editor's";
    const auto shown = MessageBoxSeam::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Text, Lng(UnsavedText::BeforeAnotherTopicOrPlan));
    EXPECT_TRUE(shown[0].EnterAnswersYes);
}

TEST(UnsavedTextKeeper, AStoringSaveMayCloseTheWindowItselfAndACloseEventIsIgnoredWhileItStays) {
    MessageBoxSeam::InterceptScope seam;
    Window window;
    bool closedBySave = false;
    window.Box->setText(QStringLiteral("typed"));
    // A second request while the question is under way waits: it goes only once nothing is typed.
    UnsavedText::Keeper keeper{&window.Dialog,
                               {.Typed = [&] { return window.Box->text() != window.StoredValue; },
                                .Save =
                                    [&] {
                                        EXPECT_FALSE(keeper.MayGo());  // still typed: the save's own close waits
                                        window.StoredValue = window.Box->text();
                                        closedBySave = keeper.MayGo();
                                        return true;
                                    }}};
    MessageBoxSeam::PushAnswer(Zinute::Yes);
    EXPECT_TRUE(keeper.MayGo());
    EXPECT_TRUE(closedBySave);

    window.Box->setText(QStringLiteral("typed again"));
    MessageBoxSeam::PushAnswer(Zinute::Cancelled);
    QCloseEvent event;
    EXPECT_FALSE(window.Unsaved.Closing(&event));
    EXPECT_FALSE(event.isAccepted());
}

TEST(UnsavedTextQuestion, EnterAnswersYesAndEscapeCancels) {
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Return, int(Zinute::Yes)}, std::pair{Qt::Key_Escape, int(Zinute::Cancelled)}}) {
        testenv::WhenModal([key = key](QWidget* box) { QTest::keyClick(QApplication::focusWidget() ?: box, key); });
        EXPECT_EQ(Global::AskBeforeTypedTextGoes(nullptr, QStringLiteral("Save?")), expected);
    }
    // Every other question keeps Enter on No.
    testenv::WhenModal([](QWidget* box) { QTest::keyClick(QApplication::focusWidget() ?: box, Qt::Key_Return); });
    EXPECT_EQ(Global::RodytiZinute(nullptr, QStringLiteral("Delete?"), Zinute::Question), int(Zinute::No));
}

TEST(UnsavedTextBoxes, TypedIsWhatTheBoxesShowAgainstWhatTheyShowedWhenSettled) {
    QWidget window;
    auto* line = new QLineEdit(QStringLiteral("a"), &window);
    auto* memo = new QPlainTextEdit(QStringLiteral("b\nc"), &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("d"));
    UnsavedText::Boxes boxes;
    boxes.Add({line, memo, combo});
    EXPECT_FALSE(boxes.Typed());
    memo->setPlainText(QStringLiteral("b\nc!"));
    EXPECT_TRUE(boxes.Typed());
    boxes.Restore();
    EXPECT_FALSE(boxes.Typed());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("b\nc"));
    combo->setEditText(QStringLiteral("e"));
    line->setText(QStringLiteral("z"));
    EXPECT_TRUE(boxes.Typed());
    boxes.Settled();
    EXPECT_FALSE(boxes.Typed());
    const QStringList settled = boxes.Shown();
    // A save that stored some of them (or a box the program filled anew) settles those only.
    line->setText(QStringLiteral("y"));
    memo->setPlainText(QStringLiteral("f"));
    boxes.Settled({memo});
    EXPECT_TRUE(boxes.Typed());
    EXPECT_TRUE(boxes.Typed({line}));
    EXPECT_FALSE(boxes.Typed({memo, combo}));
    boxes.Restore({line});
    EXPECT_FALSE(boxes.Typed());
    EXPECT_EQ(line->text(), QStringLiteral("z"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("f"));
    EXPECT_NE(boxes.Shown(), settled);
}

// Every kind of input a save stores is read through the one accessor: a change of each is typed,
// putting it back is not, and Restore gives each back what it was settled with.
TEST(UnsavedTextBoxes, EveryKindOfInputCountsAndIsRestored) {
    QWidget window;
    auto* date = new QDateEdit(QDate(2024, 9, 2), &window);
    auto* time = new QTimeEdit(QTime(8, 0), &window);
    auto* tick = new QCheckBox(&window);
    // A choice of a plain combo and of an editable one whose text names an item.
    auto* plain = new QComboBox(&window);
    plain->addItem(QStringLiteral("Pirmas"), 1);
    plain->addItem(QStringLiteral("Antras"), 2);
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    editable->setInsertPolicy(QComboBox::NoInsert);
    editable->addItem(QStringLiteral("Vienas"), 10);
    editable->addItem(QStringLiteral("Du"), 20);
    // Radio buttons of one exclusive set, none chosen.
    auto* radios = new QButtonGroup(&window);
    auto* radioA = new QRadioButton(&window);
    auto* radioB = new QRadioButton(&window);
    radios->addButton(radioA, 1);
    radios->addButton(radioB, 2);
    // A list's ticks, and a list's items.
    auto* ticks = new QListWidget(&window);
    for (const char* text : {"Vėlavo", "Padėjo"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), ticks);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* items = new QListWidget(&window);
    UnsavedText::Boxes boxes;
    boxes.Add({date, time, tick, plain, editable, radioA, radioB, ticks, items});
    const QStringList settled = boxes.Shown();

    const struct {
        const char* What;
        QWidget* Box;
        std::function<void()> Change;
        std::function<void()> Undo;  // what Restore cannot give back (the program's own changes)
    } cases[] = {
        {"a date", date, [&] { date->setDate(QDate(2024, 9, 3)); }, {}},
        {"a time", time, [&] { time->setTime(QTime(8, 55)); }, {}},
        {"a tick", tick, [&] { tick->setChecked(true); }, {}},
        {"a choice", plain, [&] { plain->setCurrentIndex(1); }, {}},
        {"a choice typed", editable, [&] { editable->setEditText(QStringLiteral("Du")); }, {}},
        // A list filled anew: the same text names another record.
        {"the text naming another item", plain, [&] { plain->setItemData(0, 3); }, [&] { plain->setItemData(0, 1); }},
        {"a radio button", radioB, [&] { radioB->setChecked(true); }, {}},
        {"a list's tick", ticks, [&] { ticks->item(1)->setCheckState(Qt::Checked); }, {}},
        {"a list's item", items, [&] { items->addItem(QStringLiteral("Jonas")); }, [&] { items->clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Change();
        EXPECT_TRUE(boxes.Typed());
        EXPECT_TRUE(boxes.Typed({c.Box}));
        boxes.Restore();
        if (c.Undo) c.Undo();
        EXPECT_FALSE(boxes.Typed());
        EXPECT_EQ(boxes.Shown(), settled);
    }
    EXPECT_EQ(radios->checkedId(), -1) << "the set is exclusive again and none is chosen";
    radioA->setChecked(true);
    radioB->setChecked(true);
    EXPECT_FALSE(radioA->isChecked());
}

// Which of a list's ticks the teacher changed: a tick set and one taken off count, one set and
// taken off again does not; a list holding other items than it was settled with counts whole, and
// so does one that is no box of the record.
TEST(UnsavedTextBoxes, ChangedTicksAreTheRowsWhoseTickDiffersFromTheSettledOne) {
    QWidget window;
    const auto list = [&window](std::initializer_list<bool> ticked) {
        auto* ticks = new QListWidget(&window);
        for (const bool on : ticked) {
            auto* item = new QListWidgetItem(QStringLiteral("Įvykis %1").arg(ticks->count()), ticks);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        return ticks;
    };
    QListWidget* ticks = list({false, true, false, false});
    QListWidget* empty = list({});
    QListWidget* other = list({true});
    UnsavedText::Boxes boxes;
    boxes.Add({ticks, empty});
    EXPECT_TRUE(boxes.ChangedTicks(ticks).isEmpty());
    EXPECT_TRUE(boxes.ChangedTicks(empty).isEmpty());
    ticks->item(0)->setCheckState(Qt::Checked);
    ticks->item(1)->setCheckState(Qt::Unchecked);
    ticks->item(2)->setCheckState(Qt::Checked);
    ticks->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(boxes.ChangedTicks(ticks), (QList<int>{0, 1}));
    boxes.Settled({ticks});
    EXPECT_TRUE(boxes.ChangedTicks(ticks).isEmpty());
    new QListWidgetItem(QStringLiteral("Naujas"), ticks);
    EXPECT_EQ(boxes.ChangedTicks(ticks), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(boxes.ChangedTicks(other), QList<int>{0});
}

// A save of a stored record writes the fields whose boxes the teacher changed: a field shown by
// two boxes (a span of days) counts when either changed, and one changed back counts no more.
TEST(UnsavedTextBoxes, TypedFieldsAreTheBitsOfTheFieldsWhoseBoxesShowOtherThanSettled) {
    QWidget window;
    auto* title = new QLineEdit(QStringLiteral("a"), &window);
    auto* from = new QDateEdit(QDate(2025, 1, 20), &window);
    auto* to = new QDateEdit(QDate(2025, 1, 24), &window);
    auto* memo = new QPlainTextEdit(QStringLiteral("b"), &window);
    UnsavedText::Boxes boxes;
    boxes.Add({title, from, to, memo});
    const QList<UnsavedText::Boxes::Field> fields{{{title}, 1}, {{from, to}, 2}, {{memo}, 4}, {{}, 8}};
    EXPECT_EQ(boxes.TypedFields(fields), 0u);
    to->setDate(QDate(2025, 1, 23));
    EXPECT_EQ(boxes.TypedFields(fields), 2u);
    memo->setPlainText(QStringLiteral("c"));
    title->setText(QStringLiteral("x"));
    title->setText(QStringLiteral("a"));
    EXPECT_EQ(boxes.TypedFields(fields), 6u);
    boxes.Settled({to});
    EXPECT_EQ(boxes.TypedFields(fields), 4u);
}

// A stored text shown in a memo goes back to the database with its own bytes until the teacher
// changes it: the memo itself gives back CR LF and a bare CR as a line feed and a no-break space
// as a blank.
TEST(UnsavedTextBoxes, AnUnchangedMemoGivesBackTheStoredBytesAndAChangedOneWhatItShows) {
    const struct {
        const char* What;
        QString Stored;
    } cases[] = {
        {"CR LF", QStringLiteral("Pirma\r\nAntra\r\n")},
        {"bare CR", QStringLiteral("Pirma\rAntra")},
        {"no-break space", QString::fromUtf8("Nr.\xC2\xA0"
                                             "5")},
        {"line feeds only", QStringLiteral("Pirma\nAntra")},
        {"empty", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QPlainTextEdit memo;
        memo.show();
        UnsavedText::Boxes boxes;
        boxes.ShowStored(&memo, c.Stored);
        EXPECT_FALSE(boxes.Typed());
        EXPECT_EQ(boxes.ToStore(&memo), c.Stored);

        // Typed at the end, then taken away again: the text is as shown, and so as stored.
        testenv::TypeAtEnd(&memo, QStringLiteral("x"));
        EXPECT_TRUE(boxes.Typed());
        EXPECT_EQ(boxes.ToStore(&memo), memo.toPlainText());
        memo.textCursor().deletePreviousChar();
        EXPECT_FALSE(boxes.Typed());
        EXPECT_EQ(boxes.ToStore(&memo), c.Stored);

        // A text the program puts there is a change as well.
        memo.setPlainText(QStringLiteral("Kita"));
        EXPECT_EQ(boxes.ToStore(&memo), QStringLiteral("Kita"));

        // Restored, the memo shows the stored text again and gives back its bytes.
        boxes.Restore();
        EXPECT_FALSE(boxes.Typed());
        EXPECT_EQ(boxes.ToStore(&memo), c.Stored);

        // A save that stored the change: the memo's text is what is stored from then on, as it
        // gives it, or as the bytes the save wrote.
        testenv::TypeAtEnd(&memo, QStringLiteral("y"));
        const QString typed = memo.toPlainText();
        boxes.Settled();
        EXPECT_FALSE(boxes.Typed());
        EXPECT_EQ(boxes.ToStore(&memo), typed);
        boxes.SettledAs(&memo, c.Stored + QStringLiteral("y"));
        EXPECT_EQ(boxes.ToStore(&memo), c.Stored + QStringLiteral("y"));
    }
    // A memo never given a stored text gives what it shows, and is typed once it holds text.
    QPlainTextEdit plain;
    UnsavedText::Boxes boxes;
    boxes.Add({&plain});
    EXPECT_FALSE(boxes.Typed());
    plain.setPlainText(QStringLiteral("a\r\nb"));
    EXPECT_TRUE(boxes.Typed());
    EXPECT_EQ(boxes.ToStore(&plain), QStringLiteral("a\nb"));
    boxes.Restore();
    EXPECT_EQ(plain.toPlainText(), QString());
}
