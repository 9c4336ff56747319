/*
 * Builds a fixed-size modal dialog for the personal timetable report, where the user picks either
 * one week or several weeks from a start date. The start date's editor is bounded by the validity
 * range given to the constructor. The constructor creates the widgets, loads their texts and wires
 * the handlers. It then calls SetValidity before UpdatePeriodPanel, so the date and the
 * information label are set before the panel's visibility is settled. After that, each date change
 * rebuilds the label and each radio click shows or hides the period panel. SetReport only stores
 * the callback in MakeReport, and the caller reads IsMultiple and StartDate.
 */
#include "timetable/Frptasmeninistvark.h"

#include <utility>

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "core/GlobalFormats.h"
#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"

namespace {
// The result that Cancel passes to done(), in the same way that OK passes ModalResultOk, so that
// ShowModal hands it back from exec().
constexpr int ModalResultCancel = 2;
}

TRptAsmeninisTvark::TRptAsmeninisTvark(QWidget* owner, TDateTime validFrom, TDateTime validTo)
    : TReportOptionsDialog(owner) {
    setObjectName(QStringLiteral("RptAsmeninisTvark"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(394, 155);

    rdOne = new QRadioButton(this);
    rdOne->setObjectName(QStringLiteral("rdOne"));
    rdOne->setGeometry(8, 8, 180, 17);
    rdMultiple = new QRadioButton(this);
    rdMultiple->setObjectName(QStringLiteral("rdMultiple"));
    rdMultiple->setGeometry(200, 8, 186, 17);
    // One week is the default, so UpdatePeriodPanel at the end of the constructor starts with the
    // period panel hidden.
    rdOne->setChecked(true);

    panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("panel1"));
    panel1->setGeometry(8, 32, 378, 82);
    panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lbTvParinktas = new QLabel(panel1);
    lbTvParinktas->setObjectName(QStringLiteral("lbTvParinktas"));
    lbTvParinktas->setGeometry(8, 6, 362, 34);
    lbTvParinktas->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    lbTvParinktas->setFont(bold);
    lbTvRodytiNuo = new QLabel(panel1);
    lbTvRodytiNuo->setObjectName(QStringLiteral("lbTvRodytiNuo"));
    lbTvRodytiNuo->setGeometry(8, 50, 140, 21);
    AdvDateTimePicker1 = new QDateEdit(panel1);
    AdvDateTimePicker1->setObjectName(QStringLiteral("AdvDateTimePicker1"));
    AdvDateTimePicker1->setGeometry(150, 48, 220, 23);
    AdvDateTimePicker1->setCalendarPopup(true);
    // The date is written in the default locale's long date format, with a calendar popup for
    // picking the day.
    AdvDateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(230, 122, 75, 25);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(311, 122, 75, 25);

    // These texts are kept in fields because UpdateInfoLabel builds the label again from them on
    // every date change.
    TextPeriod = Lng(605);
    TextFrom = Lng(606);
    TextTo = Lng(607);
    TextShowFrom = Lng(608);
    setWindowTitle(Lng(609));
    btnOk->setText(Lng(610));
    btnCancel->setText(Lng(611));
    rdOne->setText(Lng(612));
    rdMultiple->setText(Lng(613));
    // Left empty here, because SetValidity fills it once the date range is known.
    lbTvParinktas->clear();
    lbTvRodytiNuo->setText(TextShowFrom);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
    connect(rdOne, &QRadioButton::clicked, this, &TRptAsmeninisTvark::rdOneClick);
    connect(rdMultiple, &QRadioButton::clicked, this, &TRptAsmeninisTvark::rdMultipleClick);
    // Connected before SetValidity runs, so the first date set can already reach UpdateInfoLabel
    // through this handler as well as by the direct call.
    connect(AdvDateTimePicker1, &QDateEdit::dateChanged, this, &TRptAsmeninisTvark::AdvDateTimePicker1Change);

    SetValidity(validFrom, validTo);
    UpdatePeriodPanel();
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TRptAsmeninisTvark::~TRptAsmeninisTvark() = default;

void TRptAsmeninisTvark::Place(int left, int top) {
    move(left, top);
}

void TRptAsmeninisTvark::SetReport(std::function<bool()> makeReport) {
    MakeReport = std::move(makeReport);
}

int TRptAsmeninisTvark::ShowModal() {
    return exec();
}

bool TRptAsmeninisTvark::IsMultiple() const {
    return rdMultiple->isChecked();
}

TDateTime TRptAsmeninisTvark::StartDate() const {
    // Only the day counts: FromDate turns the editor's date into a TDateTime.
    return TDateTime::FromDate(AdvDateTimePicker1->date());
}

void TRptAsmeninisTvark::SetValidity(TDateTime validFrom, TDateTime validTo) {
    AdvDateTimePicker1->setDateRange(validFrom.Date(), validTo.Date());
    const QDate today = TDateTime::Today().Date();
    // Today is used when it lies within the range. Otherwise the start is the range's first day,
    // and this holds also when today lies after the range ends.
    AdvDateTimePicker1->setDate(
        validFrom.Date() <= today && today <= validTo.Date() ? today : AdvDateTimePicker1->minimumDate());
    UpdateInfoLabel();
}

void TRptAsmeninisTvark::UpdateInfoLabel() {
    // The end shown is always the editor's maximum date, whichever of one or several weeks is
    // chosen. Only the start part follows the picked date.
    lbTvParinktas->setText(TextPeriod + " " + TextFrom + " " + Global::SqlDate(StartDate()) + " " + TextTo + " " +
                           Global::SqlDate(TDateTime::FromDate(AdvDateTimePicker1->maximumDate())));
}

void TRptAsmeninisTvark::UpdatePeriodPanel() {
    // Shown only in several-weeks mode, because only there is the start date asked for.
    panel1->setVisible(!rdOne->isChecked());
}

void TRptAsmeninisTvark::rdOneClick() {
    UpdatePeriodPanel();
}

void TRptAsmeninisTvark::rdMultipleClick() {
    UpdatePeriodPanel();
}

void TRptAsmeninisTvark::AdvDateTimePicker1Change() {
    UpdateInfoLabel();
}
