/*
 * Builds the lesson card's finish dialog from three wrapping buttons placed side by side. Save and
 * Delete set Choice and accept, while Close and Esc reject without touching it, so exec() reports
 * Accepted only for save or delete.
 */
#include "lessoncard/Fvesmarbaigti.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/texts/Lng.h"
#include "platform/FormLayout.h"

namespace {

// With buttons at x 7, 160 and 313, each 146 wide, there are 7 pixels between them and 6 at the
// right of the 465-wide dialog.
constexpr int ButtonWidth = 146;
constexpr int ButtonHeight = 41;

// A push button whose caption wraps: a QPushButton draws its text on one line, so the caption is
// a word-wrapped label inside it that lets the clicks through to the button.
QPushButton* WrappingButton(QWidget* parent, const char* name, int x, const QString& caption) {
    auto* button = FormLayout::Make<QPushButton>(parent, name, x, 8, ButtonWidth, ButtonHeight);
    auto* label = new QLabel(caption, button);
    // The button's name plus "Caption", for example "BtSaveCaption", so each label can be found by
    // name.
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    // The caption lives on the label, so the button gets it here for screen readers and its
    // tooltip.
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    return button;
}

}  // namespace

TTFVesmarBaigti::TTFVesmarBaigti(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFVesmarBaigti"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(465, 56);
    Choice = ChoiceClose;
    setWindowTitle(Lng(98));
    BtSave = WrappingButton(this, "BtSave", 7, Lng(186));
    BtClose = WrappingButton(this, "BtClose", 160, Lng(187));
    BtDelete = WrappingButton(this, "BtDelete", 313, Lng(188));
    connect(BtSave, &QPushButton::clicked, this, &TTFVesmarBaigti::BtSaveClick);
    connect(BtClose, &QPushButton::clicked, this, &TTFVesmarBaigti::BtCloseClick);
    connect(BtDelete, &QPushButton::clicked, this, &TTFVesmarBaigti::BtDeleteClick);
}

void TTFVesmarBaigti::BtSaveClick() {
    Choice = ChoiceSave;
    accept();
}

void TTFVesmarBaigti::BtCloseClick() {
    reject();
}

void TTFVesmarBaigti::BtDeleteClick() {
    Choice = ChoiceDelete;
    accept();
}

void TTFVesmarBaigti::keyPressEvent(QKeyEvent* event) {
    // Esc rejects here and goes no further; every other key gets QDialog's handling.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
