#include "register/Fivykis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/DateTime.h"
#include "platform/FormLayout.h"
#include "register/Eventdialoglayout.h"
#include "register/Eventdialogsql.h"

namespace {

using FormLayout::Make;

constexpr int DescriptionLimit = 480;

}  // namespace

TTIvykis::TTIvykis(QWidget* owner, TAbsDBQuery* query) : QDialog(owner), Query(query) {
    const EventDialogLayout::Top top = EventDialogLayout::BuildTop(this, "TIvykis", 225, "TntLabelIvykioTipas");
    TntDateTimePickerIvykioDate = top.Date;
    TntLabelIvykioTipas = top.EventsLabel;
    TntComboBoxIvykis = top.Events;
    TntStaticTextAprasymas = top.Task;
    TntLabelData = Make<QLabel>(this, "TntLabelData", 4, 10, 106, 17);
    TntLabelData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TntLabelAprasymas = Make<QLabel>(this, "TntLabelAprasymas", 4, 112, 106, 17);
    TntLabelAprasymas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TntMemoAprasymas = Make<QPlainTextEdit>(this, "TntMemoAprasymas", 114, 110, 399, 74);
    TntMemoAprasymas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitPlainTextLength(TntMemoAprasymas, DescriptionLimit);
    const EventDialogLayout::Buttons buttons = EventDialogLayout::BuildButtons(this, 192);
    TntButtonAdd = buttons.Add;
    TntButtonCancel = buttons.Cancel;

    setWindowTitle(Lng(359));
    TntLabelData->setText(Lng(360));
    TntLabelIvykioTipas->setText(Lng(347));
    TntLabelAprasymas->setText(Lng(354));
    TntButtonAdd->setText(Lng(348));
    TntButtonCancel->setText(Lng(54));
    TntStaticTextAprasymas->clear();
    TntMemoAprasymas->clear();

    // The event types by display name, each with its ID; a choice reaches OnSelectionChange.
    TypeAdapter = std::make_unique<TDataNuoIki_ForIvykiaiTipai>(this);
    TypeSelector = std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), TntComboBoxIvykis, nullptr,
                                                 nullptr, nullptr, nullptr, TypeAdapter.get());

    connect(TntButtonAdd, &QPushButton::clicked, this, &TTIvykis::TntButtonAddClick);
    connect(TntButtonCancel, &QPushButton::clicked, this, &TTIvykis::TntButtonCancelClick);
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
    Typing.Add({TntDateTimePickerIvykioDate, TntComboBoxIvykis, TntMemoAprasymas});
    // An occurrence held after a lost answer keeps what it was made of.
    Unanswered.KeepWhileHeld({TntDateTimePickerIvykioDate, TntComboBoxIvykis, TntMemoAprasymas});
}

TTIvykis::~TTIvykis() {
    ReleaseBinder();
}

void TTIvykis::ReleaseBinder() {
    // The binder goes first: it unhooks the combo and still refers to its adapter.
    TypeSelector.reset();
    TypeAdapter.reset();
}

void TTIvykis::OnSelectionChange(const QString& key, int id1, int /*id2*/) {
    if (key != QLatin1String("IVTIPAI")) return;
    QString task;
    Guarded([&] {
        if (Query && Query->Open(EventDialogSql::EventTask(id1))) {
            if (!Query->Eof()) task = Query->AsWideString("Uzduotis");
            Query->Close();
        }
    });
    TntStaticTextAprasymas->setText(Lng(361) + task);
}

void TTIvykis::OnDataChange(int /*id1*/, int /*id2*/) {}

QString TTIvykis::GetSql_2(int /*parentId*/) {
    return {};
}

QString TTIvykis::GetSqlKlase(int /*id1*/, int /*id2*/) {
    return {};
}

QString TTIvykis::GetSql_1() {
    return {};
}

QString TTIvykis::GetPirmas_1() {
    return {};
}

QString TTIvykis::GetPirmas_2() {
    return {};
}

void TTIvykis::TntButtonAddClick() {
    // An occurrence whose save got no answer is looked up first: saved when stored, never twice.
    if (!Unanswered.MayCreate()) return;
    const int type = TypeSelector ? TypeSelector->SelectedId_1() : -1;
    if (type <= 0) {
        Global::RodytiZinute(this, Lng(362), Zinute::Information);
        return;
    }
    const QString description = TntMemoAprasymas->toPlainText();
    if (description.isEmpty()) {
        Global::RodytiZinute(this, Lng(363), Zinute::Information);
        return;
    }
    // The occurrence in a transaction whose start goes with the insert. Its ID comes with the
    // insert's own answer: a COMMIT whose answer was lost is looked up by it, so that another
    // computer's occurrence of the same type, day and description is never taken for this one. An
    // insert whose answer was lost went with its transaction: nothing was stored.
    TAbsDBConnect* connection = App().MainConnection;
    const TDateTime day = TDateTime::FromDate(TntDateTimePickerIvykioDate->date());
    SaveTransaction transaction(connection, true);
    int added = 0;
    const auto add = [&] {
        // No row: refused to a teacher switched off or removed meanwhile.
        if (!Query->ExecSQL(EventDialogSql::AddOccurrence(type, day, *connection, description)) ||
            Query->RowsAffected() != 1)
            return false;
        added = Query->InsertedID();
        return added >= 1;
    };
    const bool saved = Query && transaction.Started() && Guarded(false, add);
    if (Query) Query->Close();
    // Saved: the dialog closes on the occurrence, which the events dialog then offers first.
    const auto done = [this](int occurrence) {
        NewOccurrenceId = occurrence;
        accept();
    };
    if (saved && transaction.Commit()) return done(added);
    if (saved && transaction.CommitAnswerLost()) {
        Unanswered.Failed(true, UnansweredCreate::RecordLookUp(Query, "ivykiai_faktas", added), done,
                          [this] { Global::RodytiZinute(this, Lng(364), Zinute::Error); });
        return;
    }
    transaction.Rollback();
    Global::TellWriteRefused(this, connection, Lng(364));
}

void TTIvykis::TntButtonCancelClick() {
    reject();
}

bool TTIvykis::HoldsUnsavedText() const {
    // Stored with the occurrence: nothing typed is left unstored then.
    return NewOccurrenceId == 0 && Typing.Typed();
}

void TTIvykis::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}
