/*
 * Builds a fixed-size dialog with two calendar date pickers held inside the range given to the
 * constructor, and hands the chosen ends back through DateFrom and DateTo. The first picker drags
 * the second forward when it passes it. OK and Cancel set Accepted before passing a result code to
 * done().
 */
#include "register/Fformchoosedates.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

namespace {

constexpr int ModalResultCancel = 2;

QDateEdit* DatePicker(QWidget* parent, const char* name, const QRect& geometry) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(geometry);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

}  // namespace

TFormChooseDates::TFormChooseDates(QWidget* owner, TDateTime lowerDate, TDateTime upperDate)
    : TReportOptionsDialog(owner) {
    setObjectName(QStringLiteral("FormChooseDates"));
    setFixedSize(265, 89);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 249, 17);
    TntDateTimePicker1 = DatePicker(this, "TntDateTimePicker1", QRect(8, 26, 120, 23));
    TntDateTimePicker2 = DatePicker(this, "TntDateTimePicker2", QRect(137, 26, 120, 23));
    TntButtonOK = new QPushButton(this);
    TntButtonOK->setObjectName(QStringLiteral("TntButtonOK"));
    TntButtonOK->setGeometry(53, 58, 75, 25);
    TntButtonCancel = new QPushButton(this);
    TntButtonCancel->setObjectName(QStringLiteral("TntButtonCancel"));
    TntButtonCancel->setGeometry(137, 58, 75, 25);

    setWindowTitle(Lng(632));
    Label1->setText(Lng(633));
    TntButtonOK->setText(Lng(51));
    TntButtonCancel->setText(Lng(54));

    // Both pickers get the bounds before any date is set, so neither a starting date nor a later
    // choice can leave lowerDate..upperDate.
    for (QDateEdit* picker : {TntDateTimePicker1, TntDateTimePicker2})
        picker->setDateRange(lowerDate.Date(), upperDate.Date());
    TntDateTimePicker1->setDate(lowerDate.Date());
    TntDateTimePicker2->setDate(upperDate.Date());

    // Connected only after the starting dates are set, so those setDate calls do not run the
    // handler; only the first picker is watched.
    connect(TntDateTimePicker1, &QDateEdit::dateChanged, this, &TFormChooseDates::dateTimePicker_1_2_ValueChanged);
    connect(TntButtonOK, &QPushButton::clicked, this, &TFormChooseDates::TntButtonOKClick);
    connect(TntButtonCancel, &QPushButton::clicked, this, &TFormChooseDates::TntButtonCancelClick);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormChooseDates::~TFormChooseDates() = default;

TDateTime TFormChooseDates::DateFrom() const {
    return TDateTime::FromDate(TntDateTimePicker1->date());
}

TDateTime TFormChooseDates::DateTo() const {
    return TDateTime::FromDate(TntDateTimePicker2->date());
}

// If the first picker is set, say, three days past the second, the second jumps to the same day; a
// first date at or before the second leaves both alone.
void TFormChooseDates::dateTimePicker_1_2_ValueChanged() {
    if (TntDateTimePicker1->date() > TntDateTimePicker2->date())
        TntDateTimePicker2->setDate(TntDateTimePicker1->date());
}

// Accepted already holds while done() runs; ReportRefused() is checked only afterwards and turns
// it back.
void TFormChooseDates::TntButtonOKClick() {
    Accepted = true;
    done(ModalResultOk);
    if (ReportRefused()) Accepted = false;  // open still, with the dates chosen
}

void TFormChooseDates::TntButtonCancelClick() {
    Accepted = false;
    done(ModalResultCancel);
}
