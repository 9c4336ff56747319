/*
 * A modal picker of one grade type. The two-argument constructor fills an editable combo with the
 * first column of every row the borrowed query returns. A pick from the list reuses that query to
 * turn the name into an ID, and OK accepts only a non-zero ID. Each step opens and closes the
 * query itself, so the query is closed between calls.
 */
#include "register/Fpazymiotipoparinkimas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/App.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Listchoice.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "register/Pazymiotipoparinkimassql.h"

TFPazTipPas::TFPazTipPas(QWidget* owner) : QDialog(owner) {
    BuildForm();
}

TFPazTipPas::TFPazTipPas(QWidget* owner, TAbsDBQuery* query) : QDialog(owner), Query(query) {
    BuildForm();
    TntLabel1->setText(Lng(218));
    if (Query) {
        if (Query->Open(GradeTypeChoiceSql::GradeTypes()))
            for (; !Query->Eof(); Query->Next()) TntComboBox1->addItem(Query->AsWideString(0));
        Query->Close();
    }
    // Adding the first item makes it current; clearing the index leaves the box blank until the
    // user picks a name.
    TntComboBox1->setCurrentIndex(-1);
    SelectedTypeId = 0;
}

TFPazTipPas::~TFPazTipPas() {
    Query = nullptr;
}

void TFPazTipPas::BuildForm() {
    setObjectName(QStringLiteral("FPazTipPas"));
    setFixedSize(240, 87);
    TntLabel1 = new QLabel(this);
    TntLabel1->setObjectName(QStringLiteral("TntLabel1"));
    TntLabel1->setGeometry(8, 6, 224, 17);
    TntComboBox1 = new QComboBox(this);
    TntComboBox1->setObjectName(QStringLiteral("TntComboBox1"));
    TntComboBox1->setGeometry(8, 26, 224, 23);
    TntComboBox1->setEditable(true);
    TntComboBox1->setInsertPolicy(QComboBox::NoInsert);
    TntComboBox1->setDuplicatesEnabled(true);
    TntButton1 = new QPushButton(QStringLiteral("OK"), this);
    TntButton1->setObjectName(QStringLiteral("TntButton1"));
    TntButton1->setGeometry(82, 56, 75, 25);
    ListChoice::Connect(TntComboBox1, this, [this] { TntComboBox1Select(); });
    connect(TntButton1, &QPushButton::clicked, this, &TFPazTipPas::TntButton1Click);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

void TFPazTipPas::TntComboBox1Select() {
    Guarded([&] {
        // The query runs on the main connection, whose escaping the name takes. A name it could not
        // escape sends nothing: the previous pick stays.
        TAbsDBConnect* connection = App().MainConnection;
        // Without a query or a main connection the pick is ignored, and SelectedTypeId keeps its
        // previous value.
        if (!Query || !connection) return;
        if (Query->Open(GradeTypeChoiceSql::GradeTypeId(*connection, TntComboBox1->currentText())))
            SelectedTypeId = Query->IsEmpty() ? 0 : Query->AsInteger(0);
        Query->Close();
    });
}

void TFPazTipPas::TntButton1Click() {
    if (SelectedTypeId != 0) {
        Confirmed = true;
        accept();
    } else {
        Global::RodytiZinute(this, Lng(769), Zinute::Information);
    }
}
