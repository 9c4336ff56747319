#include "messaging/Fmessageanswerbuttons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Pranesimaisql.h"

namespace {

constexpr int WindowCaption = 432;
constexpr int VariantsLabel = 433;
constexpr int CommentLabel = 434;
constexpr int SaveCaption = 435;
constexpr int AnswerSaved = 436;
constexpr int AnswerNotSaved = 437;
constexpr int AnswerNoLongerSaved = 888;
// Another copy of the program answered the poll while this dialog showed it unanswered.
constexpr int AnsweredAlreadyText = 1050;

}  // namespace

TFormMessageAnswerButtons::TFormMessageAnswerButtons(QWidget* owner, int pranesimoId, TAbsDBQuery* query)
    : QDialog(owner),
      Query(query),
      PranesimoID(pranesimoId),
      Unsaved(this, {
                        // A poll closed meanwhile takes no answer: what was chosen or typed for
                        // it goes with the dialog, unasked, once the dialog is locked.
                        .Typed = [this] { return !PollClosed && Boxes.Typed(); },
                        .Unstorable = [this] { return SaveOffered() ? 0 : AnswerNoLongerSaved; },
                        .Save =
                            [this] {
                                AdvGlowButtonSaveClick();  // says how it went
                                return AnswerStored;
                            },
                    }) {
    setObjectName(QStringLiteral("FormMessageAnswerButtons"));
    BuildWindow();
    Memo1->clear();
    ApplyAnswerCaptions();
    LoadAnswerVariants();
    LoadPreviousAnswer();
    // What the save stores: the variant chosen and the comment.
    QList<QWidget*> answer{Memo1};
    for (QRadioButton* radio : AnswerButtons()) answer << radio;
    Boxes.Add(answer);
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TFormMessageAnswerButtons::~TFormMessageAnswerButtons() = default;

void TFormMessageAnswerButtons::BuildWindow() {
    setMinimumSize(355, 380);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollContent = new QWidget(ScrollBox1);
    ScrollContent->setObjectName(QStringLiteral("ScrollBox1Content"));
    auto* variants = new QVBoxLayout(ScrollContent);
    variants->setContentsMargins(10, 10, 10, 10);
    variants->setSpacing(10);
    variants->addStretch(1);
    ScrollBox1->setWidget(ScrollContent);
    Answers = new QButtonGroup(this);
    Answers->setExclusive(true);
    layout->addWidget(ScrollBox1, 3);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LimitPlainTextLength(Memo1, CommentLimit);
    layout->addWidget(Memo1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AdvGlowButtonSave = new QPushButton(this);
    AdvGlowButtonSave->setObjectName(QStringLiteral("AdvGlowButtonSave"));
    buttons->addWidget(AdvGlowButtonSave);
    layout->addLayout(buttons);
    connect(AdvGlowButtonSave, &QPushButton::clicked, this, &TFormMessageAnswerButtons::AdvGlowButtonSaveClick);
}

void TFormMessageAnswerButtons::ApplyAnswerCaptions() {
    setWindowTitle(Lng(WindowCaption));
    Label1->setText(Lng(VariantsLabel));
    Label2->setText(Lng(CommentLabel));
    AdvGlowButtonSave->setText(Lng(SaveCaption));
}

void TFormMessageAnswerButtons::LoadAnswerVariants() {
    if (PranesimoID < 1 || !Query) return;
    if (Query->Open(PranesimaiSql::PollVariants(PranesimoID))) {
        auto* variants = static_cast<QVBoxLayout*>(ScrollContent->layout());
        int i = 0;
        while (!Query->Eof()) {
            auto* radio = new QRadioButton(Query->AsWideString("Atsakymas"), ScrollContent);
            radio->setObjectName(QStringLiteral("radioAnswer") + QString::number(i));
            Answers->addButton(radio, Query->AsInteger("ID"));
            variants->insertWidget(i, radio);  // before the closing stretch
            ++i;
            Query->Next();
        }
    }
    Query->Close();
}

QList<QRadioButton*> TFormMessageAnswerButtons::AnswerButtons() const {
    QList<QRadioButton*> buttons;
    for (int i = 0;; ++i) {
        auto* radio = ScrollContent->findChild<QRadioButton*>(QStringLiteral("radioAnswer") + QString::number(i),
                                                              Qt::FindDirectChildrenOnly);
        if (!radio) return buttons;
        buttons.append(radio);
    }
}

QRadioButton* TFormMessageAnswerButtons::AnswerButton(int variantId) const {
    return qobject_cast<QRadioButton*>(Answers->button(variantId));
}

bool TFormMessageAnswerButtons::PollValid() {
    if (!Query) return true;
    if (!Query->Open(PranesimaiSql::PollPeriodHolds(PranesimoID))) {
        Query->Close();
        return true;  // an unreadable period does not lock the poll
    }
    // A message without a row has no period that could hold.
    const bool valid = !Query->Eof() && Query->AsInteger("Galioja") == 1;
    Query->Close();
    return valid;
}

void TFormMessageAnswerButtons::LoadPreviousAnswer() {
    if (!Query) return;
    if (Query->Open(PranesimaiSql::OwnAnswer(PranesimoID, App().LoggedUserID)) && !Query->Eof())
        ShowStoredAnswer(Query->AsInteger("AtsakymoID"), Query->AsWideString("AtsakymoKomentaras"));
    Query->Close();
    if (!PollValid()) LockClosedPoll();
}

void TFormMessageAnswerButtons::ShowStoredAnswer(int variantId, const QString& comment) {
    if (variantId > 0) {
        const QList<QRadioButton*> radios = AnswerButtons();
        if (QRadioButton* chosen = AnswerButton(variantId)) {
            chosen->setChecked(true);
        } else if (QAbstractButton* other = Answers->checkedButton()) {
            // A variant this dialog does not list: none of its own is the answer.
            Answers->setExclusive(false);
            other->setChecked(false);
            Answers->setExclusive(true);
        }
        for (QRadioButton* radio : radios) radio->setEnabled(false);
        ScrollBox1->setEnabled(false);
        Boxes.Settled({radios.begin(), radios.end()});
    }
    if (!comment.isEmpty()) {
        Boxes.ShowStored(Memo1, comment);  // a later save leaves it as stored
        Memo1->setEnabled(false);
    }
    if (!Memo1->isEnabled() && !ScrollBox1->isEnabled()) AdvGlowButtonSave->setEnabled(false);
}

void TFormMessageAnswerButtons::SetAnswerEditable(bool editable) {
    AdvGlowButtonSave->setEnabled(editable);
    ScrollBox1->setEnabled(editable);
    Memo1->setEnabled(editable);
    for (QRadioButton* radio : AnswerButtons()) radio->setEnabled(editable);
}

void TFormMessageAnswerButtons::LockClosedPoll() {
    PollClosed = true;
    SetAnswerEditable(false);
}

void TFormMessageAnswerButtons::AdvGlowButtonSaveClick() {
    AnswerStored = false;
    // The period may have ended while the dialog was open: the server decides again, and a poll
    // it closed is locked and said so, as the close question's Taip does.
    if (!PollValid()) {
        LockClosedPoll();
        Global::RodytiZinute(this, Lng(AnswerNoLongerSaved), Zinute::Error);
        return;
    }
    // What the teacher chose or typed here; the rest stays as stored now (another copy of the
    // program may have stored a comment since this dialog showed none).
    int variantId = 0;
    const QList<QRadioButton*> radios = AnswerButtons();
    if (Boxes.Typed({radios.begin(), radios.end()}))
        for (QRadioButton* radio : radios) {
            if (radio->isChecked()) {
                variantId = Answers->id(radio);
                break;
            }
        }
    TAbsDBConnect* connection = App().MainConnection;
    const std::optional<QString> comment =
        Boxes.Typed({Memo1}) ? std::optional<QString>(Boxes.ToStore(Memo1)) : std::nullopt;
    // What the save found: stored (also as it stood already), the poll answered otherwise meanwhile
    // (the answer then stored is shown), or refused.
    enum class Outcome { Stored, AnsweredAlready, Refused };
    int storedVariant = 0;
    QString storedComment;
    Outcome outcome = Outcome::Refused;
    if (Query && connection)
        outcome = Guarded(Outcome::Refused, [&] {
            if (!Query->ExecSQL(
                    PranesimaiSql::SaveAnswer(PranesimoID, App().LoggedUserID, variantId, comment, *connection)))
                return Outcome::Refused;
            if (Query->RowsAffected() > 0) return Outcome::Stored;
            // Only changed rows count. None changed: the answer stood so already (saved again as it
            // stands, or stored by this dialog's save whose answer was lost), or another copy of the
            // program answered the poll since this dialog read it, or the recipient row is gone (the
            // message taken back) or the teacher switched off or removed.
            const bool found = Query->Open(PranesimaiSql::OwnAnswerAfterSave(PranesimoID, App().LoggedUserID, variantId,
                                                                             comment, *connection)) &&
                               !Query->Eof();
            const bool asSaved = found && Query->AsInteger("AsSaved") == 1;
            if (found) {
                storedVariant = Query->AsInteger("AtsakymoID");
                storedComment = Query->AsWideString("AtsakymoKomentaras");
            }
            Query->Close();
            return !found ? Outcome::Refused : asSaved ? Outcome::Stored : Outcome::AnsweredAlready;
        });
    AnswerStored = outcome == Outcome::Stored;
    switch (outcome) {
        case Outcome::Stored:
            // What the dialog shows now is what is stored (the comment as ToStore gave it).
            Boxes.Settled();
            SetAnswerEditable(false);
            Global::RodytiZinute(this, Lng(AnswerSaved), Zinute::Success);
            break;
        case Outcome::AnsweredAlready:
            // Nothing of this save was stored: the dialog shows the answer stored now, locked as an
            // answered poll opens; a part still unanswered keeps what was chosen or typed for it.
            ShowStoredAnswer(storedVariant, storedComment);
            Global::RodytiZinute(this, Lng(AnsweredAlreadyText), Zinute::Warning);
            break;
        case Outcome::Refused:
            Global::TellWriteRefused(this, connection, Lng(AnswerNotSaved));
            break;
    }
}

bool TFormMessageAnswerButtons::SaveOffered() {
    if (!AdvGlowButtonSave->isEnabled()) return false;
    // The period may have ended since the dialog opened: the server decides, and a poll it
    // closed is locked as one that opened closed.
    if (PollValid()) return true;
    LockClosedPoll();
    return false;
}

void TFormMessageAnswerButtons::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}
