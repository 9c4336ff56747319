#pragma once
// The lesson-list filter: school year and semester, target class, class or group, discipline
// group and discipline, level, teacher, lesson type and a date range, kept in step with each
// other and handed to a listener as one record after every change.
//
//   Filter = std::make_unique<TPamokosFilter>(this, CbTikslinesKlases, CbMetai, CbSemestrai,
//       CbKlasesGrupes, CbDiscGrupes, CbDisciplinos, CbLygiai, CbMokytojai, CbPamokosTipai,
//       EdPamokosNuo, EdPamokosIki, -1);
//   // this->OnFilterChanged("FIRST", values) has run already, inside the constructor
//
// One user change gives one OnFilterChanged, tagged with what changed: "AMSEM" (year or
// semester), "KLGR", "DISC", "LYGIAI", "PAMTYPE", "MOKTJ", "TIKSLKL" (target class), "LAIKTRP"
// (dates). A name typed into the teacher combo that matches no teacher gives no notice until a
// teacher is chosen or the text is emptied.
#include <QDateTimeEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/selectors/Tdatanuoiki.h"
#include "core/selectors/Tdatanuoikiadapters.h"
#include "platform/DateTime.h"

struct LessonFilterValues {
    unsigned int MetaiID = 0;           // am.ID; 0 = none
    unsigned int SemestrasID = 0;       // am_sem.ID; 0 = none (also when no year is selected)
    unsigned int MokytojoID = 0;        // mokytojai.ID; 0 = none
    int LygisID = -1;                   // disciplinos_lygiai.ID; 0 = level 0 (the first item); -1 = none
    unsigned int UzsiemimoTipasID = 0;  // disciplinos_tipai.ID; 0 = none
    unsigned int TikslineKlase = 0;     // 1 to 13; 0 = none
    bool IsKlase = false;               // KlasesGrupesID is a class (true) or a group (false)
    unsigned int KlasesGrupesID = 0;    // am_sem_klases.ID or mokiniai_grupes.ID; 0 = none
    int DiscGrupesID = -1;              // disciplinos_grupes.ID; 0 = disciplines without a group; -1 = none
    unsigned int DisciplinaID = 0;      // disciplinos.ID; 0 = none
    TDateTime DataNuo;                  // 1899-12-30 (0) when the filter has no date-from picker
    TDateTime DataIki;                  // 9999-12-31 when the filter has no date-to picker
};

class TPamokosFilterOnFilterChanged {
public:
    virtual ~TPamokosFilterOnFilterChanged() = default;
    virtual void OnFilterChanged(const QString& tag, LessonFilterValues values) = 0;
    // Read-only statements, on the main connection, that the listener runs when the filter's first
    // values arrive and whose texts it knows before: they travel with the filter's lookups.
    virtual QStringList FirstChangeReads() const { return {}; }
};

class TPamokosFilter : public TDataNuoIkiOnSelectionChange {
public:
    // The teacher combo and the pickers may be null (the register window has none); semesterId
    // above 0 gives the semester whose classes and groups are listed at first (else the default
    // semester's). Fills every control, selects the defaults and sends "FIRST" before returning.
    TPamokosFilter(TPamokosFilterOnFilterChanged* listener, QComboBox* CbTikslinesKlases, QComboBox* CbMetai,
                   QComboBox* CbSemestrai, QComboBox* CbKlasesGrupes, QComboBox* CbDiscGrupes, QComboBox* CbDisciplinos,
                   QComboBox* CbLygiai, QComboBox* CbMokytojai, QComboBox* CbPamokosTipai, QDateTimeEdit* dateFrom,
                   QDateTimeEdit* dateTo, int semesterId);
    // Unhooks and empties the lookup combos; the target-class combo keeps its items.
    ~TPamokosFilter() override;
    TPamokosFilter(const TPamokosFilter&) = delete;
    TPamokosFilter& operator=(const TPamokosFilter&) = delete;

    // From the filter's adapters.
    void OnSelectionChange(const QString& tag, int id1, int id2) override;
    void OnDataChange(int id1, int id2) override;
    QString GetSql_2(int parentId) override;
    QString GetSqlKlase(int id1, int id2) override;
    QString GetSql_1() override;
    QString GetPirmas_1() override;
    QString GetPirmas_2() override;

    // Builds the record of the current values and hands it to the listener (nothing while the
    // filter rearranges itself).
    void SendFilterChanged(const QString& tag);

private:
    void TargetClassChanged();
    void TeacherTextEdited();

    TPamokosFilterOnFilterChanged* Listener = nullptr;  // not owned
    QPointer<QComboBox> CbTikslinesKlases;
    int TikslineKlase = 0;  // the target class last seen
    QPointer<QDateTimeEdit> DateFrom;
    QPointer<QDateTimeEdit> DateTo;

    std::unique_ptr<TDataNuoIki_ForAmSem> AmSemAdapter;
    std::unique_ptr<TDataNuoIki> AmSemBinder;
    std::unique_ptr<TDataNuoIki_ForKlasesGrupes> KlGrAdapter;
    std::unique_ptr<TDataNuoIki> KlGrBinder;
    std::unique_ptr<TDataNuoIki_ForDisc> DiscAdapter;
    std::unique_ptr<TDataNuoIki> DiscBinder;
    std::unique_ptr<TDataNuoIki_ForDiscLygiai> LygiaiAdapter;
    std::unique_ptr<TDataNuoIki> LygiaiBinder;
    std::unique_ptr<TDataNuoIki_ForPamTipai> PamTipaiAdapter;
    std::unique_ptr<TDataNuoIki> PamTipaiBinder;
    std::unique_ptr<TDataNuoIki_ForMokytojai> MokytojaiAdapter;
    std::unique_ptr<TDataNuoIki> MokytojaiBinder;

    bool Building = true;  // the filter is rearranging itself: notices are neither sent nor handled
    // A teacher change was held back because the typed text matched nobody; emptying the text
    // must then tell the listener that no teacher is chosen.
    bool TeacherNoticeHeld = false;
    std::unique_ptr<QObject> Hooks;  // context of the control connections
};
