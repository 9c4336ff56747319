#pragma once
// The editor of one named link of a lesson's topic ("tema") or homework ("uzduotis"): a name of at
// most 55 characters and an address (a web address or any text for the students) of at most 255.
// The lesson card makes one editor per add or edit, owned by the card, and reads the outcome
// after the modal run:
//
//   auto* editor = new TFormVesmarNuorodaEdit(card, card->MainQuery.get(), lessonId, "tema", oldName);
//   editor->exec();
//   if (editor->Accepted) card->LoadLinks(false);
//
// OK writes at once: a new link (empty old name) is inserted, and one whose name the lesson
// already has for that kind takes the new address; a changed link is updated by its old name and
// may be renamed, with the name or the address the teacher changed (the other stays as stored now,
// another copy of the program may have changed it since the editor opened). A name that another link of the lesson and
// kind holds is refused by the table's unique key: the editor shows why and stays open with the input. A pasted address
// longer than the column is cut with a note beside the box, and OK refuses it (text 863) until the teacher has changed
// it. Cancel and the close box ask first while the name or the address differs from what the editor opened with (Yes
// runs OK, No throws the input away); Esc keeps the editor open.
#include <QDialog>
#include <QString>
#include <QStringList>

#include "core/controls/Unsavedtext.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TAbsDBQuery;

class TFormVesmarNuorodaEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLimit = 55;
    static constexpr int AddressLimit = 255;

    // query: the card's query (not owned); kind "tema" or "uzduotis"; oldName empty for a new link.
    TFormVesmarNuorodaEdit(QWidget* owner, TAbsDBQuery* query, unsigned int lessonId, const QString& kind,
                           const QString& oldName);

    void ApplyCaptions();
    // Both edits from the stored link of the old name; empty when there is none.
    void LoadLink();
    // False (after text 817) when the name or the address is empty; blanks count as content.
    bool ValidateInput();
    void TntButtonOKClick();
    void TntButtonCancelClick();

    TAbsDBQuery* Query = nullptr;
    unsigned int LessonId = 0;
    QString Kind;
    QString OldName;
    bool Accepted = false;  // set by a successful OK
    QString LinkName;       // the name the last successful OK wrote

    QLabel* TntLabelPavadinimas = nullptr;
    QLineEdit* TntEditPavadinimas = nullptr;
    QLabel* TntLabelNuoroda = nullptr;
    QLineEdit* TntEditNuoroda = nullptr;
    QPushButton* TntButtonOK = nullptr;
    QPushButton* TntButtonCancel = nullptr;

    // The name or the address typed and not written yet.
    bool HoldsUnsavedText() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Cancel and the close box come here.
    void reject() override;

private:
    // The name and the address, with what they showed when LoadLink left them.
    UnsavedText::Boxes Typing;
    UnsavedText::Keeper Unsaved{this,
                                {
                                    .Typed = [this] { return HoldsUnsavedText(); },
                                    .Save =
                                        [this] {
                                            TntButtonOKClick();  // says why when it cannot write the link
                                            return Accepted;
                                        },
                                }};
};
