#pragma once
// The lookup adapters: each hands a TDataNuoIki binder the statements and first-item captions of
// one kind of lookup, and passes the binder's change notices on to its owner, tagged:
//
//   auto* adapter = new TDataNuoIki_ForAmSem(this);            // this: the owner, tells tags apart
//   auto* binder = new TDataNuoIki(nullptr, {}, {}, {}, CbMetai, CbSemestrai, nullptr, nullptr,
//                                  nullptr, adapter);
//   ...  this->OnSelectionChange("AMSEM", yearId, semesterId)  ...
//   delete binder; delete adapter;                            // the adapter outlives its binder
//
// Tags: "DISC", "LYGIAI", "AMSEM", "PAMTYPE", "MOKTJ", "EILE", "KLGR", "VERTSIST", "PAZTYPE",
// "IVTIPAI". Owners set an adapter's public fields and then call the binder's Refresh_1.
//
// The class-and-group lookup codes its rows' IDs with a sign: a class (am_sem_klases) as
// -(ID + 1), a group (mokiniai_grupes) as ID + 1; -1, 0 and 1 stand for no record.
#include <QString>

#include "core/selectors/Tdatanuoiki.h"

class CTTKlasesConfig;

// What every adapter shares: the owner, the tag, forwarding, and no level 2 or 3.
class TDataNuoIkiAdapter : public TDataNuoIkiOnSelectionChange {
public:
    TDataNuoIkiAdapter(TDataNuoIkiOnSelectionChange* owner, const QString& tag);

    void OnSelectionChange(const QString& key, int id1, int id2) override;  // does nothing
    void OnDataChange(int id1, int id2) override;                           // to the owner, tagged
    QString GetSql_2(int parentId) override;                                // "[CLEAR]"
    QString GetSqlKlase(int id1, int id2) override;                         // "[CLEAR]"
    QString GetPirmas_1() override;                                         // none
    QString GetPirmas_2() override;                                         // none

    const QString& Tag() const { return Tag_; }

protected:
    TDataNuoIkiOnSelectionChange* Owner = nullptr;  // not owned; may be null

private:
    QString Tag_;
};

// Discipline groups (first item: disciplines without a group), then their disciplines in use.
class TDataNuoIki_ForDisc : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForDisc(TDataNuoIkiOnSelectionChange* owner);
    QString GetSql_1() override;
    QString GetSql_2(int parentId) override;
    QString GetPirmas_1() override;  // text 168
};

// Discipline levels; level 0 is the first item, captioned with its own name (text 167 when it
// has none or cannot be read).
class TDataNuoIki_ForDiscLygiai : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForDiscLygiai(TDataNuoIkiOnSelectionChange* owner);
    QString GetSql_1() override;
    QString GetPirmas_1() override;
    // The statements it sends, known before one is made: the first item's name (at
    // construction) and the list (GetSql_1).
    static QString FirstItemSql();
    static QString ListSql();

private:
    QString Pirmas;
};

// School years, then their semesters; a teacher listed in mokytojai_admin_semester sees only the
// semesters (and their years) listed for them, unless allSemesters is set.
class TDataNuoIki_ForAmSem : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForAmSem(TDataNuoIkiOnSelectionChange* owner, bool allSemesters = false);
    QString GetSql_1() override;
    QString GetSql_2(int parentId) override;

private:
    bool AllSemesters = false;
};

// Lesson types: all of them, or those a register names or its lessons use.
class TDataNuoIki_ForPamTipai : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForPamTipai(TDataNuoIkiOnSelectionChange* owner);  // all types
    explicit TDataNuoIki_ForPamTipai(int registerId);                       // the register's types; sends no notices
    QString GetSql_1() override;

private:
    int RegisterId = 0;
};

// Active teachers.
class TDataNuoIki_ForMokytojai : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForMokytojai(TDataNuoIkiOnSelectionChange* owner);
    QString GetSql_1() override;
};

// Lesson slots of a semester; nothing while SemestrasID is 0.
class TDataNuoIki_ForPamokuEile : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForPamokuEile(TDataNuoIkiOnSelectionChange* owner);
    QString GetSql_1() override;

    int SemestrasID = 0;  // 0 = none
};

// Classes and groups of a semester, with signed codes (see the top of this file).
class TDataNuoIki_ForKlasesGrupes : public TDataNuoIkiAdapter {
public:
    // mode: 0 classes only, 1 groups only, any other value both (classesFirst: classes first).
    TDataNuoIki_ForKlasesGrupes(TDataNuoIkiOnSelectionChange* owner, short mode, bool classesFirst);
    QString GetSql_1() override;  // empty while SemestrasID is 0
    // The same statement with the target classes' names of config (GetSql_1 reads them first).
    QString Sql(const CTTKlasesConfig& config);

    unsigned int SemestrasID = 0;    // 0 = none
    unsigned int TikslineKlase = 0;  // 0 = any, else 1..13
    unsigned int DisciplinaID = 0;   // groups only; 0 = any
    int LygisID = -1;                // groups only; -1 = any

private:
    QString ClassStatement(const QString& classNames);
    QString GroupStatement(const QString& classNames);

    QString KlaseText;  // text 23
    QString GrupeText;  // text 22
    short Mode = 2;
    bool ClassesFirst = false;
};

// Grading systems in use, restricted to those offered for TikslineKlase (0 = any).
class TDataNuoIki_ForVertSist : public TDataNuoIkiAdapter {
public:
    TDataNuoIki_ForVertSist(TDataNuoIkiOnSelectionChange* owner, int targetClass, int disciplineId, int lessonId);
    void OnDataChange(int id1, int id2) override;  // Notifying is true while the owner is told
    QString GetSql_1() override;

    int TikslineKlase = 0;
    int DisciplinaID = 0;  // kept for the owner
    int PamokosID = 0;     // kept for the owner
    bool Notifying = false;
};

// Grade types: all, or those of a lesson's target class and discipline, with a semester type
// named after the lesson's semester when it is the only one, and shared names marked.
class TDataNuoIki_ForPazTipai : public TDataNuoIkiAdapter {
public:
    TDataNuoIki_ForPazTipai(TDataNuoIkiOnSelectionChange* owner, int lessonId);
    QString GetSql_1() override;

    int PamokosID = 0;  // 0 = none
};

// Event (behaviour) types with their points.
class TDataNuoIki_ForIvykiaiTipai : public TDataNuoIkiAdapter {
public:
    explicit TDataNuoIki_ForIvykiaiTipai(TDataNuoIkiOnSelectionChange* owner);
    QString GetSql_1() override;
};
