#pragma once
// A grade type for the class achievements report, picked from the names of every grade type in
// the server's order (a name kept by several types is listed as often). A pick looks the ID up
// by the name, so a repeated name gives the ID of its first row. OK without a pick says so and
// keeps the dialog open.
//
//   TFPazTipPas gradeType(this, MainQuery.get());   // the query is borrowed, never deleted
//   gradeType.exec();
//   if (gradeType.Confirmed) Request(gradeType.SelectedTypeId);
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TAbsDBQuery;

class TFPazTipPas : public QDialog {
    Q_OBJECT
public:
    explicit TFPazTipPas(QWidget* owner);  // the bare form, with an empty list
    TFPazTipPas(QWidget* owner, TAbsDBQuery* query);
    ~TFPazTipPas() override;  // forgets the query

    void TntComboBox1Select();  // a name picked from the list; typing picks nothing
    void TntButton1Click();

    TAbsDBQuery* Query = nullptr;  // the caller's
    int SelectedTypeId = 0;        // pazymiai_tipai.ID of the picked name; 0 until a pick
    bool Confirmed = false;        // true once OK has been accepted

    QLabel* TntLabel1 = nullptr;
    QComboBox* TntComboBox1 = nullptr;
    QPushButton* TntButton1 = nullptr;

private:
    void BuildForm();
};
