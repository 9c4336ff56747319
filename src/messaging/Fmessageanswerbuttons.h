#pragma once
// The answer dialog of a received poll: one radio button per answer variant and a free comment,
// stored in the signed-in teacher's recipient row of the message. An answer is given once: a
// stored variant locks the variants, a stored comment locks the comment, both lock the save. The
// save itself writes only what is still unanswered when it arrives: a poll answered meanwhile on
// another computer stores nothing of it, and the dialog then shows that answer, locked.
// Outside the message's validity period (the database server's clock) everything is locked.
// The message window opens it with its own query and deletes it after it closes:
//
//   TFormMessageAnswerButtons dialog(this, PranesimoID, Query);
//   dialog.exec();
//
// Every statement runs on the borrowed query. The radio buttons are children of ScrollBox1's
// content, named "radioAnswer" + their position, with the variant's ID as their id in Answers.
#include <QDialog>

#include "core/controls/Unsavedtext.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TAbsDBQuery;

class TFormMessageAnswerButtons : public QDialog {
    Q_OBJECT
public:
    static constexpr int CommentLimit = 400;  // characters of the comment

    TFormMessageAnswerButtons(QWidget* owner, int pranesimoId, TAbsDBQuery* query);
    ~TFormMessageAnswerButtons() override;

    void ApplyAnswerCaptions();
    void LoadAnswerVariants();
    void LoadPreviousAnswer();  // the stored answer, then the validity period
    void SetAnswerEditable(bool editable);
    void AdvGlowButtonSaveClick();

    // The variant radio buttons in their order; the radio of a variant ID, or null.
    QList<QRadioButton*> AnswerButtons() const;
    QRadioButton* AnswerButton(int variantId) const;

    TAbsDBQuery* Query = nullptr;  // borrowed
    int PranesimoID = 0;

    QLabel* Label1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* ScrollContent = nullptr;  // ScrollBox1's widget, parent of the radio buttons
    QButtonGroup* Answers = nullptr;   // id = the variant's ID
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* AdvGlowButtonSave = nullptr;

    // The close box: a variant chosen or a comment typed and not saved asks first (UnsavedText);
    // Yes saves it (and closes once it is stored), and where the save is no longer offered says
    // so and stays: a poll closed meanwhile with 888, and the dialog locked. A dialog locked for a
    // closed poll closes without a question: nothing in it can be stored any more.
    void reject() override;

private:
    void BuildWindow();
    // Shows a stored answer as an answered poll opens: a variant (above 0) chosen, a comment (not
    // empty) in the memo, each locked as stored; the save locked once both are.
    void ShowStoredAnswer(int variantId, const QString& comment);
    bool AnswerStored = false;  // by the last save
    bool PollClosed = false;    // the server's clock is past the poll's period: the dialog is locked
    void LockClosedPoll();
    bool PollValid();  // the server's clock within the message's validity period; true when unreadable
    // The save is offered now: its button enabled and the poll still open by the server's clock
    // (a poll closed meanwhile locks the dialog).
    bool SaveOffered();
    // The variant chosen and the comment against what is stored.
    UnsavedText::Boxes Boxes;
    UnsavedText::Keeper Unsaved;
};
