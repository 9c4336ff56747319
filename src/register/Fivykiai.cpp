#include "register/Fivykiai.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/controls/Typinglimit.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "platform/FormLayout.h"
#include "register/Eventdialoglayout.h"
#include "register/Eventdialogsql.h"

namespace {

using FormLayout::Make;

constexpr int NoteLimit = 480;
constexpr int OccurrenceGone = 941;

}  // namespace

TTIvykiai::TTIvykiai(QWidget* owner, int studentId, int occurrenceId) : QDialog(owner), StudentId(studentId) {
    const EventDialogLayout::Top top = EventDialogLayout::BuildTop(this, "TIvykiai", 201, "TntLabelIvykis");
    TntDateTimePickerIvykioDate = top.Date;
    TntLabelIvykis = top.EventsLabel;
    TntComboBoxIvykis = top.Events;
    TntStaticTextAprasymas = top.Task;
    TntLabelPastaba = Make<QLabel>(this, "TntLabelPastaba", 4, 112, 106, 17);
    TntLabelPastaba->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TntEditPastaba = Make<QPlainTextEdit>(this, "TntEditPastaba", 114, 110, 399, 50);
    TntEditPastaba->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitPlainTextLength(TntEditPastaba, NoteLimit);
    TntLabelBaluSk = Make<QLabel>(this, "TntLabelBaluSk", 4, 170, 106, 17);
    TntLabelBaluSk->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TntEditBaluSk = Make<QLineEdit>(this, "TntEditBaluSk", 114, 168, 60, 21);
    const EventDialogLayout::Buttons buttons = EventDialogLayout::BuildButtons(this, 168);
    TntButtonAdd = buttons.Add;
    TntButtonCancel = buttons.Cancel;

    // The list starts empty and the picker on today; the captions.
    setWindowTitle(Lng(365));
    TntLabelIvykis->setText(Lng(366));
    TntButtonAdd->setText(Lng(348));
    TntButtonCancel->setText(Lng(54));
    TntLabelPastaba->setText(Lng(349));
    TntLabelBaluSk->setText(Lng(350));
    TntEditPastaba->clear();
    // The dialog's own query.
    Query = Global::NewMainQuery();
    if (Query && !Query->IsValid()) Query.reset();
    // The picker on the date of the occurrence to preselect.
    if (occurrenceId >= 1 && Query) {
        Guarded([&] {
            if (Query->Open(EventDialogSql::OccurrenceDate(occurrenceId)) && !Query->IsEmpty())
                TntDateTimePickerIvykioDate->setDate(Query->AsDateTime("IvykioData").Date());
            Query->Close();
        });
    }
    // Only now does a change of the date reload the list.
    connect(TntDateTimePickerIvykioDate, &QDateEdit::dateChanged, this, &TTIvykiai::TntDateTimePickerIvykioDateChange);
    LoadEventsOfDate(TDateTime::FromDate(TntDateTimePickerIvykioDate->date()));
    // The occurrence preselected.
    if (occurrenceId >= 1) {
        for (const auto& occurrence : Occurrences)
            if (occurrence->OccurrenceId == occurrenceId) {
                const QSignalBlocker block(TntComboBoxIvykis);
                TntComboBoxIvykis->setCurrentIndex(occurrence->Index);
                break;
            }
    }
    // The chosen occurrence's points and task (none chosen: empty).
    TntComboBoxIvykisChange();
    // What an attach stores, as the dialog opens: the occurrence chosen, the note and the points.
    Typing.Add({TntComboBoxIvykis, TntEditPastaba, TntEditBaluSk});

    connect(TntComboBoxIvykis, &QComboBox::currentIndexChanged, this, &TTIvykiai::TntComboBoxIvykisChange);
    connect(TntButtonAdd, &QPushButton::clicked, this, &TTIvykiai::TntButtonAddClick);
    connect(TntButtonCancel, &QPushButton::clicked, this, &TTIvykiai::TntButtonCancelClick);
    DialogKeys::OnlyDefaultButton(this);
    // Esc leaves the dialog open with what was typed; Tab leaves its multi-line boxes.
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::TabMovesFocus(this);
}

TTIvykiai::~TTIvykiai() = default;

int TTIvykiai::ShowModal() {
    return exec();
}

void TTIvykiai::ReleaseQuery() {
    Query.reset();
    FreeOccurrenceList();
}

void TTIvykiai::FreeOccurrenceList() {
    Occurrences.clear();
}

TIvykisAprasymas* TTIvykiai::SelectedOccurrence() const {
    const int index = TntComboBoxIvykis->currentIndex();
    if (index < 0 || index >= static_cast<int>(Occurrences.size())) return nullptr;
    return Occurrences[static_cast<size_t>(index)].get();
}

void TTIvykiai::LoadEventsOfDate(TDateTime date) {
    Guarded([&] {
        if (!Query || !Query->Open(EventDialogSql::OccurrencesOfDate(StudentId, date))) {
            if (Query) Query->Close();
            Global::RodytiZinute(this, Lng(342), Zinute::Error);
            return;
        }
        const QSignalBlocker block(TntComboBoxIvykis);
        TntComboBoxIvykis->clear();
        FreeOccurrenceList();
        for (int i = 0; !Query->Eof(); Query->Next(), ++i) {
            auto occurrence = std::make_unique<TIvykisAprasymas>();
            occurrence->Index = i;
            occurrence->DefaultPoints = Query->AsInteger("BaluSkc");
            occurrence->OccurrenceId = Query->AsInteger("ID");
            occurrence->Description = Query->AsWideString("Aprasymas");
            TntComboBoxIvykis->addItem(Query->AsWideString("Pavadinimas"), occurrence->OccurrenceId);
            Occurrences.push_back(std::move(occurrence));
        }
        // Nothing is chosen until the teacher chooses.
        TntComboBoxIvykis->setCurrentIndex(-1);
        Query->Close();
    });
}

void TTIvykiai::TntDateTimePickerIvykioDateChange() {
    LoadEventsOfDate(TDateTime::FromDate(TntDateTimePickerIvykioDate->date()));
    // The date only lists the day's occurrences (an attach does not store it): the list filled
    // anew, with none chosen, is the program's.
    Typing.Settled({TntComboBoxIvykis});
    TntComboBoxIvykisChange();
}

void TTIvykiai::TntComboBoxIvykisChange() {
    const TIvykisAprasymas* occurrence = SelectedOccurrence();
    TntEditBaluSk->setText(occurrence ? QString::number(occurrence->DefaultPoints) : QString());
    // The points the chosen occurrence brings are the program's; points typed over them are not.
    Typing.Settled({TntEditBaluSk});
    TntStaticTextAprasymas->setText(occurrence ? occurrence->Description : QString());
}

void TTIvykiai::TntButtonAddClick() {
    const TIvykisAprasymas* occurrence = SelectedOccurrence();
    if (!occurrence || occurrence->OccurrenceId <= 0) {
        Global::RodytiZinute(this, Lng(366), Zinute::Information);
        return;
    }
    bool isNumber = false;
    const int points = TntEditBaluSk->text().toInt(&isNumber);
    if (TntEditBaluSk->text().isEmpty() || !isNumber) {
        Global::RodytiZinute(this, Lng(367), Zinute::Information);
        return;
    }
    if (Global::RodytiZinute(this, Lng(344), Zinute::Question) != Zinute::Yes) return;

    TAbsDBConnect* connection = App().MainConnection;
    // The rows the attach stored: 1, or 0 when the occurrence was deleted meanwhile; -1 failed.
    const auto attach = [&] {
        if (!Query->ExecSQL(EventDialogSql::AttachOccurrence(occurrence->OccurrenceId, StudentId, points, *connection,
                                                             TntEditPastaba->toPlainText())))
            return -1;
        return Query->RowsAffected();
    };
    const int stored = Query && connection ? Guarded(-1, attach) : -1;
    if (stored > 0) {
        Attached = true;
        accept();
        return;
    }
    // Refused to a teacher switched off or removed: said so, and the dialog keeps what she gave it.
    if (Global::TellWhenTeacherSwitchedOff(this, connection)) return;
    if (stored == 0) {
        // Nothing stored: the date's occurrences listed as they are now, the note and the
        // dialog kept for another choice.
        Global::RodytiZinute(this, Lng(OccurrenceGone), Zinute::Error);
        TntDateTimePickerIvykioDateChange();
    } else {
        Global::RodytiZinute(this, Lng(345), Zinute::Error);
    }
}

void TTIvykiai::TntButtonCancelClick() {
    reject();
}

bool TTIvykiai::HoldsUnsavedText() const {
    // Stored with an attach: nothing typed is left unstored then.
    return !Attached && Typing.Typed();
}

void TTIvykiai::reject() {
    if (Unsaved.MayReject()) QDialog::reject();
}

void RegisterEventsDialogForStudentCard() {
    CardServices().EventsDialog = [](QWidget* owner, int studentId, int occurrenceId) {
        return std::unique_ptr<TAbsEventsDialog>(new TTIvykiai(owner, studentId, occurrenceId));
    };
}
