/*
 * Builds the reply dialog, a single text box with Cancel and Send, and decides whether the caller
 * should send. Send closes the dialog with Accepted set only when the text is non-empty. Otherwise
 * it shows a notice and stays open. Cancel and the close box go through reject, where the
 * unsaved-text keeper may ask first. The keeper's Save path runs the same Send handler. HoldText
 * locks a given text in place, and Send still works on that text.
 */
#include "messaging/Fmessagereplay.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"

TFormMessageReplay::TFormMessageReplay(QWidget* owner)
    : QDialog(owner),
      Unsaved(this,
              {
                  .Typed = [this] { return Boxes.Typed(); },
                  .Save =
                      [this] {
                          AdvGlowButtonSendClick();  // the caller sends it, and shows the dialog again if that fails
                          // Returning Accepted tells the keeper whether Send went ahead; an empty
                          // text leaves it false.
                          return Accepted;
                      },
              }) {
    setObjectName(QStringLiteral("FormMessageReplay"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Lng(409));

    PranesimasText = new QPlainTextEdit(this);
    PranesimasText->setObjectName(QStringLiteral("PranesimasText"));
    PranesimasText->setMinimumSize(526, 145);
    // The box is emptied before it is registered, so the unsaved check compares against an empty
    // text.
    PranesimasText->clear();
    Boxes.Add({PranesimasText});
    // The layout's own captions: the dialog shows them whatever the language.
    AdvGlowButtonCancel = new QPushButton(QStringLiteral("Atšaukti"), this);
    AdvGlowButtonCancel->setObjectName(QStringLiteral("AdvGlowButtonCancel"));
    AdvGlowButtonSend = new QPushButton(QStringLiteral("Siųsti"), this);
    AdvGlowButtonSend->setObjectName(QStringLiteral("AdvGlowButtonSend"));
    // Each button is at least 105 by 30, or larger if its caption needs it.
    for (QPushButton* button : {AdvGlowButtonCancel, AdvGlowButtonSend})
        button->setMinimumSize(button->sizeHint().expandedTo(QSize(105, 30)));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButtonCancel);
    buttons->addWidget(AdvGlowButtonSend);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(PranesimasText, 1);
    window->addLayout(buttons);
    resize(542, 202);

    connect(AdvGlowButtonCancel, &QPushButton::clicked, this, &TFormMessageReplay::reject);
    connect(AdvGlowButtonSend, &QPushButton::clicked, this, [this] { AdvGlowButtonSendClick(); });
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

void TFormMessageReplay::AdvGlowButtonSendClick() {
    // Only a text of zero characters is refused; "  " counts as text.
    if (PranesimasText->toPlainText().isEmpty()) {
        Accepted = false;
        Global::RodytiZinute(this, Lng(803), Zinute::Information);
        return;
    }
    Accepted = true;
    accept();
}

void TFormMessageReplay::HoldText(const QString& text, const QString& why) {
    PranesimasText->setPlainText(text);
    PranesimasText->setReadOnly(true);
    PranesimasText->setToolTip(why);
}

void TFormMessageReplay::reject() {
    // When the keeper declines, the dialog stays open with its text.
    if (!Unsaved.MayReject()) return;
    // Cleared so a caller looping on Accepted does not send after a Cancel.
    Accepted = false;
    QDialog::reject();
}
