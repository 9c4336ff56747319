/*
 * A picker for one attendance type. The query constructor fills an editable, non-inserting combo
 * with the names of dalyvavimo_tipai rows, each item holding its ID as data. Picking an item
 * stores that ID in SelectedTypeId, and OK sets Accepted and closes; the query is only borrowed
 * for loading.
 */
#include "register/Fdalyvavimotipopasirinkimas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "lesson/Cardservices.h"

TFDalyvavimoTipas::TFDalyvavimoTipas(QWidget* owner) : QDialog(owner) {
    BuildForm();
}

TFDalyvavimoTipas::TFDalyvavimoTipas(QWidget* owner, TAbsDBQuery* query) : QDialog(owner), Query(query) {
    BuildForm();
    TntLabel1->setText(Lng(372));
    if (!Query) return;
    if (Query->Open(
            QStringLiteral("SELECT ID, Pavadinimas FROM dalyvavimo_tipai WHERE Tipas = 'D' AND Pagrindinis != 1"))) {
        // Column 1 is the shown name, and column 0 is the ID stored as item data.
        for (; !Query->Eof(); Query->Next()) TntComboBox1->addItem(Query->AsWideString(1), Query->AsInteger(0));
    }
    // Closed whether or not Open succeeded.
    Query->Close();
    // No item is chosen at the start, so SelectedTypeId stays 0 until the user picks one.
    TntComboBox1->setCurrentIndex(-1);
}

TFDalyvavimoTipas::~TFDalyvavimoTipas() {
    Query = nullptr;
}

void TFDalyvavimoTipas::BuildForm() {
    setObjectName(QStringLiteral("FDalyvavimoTipas"));
    setFixedSize(153, 87);
    TntLabel1 = new QLabel(this);
    TntLabel1->setObjectName(QStringLiteral("TntLabel1"));
    TntLabel1->setGeometry(8, 6, 137, 17);
    TntComboBox1 = new QComboBox(this);
    TntComboBox1->setObjectName(QStringLiteral("TntComboBox1"));
    TntComboBox1->setGeometry(8, 26, 137, 23);
    TntComboBox1->setEditable(true);
    TntComboBox1->setInsertPolicy(QComboBox::NoInsert);
    TntButton1 = new QPushButton(QStringLiteral("OK"), this);
    TntButton1->setObjectName(QStringLiteral("TntButton1"));
    TntButton1->setGeometry(39, 56, 75, 25);
    connect(TntComboBox1, &QComboBox::activated, this, &TFDalyvavimoTipas::TntComboBox1Select);
    connect(TntButton1, &QPushButton::clicked, this, &TFDalyvavimoTipas::TntButton1Click);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

void TFDalyvavimoTipas::TntComboBox1Select(int index) {
    // An index outside the list leaves SelectedTypeId as it was.
    if (index < 0 || index >= TntComboBox1->count()) return;
    SelectedTypeId = TntComboBox1->itemData(index).toInt();
}

void TFDalyvavimoTipas::TntButton1Click() {
    // Set before done, so the flag is already true when exec returns.
    Accepted = true;
    done(ModalResultOk);
}
