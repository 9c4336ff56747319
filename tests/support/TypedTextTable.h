#pragma once
// The table every window that asks before typed text goes is held to: each answer {nothing typed,
// Ne, Atšaukti, Taip, Enter} at each moment that would throw the typing away (the close box, Esc
// where Esc closes the window, the window's own close or cancel button, another record).
//
//   testenv::TypedTextRig card;
//   card.Name = "student card";
//   card.Open = [&] { ... the window on its record, shown, the data as the rig expects it ... };
//   card.Type = [&] { testenv::TypeAtEnd(Card->EdPazymysInfo, ", papildytas"); };
//   card.Stored = [&] { return Value("SELECT Pazymys_Info FROM ..."); };
//   card.Before = "Senas komentaras";
//   card.After = "Senas komentaras, papildytas";
//   card.Typing = [&] { return Card->EdPazymysInfo->toPlainText(); };
//   card.Moments = {{"Esc", UnsavedText::BeforeClose, [&] { ... }, [&] { return !Card->isVisible(); }}};
//   card.Inputs = {{"a note ticked", [&] { testenv::ToggleItem(Card->CheckListBox1, 0); }, "...|1,2"}};
//   card.Unstored = {{"the other list shown", [&] { ... }}};
//   testenv::RunTypedTextTable({card});
//
// What each answer must do: with nothing typed the window goes on (closes, or shows the other
// record) without a question; Ne asks and goes on, storing nothing; Atšaukti asks and keeps the
// typing on its record; Taip asks, stores the typing once on the record it was typed for (read
// back by Stored) and goes on; Enter on the real question window (the focus where the keyboard
// sends it) does what Taip does: it never throws the typing away. The message box seam answers
// every row but Enter's.
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace testenv {

struct TypedTextRig {
    struct Moment {
        std::string Name;
        int Question = 0;              // the text of the question it asks
        std::function<void()> Act;     // the close box, Esc, ... as the teacher does it
        std::function<bool()> WentOn;  // the window closed, or shows the other record
    };

    std::string Name;
    // The window shown on the record the typing is for, the data laid out as Before says.
    std::function<void()> Open;
    // Types what Taip stores.
    std::function<void()> Type;
    // What the database holds of the typed-for record: Before with nothing stored, After once
    // the typing is stored (once: a rig whose save makes rows counts them in it).
    std::function<QString()> Stored;
    QString Before;
    QString After;
    // The typing as the window shows it on its record.
    std::function<QString()> Typing;
    std::vector<Moment> Moments;
    // Questions of the save's own that Taip leads to (an attach that asks first), each answered
    // Taip as well.
    int SaveQuestions = 0;
    // Releases the window (after every case; the next Open makes it anew).
    std::function<void()> Close;

    // An input of the window, given alone as the teacher gives it (a text typed, a date stepped,
    // a box ticked, an item chosen).
    struct Input {
        std::string Name;
        std::function<void()> Give;
        // What Stored reads once Taip stored it. Before: the window's own save stores nothing
        // without what its button would also need, says what is missing, and the window stays.
        QString After{};
        // Instead of After where it follows what the window shows once the input is given (a date
        // stepped in a picker whose parts follow the language): read after Give.
        std::function<QString()> AfterGiven{};
    };
    // Every kind of input the window's own save stores, each given alone, then the first moment
    // (the close box, or what stands for it): the question comes and Taip stores it.
    std::vector<Input> Inputs;
    // Inputs no save stores (a view's option, a filter, a choice the save does not read): given
    // alone, the first moment goes on without the question and stores nothing.
    std::vector<Input> Unstored;
};

// Runs every rig through every answer at every one of its moments, then its inputs.
void RunTypedTextTable(const std::vector<TypedTextRig>& rigs);

}  // namespace testenv
