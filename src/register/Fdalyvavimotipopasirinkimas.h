#pragma once
// One attendance type, chosen from the additional kinds (Tipas 'D', not the main one) before a
// report about it is requested. Each list item carries its type's ID, so two kinds of one name
// and names in any alphabet give the ID of the item chosen. OK accepts whatever is chosen (0 for
// nothing); closing the window is the cancel.
//
//   TFDalyvavimoTipas choice(this, MainQuery.get());   // the query is borrowed, never deleted
//   choice.exec();
//   if (choice.Accepted && choice.SelectedTypeId > 0) ...
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TAbsDBQuery;

class TFDalyvavimoTipas : public QDialog {
    Q_OBJECT
public:
    explicit TFDalyvavimoTipas(QWidget* owner);  // the bare form, with an empty list
    TFDalyvavimoTipas(QWidget* owner, TAbsDBQuery* query);
    ~TFDalyvavimoTipas() override;  // forgets the query

    void TntComboBox1Select(int index);  // a name chosen in the list
    void TntButton1Click();

    int SelectedTypeId = 0;  // dalyvavimo_tipai.ID of the chosen name
    bool Accepted = false;   // true only after OK

    QLabel* TntLabel1 = nullptr;
    QComboBox* TntComboBox1 = nullptr;
    QPushButton* TntButton1 = nullptr;

private:
    void BuildForm();
    TAbsDBQuery* Query = nullptr;  // the caller's
};
