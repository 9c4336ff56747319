/*
 * Builds a lesson filter over a set of combo boxes and date pickers: it creates one adapter and
 * binder per lookup, picks defaults (semester, level 0, logged-in teacher, main lesson type,
 * dates) and reports the current values to a listener as LessonFilterValues, tagged with what
 * changed. The filter itself is the owner of every adapter, so their tagged notices arrive in
 * OnSelectionChange, which reloads the class-and-group list when the semester or discipline
 * changes. Building is cleared only at the end of the constructor and set again in the destructor
 * or during its own reloads, so notices raised then are dropped and the listener hears one change
 * per action. Its own SQL methods return empty texts.
 */
#include "core/selectors/Tpamokosfilter.h"

#include <QSignalBlocker>
#include <cstdlib>
#include <optional>

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Guard.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Selectorcontrols.h"

namespace {

// These must equal the tags the adapters are built with.
const QString AmSemTag = QStringLiteral("AMSEM");
const QString DiscTag = QStringLiteral("DISC");
const QString TeacherTag = QStringLiteral("MOKTJ");

// The default semester: among the unlocked semesters that contain today, the one in which the
// teacher keeps the most registers (then the earliest start, then the latest end); when there is
// none, the unlocked semester that ended last.
QString DefaultSemesterSql(unsigned int teacherId, bool current) {
    // Callers read the columns by position: 0 year, 1 semester, 2 start date. DienKiekis is NULL
    // for semesters without the teacher's registers.
    return SqlStatement(
               QStringLiteral(
                   " SELECT s.MetaiID, s.ID, s.DataNuo, dien.kiekis as DienKiekis  FROM am_sem s  LEFT JOIN  (  "
                   "SELECT d.SemestrasID, count(d.ID) as kiekis  FROM dienynai d  WHERE d.MokytojoID = "
                   "{teacher}  GROUP BY d.SemestrasID  ORDER BY kiekis DESC  ) as dien on dien.SemestrasID = "
                   "s.ID and dien.kiekis > 0 {whichSemester}"))
        .Int("teacher", teacherId)
        .Fragment("whichSemester",
                  current ? QStringLiteral(" WHERE s.ArUzrakintas = FALSE AND CURDATE() >= s.DataNuo AND "
                                           "CURDATE() <= s.DataIki  ORDER BY DienKiekis DESC, s.DataNuo ASC, "
                                           "s.DataIki DESC  LIMIT 1; ")
                          : QStringLiteral(" WHERE s.ArUzrakintas = FALSE AND  s.DataIki <= CURDATE()  ORDER "
                                           "BY s.DataIki DESC, DienKiekis DESC, s.DataNuo DESC  LIMIT 1; "))
        .Sql();
}

// Takes any one type marked Pagrindinis; with no ORDER BY, which one is left to the database.
const QString MainActivityTypeSql = QStringLiteral("SELECT ID FROM disciplinos_tipai WHERE Pagrindinis = 1 LIMIT 1;");

// The binders' negative "none" becomes 0, which the filter values treat as any.
unsigned int PositiveOrZero(int id) {
    return id > 0 ? static_cast<unsigned int>(id) : 0u;
}

}  // namespace

TPamokosFilter::TPamokosFilter(TPamokosFilterOnFilterChanged* listener, QComboBox* CbTikslinesKlases,
                               QComboBox* CbMetai, QComboBox* CbSemestrai, QComboBox* CbKlasesGrupes,
                               QComboBox* CbDiscGrupes, QComboBox* CbDisciplinos, QComboBox* CbLygiai,
                               QComboBox* CbMokytojai, QComboBox* CbPamokosTipai, QDateTimeEdit* dateFrom,
                               QDateTimeEdit* dateTo, int semesterId)
    : Listener(listener), CbTikslinesKlases(CbTikslinesKlases), DateFrom(dateFrom), DateTo(dateTo) {
    // Open until the listener has had the first values (it may take its own reads from it).
    std::optional<Global::PrefetchScope> prefetch;
    // The statements of the lists and the listener's first reads may fail to build: the filter
    // then stays as far as it got.
    Guarded([&] {
        // Hooks is the context object of every connection, so resetting it disconnects all lambdas
        // that capture this.
        Hooks = std::make_unique<QObject>();
        // Both a picked item and typed text run the handler.
        const auto hookTextChange = [this](QComboBox* box, void (TPamokosFilter::*handler)()) {
            if (!box) return;
            QObject::connect(box, &QComboBox::currentIndexChanged, Hooks.get(),
                             [this, handler] { (this->*handler)(); });
            QObject::connect(box, &QComboBox::editTextChanged, Hooks.get(), [this, handler] { (this->*handler)(); });
        };

        // The lookup lists' statements whose texts are known now travel in one exchange; each
        // loader below that asks exactly one of them takes its result.
        AmSemAdapter = std::make_unique<TDataNuoIki_ForAmSem>(this);
        DiscAdapter = std::make_unique<TDataNuoIki_ForDisc>(this);
        MokytojaiAdapter = std::make_unique<TDataNuoIki_ForMokytojai>(this);
        PamTipaiAdapter = std::make_unique<TDataNuoIki_ForPamTipai>(this);
        // The school's grade names are read by the target-class list and by the classes-and-groups
        // statement (once a semester is chosen), each reader once.
        QStringList reads{DefaultSemesterSql(App().LoggedUserID, true),
                          AmSemAdapter->GetSql_1(),
                          DiscAdapter->GetSql_1(),
                          TDataNuoIki_ForDiscLygiai::FirstItemSql(),
                          TDataNuoIki_ForDiscLygiai::ListSql(),
                          MokytojaiAdapter->GetSql_1(),
                          PamTipaiAdapter->GetSql_1(),
                          MainActivityTypeSql};
        if (CbTikslinesKlases) reads << CTTKlasesConfig::ParamsSql();
        reads << CTTKlasesConfig::ParamsSql();
        // The listener's reads join the same exchange, so its handling of the FIRST notice can be
        // served by the prefetch.
        if (Listener) reads << Listener->FirstChangeReads();
        prefetch.emplace(reads);

        if (CbTikslinesKlases) {
            Global::LoadTikslinesKlases(CbTikslinesKlases, 0);
            selectors::SelectIndex(CbTikslinesKlases, -1);
            hookTextChange(CbTikslinesKlases, &TPamokosFilter::TargetClassChanged);
        }

        AmSemBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbMetai, CbSemestrai,
                                                    nullptr, nullptr, nullptr, AmSemAdapter.get());

        // One query serves the default semester and the main type. It is released before the date
        // pickers are set.
        QueryPtr query = Global::NewMainQuery();
        const bool queryValid = query != nullptr;
        // 100 days back is used only when no semester is found; otherwise the semester's start
        // date is used.
        TDateTime defaultFrom = TDateTime::Today() - 100;
        int year = -1;
        int semester = -1;
        // A current unlocked semester comes first; failing that, the unlocked one that ended last.
        if (queryValid && (query->Open(DefaultSemesterSql(App().LoggedUserID, true)))) {
            bool found = !query->Eof();
            if (!found) {
                query->Close();
                found = query->Open(DefaultSemesterSql(App().LoggedUserID, false)) && !query->Eof();
            }
            if (found) {
                year = query->AsInteger(0);
                semester = query->AsInteger(1);
                defaultFrom = query->AsDateTime(2).DateOnly();
                // Example: year 3 with semester 0 gives year 3 and semester -1, while a year below
                // 1 clears both.
                if (year < 1) year = semester = -1;
                if (semester < 1) semester = -1;
            }
            query->Close();
        }
        AmSemBinder->ShowThisAndNotify(year, semester, -1);

        KlGrAdapter = std::make_unique<TDataNuoIki_ForKlasesGrupes>(this, 2, true);
        // The semester shown by the binder is used unless the caller passed a positive semesterId.
        KlGrAdapter->SemestrasID = PositiveOrZero(AmSemBinder->SelectedId_2());
        if (semesterId > 0) KlGrAdapter->SemestrasID = static_cast<unsigned int>(semesterId);
        // Start with any level, discipline and target class.
        KlGrAdapter->LygisID = -1;
        KlGrAdapter->DisciplinaID = 0;
        KlGrAdapter->TikslineKlase = 0;
        KlGrBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbKlasesGrupes, nullptr,
                                                   nullptr, nullptr, nullptr, KlGrAdapter.get());

        DiscBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbDiscGrupes,
                                                   CbDisciplinos, nullptr, nullptr, nullptr, DiscAdapter.get());

        LygiaiAdapter = std::make_unique<TDataNuoIki_ForDiscLygiai>(this);
        LygiaiBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbLygiai, nullptr,
                                                     nullptr, nullptr, nullptr, LygiaiAdapter.get());
        // Level 0, the first item, is preselected.
        LygiaiBinder->ShowThisAndNotify(0, -1, -1);

        MokytojaiBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbMokytojai, nullptr,
                                                        nullptr, nullptr, nullptr, MokytojaiAdapter.get());
        // The logged-in user is the default teacher.
        MokytojaiBinder->ShowThisAndNotify(static_cast<int>(App().LoggedUserID), -1, -1);
        // Typed teacher text also goes to TeacherTextEdited, which can release a held notice.
        if (CbMokytojai)
            QObject::connect(CbMokytojai, &QComboBox::editTextChanged, Hooks.get(), [this] { TeacherTextEdited(); });

        PamTipaiBinder = std::make_unique<TDataNuoIki>(nullptr, QString(), QString(), QString(), CbPamokosTipai,
                                                       nullptr, nullptr, nullptr, nullptr, PamTipaiAdapter.get());
        if (queryValid) {
            // The main lesson type is preselected only if one exists; otherwise the list keeps its
            // own default.
            if (query->Open(MainActivityTypeSql) && !query->Eof())
                PamTipaiBinder->ShowThisAndNotify(query->AsInteger(0), -1, -1);
            query->Close();
        }
        query.reset();

        const auto hookDate = [this](QDateTimeEdit* picker, const QDate& date) {
            if (!picker) return;
            {
                // The blocker keeps the default date from emitting dateChanged; the connection is
                // made only after it.
                const QSignalBlocker block(picker);
                picker->setDate(date);
            }
            QObject::connect(picker, &QDateTimeEdit::dateChanged, Hooks.get(),
                             [this] { SendFilterChanged(QStringLiteral("LAIKTRP")); });
        };
        hookDate(DateFrom, defaultFrom.Date());
        hookDate(DateTo, TDateTime::Today().Date());
    });
    // Building is cleared and the FIRST notice goes out with every default in place. The prefetch
    // is reset only after that, so the listener's first reads can still use it.
    Building = false;
    SendFilterChanged(QStringLiteral("FIRST"));
    prefetch.reset();
}

// Listener is cleared and Building set before Hooks goes, so no notice raised during teardown
// reaches anyone. Resetting Hooks cuts the combo signals before the binders are destroyed.
TPamokosFilter::~TPamokosFilter() {
    Listener = nullptr;
    Building = true;
    Hooks.reset();
    // The binders go before their adapters (members are destroyed in reverse order).
}

// Only AMSEM and DISC change the class-and-group list, but every tag reaches the listener as one
// notice after the reload.
void TPamokosFilter::OnSelectionChange(const QString& tag, int, int id2) {
    // Notices raised while the filter reloads its own lists are part of the change being handled.
    if (Building) return;
    Building = true;
    if (KlGrAdapter && KlGrBinder) {
        if (tag == AmSemTag) {
            // A semester change always reloads; a discipline change reloads only when the value
            // differs.
            KlGrAdapter->SemestrasID = PositiveOrZero(id2);
            KlGrBinder->Refresh_1(true);
        } else if (tag == DiscTag) {
            const unsigned int discipline = PositiveOrZero(id2);
            if (discipline != KlGrAdapter->DisciplinaID) {
                KlGrAdapter->DisciplinaID = discipline;
                KlGrBinder->Refresh_1(true);
            }
        }
    }
    Building = false;
    SendFilterChanged(tag);
}

void TPamokosFilter::OnDataChange(int, int) {}

QString TPamokosFilter::GetSql_2(int) {
    return QString();
}

QString TPamokosFilter::GetSqlKlase(int, int) {
    return QString();
}

QString TPamokosFilter::GetSql_1() {
    return QString();
}

QString TPamokosFilter::GetPirmas_1() {
    return QString();
}

QString TPamokosFilter::GetPirmas_2() {
    return QString();
}

void TPamokosFilter::TargetClassChanged() {
    if (Building) return;
    int target = Global::SelectedComboId(CbTikslinesKlases, false);
    // IDs outside 1..13 become 0, meaning any; an unchanged value sends nothing.
    if (target < 1 || target > 13) target = 0;
    if (target == TikslineKlase) return;
    TikslineKlase = target;
    Building = true;
    if (KlGrAdapter && KlGrBinder) {
        KlGrAdapter->TikslineKlase = static_cast<unsigned int>(target);
        KlGrBinder->Refresh_1(true);
    }
    Building = false;
    SendFilterChanged(QStringLiteral("TIKSLKL"));
}

void TPamokosFilter::TeacherTextEdited() {
    // Sends only when a notice was held for teacher text that matched nobody and the text is now
    // empty.
    if (Building || !TeacherNoticeHeld || !MokytojaiBinder || MokytojaiBinder->HasText_1()) return;
    SendFilterChanged(TeacherTag);
}

void TPamokosFilter::SendFilterChanged(const QString& tag) {
    if (!Listener || Building) return;
    if (!AmSemBinder || !KlGrBinder || !DiscBinder || !LygiaiBinder || !PamTipaiBinder || !MokytojaiBinder) return;
    LessonFilterValues values;
    // A missing picker leaves that side open: from TDateTime(0) up to 9999-12-31.
    values.DataNuo = DateFrom ? TDateTime::FromDate(DateFrom->date()) : TDateTime(0);
    values.DataIki = DateTo ? TDateTime::FromDate(DateTo->date()) : TDateTime::Encode(9999, 12, 31);

    values.MetaiID = PositiveOrZero(AmSemBinder->SelectedId_1());
    // A semester counts only when a year is chosen.
    if (values.MetaiID > 0) values.SemestrasID = PositiveOrZero(AmSemBinder->SelectedId_2());

    const int discGroup = DiscBinder->SelectedId_1();
    // Group 0 is the first item for disciplines without a group, so only a negative value means
    // none, and only then is the discipline skipped.
    values.DiscGrupesID = discGroup < 0 ? -1 : discGroup;
    if (values.DiscGrupesID >= 0) values.DisciplinaID = PositiveOrZero(DiscBinder->SelectedId_2());

    const int teacher = MokytojaiBinder->SelectedId_1();
    // Returns with the notice held; TeacherTextEdited or the next notice sends it once the text
    // clears or matches.
    if (teacher == -1 && MokytojaiBinder->HasText_1()) {
        // A name typed that matches nobody: wait for a teacher or an empty text.
        TeacherNoticeHeld = true;
        return;
    }
    values.MokytojoID = PositiveOrZero(teacher);

    const int level = LygiaiBinder->SelectedId_1();
    values.LygisID = level < 0 ? -1 : level;
    values.UzsiemimoTipasID = PositiveOrZero(PamTipaiBinder->SelectedId_1());

    const int code = KlGrBinder->SelectedId_1();
    // Example: -5 gives class 4 with IsKlase set, and 5 gives group 4. The codes -1, 0 and 1 leave
    // KlasesGrupesID unset.
    if (std::abs(code) >= 2) {
        values.KlasesGrupesID = static_cast<unsigned int>(std::abs(code) - 1);
        values.IsKlase = code < 0;
    }

    const int target = Global::SelectedComboId(CbTikslinesKlases, false);
    values.TikslineKlase = target >= 1 && target <= 13 ? static_cast<unsigned int>(target) : 0u;

    // Cleared so that later teacher text edits do not resend.
    TeacherNoticeHeld = false;
    Listener->OnFilterChanged(tag, values);
}
