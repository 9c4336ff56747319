#pragma once
// A create whose answer never came: what every window that makes a record on a click does when
// the session was lost once the create (or its transaction's COMMIT) may have reached the server
// (TAbsDBConnect::AnswerLost, SaveTransaction::CommitAnswerLost). The server may have stored the
// record; a window that said "failed" would have the teacher make it a second time, and one that
// said nothing would leave the record made but never shown.
//
// So every create runs in a transaction whose start travels with its insert (or its routine's
// call): the new record's ID comes with that statement's own answer, and the COMMIT stores it. When
// the COMMIT's answer is lost, the window looks on the new session for the record under that ID,
// which the server never hands out again (RecordLookUp): a record of the same values that another
// computer made meanwhile is never taken for the one this click made. Then:
//   - stored: the teacher is told (StoredText) and the window shows it as made (made(ID): chosen
//     in its list, its card opened), as after an answer;
//   - not stored: the window says its create failed (failed()), and the next click makes it;
//   - nobody can tell yet (the server still out of reach): the window keeps what it sent and says
//     so (UnknownText); the next click looks again before it makes anything.
// The statement's own answer lost inside the transaction stored nothing (the transaction went with
// the session): the window says its create failed, holds nothing, and the next click makes it.
//
//   UnansweredCreate Unanswered{this};                      // a member of the window
//
//   void TForm::CreateClick() {
//       if (!Unanswered.MayCreate()) return;                // a create held from before was looked up
//       SaveTransaction transaction(connection, true);      // its start goes with the insert
//       if (!transaction.Started() || !query->ExecSQL(CreateSql(...))) return Failed();   // nothing stored
//       const int id = connection->LastInsertID();          // the insert's own answer
//       if (transaction.Commit()) return Show(id);
//       Unanswered.Failed(transaction.CommitAnswerLost(), UnansweredCreate::RecordLookUp(query, "table", id),
//                         [this](int made) { Show(made); }, [this] { Failed(); });
//   }
//
// A refusal (the server answered with an error), a create never sent and a statement lost inside a
// transaction stored nothing: Failed() then only tells the failure, with no look-up. The look-up
// runs only after a lost answer: a create whose COMMIT was answered costs nothing more. A held
// create lives as long as its window: the teacher was told that its fate is not known, and a
// window closed meanwhile forgets it.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TAbsDBQuery;

class UnansweredCreate {
public:
    // Stored: the record's ID (above 0); 0: not stored; nothing: it cannot be told yet.
    using LookUp = std::function<std::optional<int>()>;
    using Made = std::function<void(int id)>;
    enum class Outcome { Stored, NotStored, Unknown };

    // What the teacher is told: a record found stored after all (0: made() tells it itself), and
    // one whose fate nobody can tell yet.
    struct Texts {
        int Stored;
        int Unknown;
    };
    static constexpr int StoredText = 971;
    static constexpr int UnknownText = 972;
    // A lesson's create: the lesson found stored opens; a lesson already made is opened, not made
    // a second time.
    static constexpr int LessonUnknownText = 642;
    // A lesson's create found not stored (the lesson was not made).
    static constexpr int LessonNotMadeText = 841;
    static constexpr Texts Records{StoredText, UnknownText};
    static constexpr Texts Lessons{StoredText, LessonUnknownText};

    explicit UnansweredCreate(QWidget* window, Texts texts = Records) : Window(window), Said(texts) {}
    UnansweredCreate(const UnansweredCreate&) = delete;
    UnansweredCreate& operator=(const UnansweredCreate&) = delete;

    // Whether a create is held: its answer lost, whether it was stored not known yet.
    bool Held() const { return static_cast<bool>(Pending); }
    // The boxes that make what the window creates: while a create is held they keep what it sent
    // (text boxes read-only, the others off, the reason beside each), so that a create found
    // stored later is what they show and no edit of them is dropped unsaid. Windows whose boxes
    // serve other records too keep them free and settle what they show themselves.
    void KeepWhileHeld(const QList<QWidget*>& boxes) { Kept = boxes; }

    // Before a create. A create held from before is looked up again: stored, the teacher is told
    // and it is shown as made (false: nothing more is made); still unknown, the teacher is told so
    // again (false); not stored, it is forgotten (true: the click makes it now). True when nothing
    // is held.
    bool MayCreate();

    // After a create that failed. answerLost false (refused, never sent, lost inside a
    // transaction): failed() tells it, nothing is looked up. Otherwise the look-up decides, as the
    // header says; an Unknown create is held for the next MayCreate. lookUp and made run now or
    // at a later click: they take what they need by value.
    Outcome Failed(bool answerLost, LookUp lookUp, Made made, const std::function<void()>& failed);

    // The ID a look-up read found (its first column of its first row; no row: 0), or nothing when
    // the read could not run. The query is closed again.
    static std::optional<int> FoundId(TAbsDBQuery* query, const QString& sql);
    // The look-up of a record whose ID the create knew: a row inserted inside the transaction
    // whose COMMIT answer was lost (the server never hands that ID out again), read on query.
    static LookUp RecordLookUp(TAbsDBQuery* query, const char* table, int id);

private:
    struct Create {
        LookUp Look;
        Made Show;
    };
    // Looks up and acts on a stored create; the outcome.
    Outcome Settle(const Create& create);
    // The kept boxes locked while Held(), and as they were before once it is not.
    void Keep();

    QWidget* Window;
    Texts Said;
    std::optional<Create> Pending;
    QList<QWidget*> Kept;
    // While locked: each kept box's read-only (text boxes) or enabled state, and its tool tip, from
    // before.
    struct Before {
        bool State;
        QString ToolTip;
    };
    QList<Before> Locked;
};
