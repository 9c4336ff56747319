#pragma once
// Cascading lookup controls: up to three levels filled from SQL that a listener supplies.
//
//   Level 1 lists parent records (school years), level 2 the children of the selected parent
//   (its semesters), level 3 records that depend on the (level 1, level 2) pair. Levels 1 and 2
//   may each be shown in a combo, a list or both (kept in step); level 3 is a combo. Every row
//   carries its record's ID (Qt::UserRole); a first item, when a caption is given, carries 0.
//
//   TDataNuoIki binder(nullptr, QString(), QString(), QString(), CbMetai, CbSemestrai, nullptr,
//                      nullptr, nullptr, &adapter);
//   binder.ShowThisAndNotify(yearId, semesterId, -1);   // at most one OnDataChange
//   const int semester = binder.SelectedId_2();          // -1: none
//
// What the user does in the controls reloads the dependent levels and tells the listener once
// per changed pair. Selections made by the binder itself never raise the controls' signals; a
// change other code makes to a control counts as the user's unless that code blocks the
// control's signals (QSignalBlocker).
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <memory>

class TDataNuoIkiOnSelectionChange {
public:
    virtual ~TDataNuoIkiOnSelectionChange() = default;

    // A tagged change notice from a lookup adapter to its owner; binders never call it.
    virtual void OnSelectionChange(const QString& key, int id1, int id2) = 0;
    // The selected (level 1, level 2) pair changed.
    virtual void OnDataChange(int id1, int id2) = 0;
    // Level 2 for a level-1 ID; "[PARENT_ID]" (any letter case) is replaced by that ID. An empty
    // text or "[CLEAR]" means that level 2 has no rows.
    virtual QString GetSql_2(int parentId) = 0;
    // Level 3 for the pair, or "[CLEAR]".
    virtual QString GetSqlKlase(int id1, int id2) = 0;
    virtual QString GetSql_1() = 0;
    // Captions of the first items of levels 1 and 2; empty = none.
    virtual QString GetPirmas_1() = 0;
    virtual QString GetPirmas_2() = 0;
};

class TDataNuoIki {
public:
    // Owner is kept only; Sql_1 fixes the level-1 statement (empty: the listener's). Empty
    // captions are taken from the listener. Any control may be null; none is owned, nor is the
    // listener, which must outlive the binder. Level 1 is filled at once, levels 2 and 3 stay
    // empty until level 1 has a selection.
    TDataNuoIki(QObject* Owner, const QString& Sql_1, const QString& Pirmas_1, const QString& Pirmas_2, QComboBox* Cb_1,
                QComboBox* Cb_2, QComboBox* Cb_3, QListWidget* Lb_1, QListWidget* Lb_2,
                TDataNuoIkiOnSelectionChange* Listener);
    // Unhooks the controls and empties levels 1 and 2 (level 3 keeps its rows).
    ~TDataNuoIki();
    TDataNuoIki(const TDataNuoIki&) = delete;
    TDataNuoIki& operator=(const TDataNuoIki&) = delete;

    // Reloads level 1 keeping its selection, then follows it down as a user change would. KlGr:
    // the combo holds signed class-and-group codes (-2 is a real class there).
    void Refresh_1();
    void Refresh_1(bool KlGr);

    int SelectedId_1();          // -1: none; 0: the first item
    int SelectedId_2();          // -1 also while level 1 has no selection
    int SelectedId_1_ListBox();  // the level-1 list's selected row; -1 without list or selection
    int SelectedId_2_ListBox();
    bool HasText_1();  // the level-1 combo shows some text (perhaps typed, matching no row)

    // Selects the three IDs (-1: none), reloading what is needed: a level-1 ID that is not listed
    // reloads level 1 (then the first row is taken when it is still missing), a level-2 or
    // level-3 ID that is not listed forces one reload of its level.
    void ShowThis(int GrupeID, int PogrupisID, int RecordID);
    // ShowThis, then one OnDataChange when the selected pair ended up different.
    void ShowThisAndNotify(int GrupeID, int PogrupisID, int RecordID);

private:
    void EdMetaiChange(QObject* Sender);      // level 1 changed (combo or list)
    void EdSemestrasChange(QObject* Sender);  // level 2 changed (combo or list)
    void RefreshKlase(bool Force, QObject* Sender);
    void Detach();
    void Hook();

    QString Level1Sql();
    void LoadLevel1(int selectedId, bool klGr);
    void SelectLevel1(int id);
    void SelectLevel2(int id);
    void RunLevel1Change();  // the level-1 change handler without the level-3 cascade
    bool IsLevel1(QObject* control) const;
    bool IsLevel2(QObject* control) const;

    QObject* Owner = nullptr;
    QString Pirmas_1;
    QString Pirmas_2;
    QPointer<QComboBox> Cb_1;
    QPointer<QComboBox> Cb_2;
    QPointer<QComboBox> Cb_3;
    QPointer<QListWidget> Lb_1;
    QPointer<QListWidget> Lb_2;
    TDataNuoIkiOnSelectionChange* Listener = nullptr;
    int LastId_1 = -1;  // the pair level 3 was last loaded for and last reported; -2, -2 after a failed load
    int LastId_2 = -1;
    int LoadedParentId = -1;  // the level-1 ID whose children level 2 holds
    bool CascadeOn = true;    // a level-1 change ends with a level-3 refresh
    bool Level3Reloaded = false;
    bool Level2Reloaded = false;
    bool ForceLevel2 = false;
    bool HoldNotices = false;
    QString Sql_1;
    // Context of the control connections: deleting it unhooks them all.
    std::unique_ptr<QObject> Hooks;
};
