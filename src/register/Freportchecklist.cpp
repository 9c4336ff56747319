/*
 * Builds the column dialog from two parallel tables matched by index. BoxLayouts gives each row's
 * object name and caption text. Boxes() gives member pointers to the box and to the flag it feeds.
 * The constructor creates and places one box per entry and ticks it from its flag. The button's
 * handler walks the same table back, copying the ticks into the flags before it closes the dialog.
 */
#include "register/Freportchecklist.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

namespace {

struct BoxLayout {
    const char* Name;
    int Text;
};

// Top to bottom, in the order of Boxes().
constexpr BoxLayout BoxLayouts[15] = {
    {"Ch_MokinioKodas", 153},
    {"Ch_AsmensKodas", 219},
    {"Ch_GimimoData", 600},
    {"Ch_TelefonoNrNamu", 156},
    {"Ch_TelefonoNrMob", 221},
    {"Ch_EPastas", 220},
    {"Ch_MamaTelefonoNrDarbo", 151},
    {"Ch_MamaTelefonoNrMob", 152},
    {"Ch_MamaEPastas", 508},
    {"Ch_TevasTelefonoNrDarbo", 157},
    {"Ch_TevasTelefonoNrMob", 158},
    {"Ch_TevasEPastas", 509},
    {"Ch_MokDel", 223},
    {"Ch_MokGyv", 222},
    {"Ch_Parasas", 154},
};

constexpr int RowHeight = 22;

}  // namespace

// Built once, on the first call. Entry i must describe the same row as BoxLayouts[i]; reordering
// one table without the other gives a box the wrong caption or flag.
const std::array<TRptChekBoxList::Box, 15>& TRptChekBoxList::Boxes() {
    static const std::array<Box, 15> boxes = {{
        {&TRptChekBoxList::Ch_MokinioKodas, &TRptChekBoxList::MokinioKodas},
        {&TRptChekBoxList::Ch_AsmensKodas, &TRptChekBoxList::AsmensKodas},
        {&TRptChekBoxList::Ch_GimimoData, &TRptChekBoxList::GimimoData},
        {&TRptChekBoxList::Ch_TelefonoNrNamu, &TRptChekBoxList::TelefonoNrNamu},
        {&TRptChekBoxList::Ch_TelefonoNrMob, &TRptChekBoxList::TelefonoNrMob},
        {&TRptChekBoxList::Ch_EPastas, &TRptChekBoxList::EPastas},
        {&TRptChekBoxList::Ch_MamaTelefonoNrDarbo, &TRptChekBoxList::MamaTelefonoNrDarbo},
        {&TRptChekBoxList::Ch_MamaTelefonoNrMob, &TRptChekBoxList::MamaTelefonoNrMob},
        {&TRptChekBoxList::Ch_MamaEPastas, &TRptChekBoxList::MamaEPastas},
        {&TRptChekBoxList::Ch_TevasTelefonoNrDarbo, &TRptChekBoxList::TevasTelefonoNrDarbo},
        {&TRptChekBoxList::Ch_TevasTelefonoNrMob, &TRptChekBoxList::TevasTelefonoNrMob},
        {&TRptChekBoxList::Ch_TevasEPastas, &TRptChekBoxList::TevasEPastas},
        {&TRptChekBoxList::Ch_MokDel, &TRptChekBoxList::MokDel},
        {&TRptChekBoxList::Ch_MokGyv, &TRptChekBoxList::MokGyv},
        {&TRptChekBoxList::Ch_Parasas, &TRptChekBoxList::Parasas},
    }};
    return boxes;
}

TRptChekBoxList::TRptChekBoxList(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("RptChekBoxList"));
    // The window's own caption and button text, not language texts.
    setWindowTitle(QStringLiteral("Rodomų laukų pasirinkimas"));
    const int width = 300;
    for (size_t i = 0; i < Boxes().size(); ++i) {
        auto* box = new QCheckBox(Lng(BoxLayouts[i].Text), this);
        box->setObjectName(QLatin1String(BoxLayouts[i].Name));
        // Each row sits RowHeight below the last and is 2 px shorter, so the boxes never touch:
        // the third box (i = 2) sits at y = 10 + 2 × 22 = 54.
        box->setGeometry(12, 10 + static_cast<int>(i) * RowHeight, width - 24, RowHeight - 2);
        this->*(Boxes()[i].Control) = box;
        box->setChecked(this->*(Boxes()[i].Flag));
    }
    // The button sits 8 px below the last row, at 10 + 15 × 22 + 8 = 348. It is centred at x =
    // (300 − 75) / 2 = 112, and the window is 348 + 25 + 10 = 383 px high.
    const int buttonTop = 10 + static_cast<int>(Boxes().size()) * RowHeight + 8;
    TntButton1 = new QPushButton(QStringLiteral("Ok"), this);
    TntButton1->setObjectName(QStringLiteral("TntButton1"));
    TntButton1->setGeometry((width - 75) / 2, buttonTop, 75, 25);
    TntButton1->setDefault(true);
    setFixedSize(width, buttonTop + 25 + 10);
    connect(TntButton1, &QPushButton::clicked, this, &TRptChekBoxList::TntButton1Click);
    DialogKeys::KeepOpenOnEscape(this);
}

TRptChekBoxList::~TRptChekBoxList() = default;

void TRptChekBoxList::TntButton1Click() {
    // Flags are written only here, so after any other close they keep the values they had before
    // exec.
    for (const Box& box : Boxes()) this->*(box.Flag) = (this->*(box.Control))->isChecked();
    Confirmed = true;
    done(ModalResultOk);
}
