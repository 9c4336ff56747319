#pragma once
// The finish dialog of the lesson card: save the lesson and close, just close the dialog, or
// delete the lesson. The card shows it modally and reads the answer:
//
//   TTFVesmarBaigti dialog(card);
//   dialog.exec();
//   switch (dialog.Choice) { case TTFVesmarBaigti::ChoiceSave: ... }
//
// Choice stays ChoiceClose unless Save or Delete was clicked; Esc closes the dialog. Its window
// has a title but no buttons of its own and stays above the card; the three captions may be long,
// so each button wraps its caption over two lines.
#include <QDialog>

class QPushButton;

class TTFVesmarBaigti : public QDialog {
    Q_OBJECT
public:
    static constexpr int ChoiceSave = 0;
    static constexpr int ChoiceClose = 1;
    static constexpr int ChoiceDelete = 2;

    explicit TTFVesmarBaigti(QWidget* owner);

    int Choice = ChoiceClose;

    // Handlers.
    void BtSaveClick();
    void BtCloseClick();
    void BtDeleteClick();

    QPushButton* BtSave = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtDelete = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;  // the form's key press: Esc closes
};
