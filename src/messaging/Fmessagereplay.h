#pragma once
// The reply to a received message: a text and two buttons. The caller shows it modally and sends
// the text when Accepted is set, showing it again (the text as typed) while the send fails:
//
//   TFormMessageReplay dialog(messageWindow);
//   do dialog.exec();
//   while (dialog.Accepted && !messageWindow->SendReply(dialog.PranesimasText->toPlainText()));
//
// Send refuses an empty text (text 803) and keeps the dialog open; a text of blanks is a text.
// Cancel throws the text away; the close box asks first while the dialog holds text (Yes sends).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFormMessageReplay : public QDialog {
    Q_OBJECT
public:
    explicit TFormMessageReplay(QWidget* owner);

    void AdvGlowButtonSendClick();

    bool Accepted = false;  // the text is to be sent

    QPlainTextEdit* PranesimasText = nullptr;
    QPushButton* AdvGlowButtonCancel = nullptr;  // "Atšaukti" in every language
    QPushButton* AdvGlowButtonSend = nullptr;    // "Siųsti" in every language

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool AskingToClose = false;
};
