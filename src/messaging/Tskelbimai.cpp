#include "messaging/Tskelbimai.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/GlobalFormats.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Dbguard.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fskelbimas.h"
#include "messaging/Skelbimaisql.h"

namespace {

// A query on the login connection, or none when it cannot be made.
QueryPtr NewLoginQuery() {
    auto* connection = dynamic_cast<TMySQLConnect*>(App().LoginConnection);
    if (!connection) return nullptr;
    QueryPtr query(new TMySQLQuery(connection));
    if (!query->IsValid() || !query->DataSource) query.reset();
    return query;
}

}  // namespace

TSkelbimasData::TSkelbimasData()
    : SukurimoData(TDateTime::Now()),
      SukurimoDataText(Global::DateWithMonthName(SukurimoData, QString::fromLatin1(TSkelbimai::CreationFormat))),
      GaliojaNuo(TDateTime::Today()),
      GaliojaIki(TDateTime::Today() + 7) {}

// --- Binding ---

TSkelbimai::TSkelbimai(QWidget* owner, int semesterId, TSarnDBGridC* grid, QAbstractButton* previousPage,
                       QAbstractButton* nextPage) {
    AttachAnnouncementsGrid(owner, grid, previousPage, nextPage);
    SemestrasID = semesterId;
    TextStudents = Lng(191);
    TextEveryone = Lng(192);
    TextParents = Lng(193);
    TextClass = Lng(194);
    TextGroup = Lng(195);
    TextTeachers = Lng(196);
    WordClass = Lng(23);
    WordGroup = Lng(22);
    TextNoSemester = Lng(197);
    TextNotDeleted = Lng(631);
}

TSkelbimai::~TSkelbimai() {
    DetachAnnouncementsGrid();
}

void TSkelbimai::AttachAnnouncementsGrid(QWidget* owner, TSarnDBGridC* grid, QAbstractButton* previousPage,
                                         QAbstractButton* nextPage) {
    Owner = owner;
    Grid = grid;
    PreviousPage = previousPage;
    NextPage = nextPage;
    Offset = PreviousOffset = NextOffset = 0;
    ListQuery = NewLoginQuery();
    WorkQuery = NewLoginQuery();
    Hooks = std::make_unique<QObject>();
    if (Grid) {
        Grid->setModel(nullptr);
        QObject::connect(Grid, &TSarnDBGridC::DblClick, Hooks.get(), [this] { OnAnnouncementDblClick(Grid.data()); });
        if (ListQuery) ListQuery->DataSource->BindGrid(Grid);
    }
    for (QAbstractButton* button : {PreviousPage.data(), NextPage.data()}) {
        if (!button) continue;
        QObject::connect(button, &QAbstractButton::clicked, Hooks.get(),
                         [this, button] { OnAnnouncementPageButton(button); });
    }
}

void TSkelbimai::DetachAnnouncementsGrid() {
    Owner = nullptr;
    Hooks.reset();  // the grid's and the buttons' connections go with it
    if (Grid && ListQuery && Grid->model() == ListQuery->DataSource) Grid->setModel(nullptr);
    Grid = nullptr;
    PreviousPage = nullptr;
    NextPage = nullptr;
    ListQuery.reset();
    WorkQuery.reset();
    SemestrasID = 0;
}

bool TSkelbimai::GridShowsList() const {
    return Grid && ListQuery && Grid->model() == ListQuery->DataSource;
}

// --- The list ---

void TSkelbimai::LoadAnnouncementPage(int offset) {
    if (!GridShowsList()) return;
    Offset = std::max(offset, 0);
    if (PreviousPage) PreviousPage->setEnabled(Offset > 0);
    PreviousOffset = Offset > 0 ? Offset - PageSize : 0;
    if (Guarded(false, [&] { return ListQuery->Reopen(BuildAnnouncementSql(0), Grid); })) {
        ShowListedColumnsOnly();
        const bool full = ListQuery->RecordCount() >= PageSize;
        if (NextPage) NextPage->setEnabled(full);
        NextOffset = full ? Offset + PageSize : 0;
        if (ListQuery->IsEmpty()) ListQuery->Close();
        return;
    }
    // Either button starts again from the first page.
    if (PreviousPage) PreviousPage->setEnabled(true);
    if (NextPage) NextPage->setEnabled(true);
    PreviousOffset = NextOffset = 0;
    Global::RodytiZinute(nullptr, Lng(198), Zinute::Error);
}

void TSkelbimai::ShowListedColumnsOnly() {
    // The statement also carries what a record needs (IDs, dates, the stored values, the full
    // text); the list shows these, in this order.
    static const char* const listed[] = {"SukurimoData",  "SemestrasName", "Pavadinimas",     "Tekstas",
                                         "SiuntejasName", "GavejasName",   "GavejoTipasName", "KlaseGrupeName"};
    const QAbstractItemModel* model = Grid ? Grid->model() : nullptr;
    if (!model || model->columnCount() == 0) return;
    int position = 0;
    for (const char* field : listed) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != QLatin1String(field)) continue;
            if (!ColumnsArranged)
                Grid->horizontalHeader()->moveSection(Grid->horizontalHeader()->visualIndex(column), position++);
            break;
        }
    }
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString field = model->headerData(column, Qt::Horizontal).toString();
        const bool shown = std::any_of(std::begin(listed), std::end(listed),
                                       [&](const char* name) { return field == QLatin1String(name); });
        if (!shown) Grid->setColumnHidden(column, true);
    }
    ColumnsArranged = true;
}

void TSkelbimai::OnAnnouncementPageButton(QObject* sender) {
    if (!sender) return;
    if (sender == PreviousPage.data())
        LoadAnnouncementPage(std::max(PreviousOffset, 0));
    else if (sender == NextPage.data())
        LoadAnnouncementPage(NextOffset);
}

QString TSkelbimai::BuildAnnouncementSql(int announcementId) {
    // Every text goes in through the login connection: without one there is no statement.
    TAbsDBConnect* login = App().LoginConnection;
    if (!login) return QString();
    // The grade names of the school, read for this statement (on the main connection).
    const CTTKlasesConfig config;
    SkelbimaiSql::ListNames names;
    names.ClassGrade = config.ClassNameCaseSql(QStringLiteral("k.Klase"), login);
    names.GroupGrade = config.ClassNameCaseSql(QStringLiteral("g.TikslineKlase"), login);
    names.Students = TextStudents;
    names.Everyone = TextEveryone;
    names.Parents = TextParents;
    names.Class = TextClass;
    names.Group = TextGroup;
    names.Teachers = TextTeachers;
    names.WordClass = WordClass;
    names.WordGroup = WordGroup;
    if (announcementId == 0) return SkelbimaiSql::AnnouncementPage(App().LoggedUserID, Offset, PageSize, names, *login);
    return SkelbimaiSql::Announcement(announcementId, PageSize, names, *login);
}

int TSkelbimai::SelectedAnnouncementId() {
    if (!Grid) return -1;
    if (GridShowsList()) {
        // The highlighted current row, on which the grid keeps the query; none when the keys or a
        // Ctrl+click left the current row unhighlighted.
        const bool chosen = Grid->ChosenRow() >= 0;
        if (ListQuery->IsActive() && !ListQuery->IsEmpty() && chosen) {
            const int id = ListQuery->AsInteger("ID");
            return id < 1 ? -1 : id;
        }
        if (ListQuery->IsActive() && ListQuery->IsEmpty()) ListQuery->Close();
        return -1;
    }
    if (ListQuery && ListQuery->IsActive()) ListQuery->Close();
    return -1;
}

// --- Single announcements ---

void TSkelbimai::ShowDialog(TSkelbimasData& record) {
    auto dialog = std::make_unique<TTFSkelbimas>(Owner.data(), WorkQuery.get(), this, &record);
    dialog->FtpPort = FtpPort;
    dialog->exec();
    dialog->ReleaseSelectors();
}

void TSkelbimai::OnAnnouncementDblClick(QObject* sender) {
    if (!sender || sender != Grid.data()) return;
    const int id = SelectedAnnouncementId();
    if (id < 1) return;
    std::unique_ptr<TSkelbimasData> record = LoadAnnouncement(id);
    if (!record) return;
    ShowDialog(*record);
    LoadAnnouncementPage(Offset);
}

void TSkelbimai::NewAnnouncement() {
    if (SemestrasID == 0) {
        Global::RodytiZinute(Owner.data(), TextNoSemester, Zinute::Information);
        return;
    }
    auto record = std::make_unique<TSkelbimasData>();
    record->SemestrasID = SemestrasID;
    record->SiuntejasID = static_cast<int>(App().LoggedUserID);
    if (WorkQuery) {
        if (WorkQuery->Open(SkelbimaiSql::SemesterName(SemestrasID)) && !WorkQuery->IsEmpty())
            record->SemestrasName = WorkQuery->AsWideString(0);
        WorkQuery->Close();
        if (WorkQuery->Open(SkelbimaiSql::SenderName(App().LoggedUserID)) && !WorkQuery->IsEmpty())
            record->SiuntejasName = WorkQuery->AsWideString(0);
        WorkQuery->Close();
    }
    ShowDialog(*record);
    LoadAnnouncementPage(0);
}

void TSkelbimai::DeleteAnnouncement() {
    const int id = SelectedAnnouncementId();
    if (id < 1 || !WorkQuery) return;
    // Only the sender's own announcement goes; its files stay where they are.
    if (!WorkQuery->ExecSQL(SkelbimaiSql::DeleteOwnAnnouncement(id, App().LoggedUserID))) return;
    if (WorkQuery->RowsAffected() > 0)
        LoadAnnouncementPage(Offset);
    else
        Global::TellWriteRefused(Owner.data(), App().LoginConnection, TextNotDeleted, Zinute::Information);
}

std::unique_ptr<TSkelbimasData> TSkelbimai::LoadAnnouncement(int announcementId) {
    if (!WorkQuery || announcementId == 0) return std::unique_ptr<TSkelbimasData>();
    if (!Guarded(false, [&] { return WorkQuery->Open(BuildAnnouncementSql(announcementId)); }) ||
        WorkQuery->IsEmpty()) {
        WorkQuery->Close();
        return std::unique_ptr<TSkelbimasData>();
    }
    auto record = std::make_unique<TSkelbimasData>();
    TAbsDBQuery& q = *WorkQuery;
    record->ID = announcementId;
    record->SukurimoData = q.AsDateTime("SukurimoData");
    record->SukurimoDataText = Global::DateWithMonthName(record->SukurimoData, QString::fromLatin1(CreationFormat));
    record->SemestrasID = q.AsInteger("SemestrasID");
    record->SemestrasName = q.AsWideString("SemestrasName");
    record->Pavadinimas = q.AsWideString("Pavadinimas");
    record->GaliojaNuo = q.AsDateTime("GaliojaNuo");
    record->GaliojaIki = q.AsDateTime("GaliojaIki");
    record->SiuntejasName = q.AsWideString("SiuntejasName");
    record->SiuntejasID = q.AsInteger("SiuntejasID");
    record->KlasesGrupesID = q.AsInteger("KlasesGrupesID");
    record->GavejoTipas = q.AsWideString("GavejoTipas");
    record->Gavejas = q.AsWideString("Gavejas");
    record->ArAktyvus = q.AsInteger("ArAktyvus") != 0;
    // The whole text, decoded once from the session's UTF-8.
    record->Tekstas = q.AsWideString("TekstasFull");
    return record;
}

bool TSkelbimai::SaveAnnouncement(TSkelbimasData* record, int& unanswered) {
    unanswered = 0;
    TAbsDBConnect* login = App().LoginConnection;
    if (!WorkQuery || !record || !login) return false;
    const bool isNew = record->ID == 0;
    const unsigned int written = isNew ? static_cast<unsigned int>(TSkelbimasData::WriteAll) : record->WrittenFields;
    if ((written & TSkelbimasData::WriteAudience) && SkelbimaiSql::IsClassOrGroup(record->GavejoTipas) &&
        record->KlasesGrupesID == 0)
        return false;
    // Only the sender changes an announcement, here as in the dialog. An update that changes no
    // row stored it when nothing was edited, and nothing when the announcement was deleted or is
    // no longer the user's; an insert of no row was refused to a teacher switched off or removed.
    const unsigned int user = App().LoggedUserID;
    if (!isNew)
        return Guarded(false, [&] {
            const bool ran = WorkQuery->ExecSQL(SkelbimaiSql::SaveAnnouncement(*record, written, user, *login));
            return WroteExistingRow(*WorkQuery, ran ? WorkQuery->RowsAffected() : -1,
                                    SkelbimaiSql::OwnAnnouncement(record->ID, user));
        });
    // A new announcement goes in a transaction whose start travels with its insert. Its ID comes
    // with the insert's own answer: a COMMIT whose answer was lost is looked up by it, never by the
    // values another computer's announcement may share. An insert whose answer was lost went with
    // its transaction: nothing was stored.
    SaveTransaction transaction(login, true);
    int created = 0;
    const bool inserted = transaction.Started() && Guarded(false, [&] {
                              if (!WorkQuery->ExecSQL(SkelbimaiSql::SaveAnnouncement(*record, written, user, *login)) ||
                                  WorkQuery->RowsAffected() != 1)
                                  return false;
                              created = WorkQuery->InsertedID();
                              return created >= 1;
                          });
    WorkQuery->Close();
    if (!inserted) return false;  // rolled back as the transaction ends
    if (transaction.Commit()) {
        record->ID = created;
        return true;
    }
    if (transaction.CommitAnswerLost()) unanswered = created;
    return false;
}

UnansweredCreate::LookUp TSkelbimai::SavedLookUp(int announcementId) {
    return UnansweredCreate::RecordLookUp(WorkQuery.get(), "skelbimai", announcementId);
}

void RegisterAnnouncementsForRegisterWindow() {
    DienynasServices().Announcements = [](QWidget* owner, int semesterId, TSarnDBGridC* grid,
                                          QAbstractButton* previousPage, QAbstractButton* nextPage) {
        return std::make_unique<TSkelbimai>(owner, semesterId, grid, previousPage, nextPage);
    };
}
