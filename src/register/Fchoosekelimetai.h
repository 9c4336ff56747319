#pragma once
// A number of school years, 1 to 13, for the class achievements report over several years.
// The first number is chosen at the start; the dialog does not record how it was closed.
//
//   TChooseKeliMetai years(this);
//   const int chosen = years.exec() == 1 ? years.SelectedYears() : 0;
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TChooseKeliMetai : public QDialog {
    Q_OBJECT
public:
    explicit TChooseKeliMetai(QWidget* owner);
    ~TChooseKeliMetai() override;

    // The chosen number; 0 when nothing is chosen or its text is not a whole number.
    int SelectedYears() const;

    QLabel* TntLabel1 = nullptr;
    QComboBox* TntComboBox1 = nullptr;
    QPushButton* TntButton1 = nullptr;
};
