// The register window's register area: the list of the teacher's registers with the semester
// choice, the rename, the buttons beside the list (a new lesson, the last lesson) and the hidden
// management panel, and the one register the window shows.
//
// The window shows one register at a time (Shown: its ID and its title as the list shows it).
// Its grade book is built for it, the rename field holds its name, its row is highlighted, and
// every command acts on it. The list's highlight is the teacher's choice only when it is made:
// the keys (and code that selects a row) choose as they move the highlight, the mouse at its
// release on the highlighted row. A press that slides off its row, or a click in the list's empty
// part, chooses nothing and the highlight goes back to the shown register; so does a choice the
// teacher takes back at the question before a typed name goes (UnsavedText::Keeper, text 868).
// The same question comes before another semester or the semester box throws the name away.
//
//   form.TntListBoxDienynai->setCurrentRow(2);   // row 2's register shown (asked first when typed)
//   form.ShownRegisterId();                      // what every command acts on
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/Nustatymai.h"
#include "core/controls/Unsavedtext.h"
#include "core/controls/Waitform.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredcreate.h"
#include "core/selectors/Selectorcontrols.h"
#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "core/selectors/Tpamokosfilterpanel.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lesson/Lessonsql.h"
#include "platform/AdvPanel.h"
#include "platform/FormLayout.h"
#include "register/Dienynasservices.h"
#include "register/Dienynassql.h"
#include "register/Fdienynas.h"
#include "register/Registerlistsql.h"

// The register list: a list box that tells the window when the teacher's doing on it is over.
// Qt highlights the row under a press at once and moves the highlight as the pressed mouse moves,
// and a key moves the highlight in steps; only the release says whether the teacher clicked the
// row, and only the key's end where the highlight came to rest.
class TRegisterListBox final : public QListWidget {
public:
    using QListWidget::QListWidget;

    bool Pressed = false;                    // a mouse button is down on the list
    bool KeyBusy = false;                    // the list is handling a key
    std::function<void(QPoint)> OnReleased;  // where the press ended, in the viewport
    std::function<void()> OnKeyDone;         // a key the list handled

    bool Busy() const { return Pressed || KeyBusy; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        Pressed = true;
        QListWidget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Pressed = true;
        QListWidget::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QListWidget::mouseMoveEvent(event);
        // A release the list never saw (the press went to a window that opened meanwhile).
        if (Pressed && event->buttons() == Qt::NoButton) Released(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QListWidget::mouseReleaseEvent(event);
        if (Pressed && event->buttons() == Qt::NoButton) Released(event->position().toPoint());
    }
    void keyPressEvent(QKeyEvent* event) override {
        {
            const QScopedValueRollback busy(KeyBusy, true);
            QListWidget::keyPressEvent(event);
        }
        if (OnKeyDone) OnKeyDone();
    }

private:
    void Released(QPoint at) {
        Pressed = false;
        if (OnReleased) OnReleased(at);
    }
};

namespace {

using FormLayout::Named;

constexpr int RenameQuestion = 667;
constexpr int RenameFailed = 504;
constexpr int OnlyOwnRegisters = 505;
constexpr int NoRenameForClassTeacher = 883;

Nustatymai* Settings() {
    return App().Settings;
}

}  // namespace

// --- The register area ---

void TFormDienynas::BuildRegisterPanel() {
    AdvPanel1 = new TAdvPanel(this, QStringLiteral("AdvPanel1"));
    AdvPanel1->SetFullHeight(RegisterAreaHeight);
    QWidget* area = AdvPanel1->Body();
    connect(AdvPanel1, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel1CaptionClick);

    // The list with the semester choice above it and the rename below it.
    ChPagalSemestra = Named<QCheckBox>(area, "ChPagalSemestra");
    connect(ChPagalSemestra, &QCheckBox::clicked, this, [this] { ChPagalSemestraClick(); });
    RegisterList = new TRegisterListBox(area);
    RegisterList->setObjectName(QStringLiteral("TntListBoxDienynai"));
    TntListBoxDienynai = RegisterList;
    TntListBoxDienynai->setMouseTracking(true);
    TntListBoxDienynai->viewport()->installEventFilter(this);
    TntEditDienynas = Named<QLineEdit>(area, "TntEditDienynas");
    TntEditDienynas->setMaxLength(255);
    Typing.Add({TntEditDienynas});
    AdvGlowButtonEditDien = Named<QPushButton>(area, "AdvGlowButtonEditDien");
    connect(AdvGlowButtonEditDien, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonEditDienClick);

    ConnectRegisterList();
    BtNewPamDienynas = Named<QPushButton>(area, "BtNewPamDienynas");
    connect(BtNewPamDienynas, &QPushButton::clicked, this, &TFormDienynas::BtNewPamDienynasClick);
    BtPaskutineVesmar = Named<QPushButton>(area, "BtPaskutineVesmar");
    connect(BtPaskutineVesmar, &QPushButton::clicked, this, &TFormDienynas::BtPaskutineVesmarClick);
    AdvGlowButtonKontrolinis = Named<QPushButton>(area, "AdvGlowButtonKontrolinis");
    connect(AdvGlowButtonKontrolinis, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonKontrolinisClick);
    AdvGlowButtonTvarkarasciai = Named<QPushButton>(area, "AdvGlowButtonTvarkarasciai");
    connect(AdvGlowButtonTvarkarasciai, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonTvarkarasciaiClick);
    BtAukletojoDienynas = Named<QPushButton>(area, "BtAukletojoDienynas");
    connect(BtAukletojoDienynas, &QPushButton::clicked, this, &TFormDienynas::BtAukletojoDienynasClick);
    AdvGlowButtonDisconnect = Named<QPushButton>(area, "AdvGlowButtonDisconnect");
    connect(AdvGlowButtonDisconnect, &QPushButton::clicked, this, &TFormDienynas::AdvGlowButtonDisconnectClick);

    // Register management: the filter's combos and labels and the add and delete buttons are
    // there for the filter and are never shown, so the panel shows its caption only.
    AdvPanel3 = new TAdvPanel(area, QStringLiteral("AdvPanel3"));
    AdvPanel3->SetFullHeight(120);
    AdvPanel3->SetCollapsed(true);
    connect(AdvPanel3, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel3CaptionClick);
    FilterPanel = new TPamokosFilterPanel(TPamokosFilterPanel::Kind::Register, AdvPanel3->Body());
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    FilterPanel->hide();
    CbTikslinesKlases2 = FilterPanel->CbTikslinesKlases;
    CbMetai2 = FilterPanel->CbMetai;
    CbKlasesGrupes2 = FilterPanel->CbKlasesGrupes;
    CbDiscGrupes2 = FilterPanel->CbDiscGrupes;
    CbDisciplinos2 = FilterPanel->CbDisciplinos;
    CbLygiai2 = FilterPanel->CbLygiai;
    CbPamokosTipai2 = FilterPanel->CbPamokosTipai;
    LbTikslineKlase2 = FilterPanel->LbTikslineKlase;
    LbAddKlaseGrupe2 = FilterPanel->LbAddKlaseGrupe;
    LbDisciplina2 = FilterPanel->LbDisciplina;
    LbLygis2 = FilterPanel->LbLygis;
    LbPamokosTipas2 = FilterPanel->LbPamokosTipas;
    CbMetai2->setEnabled(false);
    BtAddDienynas = Named<QPushButton>(AdvPanel3->Body(), "BtAddDienynas");
    BtAddDienynas->hide();
    connect(BtAddDienynas, &QPushButton::clicked, this, &TFormDienynas::BtAddDienynasClick);
    BtDelDienynas = Named<QPushButton>(AdvPanel3->Body(), "BtDelDienynas");
    BtDelDienynas->hide();
    connect(BtDelDienynas, &QPushButton::clicked, this, &TFormDienynas::BtDelDienynasClick);
    // The semester combo is the filter's, shown in the register area.
    CbSemestrai2 = FilterPanel->CbSemestrai;
    CbSemestrai2->setParent(area);
    CbSemestrai2->show();
    // A semester is chosen from the list, by the arrow keys or by Enter on its whole name; letters
    // typed into the text choose none (the filter does not follow the text, InitRegisterWindow).
    connect(CbSemestrai2, &QComboBox::activated, this, [this] { CbSemestrai2Select(); });
    CbSemestrai2->installEventFilter(this);

    // Class reports: twelve buttons shown in class-teacher mode.
    AdvPanel4 = new TAdvPanel(area, QStringLiteral("AdvPanel4"));
    AdvPanel4->SetFullHeight(TAdvPanel::CaptionHeight + ReportsPanelGrowth);
    AdvPanel4->SetCollapsed(true);
    connect(AdvPanel4, &TAdvPanel::CaptionClick, this, &TFormDienynas::AdvPanel4CaptionClick);
    QWidget* reports = AdvPanel4->Body();
    BtPralPam = Named<QPushButton>(reports, "BtPralPam");
    BtKlPasiekimai = Named<QPushButton>(reports, "BtKlPasiekimai");
    BtKlMokSar = Named<QPushButton>(reports, "BtKlMokSar");
    BtKlMokVid = Named<QPushButton>(reports, "BtKlMokVid");
    AdvGlowButton1 = Named<QPushButton>(reports, "AdvGlowButton1");
    BtKlasesDalyvavimai = Named<QPushButton>(reports, "BtKlasesDalyvavimai");
    BtKlasLank = Named<QPushButton>(reports, "BtKlasLank");
    BtKlPasiekimaiDoubleExtended = Named<QPushButton>(reports, "BtKlPasiekimaiDoubleExtended");
    AdvGlowButtonKlasesElgesys = Named<QPushButton>(reports, "AdvGlowButtonKlasesElgesys");
    AdvGlowButtonWebTevuLankomumas = Named<QPushButton>(reports, "AdvGlowButtonWebTevuLankomumas");
    BtMokinioPazyma = Named<QPushButton>(reports, "BtMokinioPazyma");
    BtMokinioCharakteristika = Named<QPushButton>(reports, "BtMokinioCharakteristika");
    auto* reportGrid = new QGridLayout(reports);
    reportGrid->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    const QList<QPushButton*> shown = {BtKlasLank,
                                       BtPralPam,
                                       BtKlPasiekimai,
                                       BtKlPasiekimaiDoubleExtended,
                                       BtKlMokSar,
                                       BtKlMokVid,
                                       AdvGlowButton1,
                                       BtKlasesDalyvavimai,
                                       AdvGlowButtonKlasesElgesys,
                                       AdvGlowButtonWebTevuLankomumas,
                                       BtMokinioPazyma,
                                       BtMokinioCharakteristika};
    for (int i = 0; i < shown.size(); ++i) reportGrid->addWidget(shown[i], i / 4, i % 4);

    // Placing: the list column, the button column, the management panel; the reports panel below.
    auto* listColumn = new QVBoxLayout;
    auto* semesterRow = new QHBoxLayout;
    semesterRow->addWidget(CbSemestrai2, 1);
    semesterRow->addWidget(ChPagalSemestra);
    listColumn->addLayout(semesterRow);
    listColumn->addWidget(TntListBoxDienynai, 1);
    auto* renameRow = new QHBoxLayout;
    renameRow->addWidget(TntEditDienynas, 1);
    renameRow->addWidget(AdvGlowButtonEditDien);
    listColumn->addLayout(renameRow);

    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* button : {BtNewPamDienynas, BtPaskutineVesmar, AdvGlowButtonKontrolinis,
                                AdvGlowButtonTvarkarasciai, BtAukletojoDienynas})
        buttonColumn->addWidget(button);
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(AdvGlowButtonDisconnect);

    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(AdvPanel3);
    sideColumn->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(listColumn, 3);
    top->addLayout(buttonColumn, 1);
    top->addLayout(sideColumn, 1);

    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(4, TAdvPanel::CaptionHeight + 4, 4, 4);
    areaLayout->addLayout(top, 1);
    areaLayout->addWidget(AdvPanel4);
}

void TFormDienynas::ConnectRegisterList() {
    // The list's signals are blocked whenever the window itself highlights a row: what reaches
    // these is the teacher's doing (or a caller's that selects a row as the teacher would).
    connect(TntListBoxDienynai, &QListWidget::itemSelectionChanged, this, [this] { RegisterListChanged(); });
    connect(TntListBoxDienynai, &QListWidget::currentItemChanged, this, [this] { RegisterListChanged(); });
    RegisterList->OnReleased = [this](QPoint at) { RegisterListReleased(at); };
    RegisterList->OnKeyDone = [this] { RegisterListChanged(); };
    // Rows taken out of the list (the window's own rebuild aside, which puts the shown register
    // back): the shown register is one of its rows, or nothing is shown.
    const auto rowsGone = [this] {
        if (!RebuildingList && Shown.Id >= 1 && RowOfRegister(Shown.Id, Shown.Name) < 0) ShowNoRegister();
    };
    connect(TntListBoxDienynai->model(), &QAbstractItemModel::modelReset, this, rowsGone);
    connect(TntListBoxDienynai->model(), &QAbstractItemModel::rowsRemoved, this, rowsGone);
}

void TFormDienynas::DisconnectRegisterList() {
    // The list empties itself as it goes: nothing of the window is left to follow it.
    if (!RegisterList) return;
    RegisterList->model()->disconnect(this);
    RegisterList->disconnect(this);
    RegisterList->OnReleased = nullptr;
    RegisterList->OnKeyDone = nullptr;
}

void TFormDienynas::RegisterListChanged() {
    // While the mouse is down the highlight follows it, and a key may move it more than once: the
    // release, or the key's end, decides.
    if (RegisterList->Busy()) return;
    const QList<QListWidgetItem*> selected = TntListBoxDienynai->selectedItems();
    if (selected.isEmpty()) {
        // Taken off (Ctrl+Space): the shown register stays highlighted. Its row gone from the
        // list: nothing is shown.
        if (Shown.Id < 1) return;
        if (RowOfRegister(Shown.Id, Shown.Name) < 0)
            ShowNoRegister();
        else
            HighlightShownRegister();
        return;
    }
    // A move of the highlight changes the selection and the current row one after the other: the
    // first of the two that finds them together chooses, and a row the focus made current without
    // selecting it is no choice. The shown register's own row chooses nothing new.
    if (selected.first() != TntListBoxDienynai->currentItem()) return;
    if (ShownRow.isValid() && TntListBoxDienynai->currentIndex() == ShownRow) return;
    ChooseRegister(selected.first()->data(Qt::UserRole).toInt());
}

void TFormDienynas::RegisterListReleased(QPoint at) {
    const QListWidgetItem* item = TntListBoxDienynai->itemAt(at);
    if (item && item->isSelected())
        ChooseRegister(item->data(Qt::UserRole).toInt());  // the shown register again: drawn again
    else
        HighlightShownRegister();
}

void TFormDienynas::ChooseRegister(int registerId) {
    switch (Unsaved.Another(registerId, Shown.Id, UnsavedText::BeforeAnotherRegister)) {
        case UnsavedText::Choice::Show:
        case UnsavedText::Choice::Keep:
            ShowRegister(registerId);
            break;
        case UnsavedText::Choice::Stay:
            HighlightShownRegister();
            break;
    }
}

int TFormDienynas::RowOfRegister(int registerId, const QString& title) const {
    if (!TntListBoxDienynai || registerId < 1) return -1;
    int sameTitle = -1;
    int first = -1;
    for (int row = 0; row < TntListBoxDienynai->count(); ++row) {
        const QListWidgetItem* item = TntListBoxDienynai->item(row);
        if (item->data(Qt::UserRole).toInt() != registerId) continue;
        if (item->isSelected()) return row;
        if (sameTitle < 0 && item->text() == title) sameTitle = row;
        if (first < 0) first = row;
    }
    return sameTitle >= 0 ? sameTitle : first;
}

void TFormDienynas::HighlightShownRegister() {
    const QSignalBlocker quiet(TntListBoxDienynai);
    const int row = RowOfRegister(Shown.Id, Shown.Name);
    if (row < 0) {
        TntListBoxDienynai->selectionModel()->clear();
        ShownRow = QPersistentModelIndex();
        return;
    }
    if (TntListBoxDienynai->currentRow() != row || !TntListBoxDienynai->item(row)->isSelected())
        TntListBoxDienynai->setCurrentRow(row);
    ShownRow = TntListBoxDienynai->currentIndex();
}

void TFormDienynas::ShowNoRegister() {
    Shown = {};
    HighlightShownRegister();
    TntEditDienynas->clear();
    Typing.Settled();
    FitRenameField();
    BuildGradeBook(0, 0);
}

void TFormDienynas::BuildGradeBook(int registerId, int activityTypeId) {
    GradeBookRegisterId = std::max(registerId, 0);
    FillGradeBook(registerId, activityTypeId);
}

void TFormDienynas::TntListBoxDienynaiClick() {
    const QList<QListWidgetItem*> selected = TntListBoxDienynai->selectedItems();
    if (!selected.isEmpty())
        ChooseRegister(selected.first()->data(Qt::UserRole).toInt());
    else if (Shown.Id >= 1)
        HighlightShownRegister();
    else
        ShowRegister(-1);  // nothing shown: the rename field and the period start over
}

void TFormDienynas::ShowRegister(int registerId, bool toGradeBookTab) {
    // The register shown drawn again (a grade book switch, another click on it) keeps a name
    // typed for it.
    const std::optional<QString> kept = registerId >= 1 && registerId == Shown.Id && NameTyped()
                                            ? std::optional(TntEditDienynas->text())
                                            : std::nullopt;
    // The rename field takes typing as the register shown (or none) allows, however this ends.
    const auto fitRename = qScopeGuard([this] { FitRenameField(); });
    Guarded([&] {
        // The activity-type combo's handler ignores what the binder selects meanwhile.
        LoadingRegister = true;
        const auto loaded = qScopeGuard([this] { LoadingRegister = false; });
        // The rename field and the period picker start over; the picker's own change handler is
        // not run for what is set here.
        TntEditDienynas->clear();
        Typing.Settled();
        const int row = RowOfRegister(registerId, Shown.Name);
        Shown = {};
        {
            const QSignalBlocker quiet(EdLktrpNuo2);
            EdLktrpNuo2->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));
            EdLktrpNuo2->setDate(TDateTime::Now().Date());
        }
        // Only a listed register is shown, under the title its row shows.
        if (registerId < 1 || row < 0) {
            HighlightShownRegister();
            return;
        }
        Shown = {registerId, TntListBoxDienynai->item(row)->text()};
        HighlightShownRegister();
        TntEditDienynas->setText(Shown.Name);
        Typing.Settled();
        if (kept) TntEditDienynas->setText(*kept);
        if (!MainQuery) return;
        // The register's semester and the list of its activity types travel together.
        std::optional<Global::PrefetchScope> joint;
        joint.emplace(
            QStringList{RegisterListSql::RegisterSemester(registerId), TDataNuoIki_ForPamTipai(registerId).GetSql_1()});
        // The register's semester and activity type; the picker within the semester.
        int semester = -1;
        int activityType = -1;
        if (MainQuery->Open(RegisterListSql::RegisterSemester(registerId)) && !MainQuery->Eof()) {
            semester = MainQuery->AsInteger("SemestrasID");
            if (semester < 1) semester = -1;
            activityType = MainQuery->AsInteger("UzsiemimoTipasID");
            const QDate first = MainQuery->AsDateTime("DataNuo").Date();
            const QDate last = MainQuery->AsDateTime("DataIki").Date();
            const QSignalBlocker quiet(EdLktrpNuo2);
            EdLktrpNuo2->setDateRange(first, last);
            EdLktrpNuo2->setDate(first);
        }
        MainQuery->Close();
        // The activity types of the register, its own chosen. The binder goes before the adapter
        // it reports to.
        ActivityTypeBinder.reset();
        ActivityTypeAdapter.reset();
        ActivityTypeAdapter = std::make_unique<TDataNuoIki_ForPamTipai>(registerId);
        ActivityTypeBinder =
            std::make_unique<TDataNuoIki>(this, QString(), QString(), QString(), CbDienApjungtiUzsiemimus, nullptr,
                                          nullptr, nullptr, nullptr, ActivityTypeAdapter.get());
        ActivityTypeBinder->ShowThisAndNotify(activityType, -1, -1);
        joint.reset();
        // The announcements follow the register's semester.
        if (semester != AnnouncementSemesterId) {
            AnnouncementSemesterId = semester;
            if (Announcements) Announcements->SemestrasID = semester > 0 ? semester : 0;
        }
        // The grade book of the register; the calendar tab (or any tab but the grade book's, when
        // the tab stays) keeps what it shows, and the grade book tab builds it when it is chosen.
        const QWidget* tab = AdvPageControl1->currentWidget();
        if (toGradeBookTab ? tab != AdvTabSheetCalendar : tab == AdvTabSheet1) {
            {
                const QSignalBlocker quiet(AdvPageControl1);
                AdvPageControl1->setCurrentWidget(AdvTabSheet1);
            }
            BuildGradeBook(registerId, activityType);
        }
    });  // LoadingRegister false on every way out
}

// --- The rename ---

bool TFormDienynas::NameTyped() const {
    return Shown.Id >= 1 && Typing.Typed();
}

void TFormDienynas::ForgetTypedName() {
    Typing.Restore();
}

int TFormDienynas::RenameNotOffered() const {
    if (TeacherId != static_cast<int>(App().LoggedUserID)) return OnlyOwnRegisters;
    if (ClassTeacherMode) return NoRenameForClassTeacher;
    return 0;
}

void TFormDienynas::FitRenameField() {
    // A name typed where the rename is not offered, or while no register is shown, could never be
    // stored, and the next register shown would replace it unasked.
    TntEditDienynas->setReadOnly(RenameNotOffered() != 0 || Shown.Id < 1);
}

void TFormDienynas::AdvGlowButtonEditDienClick() {
    if (Global::RodytiZinute(this, Lng(RenameQuestion), Zinute::Question) != Zinute::Yes) return;
    RenameRegister();
}

bool TFormDienynas::RenameRegister() {
    // The register shown, whatever row is highlighted.
    const int registerId = Shown.Id;
    if (registerId < 0) return false;
    if (const int why = RenameNotOffered(); why != 0) {
        Global::RodytiZinute(this, Lng(why), Zinute::Information);
        return false;
    }
    if (registerId == 0 || !MainQuery) return false;
    // A name the connection could not escape renames nothing, and neither does a register deleted
    // or handed to another teacher meanwhile (the write then changes no row).
    // A name the teacher did not change here stays as it is stored now (another copy of the program
    // may have renamed the register).
    TAbsDBConnect* connection = App().MainConnection;
    const auto user = static_cast<unsigned int>(App().LoggedUserID);
    const std::optional<QString> name =
        Typing.Typed({TntEditDienynas}) ? std::optional<QString>(TntEditDienynas->text()) : std::nullopt;
    const auto rename = [&] {
        const bool ran = MainQuery->ExecSQL(DienynasSql::RenameRegister(*connection, name, registerId, user));
        return WroteExistingRow(*MainQuery, ran ? MainQuery->RowsAffected() : -1,
                                DienynasSql::OwnRegister(registerId, user));
    };
    const bool renamed = connection && Guarded(false, rename);
    MainQuery->Close();
    if (!renamed) {
        Global::TellWriteRefused(this, connection, Lng(RenameFailed));
        return false;
    }
    // Stored: the list shows the new name, the field no name typed.
    Shown.Name = TntEditDienynas->text();
    Typing.Settled();
    LoadRegisterList();
    return true;
}

// --- The semester ---

void TFormDienynas::OnFilterChanged(const QString& /*tag*/, LessonFilterValues values) {
    FilterValues = values;
    // A filter being made reports its first values: the window puts its own semester back
    // and loads its list right after.
    if (MakingFilter) return;
    const int semester = static_cast<int>(values.SemestrasID);
    if (semester == SemesterId) return;
    // Another semester shows none of this one's registers: a name typed for the shown register
    // goes only with the question, and the teacher who keeps it keeps the semester too. The
    // combo's activation that follows the change at once then changes nothing either.
    if (!Unsaved.MayGo(UnsavedText::BeforeAnotherRegister)) {
        SemesterChoiceRefused = true;
        QTimer::singleShot(0, this, [this] { SemesterChoiceRefused = false; });
        PutSemesterBack();
        return;
    }
    SemesterId = semester;
    if (ChPagalSemestra->isChecked()) {
        LoadRegisterList();
    } else {
        // Ticked by code: Qt runs no click handler for that, so it is called here.
        ChPagalSemestra->setChecked(true);
        ChPagalSemestraClick();
    }
}

void TFormDienynas::PutSemesterBack() {
    // Not quietly: the filter follows the combo back (and reports the semester shown, which
    // changes nothing here).
    const int index = selectors::IndexOfId(CbSemestrai2, SemesterId);
    if (index < 0) return;
    if (index != CbSemestrai2->currentIndex()) CbSemestrai2->setCurrentIndex(index);
    // Text typed into the combo leaves its current item where it was: the text goes back too.
    if (CbSemestrai2->isEditable() && CbSemestrai2->currentText() != CbSemestrai2->itemText(index))
        CbSemestrai2->setEditText(CbSemestrai2->itemText(index));
}

void TFormDienynas::CbSemestrai2Select() {
    if (SemesterChoiceRefused) {
        SemesterChoiceRefused = false;
        return;
    }
    // The grade book is emptied: a name typed for the shown register goes only with the question.
    if (!Unsaved.MayGo(UnsavedText::BeforeAnotherRegister)) {
        PutSemesterBack();
        return;
    }
    SemesterId = Global::SelectedComboId(CbSemestrai2, true);
    LoadRegisterList();
    ShowNoRegister();
    AdvPageControl1Change();
    if (!ClassTeacherMode) {
        bool isClassTeacherOfClass = false;
        BtAukletojoDienynas->setEnabled(CheckClassTeacherRights(isClassTeacherOfClass));
    }
}

// --- The register list ---

void TFormDienynas::TntListBoxDienynaiMouseMove(int x, int y) {
    Global::ListBoxItemHint(TntListBoxDienynai, x, y, &LastHintIndex);
}

void TFormDienynas::CbSemestrai2DropDown() {
    Global::FitComboDropDownWidth(CbSemestrai2);
}

void TFormDienynas::LoadSemesters() {
    Guarded([&] {
        if (!MainQuery) return;
        int year = 0;
        if (MainQuery->Open(RegisterListSql::SemesterYear(SemesterId)) && !MainQuery->Eof())
            year = MainQuery->AsInteger(0);
        MainQuery->Close();
        Global::LoadComboBox(CbSemestrai2, RegisterListSql::SemestersOfYear(year), SemesterId, QString());
    });
}

void TFormDienynas::LoadRegisterList() {
    bool shownGone = false;
    Guarded([&] {
        if (!MainQuery) return;
        RegisterListSql::ListChoice choice;
        choice.ClassTeacherMode = ClassTeacherMode;
        choice.TeacherId = TeacherId;
        choice.SemesterId = SemesterId;
        choice.OnlyThisSemester = ChPagalSemestra->isChecked();
        choice.UserId = App().LoggedUserID;
        // Closed however the rebuild ends.
        const auto closeQuery = qScopeGuard([this] {
            if (MainQuery) MainQuery->Close();
        });
        // A list that cannot be read stays as it was, and the teacher is told.
        if (!Global::OpenForList(this, MainQuery.get(), RegisterListSql::Registers(choice))) return;
        if (!TntListBoxDienynai || TeacherId == 0) return;
        // The rebuild and the highlight put back are not the teacher's choice.
        const QSignalBlocker quiet(TntListBoxDienynai);
        const QScopedValueRollback rebuilding(RebuildingList, true);
        TntListBoxDienynai->clear();
        const QString caseSql = CTTKlasesConfig().ClassNameCaseSql(QStringLiteral("k.Klase"), App().MainConnection);
        // The rows are read whole first: the titles of all their classes and groups then come in
        // one statement per kind, however many registers the list holds.
        struct Row {
            int Id;
            bool OwnName;
            QString List, Name, TeacherShort, Semester, TypePrefix;
        };
        std::vector<Row> rows;
        QStringList lists;
        for (; !MainQuery->Eof(); MainQuery->Next()) {
            using namespace RegisterListSql;
            rows.push_back({MainQuery->AsInteger(ColId), MainQuery->AsInteger(ColOwnName) == 1,
                            MainQuery->AsWideString(ColList), MainQuery->AsWideString(ColName),
                            MainQuery->AsWideString(ColTeacherShort), MainQuery->AsWideString(ColSemester),
                            MainQuery->AsWideString(ColTypePrefix)});
            if (!rows.back().OwnName) lists << rows.back().List;
        }
        const QStringList titles = ClassGroupTitles(lists, caseSql);
        qsizetype titled = 0;
        for (const Row& row : rows) {
            const QString title = row.OwnName ? QString() : titles.value(titled++);
            auto* item = new QListWidgetItem(RegisterListSql::ItemText(row.Name, row.OwnName, title, row.TeacherShort,
                                                                       row.Semester, row.TypePrefix));
            item->setData(Qt::UserRole, row.Id);
            TntListBoxDienynai->addItem(item);
        }
        // The shown register keeps its highlight and takes its row's title anew (a new name, another
        // language); a name typed for it stays as typed.
        if (Shown.Id < 1) return;
        const int shownRow = RowOfRegister(Shown.Id, Shown.Name);
        if (shownRow < 0) {
            shownGone = true;
            return;
        }
        const bool typed = NameTyped();
        Shown.Name = TntListBoxDienynai->item(shownRow)->text();
        if (!typed) {
            TntEditDienynas->setText(Shown.Name);
            Typing.Settled();
        }
        HighlightShownRegister();
    });
    // Not listed any more (deleted, another semester): nothing is shown.
    if (shownGone) ShowNoRegister();
}

QStringList TFormDienynas::ClassGroupTitles(const QStringList& classGroupLists, const QString& targetClassCaseSql) {
    QStringList none;
    for (qsizetype i = 0; i < classGroupLists.size(); ++i) none << QString();
    TAbsDBConnect* connection = App().MainConnection;
    if (!MainQuery || !connection) return none;
    // A query of its own: callers may walk rows on MainQuery meanwhile.
    const QueryPtr query = Global::NewMainQuery();
    if (!query->IsValid()) return none;
    return RegisterListSql::ReadClassGroupTitles(*query, *connection, classGroupLists, targetClassCaseSql, Lng(23));
}

void TFormDienynas::ChPagalSemestraClick() {
    if (IsConstructing) return;
    // The grade book is emptied: a name typed for the shown register goes only with the question,
    // and the teacher who keeps it keeps the box as it was.
    if (!Unsaved.MayGo(UnsavedText::BeforeAnotherRegister)) {
        ChPagalSemestra->setChecked(!ChPagalSemestra->isChecked());
        return;
    }
    LoadRegisterList();
    ShowNoRegister();
    // The calendar's free-periods box is ticked and usable exactly while the list keeps to the
    // chosen semester. Set by code: its own handler runs after a change, as after a click.
    const bool hidWindows = Ch_NerodytiLangu->isChecked();
    Ch_NerodytiLangu->setChecked(ChPagalSemestra->isChecked());
    ApplyHideBoxesRule();
    if (Ch_NerodytiLangu->isChecked() != hidWindows) Ch_NerodytiLanguClick();
    AdvPageControl1Change();
    if (!ClassTeacherMode) {
        bool isClassTeacherOfClass = false;
        BtAukletojoDienynas->setEnabled(CheckClassTeacherRights(isClassTeacherOfClass));
    }
    if (Nustatymai* settings = Settings()) settings->UseCurrentSemesterInDienynai = ChPagalSemestra->isChecked();
}

// --- Lessons of the shown register ---

void TFormDienynas::OpenLesson(unsigned int lessonId, bool startOnFinalGrades, bool showYearAndSemester) {
    if (!MainQuery) return;
    // The card's modal run is over when this returns; a refusal is a message box of the window.
    if (OpenLessonIfAllowed(this, this, MainQuery.get(), lessonId, FilterValues, startOnFinalGrades,
                            showYearAndSemester))
        TntFormActivate();
}

void TFormDienynas::BtNewPamDienynasClick() {
    Guarded([&] {
        const int registerId = Shown.Id;
        if (registerId < 1 || !MainQuery) return;
        // A lesson whose create got no answer is looked up first: opened when stored, never made twice.
        if (!LessonUnanswered.MayCreate()) return;
        // Whether now lies in the register's semester, by the client's clock, as the teacher sees it.
        if (!MainQuery->Open(RegisterListSql::NowInRegisterSemester(TDateTime::Now(), registerId)) ||
            MainQuery->Eof()) {
            MainQuery->Close();
            return;
        }
        const bool inSemester = MainQuery->AsInteger(0) != 0;
        const QDate lastDay = QDate::fromString(MainQuery->AsWideString("DataIki"), QStringLiteral("yyyy-MM-dd"));
        const int registerTeacher = MainQuery->AsInteger("MokytojoID");
        MainQuery->Close();
        // The day the lesson will carry: the server's today (null), or the semester's last day.
        QDate lessonDay;
        if (inSemester || IsAdminUser()) {
            if (!inSemester) Global::RodytiZinute(this, Lng(331), Zinute::Information);
        } else {
            if (Global::RodytiZinute(this, Lng(672), Zinute::Question) != Zinute::Yes) return;
            if (!lastDay.isValid()) return;
            lessonDay = lastDay;
        }
        // Made only where it may be opened, so that no lesson is left behind unopened.
        if (registerTeacher < 1 || !Global::IsAllowedToCreateLesson(
                                       this, MainQuery.get(), static_cast<unsigned int>(registerTeacher), lessonDay))
            return;
        // The server makes the lesson and answers its ID; it opens on the card.
        LessonSql::MakeLesson(this, LessonUnanswered, MainQuery.get(),
                              RegisterListSql::AddNewLesson(registerId, lessonDay),
                              [this](int lessonId) { OpenLesson(static_cast<unsigned int>(lessonId), false, false); });
    });
}

void TFormDienynas::BtPaskutineVesmarClick() {
    Guarded([&] {
        const int registerId = Shown.Id;
        if (registerId < 1 || !MainQuery) return;
        int lessonId = 0;
        if (MainQuery->Open(RegisterListSql::LastLessonOfRegister(registerId)) && !MainQuery->Eof())
            lessonId = MainQuery->AsInteger(0);
        MainQuery->Close();
        if (lessonId > 0) OpenLesson(static_cast<unsigned int>(lessonId), true, false);
    });
}

// --- Register management ---

namespace {

// A choice of the management panel is missing: its message, its combo focused with its text
// selected.
void MissingChoice(QWidget* parent, int text, QComboBox* combo) {
    Global::RodytiZinute(parent, Lng(text), Zinute::Information);
    if (!combo) return;
    combo->setFocus();
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
}

}  // namespace

void TFormDienynas::BtAddDienynasClick() {
    Guarded([&] {
        // The management panel is the administrators'; its buttons answer no one else.
        if (!IsAdminUser()) return;
        // A teacher and a semester are needed.
        if (!Filter || TeacherId < 1 || !MainQuery) return;
        // A register whose add got no answer is looked up first: listed when stored, never added
        // twice.
        if (!RegisterUnanswered.MayCreate()) return;
        if (SemesterId < 1) {
            MissingChoice(this, 70, CbSemestrai2);
            return;
        }
        // The register's keys from the filter's choices.
        RegisterListSql::NewRegister row;
        row.TeacherId = TeacherId;
        row.SemesterId = SemesterId;
        row.LevelId = FilterValues.LygisID < 0 ? -1 : FilterValues.LygisID;
        row.TargetClass = FilterValues.TikslineKlase >= 1 && FilterValues.TikslineKlase <= 13
                              ? static_cast<int>(FilterValues.TikslineKlase)
                              : -1;
        row.DisciplineId = FilterValues.DisciplinaID == 0 ? -1 : static_cast<int>(FilterValues.DisciplinaID);
        row.ActivityTypeId = FilterValues.UzsiemimoTipasID == 0 ? -1 : static_cast<int>(FilterValues.UzsiemimoTipasID);
        if (FilterValues.KlasesGrupesID != 0)
            row.ClassOrGroup = (FilterValues.IsKlase ? QStringLiteral("K") : QStringLiteral("G")) +
                               QString::number(FilterValues.KlasesGrupesID);
        // Each choice missing is named, its combo focused.
        const struct {
            bool Missing;
            int Text;
            QComboBox* Combo;
        } checks[] = {{row.DisciplineId == -1, 74, CbDisciplinos2},
                      {row.TargetClass == -1, 73, CbTikslinesKlases2},
                      {row.LevelId == -1, 75, CbLygiai2},
                      {row.ActivityTypeId == -1, 76, CbPamokosTipai2},
                      {row.ClassOrGroup.isEmpty(), 90, CbKlasesGrupes2}};
        for (const auto& check : checks) {
            if (check.Missing) {
                MissingChoice(this, check.Text, check.Combo);
                return;
            }
        }
        // Nothing is shown when the insert fails; an administrator switched off meanwhile is told.
        // The insert runs in a transaction whose start travels with it: its new ID comes with its
        // own answer, an answer lost stored nothing, and a COMMIT whose answer was lost is looked
        // up by that ID.
        TAbsDBConnect* connection = App().MainConnection;
        SaveTransaction transaction(connection, true);
        const bool added = transaction.Started() && MainQuery->ExecSQL(RegisterListSql::AddRegister(row));
        const qint64 rows = added ? MainQuery->RowsAffected() : -1;
        const int id = rows > 0 ? connection->LastInsertID() : -1;
        MainQuery->Close();
        if (rows < 1) {
            transaction.Rollback();
            if (rows == 0) Global::TellWhenTeacherSwitchedOff(this, connection);
            return;
        }
        if (transaction.Commit()) {
            LoadRegisterList();
            return;
        }
        RegisterUnanswered.Failed(transaction.CommitAnswerLost() && id > 0,
                                  UnansweredCreate::RecordLookUp(MainQuery.get(), "dienynai", id),
                                  [this](int) { LoadRegisterList(); }, {});
    });
}

void TFormDienynas::BtDelDienynasClick() {
    Guarded([&] {
        if (!IsAdminUser()) return;
        const int registerId = Shown.Id;
        if (registerId < 1 || !MainQuery) return;
        const bool deleted = MainQuery->ExecSQL(RegisterListSql::DeleteRegister(registerId));
        // An answer lost is no refusal: the register may be deleted. The teacher is told it is not
        // known, and the list shows what is stored now.
        const bool lost = !deleted && Global::TellWhenAnswerLost(this, App().MainConnection);
        const qint64 rows = deleted ? MainQuery->RowsAffected() : -1;
        MainQuery->Close();
        if (rows == 0 && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection)) return;
        if (deleted || lost) LoadRegisterList();
    });
}
