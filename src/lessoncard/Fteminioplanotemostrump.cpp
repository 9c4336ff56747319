// Tab 3 of the thematic-plan dialog: the teacher's weekly plans for the lesson's subject object
// and class or group.
//
// The editor (pickers, memos, topic check list) belongs to the plan chosen in the grid: every
// move of the choice shows that plan in it, or, with none chosen, an empty plan for the week
// after the latest one. "New" writes the editor as a new plan; "Change" writes onto the chosen
// plan what the teacher changed in the editor (its week, texts and ticks), so that what another
// copy of the program stored meanwhile stays. After every reload no plan is chosen. A plan and its
// topic links are written in one transaction on the main connection (the dialog's query runs in
// the same session), so a failure leaves neither.
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "core/App.h"
#include "core/GlobalAccess.h"
#include "core/Guard.h"
#include "core/Nustatymai.h"
#include "core/controls/Detailpanel.h"
#include "core/db/Dbguard.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/db/Unansweredchange.h"
#include "core/services/QZTReportServerServiceWSDL.h"
#include "core/texts/Lng.h"
#include "core/texts/Zinute.h"
#include "lessoncard/Fteminioplanotemos.h"
#include "lessoncard/Teminioplanosql.h"
#include "platform/AdvGrid.h"

namespace {

// The item's role that holds the plan topic's ID.
constexpr int TopicIdRole = Qt::UserRole;

const QByteArray WeeklyReportCode = "SAVAITES_UGDOMOJI_VEIKLA";

QString Day(const TDateTime& value) {
    return value.Date().toString(QStringLiteral("yyyy-MM-dd"));
}

// "0" (a plan without links) and anything else that is not a topic ID are left out.
std::vector<int> TopicIds(const QString& joined) {
    std::vector<int> ids;
    for (const QString& piece : joined.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int id = piece.trimmed().toInt();
        if (id != 0) ids.push_back(id);
    }
    return ids;
}

}  // namespace

void TTeminioPlanoTemos::ConnectWeeklyPlans() {
    connect(TntButtonTrumpNew, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonTrumpNewClick);
    connect(TntButtonTrumpEdit, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonTrumpEditClick);
    connect(TntButtonTrumpDelete, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonTrumpDeleteClick);
    connect(TntButtonTrumpAtaskaita, &QPushButton::clicked, this, &TTeminioPlanoTemos::TntButtonTrumpAtaskaitaClick);
    // "New" stores a plan with content only: it is offered while the editor holds some.
    connect(Mem_trump_pasiekimai, &QPlainTextEdit::textChanged, this, &TTeminioPlanoTemos::OfferNewWeeklyPlan);
    connect(Mem_trump_pastabos, &QPlainTextEdit::textChanged, this, &TTeminioPlanoTemos::OfferNewWeeklyPlan);
    connect(CheckListBox_trump_temos, &QListWidget::itemChanged, this, &TTeminioPlanoTemos::OfferNewWeeklyPlan);
    OfferNewWeeklyPlan();
    // The editor, "Keisti" and "Trinti" belong to the plan chosen in the grid; row r is the plan
    // r - 1 of WeeklyPlans.
    WeeklyPlanPanel = std::make_unique<DetailPanel>(
        AdvStringGridTrumpalaikesTemos, Unsaved, UnsavedText::BeforeAnotherTopicOrPlan,
        DetailPanel::Hooks{
            .IdOf =
                [this](const QModelIndex& item) {
                    const int at = item.row();
                    return at >= 0 && at < static_cast<int>(WeeklyPlans.size()) ? WeeklyPlans[at]->ID : 0;
                },
            .Show = [this](int planId) { ShowChosenWeeklyPlan(planId); },
        },
        WeeklyPlanEditor);
    ShowChosenWeeklyPlan(0);
}

// ------------------------------------------------------------------------------------------------
// Loading and the editor

void TTeminioPlanoTemos::LoadShortTermPlans() {
    TAdvStringGrid* grid = AdvStringGridTrumpalaikesTemos;
    Guarded([this, grid] {
        // Change and Delete need a fresh choice of a row: nothing is chosen, the editor is reset
        // below.
        const DetailPanel::Reload reload(*WeeklyPlanPanel);
        WeeklyPlanPanel->Forget();
        grid->SetRowCount(2);
        for (int col = 0; col < grid->ColCount(); ++col) grid->SetCells(col, 1, QString());
        WeeklyPlans.clear();
        CheckListBox_trump_temos->clear();
        const int object = FindSubjectObject(SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID);
        if (!Query) return;

        if (Query->Open(TeminioPlanoSql::WeeklyPlanTopics(object))) {
            for (; !Query->Eof(); Query->Next()) {
                auto* item = new QListWidgetItem(Query->AsWideString("Pavadinimas"), CheckListBox_trump_temos);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setData(TopicIdRole, Query->AsInteger("ID"));
            }
        }
        Query->Close();

        const TeminioPlanoSql::PlanOwner owner{MokytojoID, RecID, Klase};
        if (Query->Open(TeminioPlanoSql::WeeklyPlans(object, owner))) {
            for (; !Query->Eof(); Query->Next()) {
                auto plan = std::make_unique<TrumpalaikisTeminisPlanas>();
                plan->ID = Query->AsInteger("ID");
                plan->TvarkObjID = Query->AsInteger("TvarkObjID");
                plan->SavaitesEilNr = Query->AsInteger("SavaitesEilNr");
                plan->MokytojoID = Query->AsInteger("MokytojoID");
                plan->KlasesGrupesID = Query->AsInteger("KlasesGrupesID");
                plan->ArKlase = Query->AsInteger("ArKlase") == 1;
                plan->SavPradzia = Query->AsDateTime("SavPradzia");
                plan->SavPabaiga = Query->AsDateTime("SavPabaiga");
                plan->MokymosiPasiekimai = Query->AsWideString("MokymosiPasiekimai");
                plan->Pastaba = Query->AsWideString("Pastaba");
                plan->AdminPastaba = Query->AsWideString("AdminPastaba");
                plan->AdminPatvirtinta = Query->AsInteger("AdminPatvirtinta") == 1;
                plan->AdminPatvirtinimoData = Query->AsWideString("AdminPatvirtinimoData");
                plan->TemuIDs = TopicIds(Query->AsWideString("TemuIDs"));
                WeeklyPlans.push_back(std::move(plan));
            }
        }
        Query->Close();

        grid->SetRowCount(std::max<int>(2, static_cast<int>(WeeklyPlans.size()) + 1));
        {
            TGridUpdate update(*grid);
            for (size_t i = 0; i < WeeklyPlans.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                const TrumpalaikisTeminisPlanas& plan = *WeeklyPlans[i];
                grid->SetCells(0, row, Day(plan.SavPradzia));
                grid->SetCells(1, row, Day(plan.SavPabaiga));
                grid->SetCells(2, row, plan.MokymosiPasiekimai);
                grid->SetCells(3, row, plan.Pastaba);
                grid->SetCells(4, row, Texts.value(plan.AdminPatvirtinta ? TextYes : TextNo));
                grid->SetCells(5, row, plan.AdminPastaba);
            }
        }
        LeaveNoRowChosen(grid);
    });
    ResetWeeklyPlanEditor();
}

void TTeminioPlanoTemos::ResetWeeklyPlanEditor() {
    WeeklyPlanTyping.ShowStored(Mem_trump_pasiekimai, QString());
    WeeklyPlanTyping.ShowStored(Mem_trump_pastabos, QString());
    WeeklyPlanEditorId = 0;
    SuggestNextWeek();
    for (int i = 0; i < CheckListBox_trump_temos->count(); ++i)
        CheckListBox_trump_temos->item(i)->setCheckState(Qt::Unchecked);
    WeeklyPlanTyping.Settled();
    OfferNewWeeklyPlan();
}

void TTeminioPlanoTemos::SuggestNextWeek() {
    TDateTime base = TDateTime::Today();
    for (const auto& plan : WeeklyPlans)
        if (plan->SavPabaiga.Date() > base.Date()) base = plan->SavPabaiga.DateOnly();
    SetWeekDates(base);
}

void TTeminioPlanoTemos::SetWeekDates(TDateTime base) {
    const QDate monday = base.Date().addDays(1 - IsoWeekday(base));
    DateTimePicker_trump_pradzia->setDate(monday.addDays(7));
    DateTimePicker_trump_pabaiga->setDate(monday.addDays(11));
}

int TTeminioPlanoTemos::IsoWeekday(TDateTime date) {
    return date.Date().dayOfWeek();
}

int TTeminioPlanoTemos::FindSubjectObject(int semester, int targetClass, int discipline, int level, int lessonType) {
    return Guarded(0, [&] {
        if (!Query) return 0;
        int id = 0;
        if (Query->Open(TeminioPlanoSql::FindSubjectObject({semester, targetClass, discipline, level, lessonType})) &&
            !Query->Eof())
            id = Query->AsInteger("ID");
        Query->Close();
        return std::max(id, 0);
    });
}

void TTeminioPlanoTemos::ShowChosenWeeklyPlan(int planId) {
    int index = -1;
    for (size_t i = 0; i < WeeklyPlans.size(); ++i)
        if (planId >= 1 && WeeklyPlans[i]->ID == planId) index = static_cast<int>(i);
    if (index >= 0)
        ShowShortTermPlan(index);
    else
        ResetWeeklyPlanEditor();
    TntButtonTrumpEdit->setEnabled(index >= 0);
    TntButtonTrumpDelete->setEnabled(index >= 0);
}

void TTeminioPlanoTemos::ShowShortTermPlan(int index) {
    if (index < 0 || index >= static_cast<int>(WeeklyPlans.size())) return;
    const TrumpalaikisTeminisPlanas& plan = *WeeklyPlans[index];
    DateTimePicker_trump_pradzia->setDate(plan.SavPradzia.Date());
    DateTimePicker_trump_pabaiga->setDate(plan.SavPabaiga.Date());
    // A save writes them back as stored unless the teacher changes them.
    WeeklyPlanTyping.ShowStored(Mem_trump_pasiekimai, plan.MokymosiPasiekimai);
    WeeklyPlanTyping.ShowStored(Mem_trump_pastabos, plan.Pastaba);
    WeeklyPlanEditorId = plan.ID;
    for (int i = 0; i < CheckListBox_trump_temos->count(); ++i) {
        QListWidgetItem* item = CheckListBox_trump_temos->item(i);
        const int id = item->data(TopicIdRole).toInt();
        const bool linked = std::find(plan.TemuIDs.begin(), plan.TemuIDs.end(), id) != plan.TemuIDs.end();
        item->setCheckState(linked ? Qt::Checked : Qt::Unchecked);
    }
    WeeklyPlanTyping.Settled();
    OfferNewWeeklyPlan();
}

std::vector<int> TTeminioPlanoTemos::CheckedTopicIds() const {
    std::vector<int> ids;
    for (int i = 0; i < CheckListBox_trump_temos->count(); ++i) {
        const QListWidgetItem* item = CheckListBox_trump_temos->item(i);
        if (item->checkState() == Qt::Checked) ids.push_back(item->data(TopicIdRole).toInt());
    }
    return ids;
}

// ------------------------------------------------------------------------------------------------
// Checks and the save

bool TTeminioPlanoTemos::ValidateShortTermPlan(int planId) {
    if (DateTimePicker_trump_pradzia->date() > DateTimePicker_trump_pabaiga->date()) {
        Global::RodytiZinute(this, Lng(470), Zinute::Error);
        return false;
    }
    return CheckShortTermOverlap(planId);
}

bool TTeminioPlanoTemos::CheckShortTermOverlap(int planId) {
    // Whole days, both ends included: a plan that starts on the day another ends collides.
    const QDate start = DateTimePicker_trump_pradzia->date();
    const QDate end = DateTimePicker_trump_pabaiga->date();
    for (const auto& plan : WeeklyPlans) {
        if (plan->ID == planId) continue;
        const QDate first = plan->SavPradzia.Date();
        const QDate last = plan->SavPabaiga.Date();
        const bool collides =
            (first <= start && start <= last) || (first <= end && end <= last) || (start <= first && end >= last);
        if (collides) {
            Global::RodytiZinute(this, Lng(471), Zinute::Error);
            return false;
        }
    }
    return true;
}

void TTeminioPlanoTemos::ChangedTopicTicks(std::vector<int>& ticked, std::vector<int>& unticked) const {
    for (const int row : WeeklyPlanTyping.ChangedTicks(CheckListBox_trump_temos)) {
        const QListWidgetItem* item = CheckListBox_trump_temos->item(row);
        (item->checkState() == Qt::Checked ? ticked : unticked).push_back(item->data(TopicIdRole).toInt());
    }
}

void TTeminioPlanoTemos::SaveShortTermPlan(int planId, int teacher, int classOrGroupId, bool isClass) {
    // A new plan whose commit got no answer is looked up first: listed when stored, and the week is
    // never stored a second time.
    if (planId == 0 && !NewPlanUnanswered.MayCreate()) return;
    Guarded([&] {
        if (!ValidateShortTermPlan(planId)) return;
        // A new plan is written whole with a link to every topic ticked; a stored one gets what
        // the teacher changed in the editor, the links of the ticks changed included.
        std::vector<int> linked;
        std::vector<int> unlinked;
        if (planId == 0)
            linked = CheckedTopicIds();
        else
            ChangedTopicTicks(linked, unlinked);
        const unsigned int written = WeeklyPlanTyping.TypedFields({
            {{DateTimePicker_trump_pradzia, DateTimePicker_trump_pabaiga}, TeminioPlanoSql::WriteWeek},
            {{Mem_trump_pasiekimai}, TeminioPlanoSql::WriteAchievements},
            {{Mem_trump_pastabos}, TeminioPlanoSql::WriteNotes},
        });

        TAbsDBConnect* connection = App().MainConnection;
        SaveTransaction transaction(connection);
        const auto refuse = [&](int text, int kind) {
            if (Query) Query->Close();
            transaction.Rollback();
            Global::RodytiZinute(this, Lng(text), kind);
        };
        // A write the server refused: told so when the signed-in teacher was switched off or removed
        // meanwhile, else as a failed save.
        const auto refuseWrite = [&] {
            if (Query) Query->Close();
            transaction.Rollback();
            Global::TellWriteRefused(this, connection, Lng(386));
        };
        if (!Query || !transaction.Started()) return refuse(386, Zinute::Error);

        // A plan approved since the list was read is not changed: its row stays locked until the
        // save ends, so an approval cannot slip in between.
        if (planId > 0) {
            if (!Query->Open(TeminioPlanoSql::LockWeeklyPlan(planId)) || Query->Eof())
                return refuse(386, Zinute::Error);
            const bool approved = Query->AsInteger("AdminPatvirtinta") != 0;
            Query->Close();
            if (approved) return refuse(639, Zinute::Information);
        }

        const TeminioPlanoSql::WeeklyPlanContent content{
            DateTimePicker_trump_pradzia->date(), DateTimePicker_trump_pabaiga->date(),
            EscapedText::KeepingLineBreaks(*connection, WeeklyPlanTyping.ToStore(Mem_trump_pasiekimai)),
            EscapedText::KeepingLineBreaks(*connection, WeeklyPlanTyping.ToStore(Mem_trump_pastabos))};
        // One plan a week: the statement writes a week only while no other plan of the owner shares
        // a day with it as the plans are stored then, and the subject object's row, locked first in
        // the transaction, keeps two computers' saves of the same object one after the other.
        const TeminioPlanoSql::PlanOwner owner{teacher, classOrGroupId, isClass};
        int object = 0;
        QString statement;
        if (planId == 0) {
            // A plan needs its subject object to be listed again: made here when the plan is the
            // object's first use, and gone again with the rest when the save fails. A stored plan
            // keeps the one it has (locked with the plan).
            object = EnsureSubjectObject(true);
            if (object < 1) return refuse(386, Zinute::Error);
            statement = TeminioPlanoSql::InsertWeeklyPlan(object, owner, content);
        } else {
            // Also with nothing but ticks changed: the statement refuses a teacher switched off.
            statement = TeminioPlanoSql::UpdateWeeklyPlan(planId, written, content);
        }
        if (!Query->ExecSQL(statement)) return refuseWrite();
        // A new plan's ID comes in its statement's own answer, and none when the statement was
        // refused to a teacher switched off or removed or its week is taken; a stored plan's write
        // that changed no row stored it only while she is active (it stood so already) and its week
        // written is free.
        const int id = planId == 0 ? Query->InsertedID() : planId;
        const int changed = Query->RowsAffected();
        Query->Close();
        const bool unwritten = planId == 0 ? id < 1 : changed == 0 && (written & TeminioPlanoSql::WriteWeek);
        if (unwritten) {
            // Another computer stored a plan of the week since the list was read: told as the
            // editor's own check tells it.
            const bool taken =
                Query->Open(TeminioPlanoSql::WeekTaken(planId, object, owner, content.Start, content.End)) &&
                !Query->Eof() && Query->AsInteger(0) == 1;
            if (taken) return refuse(471, Zinute::Error);
            Query->Close();
        }
        const bool stored =
            planId == 0
                ? id >= 1
                : WroteExistingRow(*Query, changed,
                                   Global::RowWhileTeacherActiveSql("am_sem_tvarkobj_trump_pasiekimai", planId));
        if (!stored) return refuseWrite();
        if (!SaveShortTermPlanTopicLinks(id, linked, unlinked)) return refuseWrite();
        Query->Close();
        if (!transaction.Commit()) {
            // The commit may have gone through with only its answer lost. A new plan's row under its
            // new ID tells: saved so, it is listed (a save again would store the week a second
            // time). A stored plan's by what the save wrote: saved so, the list shows it.
            if (planId != 0) {
                UnansweredChange::Failed(
                    this, transaction.CommitAnswerLost(),
                    UnansweredChange::ByRead(
                        Query, TeminioPlanoSql::WeeklyPlanAsWritten(planId, written, content, linked, unlinked)),
                    [this] { LoadShortTermPlans(); }, [&] { Global::TellWriteRefused(this, connection, Lng(386)); });
                return;
            }
            NewPlanUnanswered.Failed(
                transaction.CommitAnswerLost(),
                UnansweredCreate::RecordLookUp(Query, "am_sem_tvarkobj_trump_pasiekimai", id),
                [this](int) { LoadShortTermPlans(); }, [this] { Global::RodytiZinute(this, Lng(386), Zinute::Error); });
            return;
        }
        LoadShortTermPlans();
    });
}

bool TTeminioPlanoTemos::SaveShortTermPlanTopicLinks(int planId, const std::vector<int>& linked,
                                                     const std::vector<int>& unlinked) {
    return Guarded(false, [&] {
        if (!Query) return false;
        // One statement each, and none for nothing: the links no tick changed stay as stored now.
        for (const auto& [topics, sql] : {std::pair{&unlinked, &TeminioPlanoSql::DeleteWeeklyPlanLinks},
                                          std::pair{&linked, &TeminioPlanoSql::InsertWeeklyPlanLinks}}) {
            if (topics->empty()) continue;
            const bool written = Query->ExecSQL(sql(planId, *topics));
            Query->Close();
            if (!written) return false;
        }
        return true;
    });
}

// ------------------------------------------------------------------------------------------------
// Buttons

bool TTeminioPlanoTemos::WeeklyPlanHasContent() const {
    return !Mem_trump_pasiekimai->toPlainText().trimmed().isEmpty() ||
           !Mem_trump_pastabos->toPlainText().trimmed().isEmpty() || !CheckedTopicIds().empty();
}

void TTeminioPlanoTemos::OfferNewWeeklyPlan() {
    TntButtonTrumpNew->setEnabled(WeeklyPlanHasContent());
}

void TTeminioPlanoTemos::TntButtonTrumpNewClick() {
    // A plan of days alone is none: stored, it would only block the week for the real one. After
    // a save the editor holds next week's empty plan, so the second click of a double click
    // stores nothing.
    if (!WeeklyPlanHasContent()) return;
    SaveShortTermPlan(0, MokytojoID, RecID, Klase);
}

// The plan the editor shows, chosen in the grid; null when none is.
const TTeminioPlanoTemos::TrumpalaikisTeminisPlanas* TTeminioPlanoTemos::ChosenWeeklyPlan() {
    const int chosen = WeeklyPlanPanel->Record();
    for (const auto& plan : WeeklyPlans)
        if (chosen >= 1 && plan->ID == chosen) return plan.get();
    return nullptr;
}

void TTeminioPlanoTemos::TntButtonTrumpEditClick() {
    const TrumpalaikisTeminisPlanas* chosen = ChosenWeeklyPlan();
    if (!chosen) return;
    const TrumpalaikisTeminisPlanas plan = *chosen;  // the save reloads the list
    if (plan.AdminPatvirtinta) {
        Global::RodytiZinute(this, Texts.value(TextApprovedNotChanged), Zinute::Information);
        return;
    }
    SaveShortTermPlan(plan.ID, plan.MokytojoID, plan.KlasesGrupesID, plan.ArKlase);
}

bool TTeminioPlanoTemos::WeeklyPlanEditorChanged() const {
    // A new plan without content is nothing a save would store: its days alone ask nothing.
    return WeeklyPlanTyping.Typed() && (WeeklyPlanEditorId > 0 || WeeklyPlanHasContent());
}

void TTeminioPlanoTemos::SaveWeeklyPlanShown() {
    for (const auto& plan : WeeklyPlans) {
        if (WeeklyPlanEditorId < 1 || plan->ID != WeeklyPlanEditorId) continue;
        if (plan->AdminPatvirtinta) {
            Global::RodytiZinute(this, Texts.value(TextApprovedNotChanged), Zinute::Information);
            return;
        }
        const TrumpalaikisTeminisPlanas shown = *plan;  // the save reloads the list
        SaveShortTermPlan(shown.ID, shown.MokytojoID, shown.KlasesGrupesID, shown.ArKlase);
        return;
    }
    TntButtonTrumpNewClick();
}

void TTeminioPlanoTemos::TntButtonTrumpDeleteClick() {
    Guarded([this] {
        const TrumpalaikisTeminisPlanas* chosen = ChosenWeeklyPlan();
        if (!chosen) return;
        const TrumpalaikisTeminisPlanas& plan = *chosen;
        if (plan.AdminPatvirtinta) {
            Global::RodytiZinute(this, Texts.value(TextApprovedNotDeleted), Zinute::Information);
            return;
        }
        const int id = plan.ID;
        if (Global::RodytiZinute(this, Texts.value(TextDeleteQuestion), Zinute::Question) != Zinute::Yes) return;
        if (!Query) return;
        // A plan approved since the list was read stays: the statement leaves approved plans. So
        // does every plan while the signed-in teacher is switched off or removed, which is told.
        const bool deleted = Query->ExecSQL(TeminioPlanoSql::DeleteWeeklyPlan(id));
        const bool found = deleted && Query->RowsAffected() > 0;
        Query->Close();
        if (!deleted) {
            // One whose answer was lost may have deleted it: the plan gone tells.
            UnansweredChange::Failed(
                this, App().MainConnection && App().MainConnection->AnswerLost(),
                UnansweredChange::GoneLookUp(Query, "am_sem_tvarkobj_trump_pasiekimai", {id}),
                [this] { LoadShortTermPlans(); }, [this] { Global::RodytiZinute(this, Lng(256), Zinute::Error); },
                UnansweredChange::DeletedText);
            return;
        }
        if (!found && Global::TellWhenTeacherSwitchedOff(this, App().MainConnection)) return;
        LoadShortTermPlans();
    });
}

void TTeminioPlanoTemos::TntButtonTrumpAtaskaitaClick() {
    if (SemestrasID == 0 || TikslineKlase == 0 || !Query) return;
    const QString parameters = TeminioPlanoSql::WeeklyActivityReportParameters(
        SemestrasID, TikslineKlase, DateTimePicker_trump_pradzia->date(), DateTimePicker_trump_pabaiga->date());
    const QString fileName = QStringLiteral("file.") + QString::number(App().LoggedUserID) + QStringLiteral(".pdf");
    const QString group = App().Settings ? App().Settings->ClientGroup : QString();
    if (!GetReport(WeeklyReportCode, "PDF", parameters, fileName, group, true))
        Global::RodytiZinute(this, Texts.value(TextReportFailed), Zinute::Error);
}
