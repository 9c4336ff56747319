/*
 * A small dialog that offers the numbers 1 to 13 in a fixed list with one OK button; the caller
 * reads SelectedYears after exec.
 */
#include "register/Fchoosekelimetai.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/controls/Dialogkeys.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

TChooseKeliMetai::TChooseKeliMetai(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ChooseKeliMetai"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(147, 91);
    TntLabel1 = new QLabel(this);
    TntLabel1->setObjectName(QStringLiteral("TntLabel1"));
    TntLabel1->setGeometry(8, 6, 131, 17);
    TntComboBox1 = new QComboBox(this);  // a fixed list: nothing can be typed
    TntComboBox1->setObjectName(QStringLiteral("TntComboBox1"));
    TntComboBox1->setGeometry(8, 26, 131, 23);
    // The items are the texts "1" to "13", which SelectedYears parses back.
    for (int years = 1; years <= 13; ++years) TntComboBox1->addItem(QString::number(years));
    TntButton1 = new QPushButton(this);
    TntButton1->setObjectName(QStringLiteral("TntButton1"));
    TntButton1->setGeometry(36, 58, 75, 25);
    // Only this button gives ModalResultOk.
    connect(TntButton1, &QPushButton::clicked, this, [this] { done(ModalResultOk); });

    setWindowTitle(Lng(787));
    TntLabel1->setText(Lng(787));
    TntButton1->setText(Lng(51));
    // Starts on "1", so SelectedYears gives 1 even without a choice.
    if (TntComboBox1->count() > 0) TntComboBox1->setCurrentIndex(0);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TChooseKeliMetai::~TChooseKeliMetai() = default;

int TChooseKeliMetai::SelectedYears() const {
    // An index of -1 means nothing is chosen, and gives 0; a text that is not a whole number gives
    // 0 too.
    if (TntComboBox1->currentIndex() < 0) return 0;
    bool number = false;
    const int years = TntComboBox1->currentText().toInt(&number);
    return number ? years : 0;
}
