/*
 * Lists one semester's timetables in a combo box and gives back the chosen one's ID and validity
 * dates. The timetables are read through the caller's query into records, kept in the same order
 * as the combo lines. The constructor fills the combo while its change signal is blocked, so OK
 * stays disabled until AcceptIfSingle or a later user change enables it. AcceptIfSingle closes the
 * dialog at once with OK when exactly one timetable is listed. The file also registers factories,
 * through which the student card creates this chooser and the report options dialog.
 */
#include "timetable/Fselecttvark.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/Guard.h"
#include "core/controls/Dialogkeys.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"
#include "timetable/Frptasmeninistvark.h"
#include "timetable/Selecttvarksql.h"

namespace {
// The result that Cancel passes to done(), which ModalResult then reads back through result().
constexpr int ModalResultCancel = 2;
}

TSelectTvark::TSelectTvark(QWidget* owner, TAbsDBQuery* query, int semesterId) : QDialog(owner), Query(query) {
    setObjectName(QStringLiteral("SelectTvark"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(266, 67);
    ComboTvark = new QComboBox(this);
    ComboTvark->setObjectName(QStringLiteral("ComboTvark"));
    ComboTvark->setEditable(false);
    ComboTvark->setGeometry(8, 8, 250, 21);
    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(102, 36, 75, 25);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(183, 36, 75, 25);

    // OK stays off until a line with a non-zero ID is chosen. The fill below cannot turn it on,
    // because the combo's signals are blocked during it.
    BtnOk->setEnabled(false);
    setWindowTitle(Lng(615));
    BtnOk->setText(Lng(610));
    BtnCancel->setText(Lng(611));

    connect(BtnOk, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
    connect(ComboTvark, &QComboBox::currentIndexChanged, this, &TSelectTvark::ComboTvarkChange);
    SetDataToCombo(semesterId);
    DialogKeys::KeepOpenOnEscape(this);
    DialogKeys::OnlyDefaultButton(this);
}

TSelectTvark::~TSelectTvark() = default;

void TSelectTvark::SetDataToCombo(int semesterId) {
    // Blocked so that clearing, adding and setCurrentIndex(0) do not call ComboTvarkChange.
    const QSignalBlocker block(ComboTvark);
    ComboTvark->clear();
    Records.clear();
    // With no query, or with semester 0, the combo stays empty. SelectedId then returns 0, and
    // AcceptIfSingle returns false.
    if (!Query || semesterId == 0) return;
    Guarded([&] {
        if (Query->Open(SelectTvarkSql::Timetables(semesterId)) && !Query->IsEmpty()) {
            for (; !Query->Eof(); Query->Next()) {
                auto record = std::make_unique<TvarkarastisClass>();
                record->ID = Query->AsInteger("ID");
                record->SemestrasID = Query->AsInteger("SemestrasID");
                record->GaliojaNuo = Query->AsDateTime("GaliojaNuo");
                record->GaliojaIki = Query->AsDateTime("GaliojaIki");
                record->Pavadinimas = Query->AsWideString("Pavadinimas");
                // Only the value 1 reads as true; any other number gives false.
                record->ArUzrakintas = Query->AsInteger("ArUzrakintas") == 1;
                record->ArAktyvus = Query->AsInteger("ArAktyvus") == 1;
                ComboTvark->addItem(record->Pavadinimas);
                // Records grow in the same order as the combo lines, so a combo index picks its
                // record directly.
                Records.push_back(std::move(record));
            }
            ComboTvark->setCurrentIndex(0);
        }
        // Reached also when the open fails or returns no rows, so the caller's query is always
        // left closed.
        Query->Close();
    });
}

const TvarkarastisClass* TSelectTvark::Selected() const {
    const int index = ComboTvark->currentIndex();
    // Covers index -1, the value of an empty combo, as well as an index beyond the records.
    if (index < 0 || index >= static_cast<int>(Records.size())) return nullptr;
    return Records[static_cast<size_t>(index)].get();
}

int TSelectTvark::SelectedId() const {
    const TvarkarastisClass* record = Selected();
    return record ? record->ID : 0;
}

// The chooser is centred over its owner when shown, whatever position the caller gives it.
void TSelectTvark::Place(int, int) {}

bool TSelectTvark::AcceptIfSingle() {
    // With nothing chosen the caller must show the dialog, and OK stays off there.
    if (SelectedId() == 0) return false;
    BtnOk->setEnabled(true);
    // With two or more lines OK is now enabled, but the user still has to choose one.
    if (ComboTvark->count() != 1) return false;
    // done() sets the result that ModalResult reads, so the caller can skip exec().
    done(ModalResultOk);
    return true;
}

int TSelectTvark::ShowModal() {
    return exec();
}

int TSelectTvark::ModalResult() const {
    return result();
}

int TSelectTvark::SelectedTimetable(TDateTime& validFrom, TDateTime& validTo) {
    const TvarkarastisClass* record = Selected();
    // With no selection the caller's dates are left untouched and the result is 0.
    if (!record) return 0;
    validFrom = record->GaliojaNuo;
    validTo = record->GaliojaIki;
    return record->ID;
}

void TSelectTvark::ComboTvarkChange() {
    if (SelectedId() != 0) BtnOk->setEnabled(true);
}

void RegisterTimetableDialogsForStudentCard() {
    // The returned unique_ptr deletes the dialog. As a QObject, the dialog also leaves its owner's
    // children when it is deleted.
    CardServices().TimetableChooser = [](QWidget* owner, TAbsDBQuery* query, int semesterId) {
        return std::unique_ptr<TAbsTimetableChooser>(new TSelectTvark(owner, query, semesterId));
    };
    CardServices().TimetableReportOptions = [](QWidget* owner, TDateTime validFrom, TDateTime validTo) {
        return std::unique_ptr<TAbsTimetableReportOptions>(new TRptAsmeninisTvark(owner, validFrom, validTo));
    };
}
