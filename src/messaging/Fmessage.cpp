/*
 * Runs a dialog that composes a message to teachers and to students, their parents or both, or
 * shows a received or sent one with its recipients, text and attached files. The constructor
 * builds the widgets and captions, then InitMessageForm fills the teacher and class choosers and,
 * for a stored message, loads it and disables editing; ShowConsentFormButton runs afterwards
 * because it reads the consent-form ID LoadMessage sets. Rows of the recipient and member lists
 * carry a shared Gavejai record in Qt::UserRole, and a recipient is added only when no row has the
 * same ID and person kind. One shared Query serves every load: each opens it, reads its rows and
 * closes it.
 */
#include "messaging/Fmessage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "messaging/Pranesimaisql.h"
#include "platform/DropDownCombo.h"
#include "platform/FormLayout.h"

namespace {

// Person kinds stored in GavejuGrupesAsmensTipas for rows added here; IsNewRecipient compares them
// as exact text, so the same ID under the two kinds counts as two recipients.
const QString TeacherKind = QStringLiteral("Mokytojas");
const QString StudentKind = QStringLiteral("Mokinys");
const QString PersonGroup = QStringLiteral("Asmuo");
constexpr int NoRecipientText = 886;

using FormLayout::Named;

// The layout's size as the least size: a longer caption in the system font makes it larger.
template <class W>
W* Sized(W* widget, int width, int height = -1) {
    widget->setMinimumWidth(width);
    // A height of 0 or less, as with the -1 default, leaves the minimum height alone.
    if (height > 0) widget->setMinimumHeight(height);
    return widget;
}

// A recipient row: the list sorts its rows by text as a Lithuanian reader orders names (Č after
// C, not after Z), whatever the letter case.
class RecipientRow : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // The collator is built once, on the first comparison, and shared by every row. Each row of
    // the recipient list is created in AddRecipient as a RecipientRow, so the sorting BuildWindow
    // turns on uses this order throughout.
    bool operator<(const QListWidgetItem& other) const override {
        static const QCollator order = [] {
            QCollator collator(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            return collator;
        }();
        return order.compare(text(), other.text()) < 0;
    }
};

// A null item, or a row whose data holds no Gavejai pointer, gives an empty pointer; callers check
// it before use.
std::shared_ptr<Gavejai> RecordOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).value<std::shared_ptr<Gavejai>>() : nullptr;
}

}  // namespace

TFormMessage::TFormMessage(QWidget* owner, int recipientRowId, int mode, int pranesimoId, TAbsDBQuery* query)
    : QDialog(owner),
      Query(query),
      PranesimoID(pranesimoId),
      Mode(mode),
      RecipientRowID(recipientRowId),
      Unsaved(this,
              {
                  // Something to send besides its recipients: recipients (and whom of a
                  // pupil's family they reach) alone are no message, and go unasked.
                  .Typed = [this] { return Composing() && (Boxes.Typed({PranesimasText}) || ConsentForm.has_value()); },
                  .Unstorable = [this] { return GavejaiListBox->count() < 1 ? NoRecipientText : 0; },
                  .Save =
                      [this] {
                          // Success is judged afterwards by whether the text boxes are empty and
                          // no consent form is set.
                          AdvGlowButtonSendClick();  // says how it went
                          return !Boxes.Typed() && !ConsentForm.has_value();
                      },
              }) {
    BuildWindow();
    ApplyMessageCaptions();
    // Runs before ShowConsentFormButton, which reads the PranAtsFormosID that LoadMessage sets
    // here; CheckMessageQuestion then hides the reply panel this shows for any stored message that
    // is not a received one.
    InitMessageForm();
    CheckMessageQuestion();
    ShowConsentFormButton();
    // What a Send stores: the text, the recipients and the kinds of rows a student's gets.
    Boxes.Add({PranesimasText, GavejaiListBox, Ch_Mokiniui, Ch_Tevams});
    // Not resizable: the layout's sizes, or more where a caption needs it.
    for (QWidget* control : findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control))
            control->setMinimumSize(control->minimumSize().expandedTo(control->sizeHint()));
    // Taken after the minimums were raised, so the fixed size fits each caption's size hint.
    setFixedSize(minimumSizeHint());
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TFormMessage::~TFormMessage() = default;

void TFormMessage::reject() {
    // Closing through reject comes here; when Unsaved.MayReject refuses, the dialog stays open
    // with its contents.
    if (Unsaved.MayReject()) QDialog::reject();
}

void TFormMessage::BuildWindow() {
    setObjectName(QStringLiteral("FormMessage"));
    // A fixed frame with the system menu and minimise button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont bold = font();
    bold.setBold(true);

    Lb_Gavejai = Named<QLabel>(this, "Lb_Gavejai");
    Lb_Gavejai->setFont(bold);
    GavejaiListBox = Sized(Named<QListWidget>(this, "GavejaiListBox"), 221, 166);
    // Several recipients can be selected at once, so one delete removes them all.
    GavejaiListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Kept in RecipientRow's Lithuanian order as rows are added.
    GavejaiListBox->setSortingEnabled(true);
    AdvGlowButtonReceiverDel = Sized(Named<QPushButton>(this, "AdvGlowButtonReceiverDel"), 110, 21);
    Lb_gavejuSk = Sized(Named<QLabel>(this, "Lb_gavejuSk"), 109);
    Lb_gavejuSk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Ch_Mokiniui = Named<QCheckBox>(this, "Ch_Mokiniui");
    Ch_Tevams = Named<QCheckBox>(this, "Ch_Tevams");

    auto* classes = Sized(Named<DropDownCombo>(this, "MokiniaiComboBox"), 145);
    // Widens the drop-down list to its entries each time it opens, through
    // Global::FitComboDropDownWidth.
    classes->OnDropDown = [this] { MokiniaiComboBoxDropDown(); };
    MokiniaiComboBox = classes;
    AdvGlowButtonKlGrAdd = Sized(Named<QPushButton>(this, "AdvGlowButtonKlGrAdd"), 145, 21);
    MokiniaiListBox = Sized(Named<QListWidget>(this, "MokiniaiListBox"), 145, 112);
    MokiniaiListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AdvGlowButtonMokiniaiAdd = Sized(Named<QPushButton>(this, "AdvGlowButtonMokiniaiAdd"), 145, 21);

    auto* teachers = Sized(Named<DropDownCombo>(this, "MokytojaiComboBox"), 145);
    teachers->OnDropDown = [this] { MokytojaiComboBoxDropDown(); };
    MokytojaiComboBox = teachers;
    // Typed text adds no item (NoInsert); ChosenIndex later accepts a choice only when the typed
    // text equals the current item's text.
    for (QComboBox* combo : {MokiniaiComboBox, MokytojaiComboBox}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
    }
    AdvGlowButtonMokytojaiAdd = Sized(Named<QPushButton>(this, "AdvGlowButtonMokytojaiAdd"), 145, 21);
    AdvGlowButtonMokytojaiAddAll = Sized(Named<QPushButton>(this, "AdvGlowButtonMokytojaiAddAll"), 145, 21);
    Lb_PridetiFailai = Named<QLabel>(this, "Lb_PridetiFailai");
    FileListBox = Sized(Named<QListWidget>(this, "FileListBox"), 145, 65);
    FileListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvGlowButtonFileAdd = Sized(Named<QPushButton>(this, "AdvGlowButtonFileAdd"), 145, 21);
    AdvGlowButtonFileDel = Sized(Named<QPushButton>(this, "AdvGlowButtonFileDel"), 145, 21);
    AdvGlowButtonFileDown = Sized(Named<QPushButton>(this, "AdvGlowButtonFileDown"), 145, 21);

    Lb_pranesimas = Named<QLabel>(this, "Lb_pranesimas");
    Lb_pranesimas->setFont(bold);
    Lb_pranesimas->setAlignment(Qt::AlignCenter);
    PranesimasText = Sized(Named<QPlainTextEdit>(this, "PranesimasText"), 522, 175);
    PranesimasText->setLineWrapMode(QPlainTextEdit::NoWrap);
    PranesimasText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PranesimasText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AdvGlowButtonPatvForm = Sized(Named<QPushButton>(this, "AdvGlowButtonPatvForm"), 110, 21);
    // Hidden until ShowConsentFormButton shows it in compose mode or for a message with a consent
    // form.
    AdvGlowButtonPatvForm->hide();

    TntPanelSendNew = Sized(Named<QWidget>(this, "TntPanelSendNew"), 316, 68);
    Ch_elPastu = Named<QCheckBox>(TntPanelSendNew, "Ch_elPastu");
    AdvGlowButtonSend = Sized(Named<QPushButton>(TntPanelSendNew, "AdvGlowButtonSend"), 100, 38);
    Ch_prisijungimai = Named<QCheckBox>(TntPanelSendNew, "Ch_prisijungimai");
    TntPanelReplay = Sized(Named<QWidget>(this, "TntPanelReplay"), 316, 68);
    // Hidden, with its button disabled, until InitMessageForm and CheckMessageQuestion settle it
    // by message ID and mode.
    TntPanelReplay->hide();
    AdvGlowButtonReplay = Sized(Named<QPushButton>(TntPanelReplay, "AdvGlowButtonReplay"), 100, 38);
    AdvGlowButtonReplay->setEnabled(false);

    // The send panel: the e-mail box above, the send button with the login-data box beside it.
    auto* send = new QGridLayout(TntPanelSendNew);
    send->setContentsMargins(5, 0, 0, 0);
    send->addWidget(Ch_elPastu, 0, 0, 1, 2);
    send->addWidget(AdvGlowButtonSend, 1, 0);
    send->addWidget(Ch_prisijungimai, 1, 1, Qt::AlignTop);
    send->setColumnStretch(1, 1);
    auto* reply = new QVBoxLayout(TntPanelReplay);
    reply->setContentsMargins(5, 23, 0, 0);
    reply->addWidget(AdvGlowButtonReplay, 0, Qt::AlignLeft | Qt::AlignTop);

    // Three columns: recipients; classes and groups with their members; teachers and files.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(6);
    top->addWidget(Lb_Gavejai, 0, 0);
    top->addWidget(GavejaiListBox, 1, 0, 6, 1);
    auto* counter = new QHBoxLayout;
    counter->addWidget(AdvGlowButtonReceiverDel);
    counter->addWidget(Lb_gavejuSk, 1);
    top->addLayout(counter, 7, 0);
    top->addWidget(Ch_Mokiniui, 8, 0);
    top->addWidget(Ch_Tevams, 9, 0);
    top->addWidget(MokiniaiComboBox, 1, 1);
    top->addWidget(AdvGlowButtonKlGrAdd, 2, 1);
    top->addWidget(MokiniaiListBox, 3, 1, 4, 1);
    top->addWidget(AdvGlowButtonMokiniaiAdd, 7, 1);
    top->addWidget(MokytojaiComboBox, 1, 2);
    top->addWidget(AdvGlowButtonMokytojaiAdd, 2, 2);
    top->addWidget(AdvGlowButtonMokytojaiAddAll, 3, 2);
    top->addWidget(Lb_PridetiFailai, 4, 2);
    top->addWidget(FileListBox, 5, 2, 2, 1);
    top->addWidget(AdvGlowButtonFileAdd, 7, 2);
    top->addWidget(AdvGlowButtonFileDel, 8, 2);
    top->addWidget(AdvGlowButtonFileDown, 9, 2);
    top->setColumnStretch(0, 3);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(2, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(AdvGlowButtonPatvForm, 0, Qt::AlignTop);
    bottom->addStretch(1);
    bottom->addWidget(TntPanelSendNew);
    bottom->addWidget(TntPanelReplay);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addLayout(top);
    window->addSpacing(4);
    window->addWidget(Lb_pranesimas);
    window->addWidget(PranesimasText, 1);
    window->addLayout(bottom);

    connect(AdvGlowButtonMokytojaiAdd, &QPushButton::clicked, this, [this] { AdvGlowButtonMokytojaiAddClick(); });
    connect(AdvGlowButtonMokytojaiAddAll, &QPushButton::clicked, this, [this] { AdvGlowButtonMokytojaiAddAllClick(); });
    connect(AdvGlowButtonReceiverDel, &QPushButton::clicked, this, [this] { AdvGlowButtonReceiverDelClick(); });
    connect(AdvGlowButtonMokiniaiAdd, &QPushButton::clicked, this, [this] { AdvGlowButtonMokiniaiAddClick(); });
    connect(AdvGlowButtonKlGrAdd, &QPushButton::clicked, this, [this] { AdvGlowButtonKlGrAddClick(); });
    // Each text change of an editable combo, typed or chosen, runs its handler;
    // MokiniaiComboBoxChange reloads the member list every time.
    connect(MokytojaiComboBox, &QComboBox::currentTextChanged, this, [this] { MokytojaiComboBoxChange(); });
    connect(MokiniaiComboBox, &QComboBox::currentTextChanged, this, [this] { MokiniaiComboBoxChange(); });
    connect(Ch_Mokiniui, &QCheckBox::toggled, this, [this] { Ch_MokiniuiClick(); });
    connect(Ch_Tevams, &QCheckBox::toggled, this, [this] { Ch_TevamsClick(); });
    ConnectSending();
}

void TFormMessage::ApplyMessageCaptions() {
    // A message ID of 0 always gives the compose caption whatever the mode; a mode other than the
    // three leaves Caption as it was. Caption is kept because LoadMessage appends the sender and
    // date to it for the title.
    if (PranesimoID == 0)
        Caption = Lng(409);
    else if (Mode == Compose)
        Caption = Lng(409);
    else if (Mode == Received)
        Caption = Lng(410);
    else if (Mode == Sent)
        Caption = Lng(411);
    setWindowTitle(Caption);
    Lb_Gavejai->setText(Lng(403));
    Lb_pranesimas->setText(Lng(404));
    Lb_PridetiFailai->setText(Lng(212));
    Ch_Mokiniui->setText(Lng(406));
    Ch_Tevams->setText(Lng(407));
    Ch_elPastu->setText(Lng(408));
    Ch_prisijungimai->setText(Lng(412));
    AdvGlowButtonKlGrAdd->setText(Lng(395));
    AdvGlowButtonMokiniaiAdd->setText(Lng(396));
    AdvGlowButtonMokytojaiAdd->setText(Lng(397));
    AdvGlowButtonMokytojaiAddAll->setText(Lng(802));
    AdvGlowButtonReceiverDel->setText(Lng(394));
    AdvGlowButtonSend->setText(Lng(401));
    AdvGlowButtonFileAdd->setText(Lng(398));
    AdvGlowButtonFileDel->setText(Lng(399));
    AdvGlowButtonFileDown->setText(Lng(400));
    AdvGlowButtonPatvForm->setText(Lng(712) + QStringLiteral("..."));
    AdvGlowButtonReplay->setText(Lng(431) + QStringLiteral("..."));
}

// Resets every box, loads both choosers, which stay empty unless composing, then branches on the
// message ID: below 1 a new message with the send panel and the student box checked, else the
// stored message with each editing control disabled. The login-data box starts unchecked and
// disabled.
void TFormMessage::InitMessageForm() {
    Global::ClearComboBox(MokytojaiComboBox);
    Global::ClearComboBox(MokiniaiComboBox);
    MokiniaiListBox->clear();
    GavejaiListBox->clear();
    PranesimasText->clear();
    FileListBox->clear();
    Lb_gavejuSk->clear();
    Ch_elPastu->setChecked(false);
    Ch_prisijungimai->setChecked(false);
    Ch_prisijungimai->setEnabled(false);

    LoadTeachers();
    LoadClassesAndGroups();

    if (PranesimoID < 1) {
        TntPanelSendNew->show();
        TntPanelReplay->hide();
        AdvGlowButtonReplay->setEnabled(false);
        // Fires toggled, but Ch_MokiniuiClick acts only on unchecking, so Ch_Tevams keeps its
        // state.
        Ch_Mokiniui->setChecked(true);
    } else {
        LoadMessage();
        TntPanelSendNew->hide();
        TntPanelReplay->show();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Ch_Mokiniui, Ch_Tevams, MokiniaiComboBox, MokiniaiListBox, MokytojaiComboBox, AdvGlowButtonKlGrAdd,
                 AdvGlowButtonMokiniaiAdd, AdvGlowButtonMokytojaiAdd, AdvGlowButtonMokytojaiAddAll,
                 AdvGlowButtonReceiverDel, AdvGlowButtonSend, AdvGlowButtonFileAdd, AdvGlowButtonFileDel, Ch_elPastu,
                 Ch_prisijungimai})
            control->setEnabled(false);
    }
    // Shows the count for loaded recipients and sets whether the two family boxes are enabled.
    UpdateRecipientCount();
}

void TFormMessage::LoadTeachers() {
    Global::ClearComboBox(MokytojaiComboBox);
    if (!Composing() || !Query || !Query->Open(PranesimaiSql::ActiveTeachers())) return;
    // Blocks currentTextChanged while filling and resetting, so MokytojaiComboBoxChange does not
    // run for each added teacher or for the reset.
    const QSignalBlocker quiet(MokytojaiComboBox);
    for (; !Query->Eof(); Query->Next())
        MokytojaiComboBox->addItem(Query->AsWideString("Pavarde") + QLatin1Char(' ') + Query->AsWideString("Vardas"),
                                   Query->AsInteger("ID"));
    // No teacher is chosen after loading, so ChosenIndex gives -1 and Add does nothing until one
    // is picked.
    MokytojaiComboBox->setCurrentIndex(-1);
    Query->Close();
}

void TFormMessage::LoadClassesAndGroups() {
    Global::ClearComboBox(MokiniaiComboBox);
    if (!Composing() || !Query || !Query->Open(PranesimaiSql::ClassesAndGroups(App().LoggedUserID))) return;
    const QSignalBlocker quiet(MokiniaiComboBox);
    for (; !Query->Eof(); Query->Next()) {
        KlasesGrupesList item;
        item.KlGrID = Query->AsInteger("KlGrID");
        item.ArGrupe = Query->AsInteger("ArGrupe") > 0;
        // Lng(22) is appended for a group and Lng(23) for a class, so a class and a group of the
        // same name show as different entries.
        item.Name =
            Query->AsWideString("Pavadinimas") + QStringLiteral(" (") + Lng(item.ArGrupe ? 22 : 23) + QLatin1Char(')');
        // The whole record rides in the item's data; MokiniaiComboBoxChange reads its ID and group
        // flag back from there.
        MokiniaiComboBox->addItem(item.Name, QVariant::fromValue(item));
    }
    MokiniaiComboBox->setCurrentIndex(-1);
    Query->Close();
}

// Example: after picking an item, typing more letters keeps currentIndex but changes currentText,
// so -1 is returned and neither a class load nor a teacher add happens.
int TFormMessage::ChosenIndex(const QComboBox* combo) {
    const int index = combo->currentIndex();
    if (index < 0 || combo->itemText(index) != combo->currentText()) return -1;
    return index;
}

void TFormMessage::MokiniaiComboBoxChange() {
    // Cleared before any check, so an invalid or unmatched choice leaves the member list empty
    // instead of showing the previous class.
    MokiniaiListBox->clear();
    const int index = ChosenIndex(MokiniaiComboBox);
    if (!Composing() || index < 0 || !Query) return;
    const auto chosen = MokiniaiComboBox->itemData(index).value<KlasesGrupesList>();
    // IDs below 1 load nothing; the group flag tells ClassMembers which kind of ID it gets.
    if (chosen.KlGrID < 1 || !Query->Open(PranesimaiSql::ClassMembers(chosen.KlGrID, chosen.ArGrupe))) return;
    for (; !Query->Eof(); Query->Next()) {
        auto member = std::make_shared<Gavejai>();
        member->GavejoID = Query->AsInteger("MokinioID");
        member->DisplayName = Query->AsWideString("Mokinys");
        // Members are always students; their records are later shared with their recipient rows,
        // not copied.
        member->GavejuGrupesAsmensTipas = StudentKind;
        member->GavejuGrupesTipas = PersonGroup;
        auto* row = new QListWidgetItem(member->DisplayName, MokiniaiListBox);
        row->setData(Qt::UserRole, QVariant::fromValue(member));
    }
    Query->Close();
}

void TFormMessage::AddRecipient(const std::shared_ptr<Gavejai>& recipient, const QString& text) {
    // Added as a RecipientRow so the sorted list places it in Lithuanian order.
    auto* row = new RecipientRow(text);
    row->setData(Qt::UserRole, QVariant::fromValue(recipient));
    GavejaiListBox->addItem(row);
}

void TFormMessage::AddTeacherRows() {
    // Needs Query open on a Teachers statement; rows are read from the current one to the end,
    // each labelled with the lowercased Lng(60), and the query is then closed.
    const QString role = QStringLiteral(" (") + Lng(60).toLower() + QLatin1Char(')');
    for (; !Query->Eof(); Query->Next()) {
        auto teacher = std::make_shared<Gavejai>();
        teacher->GavejoID = Query->AsInteger("ID");
        teacher->GavejuGrupesAsmensTipas = TeacherKind;
        teacher->GavejuGrupesTipas = PersonGroup;
        AddRecipient(teacher, Query->AsWideString("Pavarde") + QLatin1Char(' ') + Query->AsWideString("Vardas") + role);
    }
    Query->Close();
}

void TFormMessage::AdvGlowButtonMokytojaiAddClick() {
    const int index = ChosenIndex(MokytojaiComboBox);
    if (Editable() && index >= 0 && Query) {
        const int id = MokytojaiComboBox->itemData(index).toInt();
        // The listed check comes first, so no query runs for a teacher already among the
        // recipients.
        if (IsNewRecipient(id, TeacherKind) && Query->Open(PranesimaiSql::Teachers({id}))) AddTeacherRows();
    }
    UpdateRecipientCount();
}

void TFormMessage::AdvGlowButtonMokytojaiAddAllClick() {
    if (Editable() && Query) {
        // Collects every chooser ID not yet a recipient and adds them with one query: with 40
        // teachers of whom 3 are listed, one Teachers statement fetches the other 37; when none is
        // new, no query runs.
        std::vector<int> ids;
        for (int i = 0; i < MokytojaiComboBox->count(); ++i) {
            const int id = MokytojaiComboBox->itemData(i).toInt();
            if (id > 0 && IsNewRecipient(id, TeacherKind)) ids.push_back(id);
        }
        if (!ids.empty() && Query->Open(PranesimaiSql::Teachers(ids))) AddTeacherRows();
    }
    UpdateRecipientCount();
}

void TFormMessage::AddMembers(bool markedOnly) {
    // markedOnly adds only selected members, for the student Add button; false adds every member
    // shown, for the class Add button. Each row is labelled with the lowercased Lng(244), and a
    // student already listed as a student recipient is skipped.
    if (!Editable()) return;
    const QString role = QStringLiteral(" (") + Lng(244).toLower() + QLatin1Char(')');
    for (int i = 0; i < MokiniaiListBox->count(); ++i) {
        QListWidgetItem* row = MokiniaiListBox->item(i);
        if (markedOnly && !row->isSelected()) continue;
        const auto member = RecordOf(row);
        // The recipient row shares the member's Gavejai object; the shared_ptr is copied, not the
        // record.
        if (member && IsNewRecipient(member->GavejoID, StudentKind)) AddRecipient(member, member->DisplayName + role);
    }
}

void TFormMessage::AdvGlowButtonMokiniaiAddClick() {
    // With no selection nothing is added, but the count is still refreshed.
    if (!MokiniaiListBox->selectedItems().isEmpty()) AddMembers(true);
    UpdateRecipientCount();
}

void TFormMessage::AdvGlowButtonKlGrAddClick() {
    AddMembers(false);
    UpdateRecipientCount();
}

// A linear scan in which both ID and person kind must match. Example: with teacher 12 listed,
// student 12 is still new.
bool TFormMessage::IsNewRecipient(int id, const QString& personKind) const {
    for (int i = 0; i < GavejaiListBox->count(); ++i) {
        const auto recipient = RecordOf(GavejaiListBox->item(i));
        if (recipient && recipient->GavejoID == id && recipient->GavejuGrupesAsmensTipas == personKind) return false;
    }
    return true;
}

void TFormMessage::AdvGlowButtonReceiverDelClick() {
    // Deleting an item takes it out of its QListWidget, so every selected recipient goes at once.
    if (Editable()) qDeleteAll(GavejaiListBox->selectedItems());
    UpdateRecipientCount();
}

void TFormMessage::UpdateRecipientCount() {
    Lb_gavejuSk->clear();
    // The count label stays empty when there are no recipients.
    if (GavejaiListBox->count() > 0)
        Lb_gavejuSk->setText(Lng(405) + QLatin1Char(' ') + QString::number(GavejaiListBox->count()));
    if (!Composing()) return;
    bool students = false;
    // Stops at the first student recipient; outside composing the family boxes keep the state
    // InitMessageForm or LoadMessage left.
    for (int i = 0; i < GavejaiListBox->count() && !students; ++i) {
        const auto recipient = RecordOf(GavejaiListBox->item(i));
        students = recipient && recipient->GavejuGrupesAsmensTipas == StudentKind;
    }
    // While a Send waits for the server's word, the kinds it wrote stay as they were.
    Ch_Mokiniui->setEnabled(students && Editable());
    Ch_Tevams->setEnabled(students && Editable());
}

void TFormMessage::Ch_MokiniuiClick() {
    // The pair never ends with both unchecked: unchecking this box checks the parents' box, and
    // unchecking that one checks this again.
    if (!Ch_Mokiniui->isChecked()) Ch_Tevams->setChecked(true);
}

void TFormMessage::Ch_TevamsClick() {
    if (!Ch_Tevams->isChecked()) Ch_Mokiniui->setChecked(true);
}

void TFormMessage::MokiniaiComboBoxDropDown() {
    Global::FitComboDropDownWidth(MokiniaiComboBox);
}

void TFormMessage::MokytojaiComboBoxDropDown() {
    Global::FitComboDropDownWidth(MokytojaiComboBox);
}

void TFormMessage::LoadMessage() {
    // Reads three statements in turn, each closed before the next: recipients, the message itself,
    // then its attached files. A recipient whose GavejoTipas is not "mokytojas" gets the Lng(244)
    // label, and "mokinys" or "tevai" checks the matching box, so the boxes show whom the message
    // reached; kinds come from the server's GavejuGrupesAsmensTipas.
    if (PranesimoID < 1 || !Query) return;
    if (Query->Open(PranesimaiSql::MessageRecipients(PranesimoID))) {
        for (; !Query->Eof(); Query->Next()) {
            auto recipient = std::make_shared<Gavejai>();
            recipient->GavejoID = Query->AsInteger("GavejoID");
            recipient->DisplayName = Query->AsWideString("Pavarde") + QLatin1Char(' ') + Query->AsWideString("Vardas");
            recipient->GavejuGrupesAsmensTipas = Query->AsWideString("GavejuGrupesAsmensTipas");
            recipient->GavejuGrupesTipas = Query->AsWideString("GavejuGrupesTipas");
            recipient->GavejuGrupesID = Query->AsInteger("GavejuGrupesID");
            recipient->GavejuGrupesPavadinimas = Query->AsWideString("GavejuGrupesPavadinimas");
            const QString kind = Query->AsWideString("GavejoTipas");
            int label = 60;
            if (kind != QLatin1String("mokytojas")) {
                label = 244;
                if (kind == QLatin1String("mokinys")) Ch_Mokiniui->setChecked(true);
                if (kind == QLatin1String("tevai")) Ch_Tevams->setChecked(true);
            }
            // A student addressed both directly and through the parents is listed once.
            if (IsNewRecipient(recipient->GavejoID, recipient->GavejuGrupesAsmensTipas))
                AddRecipient(recipient,
                             recipient->DisplayName + QStringLiteral(" (") + Lng(label).toLower() + QLatin1Char(')'));
        }
        Query->Close();
    }
    if (Query->Open(PranesimaiSql::Message(PranesimoID))) {
        // Only the first row is read; it sets the consent-form ID that ShowConsentFormButton
        // checks and appends the sender and creation date to the title.
        if (!Query->Eof()) {
            PranAtsFormosID = Query->AsInteger("PranAtsFormosID");
            PranesimasText->setPlainText(Query->AsWideString("zinute"));
            setWindowTitle(Caption + QStringLiteral(": ") + Query->AsWideString("Siuntejas") + QStringLiteral(" (") +
                           Query->AsWideString("SukurimoData") + QLatin1Char(')'));
        }
        Query->Close();
    }
    if (Query->Open(PranesimaiSql::Attachments(PranesimoID))) {
        for (; !Query->Eof(); Query->Next()) {
            FileObject file;
            file.ID = Query->AsInteger("ID");
            file.Pavadinimas = Query->AsWideString("Pavadinimas");
            file.Failas = Query->AsWideString("Failas");
            auto* row = new QListWidgetItem(file.Pavadinimas, FileListBox);
            // Each file row carries its FileObject in its data, which FileAt reads back.
            row->setData(Qt::UserRole, QVariant::fromValue(file));
        }
        Query->Close();
    }
}

void TFormMessage::CheckMessageQuestion() {
    // For a received stored message, a poll is one with at least one variant row, the reply button
    // is enabled and the text is read-only. If the query cannot run, the method returns with the
    // reply panel as InitMessageForm left it and its button disabled. Every other case hides the
    // reply panel and lets the text be edited.
    if (Mode == Received && PranesimoID > 0) {
        if (!Query || !Query->Open(PranesimaiSql::PollVariants(PranesimoID))) return;
        IsPoll = !Query->Eof();
        Query->Close();
        TntPanelReplay->show();
        AdvGlowButtonReplay->setEnabled(true);
        PranesimasText->setReadOnly(true);
        return;
    }
    IsPoll = false;
    TntPanelReplay->hide();
    AdvGlowButtonReplay->setEnabled(false);
    PranesimasText->setReadOnly(false);
}

void TFormMessage::ShowConsentFormButton() {
    // Relies on LoadMessage having set PranAtsFormosID; the button is only ever shown here, never
    // hidden.
    if (Mode == Compose || PranAtsFormosID > 0) AdvGlowButtonPatvForm->show();
}

std::shared_ptr<Gavejai> TFormMessage::RecipientAt(int row) const {
    // An out-of-range row gives a null item and so an empty pointer; MemberAt does the same for
    // the member list.
    return RecordOf(GavejaiListBox->item(row));
}

std::shared_ptr<Gavejai> TFormMessage::MemberAt(int row) const {
    return RecordOf(MokiniaiListBox->item(row));
}

FileObject TFormMessage::FileAt(int row) const {
    // An out-of-range row gives a default FileObject.
    const QListWidgetItem* item = FileListBox->item(row);
    return item ? item->data(Qt::UserRole).value<FileObject>() : FileObject{};
}
