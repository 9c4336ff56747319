#pragma once
// The reply to a received message: a text and two buttons. The caller shows it modally and sends
// the text when Accepted is set, showing it again (the text as typed) while the send fails:
//
//   TFormMessageReplay dialog(messageWindow);
//   do dialog.exec();
//   while (dialog.Accepted && !messageWindow->SendReply(dialog.PranesimasText->toPlainText()));
//
// Send refuses an empty text (text 803) and keeps the dialog open; a text of blanks is a text.
// The close box and Atšaukti ask first while the dialog holds text (Yes sends it).
#include <QDialog>

#include "core/controls/Unsavedtext.h"

class QPlainTextEdit;
class QPushButton;

class TFormMessageReplay : public QDialog {
    Q_OBJECT
public:
    explicit TFormMessageReplay(QWidget* owner);

    void AdvGlowButtonSendClick();
    // Shows text locked, why beside it: a reply sent whose storing the server has not confirmed.
    void HoldText(const QString& text, const QString& why);

    bool Accepted = false;  // the text is to be sent

    QPlainTextEdit* PranesimasText = nullptr;
    QPushButton* AdvGlowButtonCancel = nullptr;  // "Atšaukti" in every language
    QPushButton* AdvGlowButtonSend = nullptr;    // "Siųsti" in every language

    // The close box and Atšaukti: a typed text asks first (UnsavedText); Yes sends it.
    void reject() override;

private:
    UnsavedText::Boxes Boxes;  // the text, empty as the dialog opens
    UnsavedText::Keeper Unsaved;
};
