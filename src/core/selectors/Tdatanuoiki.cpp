/*
 * Cascading lookup binder: the constructor fills level 1 and hooks the controls, and a user change
 * in a level-1 control runs EdMetaiChange. That handler keeps the twin level-1 control in step,
 * reloads level 2 when the parent ID changed, and then calls RefreshKlase. RefreshKlase reloads
 * level 3 for the new (level 1, level 2) pair and notifies the listener when that pair changed.
 * ShowThis drives the same path from code, with CascadeOn, ForceLevel2 and HoldNotices switching
 * parts of it off or on. LoadedParentId and LastId_1/LastId_2 remember what was last loaded, so
 * repeated events reload nothing.
 */
#include "core/selectors/Tdatanuoiki.h"

#include <QLatin1String>

#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/selectors/Selectorcontrols.h"

namespace {

// Only the whole text counts, in any letter case: "[clear]" matches, " [CLEAR]" with a space does
// not.
bool IsClear(const QString& sql) {
    return sql.compare(QLatin1String("[CLEAR]"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TDataNuoIki::TDataNuoIki(QObject* Owner, const QString& Sql_1, const QString& Pirmas_1, const QString& Pirmas_2,
                         QComboBox* Cb_1, QComboBox* Cb_2, QComboBox* Cb_3, QListWidget* Lb_1, QListWidget* Lb_2,
                         TDataNuoIkiOnSelectionChange* Listener)
    : Owner(Owner),
      Pirmas_1(Pirmas_1),
      Pirmas_2(Pirmas_2),
      Cb_1(Cb_1),
      Cb_2(Cb_2),
      Cb_3(Cb_3),
      Lb_1(Lb_1),
      Lb_2(Lb_2),
      Listener(Listener),
      Sql_1(Sql_1) {
    // The listener's statement for level 1 may fail to build: the binder then holds no controls.
    const bool built = Guarded(false, [&] {
        // The captions are settled before LoadLevel1, whose loaders add the first item with
        // Pirmas_1.
        if (this->Pirmas_1.isEmpty() && Listener) this->Pirmas_1 = Listener->GetPirmas_1();
        if (this->Pirmas_2.isEmpty() && Listener) this->Pirmas_2 = Listener->GetPirmas_2();
        Global::ClearComboBox(Cb_1);
        Global::ClearListBox(Lb_1);
        // -1 selects nothing, so levels 2 and 3 are simply emptied: they have no parent yet.
        LoadLevel1(-1, false);
        Global::ClearComboBox(Cb_2);
        Global::ClearListBox(Lb_2);
        Global::ClearComboBox(Cb_3);
        // Hooking comes last so that the loads above reach no handler.
        Hook();
        return true;
    });
    // Detach empties the level-1 and level-2 controls and drops every control and the listener, so
    // later handler calls find no controls to act on.
    if (!built) Detach();
}

TDataNuoIki::~TDataNuoIki() {
    Detach();
}

void TDataNuoIki::Hook() {
    // Every connection uses Hooks as its context, so replacing or resetting it disconnects them
    // all at once.
    Hooks = std::make_unique<QObject>();
    // A change the user makes: picking a row, or typing into an editable combo. The binder's own
    // changes are made with the signals blocked.
    const auto hookCombo = [this](QComboBox* box, void (TDataNuoIki::*handler)(QObject*)) {
        if (!box) return;
        QObject::connect(box, &QComboBox::currentIndexChanged, Hooks.get(),
                         [this, box, handler] { (this->*handler)(box); });
        QObject::connect(box, &QComboBox::editTextChanged, Hooks.get(),
                         [this, box, handler] { (this->*handler)(box); });
    };
    const auto hookList = [this](QListWidget* list, void (TDataNuoIki::*handler)(QObject*)) {
        if (!list) return;
        QObject::connect(list, &QListWidget::itemSelectionChanged, Hooks.get(),
                         [this, list, handler] { (this->*handler)(list); });
    };
    hookCombo(Cb_1, &TDataNuoIki::EdMetaiChange);
    hookList(Lb_1, &TDataNuoIki::EdMetaiChange);
    hookCombo(Cb_2, &TDataNuoIki::EdSemestrasChange);
    hookList(Lb_2, &TDataNuoIki::EdSemestrasChange);
}

void TDataNuoIki::Detach() {
    // Unhooking comes first, so the clearing below runs no handler.
    Hooks.reset();
    Global::ClearComboBox(Cb_1);
    Global::ClearComboBox(Cb_2);
    Global::ClearListBox(Lb_1);
    Global::ClearListBox(Lb_2);
    Owner = nullptr;
    Cb_1 = Cb_2 = Cb_3 = nullptr;
    Lb_1 = Lb_2 = nullptr;
    Listener = nullptr;
    LastId_1 = LastId_2 = LoadedParentId = 0;
    CascadeOn = Level3Reloaded = Level2Reloaded = ForceLevel2 = HoldNotices = false;
    Pirmas_1.clear();
    Pirmas_2.clear();
    Sql_1.clear();
}

bool TDataNuoIki::IsLevel1(QObject* control) const {
    return control && (control == Cb_1.data() || control == Lb_1.data());
}

bool TDataNuoIki::IsLevel2(QObject* control) const {
    return control && (control == Cb_2.data() || control == Lb_2.data());
}

// A statement given to the constructor wins; otherwise the listener is asked on each load.
QString TDataNuoIki::Level1Sql() {
    if (!Sql_1.isEmpty()) return Sql_1;
    return Listener ? Listener->GetSql_1() : QString();
}

void TDataNuoIki::LoadLevel1(int selectedId, bool klGr) {
    const QString sql = Level1Sql();
    if (sql.isEmpty()) {
        Global::ClearComboBox(Cb_1);
        Global::ClearListBox(Lb_1);
        return;
    }
    if (Cb_1) {
        if (klGr)
            Global::LoadComboBoxClearOnErrorKlGr(Cb_1, sql, selectedId, Pirmas_1);
        else
            Global::LoadComboBoxClearOnError(Cb_1, sql, selectedId, Pirmas_1);
    }
    if (Lb_1) Global::LoadListBoxClearOnError(Lb_1, sql, selectedId, Pirmas_1);
}

void TDataNuoIki::Refresh_1() {
    Refresh_1(false);
}

void TDataNuoIki::Refresh_1(bool KlGr) {
    Guarded([&] {
        // The selected ID is read before the reload so that the same record stays selected; the
        // handler then follows it down as a user change would.
        LoadLevel1(SelectedId_1(), KlGr);
        if (Cb_1)
            EdMetaiChange(Cb_1);
        else if (Lb_1)
            EdMetaiChange(Lb_1);
    });
}

int TDataNuoIki::SelectedId_1() {
    if (Cb_1) return Global::SelectedComboId(Cb_1, true);
    return SelectedId_1_ListBox();
}

int TDataNuoIki::SelectedId_2() {
    // Level 2 reports -1 whenever level 1 has no selection, even while a level-2 control still
    // shows a row.
    if (SelectedId_1() < 0) return -1;
    if (Cb_2) return Global::SelectedComboId(Cb_2, true);
    return SelectedId_2_ListBox();
}

int TDataNuoIki::SelectedId_1_ListBox() {
    return selectors::SelectedListId(Lb_1);
}

int TDataNuoIki::SelectedId_2_ListBox() {
    if (Lb_2 && SelectedId_1() >= 0) return selectors::SelectedListId(Lb_2);
    return -1;
}

bool TDataNuoIki::HasText_1() {
    return Cb_1 && !Cb_1->currentText().isEmpty();
}

void TDataNuoIki::EdMetaiChange(QObject* Sender) {
    Guarded([&] {
        if (!IsLevel1(Sender)) return;
        const bool fromCombo = Sender == Cb_1.data();
        // With both a combo and a list at level 1, the control that raised the change is the one
        // read.
        const int id = fromCombo ? Global::SelectedComboId(Cb_1, true) : selectors::SelectedListId(Lb_1);

        // No level-1 selection: LoadedParentId -1 makes the next real selection reload level 2,
        // and the twin control is deselected too.
        if (id < 0) {
            LoadedParentId = -1;
            Global::ClearComboBox(Cb_2);
            Global::ClearListBox(Lb_2);
            if (fromCombo)
                selectors::SelectIndex(Lb_1, -1);
            else
                selectors::SelectIndex(Cb_1, -1);
            if (CascadeOn) RefreshKlase(false, Sender);
            return;
        }

        // Keep the other level-1 control in step; when it does not list the record, its own
        // level 2 would show children of something else.
        if (fromCombo && Lb_1) {
            selectors::SelectId(Lb_1, id);
            if (!selectors::HasSelection(Lb_1)) Global::ClearListBox(Lb_2);
        } else if (!fromCombo && Cb_1) {
            selectors::SelectId(Cb_1, id);
            if (!selectors::HasSelection(Cb_1)) Global::ClearComboBox(Cb_2);
        }

        // Level 2 is reloaded only for a new parent, or when ShowThis forces it because a wanted
        // ID was not listed.
        if (id != LoadedParentId || ForceLevel2) {
            Level2Reloaded = true;
            QString sql = Listener ? Listener->GetSql_2(id) : QString();
            // Example: GetSql_2(7) returns "... WHERE Metai=[parent_id]", which becomes "... WHERE
            // Metai=7".
            sql.replace(QLatin1String("[PARENT_ID]"), QString::number(id), Qt::CaseInsensitive);
            const bool noLevel2 = sql.isEmpty() || IsClear(sql);
            // Read before loading replaces the rows: 0 means the first item was chosen, and it is
            // chosen again when no children load.
            const bool selectFirst = !Pirmas_2.isEmpty() && SelectedId_2() == 0;
            bool loaded = !noLevel2;
            if (!noLevel2) {
                // A failed load in either control counts as no children for both.
                if (Cb_2 && !Global::LoadComboBox(Cb_2, sql, -2, Pirmas_2)) loaded = false;
                if (Lb_2 && !Global::LoadListBox(Lb_2, sql, -2, Pirmas_2)) loaded = false;
            }
            if (loaded) {
                LoadedParentId = id;
            } else {
                // No children (or they could not be read): only the first item, selected when it
                // was selected before.
                LoadedParentId = -1;
                Global::ClearComboBox(Cb_2);
                Global::ClearListBox(Lb_2);
                if (!Pirmas_2.isEmpty()) {
                    selectors::AddItem(Cb_2, Pirmas_2, 0);
                    selectors::AddItem(Lb_2, Pirmas_2, 0);
                    selectors::SelectIndex(Cb_2, selectFirst ? 0 : -1);
                    selectors::SelectIndex(Lb_2, selectFirst ? 0 : -1);
                }
            }
        }
        // Level 3 follows the new level-1 selection only while the cascade is on.
        if (CascadeOn) RefreshKlase(false, Sender);
    });
}

void TDataNuoIki::EdSemestrasChange(QObject* Sender) {
    if (!IsLevel2(Sender)) return;
    // The twin level-2 control is kept in step before level 3 is refreshed.
    if (Sender == Cb_2.data())
        selectors::SelectId(Lb_2, Global::SelectedComboId(Cb_2, true));
    else
        selectors::SelectId(Cb_2, selectors::SelectedListId(Lb_2));
    // The sender is passed so that the pair is read from the control the user just changed.
    RefreshKlase(false, Sender);
}

void TDataNuoIki::RefreshKlase(bool Force, QObject* Sender) {
    Guarded([&] {
        int id1 = 0;
        if (Sender && Sender == Cb_1.data())
            id1 = Global::SelectedComboId(Cb_1, true);
        else if (Sender && Sender == Lb_1.data())
            id1 = selectors::SelectedListId(Lb_1);
        else
            id1 = SelectedId_1();
        int id2 = 0;
        if (Sender && Sender == Cb_2.data())
            id2 = Global::SelectedComboId(Cb_2, true);
        else if (Sender && Sender == Lb_2.data())
            id2 = selectors::SelectedListId(Lb_2);
        else
            id2 = SelectedId_2();
        // As in SelectedId_2, no level-1 selection means no level-2 selection.
        if (id1 < 0) id2 = -1;

        // Example: the last pair was (5, 2) and the user picks semester 3; (5, 3) differs, so
        // level 3 is reloaded and OnDataChange(5, 3) is sent.
        const bool changed = id1 != LastId_1 || id2 != LastId_2;
        const auto remember = [&] {
            LastId_1 = id1;
            LastId_2 = id2;
        };
        if (!Cb_3) {
            // Without a level-3 combo the pair is still remembered, so each changed pair is
            // reported once.
            remember();
        } else if (Force || changed) {
            Level3Reloaded = true;
            if (!Listener) {
                Global::ClearComboBox(Cb_3);
                remember();
            } else {
                // A level-1 ID of 0 (the first item) asks with level 2 as -1, whatever level 2
                // holds.
                const QString sql = id1 < 0    ? Listener->GetSqlKlase(-1, -1)
                                    : id1 == 0 ? Listener->GetSqlKlase(0, -1)
                                               : Listener->GetSqlKlase(id1, id2);
                if (IsClear(sql)) {
                    Global::ClearComboBox(Cb_3);
                    remember();
                } else if (Global::LoadComboBoxClearOnError(Cb_3, sql, -2, QString())) {
                    remember();
                } else {
                    // Marked so that the next refresh tries again.
                    LastId_1 = LastId_2 = -2;
                }
            }
        }
        // The notice goes out even when level 3 failed to load; ShowThisAndNotify holds it back
        // through HoldNotices.
        if (changed && !HoldNotices && Listener) Listener->OnDataChange(id1, id2);
    });
}

void TDataNuoIki::SelectLevel1(int id) {
    selectors::SelectId(Cb_1, id);
    selectors::SelectId(Lb_1, id);
}

void TDataNuoIki::SelectLevel2(int id) {
    // Any ID below -1 counts as none.
    if (id < -1) id = -1;
    selectors::SelectIndex(Cb_2, -1);
    selectors::SelectIndex(Lb_2, -1);
    if (id >= 0) {
        selectors::SelectId(Cb_2, id);
        selectors::SelectId(Lb_2, id);
    }
}

void TDataNuoIki::RunLevel1Change() {
    CascadeOn = false;
    // With both level-1 controls present, the combo stands as the sender.
    EdMetaiChange(Cb_1 ? static_cast<QObject*>(Cb_1.data()) : Lb_1.data());
    CascadeOn = true;
}

void TDataNuoIki::ShowThis(int GrupeID, int PogrupisID, int RecordID) {
    Guarded([&] {
        // Both flags are cleared so that the steps below can tell whether this call has already
        // reloaded a level.
        Level3Reloaded = Level2Reloaded = false;
        // Without a level-1 control the pair reads as (-1, -1): the dependent levels are emptied
        // and that pair is passed to RefreshKlase.
        if (!Cb_1 && !Lb_1) {
            LoadedParentId = -1;
            Global::ClearComboBox(Cb_2);
            Global::ClearListBox(Lb_2);
            Global::ClearComboBox(Cb_3);
            RefreshKlase(false, nullptr);
            return;
        }

        // A negative ID deselects level 1, and the handler then empties level 2.
        if (GrupeID < 0) {
            selectors::SelectIndex(Cb_1, -1);
            selectors::SelectIndex(Lb_1, -1);
            EdMetaiChange(Cb_1 ? static_cast<QObject*>(Cb_1.data()) : Lb_1.data());
        } else {
            // The first item sits at row 0 and carries 0, so it is selected by index.
            if (GrupeID == 0 && !Pirmas_1.isEmpty()) {
                selectors::SelectIndex(Cb_1, 0);
                selectors::SelectIndex(Lb_1, 0);
            } else {
                SelectLevel1(GrupeID);
                // Not listed: the record may be new since level 1 was loaded.
                if (!Level1Sql().isEmpty() && SelectedId_1() != GrupeID) LoadLevel1(GrupeID, false);
                // Example: ID 12 is still missing after the reload, so the combo takes the ID of
                // its first row instead.
                if (Cb_1 && !selectors::HasSelection(Cb_1) && Cb_1->count() > 0)
                    selectors::SelectId(Cb_1, Cb_1->itemData(0).toInt());
                if (Lb_1 && !selectors::HasSelection(Lb_1) && Lb_1->count() > 0) selectors::SelectIndex(Lb_1, 0);
            }
            RunLevel1Change();
            SelectLevel2(PogrupisID);
            if (PogrupisID < -1) PogrupisID = -1;
            // A missing level-2 ID is retried only when RunLevel1Change did not already reload
            // level 2 for this parent.
            if (!Level2Reloaded && SelectedId_2() != PogrupisID) {
                // Not listed: reload level 2 once for the same parent.
                ForceLevel2 = true;
                RunLevel1Change();
                ForceLevel2 = false;
                SelectLevel2(PogrupisID);
            }
            // Level 3 is refreshed once, after both levels are settled, with the pair read from
            // SelectedId_1 and SelectedId_2.
            RefreshKlase(false, nullptr);
        }

        if (!Cb_3) return;
        // Level 3 is deselected first, so a RecordID of -1 or below leaves it empty.
        selectors::SelectIndex(Cb_3, -1);
        if (RecordID <= -1) return;
        selectors::SelectId(Cb_3, RecordID);
        // One forced reload, unless this call already reloaded level 3: the record may be newer
        // than the rows.
        if (!selectors::HasSelection(Cb_3) && !Level3Reloaded) {
            RefreshKlase(true, nullptr);
            selectors::SelectId(Cb_3, RecordID);
        }
    });
    // ForceLevel2 is also reset after Guarded, so a call that ends early inside it cannot leave
    // level 2 forced for later changes.
    ForceLevel2 = false;
}

void TDataNuoIki::ShowThisAndNotify(int GrupeID, int PogrupisID, int RecordID) {
    const auto pair = [this] {
        const int id1 = SelectedId_1();
        // The same rule as SelectedId_2: without a level-1 selection, level 2 counts as -1.
        return std::pair<int, int>(id1, id1 < 0 ? -1 : SelectedId_2());
    };
    const auto before = pair();
    // The step-by-step notices are held back; comparing the pair before and after gives at most
    // one notice. Example: a pair of (3, 1) before and after sends none, even if the steps in
    // between changed it.
    HoldNotices = true;
    ShowThis(GrupeID, PogrupisID, RecordID);
    HoldNotices = false;
    const auto after = pair();
    if (after != before && Listener) Listener->OnDataChange(after.first, after.second);
}
