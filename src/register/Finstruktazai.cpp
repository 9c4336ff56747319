/*
 * Builds a fixed-size form for a safety briefing's details: two date pickers, an order number, a
 * contents box, three organiser texts and a keep-in-register check box, all placed by hand against
 * Width. The create button copies every box into the public members and only then calls done(),
 * clearing Cancelled first and setting it again when ReportRefused() holds. The seven input boxes
 * are given to Typing, so HoldsUnsavedText, and through it reject(), can tell whether closing
 * would drop something typed.
 */
#include "register/Finstruktazai.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

namespace {

// The right-hand boxes and the create button are sized from it so each ends 12 pixels from the
// right edge (180 + 228 = 408 = 420 − 12).
constexpr int Width = 420;

template <class W>
W* Placed(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QDateTimeEdit* DatePicker(QWidget* parent, const char* name, int left, int top) {
    auto* picker = Placed<QDateTimeEdit>(parent, name, left, top, 130, 23);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Only the date shows, but the current time of day stays in the value that TntButton1Click
    // reads through dateTime().
    picker->setDateTime(TDateTime::Now().DateTime());
    return picker;
}

QLineEdit* TextEdit(QWidget* parent, const char* name, int top) {
    auto* edit = Placed<QLineEdit>(parent, name, 180, top, Width - 192, 23);
    // The texts go to the report server, not to a column: no length limit of their own.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

}  // namespace

TFSaugosInstruktazas::TFSaugosInstruktazas(QWidget* owner) : TReportOptionsDialog(owner) {
    setObjectName(QStringLiteral("FSaugosInstruktazas"));
    setFixedSize(Width, 372);
    // Labels span 12 to 176, leaving a gap before the boxes that start at 180.
    const int labelWidth = 164;
    TntLabel1 = Placed<QLabel>(this, "TntLabel1", 12, 12, Width - 24, 19);
    QFont bold = TntLabel1->font();
    bold.setBold(true);
    TntLabel1->setFont(bold);
    DateTimePickerDate = DatePicker(this, "DateTimePickerDate", 12, 36);
    TntLabel2 = Placed<QLabel>(this, "TntLabel2", 12, 72, labelWidth, 19);
    DateTimePickerIsakDate = DatePicker(this, "DateTimePickerIsakDate", 180, 70);
    EdIsakNr = Placed<QLineEdit>(this, "EdIsakNr", 318, 70, Width - 330, 23);
    EdIsakNr->setMaxLength(std::numeric_limits<int>::max());
    TntLabel3 = Placed<QLabel>(this, "TntLabel3", 12, 104, labelWidth, 19);
    MemoTurinys = Placed<QPlainTextEdit>(this, "MemoTurinys", 180, 102, Width - 192, 96);
    TntLabel4 = Placed<QLabel>(this, "TntLabel4", 12, 212, labelWidth, 19);
    EdVardas = TextEdit(this, "EdVardas", 210);
    TntLabel5 = Placed<QLabel>(this, "TntLabel5", 12, 242, labelWidth, 19);
    EdPavarde = TextEdit(this, "EdPavarde", 240);
    TntLabel6 = Placed<QLabel>(this, "TntLabel6", 12, 272, labelWidth, 19);
    EdPareigos = TextEdit(this, "EdPareigos", 270);
    TntCheckBoxSaugoti = Placed<QCheckBox>(this, "TntCheckBoxSaugoti", 12, 304, Width - 24, 21);
    TntCheckBoxSaugoti->setChecked(true);
    TntButton1 = Placed<QPushButton>(this, "TntButton1", Width - 12 - 160, 336, 160, 27);
    connect(TntButton1, &QPushButton::clicked, this, &TFSaugosInstruktazas::TntButton1Click);

    setWindowTitle(Lng(224));
    TntLabel1->setText(Lng(225));
    TntLabel2->setText(Lng(226));
    TntLabel3->setText(Lng(227));
    TntLabel4->setText(Lng(228));
    TntLabel5->setText(Lng(229));
    TntLabel6->setText(Lng(230));
    TntCheckBoxSaugoti->setText(Lng(800));
    TntButton1->setText(Lng(231));
    // The dialog counts as cancelled until the create button runs.
    Cancelled = true;
    // The check box is not among them, so toggling it alone does not count as typing.
    Typing.Add({DateTimePickerDate, DateTimePickerIsakDate, EdIsakNr, MemoTurinys, EdVardas, EdPavarde, EdPareigos});
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TFSaugosInstruktazas::~TFSaugosInstruktazas() = default;

void TFSaugosInstruktazas::TntButton1Click() {
    Cancelled = false;
    SaveToRegister = TntCheckBoxSaugoti->isChecked();
    BriefingDate = TDateTime::FromDateTime(DateTimePickerDate->dateTime());
    OrderDate = TDateTime::FromDateTime(DateTimePickerIsakDate->dateTime());
    OrderNumber = EdIsakNr->text();
    // The memo's lines as typed, each break as carriage return and line feed.
    Contents = MemoTurinys->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    OrganiserFirstName = EdVardas->text();
    OrganiserLastName = EdPavarde->text();
    OrganiserPosition = EdPareigos->text();
    // Every member is filled before done(), so anything run inside done() sees this click's
    // values.
    done(ModalResultOk);
    // The report was not made: the dialog stays open with what was typed, nothing handed over.
    if (ReportRefused()) Cancelled = true;
}

// False once the create button has run unrefused, since Cancelled is then false.
bool TFSaugosInstruktazas::HoldsUnsavedText() const {
    // Unticked, the texts only fill one report and nothing keeps them.
    return Cancelled && TntCheckBoxSaugoti->isChecked() && Typing.Typed();
}

void TFSaugosInstruktazas::reject() {
    // The base reject runs only when Unsaved allows the close.
    if (Unsaved.MayReject()) QDialog::reject();
}
