/*
 * A fixed-size report options dialog with seven check boxes and an optional note line, each read
 * back through a getter after exec. The Keeper guards the note: Cancel and the close box both call
 * MayReject, which asks only while the note is shown and typed, and its save path closes with the
 * OK result. Placed lays out each row from a left offset and a top, stretching it to 12 pixels
 * from the right edge.
 */
#include "register/Fchooseclasssemesteratributes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

namespace {

// The Cancel button's result; OK uses the shared ModalResultOk.
constexpr int ModalResultCancel = 2;
constexpr int Width = 494;
// Rows placed with this offset are drawn indented under the box above them.
constexpr int Indent = 32;

template <class W>
W* Placed(QWidget* parent, const char* name, int left, int top, int height, int text) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    // The width is what remains after left and a 12-pixel right margin: at left 44 a row is 438
    // wide and ends at 482.
    widget->setGeometry(left, top, Width - left - 12, height);
    widget->setText(Lng(text));
    return widget;
}

}  // namespace

TFormChooseClassSemesterAtributes::TFormChooseClassSemesterAtributes(QWidget* owner, bool showNote)
    : TReportOptionsDialog(owner),
      Unsaved(this, {
                        .Typed = [this] { return !edPastabosTekstas->isHidden() && Typing.Typed(); },
                        .Save =
                            [this] {
                                done(ModalResultOk);
                                // Save closes with OK, then reports success unless ReportRefused()
                                // says otherwise.
                                return !ReportRefused();
                            },
                    }) {
    setObjectName(QStringLiteral("FormChooseClassSemesterAtributes"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Width, 338);
    setWindowTitle(Lng(763));

    chArDiscTrump = Placed<QCheckBox>(this, "chArDiscTrump", 12, 12, 21, 764);
    chArPralElgPagalPazTipa = Placed<QCheckBox>(this, "chArPralElgPagalPazTipa", 12, 44, 36, 668);
    chArRodytiPraleidimus = Placed<QCheckBox>(this, "chArRodytiPraleidimus", 12 + Indent, 90, 21, 765);
    chArRodytiElgesius = Placed<QCheckBox>(this, "chArRodytiElgesius", 12 + Indent, 118, 21, 766);
    chArRodytiPazIntervalusSk = Placed<QCheckBox>(this, "chArRodytiPazIntervalusSk", 12, 154, 21, 767);
    chArRodytiPazIntervalusProc = Placed<QCheckBox>(this, "chArRodytiPazIntervalusProc", 12, 182, 21, 768);
    chArRodytiPastabaPrieMokinio = Placed<QCheckBox>(this, "chArRodytiPastabaPrieMokinio", 12, 218, 21, 796);
    lbPastabosTekstas = Placed<QLabel>(this, "lbPastabosTekstas", 12 + Indent, 246, 17, 797);
    edPastabosTekstas = new QLineEdit(this);
    edPastabosTekstas->setObjectName(QStringLiteral("edPastabosTekstas"));
    // Uses the same right margin as Placed: 494 - 44 - 12 = 438 wide.
    edPastabosTekstas->setGeometry(12 + Indent, 266, Width - 12 - Indent - 12, 23);
    for (QWidget* noteControl :
         std::initializer_list<QWidget*>{chArRodytiPastabaPrieMokinio, lbPastabosTekstas, edPastabosTekstas})
        noteControl->setVisible(showNote);

    btnOk = new QPushButton(Lng(51), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(12, 304, 90, 25);
    btnCancel = new QPushButton(Lng(54), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel sits 12 pixels from the right edge: 494 - 12 - 90 = 392.
    btnCancel->setGeometry(Width - 12 - 90, 304, 90, 25);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (Unsaved.MayReject()) done(ModalResultCancel);
    });
    // Registers the note line with Typing, whose Typed check the Keeper reads.
    Typing.Add({edPastabosTekstas});
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TFormChooseClassSemesterAtributes::~TFormChooseClassSemesterAtributes() = default;

bool TFormChooseClassSemesterAtributes::ArDiscTrump() const {
    return chArDiscTrump->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArPralElgPagalPazTipa() const {
    return chArPralElgPagalPazTipa->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArRodytiPraleidimus() const {
    return chArRodytiPraleidimus->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArRodytiElgesius() const {
    return chArRodytiElgesius->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArRodytiPazIntervalusSk() const {
    return chArRodytiPazIntervalusSk->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArRodytiPazIntervalusProc() const {
    return chArRodytiPazIntervalusProc->isChecked();
}
bool TFormChooseClassSemesterAtributes::ArRodytiPastabaPrieMokinio() const {
    return chArRodytiPastabaPrieMokinio->isChecked();
}
QString TFormChooseClassSemesterAtributes::PastabosTekstas() const {
    return edPastabosTekstas->text();
}

void TFormChooseClassSemesterAtributes::reject() {
    // Closing by the window frame gets the same question as Cancel.
    if (Unsaved.MayReject()) QDialog::reject();
}
