#include "messaging/Tskelbimai.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/App.h"
#include "core/GlobalFormats.h"
#include "core/Klasesconfig.h"
#include "core/controls/Tsarndbgridasc.h"
#include "core/db/Dbguard.h"
#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "messaging/Fskelbimas.h"

namespace {

constexpr int KindInformation = 0;
constexpr int KindError = 1;

// A query on the login connection, or none when it cannot be made.
QueryPtr NewLoginQuery() {
    auto* connection = dynamic_cast<TMySQLConnect*>(App().LoginConnection);
    if (!connection) return nullptr;
    QueryPtr query(new TMySQLQuery(connection));
    if (!query->IsValid() || !query->DataSource) query.reset();
    return query;
}

QString Num(long long value) {
    return QString::number(value);
}

// Text for a quoted SQL literal, escaped by the login connection (every statement here runs on
// its session); empty without one.
QString Esc(const QString& text) {
    TAbsDBConnect* connection = App().LoginConnection;
    return connection ? connection->Escape(text) : QString();
}

// Fills the {name} placeholders of a statement in one pass, so that no value (an escaped text
// may hold anything) is ever read as a placeholder itself.
QString FillSql(const QString& statement, std::initializer_list<std::pair<const char*, QString>> values) {
    QString out;
    out.reserve(statement.size() * 2);
    int at = 0;
    while (at < statement.size()) {
        const int open = statement.indexOf(QLatin1Char('{'), at);
        const int close = open < 0 ? -1 : statement.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            out += QStringView(statement).mid(at);
            break;
        }
        out += QStringView(statement).mid(at, open - at);
        const QStringView name = QStringView(statement).mid(open + 1, close - open - 1);
        bool found = false;
        for (const auto& [key, value] : values) {
            if (name == QLatin1String(key)) {
                out += value;
                found = true;
                break;
            }
        }
        if (!found) out += QStringView(statement).mid(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

// "year, semester" of the am alias a and the am_sem alias s; a missing name reads "-ID:n-".
const char* const SemesterNameSql =
    "CONVERT(Concat(IF(a.Pavadinimas = '', Concat('-ID:', a.ID, '-'), a.Pavadinimas), ', ', "
    "IF(s.Pavadinimas = '', Concat('-ID:', s.ID, '-'), s.Pavadinimas)), CHAR(255))";

bool IsClassOrGroup(const QString& audienceType) {
    return audienceType == QLatin1String("Klase") || audienceType == QLatin1String("Grupe");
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
    try {
        ListQuery = NewLoginQuery();
        WorkQuery = NewLoginQuery();
        Hooks = std::make_unique<QObject>();
        if (Grid) {
            Grid->setModel(nullptr);
            QObject::connect(Grid, &TSarnDBGridC::DblClick, Hooks.get(),
                             [this] { OnAnnouncementDblClick(Grid.data()); });
            if (ListQuery) ListQuery->DataSource->BindGrid(Grid);
        }
        for (QAbstractButton* button : {PreviousPage.data(), NextPage.data()}) {
            if (!button) continue;
            QObject::connect(button, &QAbstractButton::clicked, Hooks.get(),
                             [this, button] { OnAnnouncementPageButton(button); });
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TSkelbimai::AttachAnnouncementsGrid(...)"), QString::fromUtf8(e.what()));
        DetachAnnouncementsGrid();
    }
}

void TSkelbimai::DetachAnnouncementsGrid() {
    GuardedVoid("TSkelbimai::DetachAnnouncementsGrid()", "Important, may cause memory leaks.", [&] {
        Owner = nullptr;
        Hooks.reset();  // the grid's and the buttons' connections go with it
        if (Grid && ListQuery && Grid->model() == ListQuery->DataSource) Grid->setModel(nullptr);
        Grid = nullptr;
        PreviousPage = nullptr;
        NextPage = nullptr;
        ListQuery.reset();
        WorkQuery.reset();
    });
    SemestrasID = 0;
}

bool TSkelbimai::GridShowsList() const {
    return Grid && ListQuery && Grid->model() == ListQuery->DataSource;
}

// --- The list ---

void TSkelbimai::LoadAnnouncementPage(int offset) {
    GuardedVoid("TSkelbimai::LoadAnnouncementPage(int Offset)", nullptr, [&] {
        if (!GridShowsList()) return;
        Offset = std::max(offset, 0);
        if (PreviousPage) PreviousPage->setEnabled(Offset > 0);
        PreviousOffset = Offset > 0 ? Offset - PageSize : 0;
        if (ListQuery->Reopen(BuildAnnouncementSql(0), Grid)) {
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
        Global::RodytiZinute(nullptr, Lng(198), KindError);
    });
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
    // The grade names of the school, read for this statement (on the main connection).
    const CTTKlasesConfig config;
    TAbsDBConnect* login = App().LoginConnection;
    const QString classGrade = config.ClassNameCaseSql(QStringLiteral("k.Klase"), login);
    const QString groupGrade = config.ClassNameCaseSql(QStringLiteral("g.TikslineKlase"), login);

    const QString className = FillSql(
        QStringLiteral("CONVERT(IF(k.ID IS NULL, '-DoesNotExist-', Concat({grade}, IF(k.Pavadinimas = '', '', "
                       "Concat(' ', k.Pavadinimas)), ' (', '{word}', IF(km.ID IS NULL, '', Concat(', ', {teacher})), "
                       "')')), CHAR(512))"),
        {{"grade", classGrade}, {"word", Esc(WordClass)}, {"teacher", Global::MokytojasName(QStringLiteral("km."))}});
    const QString groupName =
        FillSql(QStringLiteral("CONVERT(IF(g.ID IS NULL, '-DoesNotExist-', Concat({grade}, IF(g.Pavadinimas = '', '', "
                               "Concat(' - ', g.Pavadinimas)), ' (', '{word}', ')')), CHAR(512))"),
                {{"grade", groupGrade}, {"word", Esc(WordGroup)}});

    const unsigned int user = App().LoggedUserID;
    const QString where = announcementId == 0
                              ? " WHERE (m.SiuntejasID = " + Num(user) +
                                    " or (m.GavejoTipas = 'Mokytojas' && m.KlasesGrupesID = " + Num(user) +
                                    ") or (m.GavejoTipas = 'Mokytojas' && m.KlasesGrupesID = 0)) "
                              : "WHERE m.ID = " + Num(announcementId);
    const int offset = announcementId == 0 ? Offset : 0;

    // Audience types other clients write ('Kandidatas', 'Mokinys', 'IsejesBaige', 'IsejesKita')
    // have no name here; an unknown one reads "-Unknown-".
    return FillSql(
        QStringLiteral(
            "SELECT m.ID, m.SukurimoData, m.SemestrasID, m.GaliojaNuo, m.GaliojaIki, m.ArAktyvus,"
            " {semester} AS SemestrasName,"
            " m.Pavadinimas, m.Gavejas,"
            " IF(m.Gavejas = 'Mokinys', '{students}', IF(m.Gavejas = 'Visi', '{everyone}', '{parents}')) AS "
            "GavejasName,"
            " m.GavejoTipas, CASE m.GavejoTipas WHEN 'Kandidatas' THEN '' WHEN 'Mokinys' THEN ''"
            " WHEN 'IsejesBaige' THEN '' WHEN 'IsejesKita' THEN '' WHEN 'Klase' THEN '{class}'"
            " WHEN 'Grupe' THEN '{group}' WHEN 'Mokytojas' THEN '{teachers}' ELSE '-Unknown-' END AS GavejoTipasName,"
            " m.KlasesGrupesID, IF(m.KlasesGrupesID > 0 AND (m.GavejoTipas = 'Klase' OR m.GavejoTipas = 'Grupe'),"
            " IF(m.GavejoTipas = 'Klase', {className}, {groupName}), '') AS KlaseGrupeName,"
            " IFNULL(m.SiuntejasID, 0) AS SiuntejasID, {sender} AS SiuntejasName,"
            " CONVERT(REPLACE(Concat(SUBSTRING(m.Tekstas, 1, 50), IF(CHAR_LENGTH(m.Tekstas) > 50, '...', '')),"
            " '\r\n', ' '), CHAR(255)) AS Tekstas,"
            " m.Tekstas AS TekstasFull "
            "FROM skelbimai m "
            "JOIN am_sem s ON m.SemestrasID = s.ID "
            "JOIN am a ON s.MetaiID = a.ID "
            "LEFT JOIN mokytojai mok ON m.SiuntejasID = mok.ID "
            "LEFT JOIN mokiniai_grupes g ON m.KlasesGrupesID = g.ID "
            "LEFT JOIN am_sem_klases k ON m.KlasesGrupesID = k.ID "
            "LEFT JOIN mokytojai km ON k.MokytojoID = km.ID "
            "{where} ORDER BY m.SukurimoData DESC, m.ID DESC  LIMIT {offset}, {pageSize} ; "),
        {{"semester", QString::fromLatin1(SemesterNameSql)},
         {"students", Esc(TextStudents)},
         {"everyone", Esc(TextEveryone)},
         {"parents", Esc(TextParents)},
         {"class", Esc(TextClass)},
         {"group", Esc(TextGroup)},
         {"teachers", Esc(TextTeachers)},
         {"className", className},
         {"groupName", groupName},
         {"sender", Global::MokytojasName(QStringLiteral("mok."))},
         {"where", where},
         {"offset", Num(offset)},
         {"pageSize", Num(PageSize)}});
}

int TSkelbimai::SelectedAnnouncementId() {
    return Guarded("TSkelbimai::SelectedAnnouncementId()", -1, [&] {
        if (!Grid) return -1;
        if (GridShowsList()) {
            const bool selected = Grid->selectionModel() && !Grid->selectionModel()->selectedRows().isEmpty();
            if (ListQuery->IsActive() && !ListQuery->IsEmpty() && selected) {
                const int id = ListQuery->AsInteger("ID");
                return id < 1 ? -1 : id;
            }
            if (ListQuery->IsActive() && ListQuery->IsEmpty()) ListQuery->Close();
            return -1;
        }
        if (ListQuery && ListQuery->IsActive()) ListQuery->Close();
        return -1;
    });
}

// --- Single announcements ---

void TSkelbimai::ShowDialog(TSkelbimasData& record) {
    auto dialog = std::make_unique<TTFSkelbimas>(Owner.data(), WorkQuery.get(), this, &record);
    dialog->FtpPort = FtpPort;
    dialog->exec();
    dialog->ReleaseSelectors();
}

void TSkelbimai::OnAnnouncementDblClick(QObject* sender) {
    GuardedVoid("TSkelbimai::OnAnnouncementDblClick(TObject* Sender)", nullptr, [&] {
        if (!sender || sender != Grid.data()) return;
        const int id = SelectedAnnouncementId();
        if (id < 1) return;
        std::unique_ptr<TSkelbimasData> record = LoadAnnouncement(id);
        if (!record) return;
        ShowDialog(*record);
        LoadAnnouncementPage(Offset);
    });
}

void TSkelbimai::NewAnnouncement() {
    GuardedVoid("TSkelbimai::NewAnnouncement()", nullptr, [&] {
        if (SemestrasID == 0) {
            Global::RodytiZinute(Owner.data(), TextNoSemester, KindInformation);
            return;
        }
        auto record = std::make_unique<TSkelbimasData>();
        record->SemestrasID = SemestrasID;
        record->SiuntejasID = static_cast<int>(App().LoggedUserID);
        if (WorkQuery) {
            if (WorkQuery->Open(FillSql(QStringLiteral("SELECT {name} AS SemestrasName FROM am_sem s "
                                                       "JOIN am a ON s.MetaiID = a.ID WHERE s.ID = {id};"),
                                        {{"name", QString::fromLatin1(SemesterNameSql)}, {"id", Num(SemestrasID)}})) &&
                !WorkQuery->IsEmpty())
                record->SemestrasName = WorkQuery->AsWideString(0);
            WorkQuery->Close();
            if (WorkQuery->Open("SELECT " + Global::MokytojasName(QStringLiteral("mok.")) +
                                " AS SiuntejasName FROM mokytojai mok WHERE mok.ID = " + Num(App().LoggedUserID)) &&
                !WorkQuery->IsEmpty())
                record->SiuntejasName = WorkQuery->AsWideString(0);
            WorkQuery->Close();
        }
        ShowDialog(*record);
        LoadAnnouncementPage(0);
    });
}

void TSkelbimai::DeleteAnnouncement() {
    GuardedVoid("TSkelbimai::DeleteAnnouncement()", nullptr, [&] {
        const int id = SelectedAnnouncementId();
        if (id < 1 || !WorkQuery) return;
        // Only the sender's own announcement goes; its files stay where they are.
        if (!WorkQuery->ExecSQL("DELETE FROM skelbimai WHERE ID = " + Num(id) +
                                " AND (SiuntejasID IS NOT NULL AND SiuntejasID = " + Num(App().LoggedUserID) + ");"))
            return;
        if (WorkQuery->RowsAffected() > 0)
            LoadAnnouncementPage(Offset);
        else
            Global::RodytiZinute(Owner.data(), TextNotDeleted, KindInformation);
    });
}

std::unique_ptr<TSkelbimasData> TSkelbimai::LoadAnnouncement(int announcementId) {
    return Guarded("TSkelbimai::LoadAnnouncement(int ID)", std::unique_ptr<TSkelbimasData>(), [&] {
        if (!WorkQuery || announcementId == 0) return std::unique_ptr<TSkelbimasData>();
        if (!WorkQuery->Open(BuildAnnouncementSql(announcementId)) || WorkQuery->IsEmpty()) {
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
    });
}

bool TSkelbimai::SaveAnnouncement(TSkelbimasData* record, bool& idMissing) {
    idMissing = false;
    return Guarded("TSkelbimai::SaveAnnouncement(TSkelbimasData* Data, bool& IDMissing)", false, [&] {
        TAbsDBConnect* login = App().LoginConnection;
        if (!WorkQuery || !record || !login) return false;
        const bool isNew = record->ID == 0;
        const bool keepAudience = !isNew && record->AudienceKept;
        const bool classOrGroup = IsClassOrGroup(record->GavejoTipas);
        if (!keepAudience && classOrGroup && record->KlasesGrupesID == 0) return false;

        const unsigned int user = App().LoggedUserID;
        QString sql = isNew ? QStringLiteral("INSERT INTO skelbimai SET") : QStringLiteral("UPDATE skelbimai SET");
        if (isNew)
            sql += " SukurimoData = Now(), SemestrasID = " + Num(record->SemestrasID) +
                   ", SiuntejasID = " + (record->SiuntejasID == 0 ? QStringLiteral("NULL") : Num(record->SiuntejasID)) +
                   ",";
        if (!keepAudience) {
            sql += " GavejoTipas = '" + login->Escape(record->GavejoTipas) + "',";
            // An announcement to teachers goes to all of them: its audience is always 'Visi'.
            sql += record->GavejoTipas == QLatin1String("Mokytojas")
                       ? QStringLiteral(" Gavejas = 'Visi',")
                       : " Gavejas = '" + login->Escape(record->Gavejas) + "',";
            sql += " KlasesGrupesID = " + (classOrGroup ? Num(record->KlasesGrupesID) : QStringLiteral("0")) + ",";
        }
        sql += " Pavadinimas = '" + login->Escape(record->Pavadinimas) + "',";
        sql += " Tekstas = '" + login->EscapeKeepLineBreaks(record->Tekstas) + "', ";
        sql += " GaliojaNuo = '" + Global::SqlDate(record->GaliojaNuo) + "',";
        sql += " GaliojaIki = '" + Global::SqlDate(record->GaliojaIki) + "',";
        sql += QStringLiteral(" ArAktyvus = ") + (record->ArAktyvus ? "1" : "0") + " ";
        // Only the sender changes an announcement, here as in the dialog. An update that changes
        // no row (nothing edited) still ran.
        if (!isNew) sql += "WHERE ID = " + Num(record->ID) + " AND SiuntejasID = " + Num(user);
        sql += QStringLiteral(";");

        if (!WorkQuery->ExecSQL(sql)) return false;
        if (isNew) {
            const int newId = login->LastInsertID();
            if (newId < 1)
                idMissing = true;
            else
                record->ID = newId;
        }
        return true;
    });
}

void RegisterAnnouncementsForRegisterWindow() {
    DienynasServices().Announcements = [](QWidget* owner, int semesterId, TSarnDBGridC* grid,
                                          QAbstractButton* previousPage, QAbstractButton* nextPage) {
        return std::make_unique<TSkelbimai>(owner, semesterId, grid, previousPage, nextPage);
    };
}
