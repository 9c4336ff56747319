// The register window's messages tab: its handlers hand the work to the controller that
// DienynasServices().MessagesTab makes (messaging), which lies above the register.
#include <QColor>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/AdvGrid.h"
#include "register/Dienynasservices.h"
#include "register/Fdienynas.h"

void TFormDienynas::ConnectMessagesTab() {
    connect(AdvGlowButtonMessagesReload, &QPushButton::clicked, this, [this] { AdvGlowButtonMessagesReloadClick(); });
    connect(AdvGlowButtonMessagesDel, &QPushButton::clicked, this, [this] { AdvGlowButtonMessagesDelClick(); });
    connect(AdvGlowButtonMessagesSend, &QPushButton::clicked, this, [this] { AdvGlowButtonMessagesSendClick(); });
    // Only a change of view loads: a click on the radio already chosen changes nothing.
    connect(RadioButtonGautiPran, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen) RadioButtonGautiPranClick();
    });
    connect(RadioButtonIssiustiPran, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen) RadioButtonIssiustiPranClick();
    });
    connect(BtAtgalPran, &QToolButton::clicked, this, [this] { Pran_AtgalPirmynClick(BtAtgalPran); });
    connect(BtPirmynPran, &QToolButton::clicked, this, [this] { Pran_AtgalPirmynClick(BtPirmynPran); });
    AdvStringGridPM->OnDblClickCell = [this](int, int) { AdvStringGridPMDblClick(); };
    AdvStringGridPM->OnGetCellColor = [this](int row, int col, TGridDrawState, QColor& brush, TGridFont& font) {
        AdvStringGridPMDrawCell(row, col, brush, font);
    };
    if (const auto& makeTab = DienynasServices().MessagesTab) MessagesTab = makeTab(*this);
}

void TFormDienynas::LoadPersonalMessages(int offset) {
    if (MessagesTab) MessagesTab->LoadPage(offset);
}

void TFormDienynas::AdvGlowButtonMessagesReloadClick() {
    MessageOffset = 0;
    MessagePrevOffset = 0;
    MessageNextOffset = 0;
    LoadPersonalMessages(0);
}

void TFormDienynas::RadioButtonGautiPranClick() {
    if (MessagesTab) MessagesTab->WriteHeader();
    AdvGlowButtonMessagesReloadClick();
}

void TFormDienynas::RadioButtonIssiustiPranClick() {
    if (MessagesTab) MessagesTab->WriteHeader();
    AdvGlowButtonMessagesReloadClick();
}

void TFormDienynas::Pran_AtgalPirmynClick(QObject* sender) {
    if (sender == BtAtgalPran)
        LoadPersonalMessages(MessagePrevOffset);
    else if (sender == BtPirmynPran)
        LoadPersonalMessages(MessageNextOffset);
}

void TFormDienynas::AdvStringGridPMDblClick() {
    if (MessagesTab) MessagesTab->OpenSelected();
}

void TFormDienynas::MarkMessageRead(int messageId) {
    if (MessagesTab) MessagesTab->MarkRead(messageId);
}

void TFormDienynas::AdvGlowButtonMessagesSendClick() {
    // The new message's window reloads the first page when it closes; the messages tab is the one
    // shown, so the window's activation would only load it again.
    if (MessagesTab) MessagesTab->NewMessage();
}

void TFormDienynas::AdvGlowButtonMessagesDelClick() {
    if (MessagesTab) MessagesTab->DeleteSelected();
}

void TFormDienynas::AdvStringGridPMDrawCell(int row, int col, QColor& brush, TGridFont& font) {
    if (MessagesTab) MessagesTab->CellColor(row, col, brush, font);
}
