/*
 * Supplies the SQL text and first-item captions that a TDataNuoIki binder asks for, with one
 * subclass per kind of lookup, and relays the binder's change notices to an owner under a fixed
 * tag. The base class answers "[CLEAR]" for the second level and for the class lookup, and gives
 * no caption, so each subclass overrides only the levels it fills. Statements are built through
 * SqlStatement placeholders: Int for numbers, Fragment for ready SQL pieces, and Text for language
 * texts escaped through the main connection. Several adapters read their public fields each time
 * GetSql_1 runs, so a field change takes effect only on the next statement built.
 */
#include "core/selectors/Tdatanuoikiadapters.h"

#include "core/App.h"
#include "core/GlobalLoaders.h"
#include "core/Klasesconfig.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/selectors/Selectorcontrols.h"
#include "core/texts/Lng.h"

namespace {

// Returned by both base overrides for the levels an adapter does not fill, so they answer with the
// same text.
const QString ClearMarker = QStringLiteral("[CLEAR]");

// A language text between quotes, escaped by the main connection; without one (no statement
// runs then) an empty text.
SqlStatement& WithWord(SqlStatement& statement, const char* hole, const QString& word) {
    // Without a connection the hole becomes '' so the statement keeps valid syntax; for example
    // Concat(' (', '', ')') then yields ' ()'.
    if (TAbsDBConnect* connection = App().MainConnection) return statement.Text(hole, *connection, word);
    return statement.Fragment(hole, QStringLiteral("''"));
}

// The semesters a user administers (when some are listed for him, he sees only those).
QString AdminSemestersJoin(bool allSemesters) {
    // With allSemesters the join is left out, so callers must also leave out every condition that
    // names the mas alias.
    if (allSemesters) return QString();
    // The LEFT JOIN keeps every row for a user with no listed semesters; mas.SemestroID is then
    // NULL, and the callers' IF falls back to a condition that is always true.
    return SqlStatement(QStringLiteral(" LEFT JOIN mokytojai_admin_semester mas on mas.MokytojoID = {user} "))
        .Int("user", App().LoggedUserID)
        .Sql();
}

// "the name, or -ID:<id>- when it is empty", cut to width characters.
QString NameOrId(const QString& alias, int width) {
    // Example: alias p, row ID 7 with an empty Pavadinimas gives '-ID:7-'. CHAR(width) cuts longer
    // names to width characters.
    return SqlStatement(QStringLiteral("CONVERT(IF({alias}.Pavadinimas = '', Concat('-ID:', {alias}.ID, '-'), "
                                       "{alias}.Pavadinimas), CHAR({width}))"))
        .Fragment("alias", alias)
        .Int("width", width)
        .Sql();
}

}  // namespace

// ------------------------------------------------------------------------------------------------

TDataNuoIkiAdapter::TDataNuoIkiAdapter(TDataNuoIkiOnSelectionChange* owner, const QString& tag)
    : Owner(owner), Tag_(tag) {}

// Adapters ignore selection notices addressed to them; only OnDataChange is passed on.
void TDataNuoIkiAdapter::OnSelectionChange(const QString&, int, int) {}

// The binder's data notice becomes the owner's selection notice, tagged, so one owner can serve
// several adapters and branch on the tag. A null owner, as in the register-based lesson-type
// constructor, drops it.
void TDataNuoIkiAdapter::OnDataChange(int id1, int id2) {
    if (Owner) Owner->OnSelectionChange(Tag_, id1, id2);
}

// Default for adapters with a single level.
QString TDataNuoIkiAdapter::GetSql_2(int) {
    return ClearMarker;
}

QString TDataNuoIkiAdapter::GetSqlKlase(int, int) {
    return ClearMarker;
}

// No caption for a first item unless a subclass gives one.
QString TDataNuoIkiAdapter::GetPirmas_1() {
    return QString();
}

QString TDataNuoIkiAdapter::GetPirmas_2() {
    return QString();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForDisc::TDataNuoIki_ForDisc(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("DISC")) {}

// Top level: every discipline group, sorted by name.
QString TDataNuoIki_ForDisc::GetSql_1() {
    return QStringLiteral("SELECT ID, Pavadinimas FROM disciplinos_grupes ORDER BY Pavadinimas ASC;");
}

QString TDataNuoIki_ForDisc::GetSql_2(int parentId) {
    // The first item (0) stands for the disciplines that belong to no group.
    const QString group = parentId == 0
                              ? QStringLiteral("d.GrupesID IS NULL")
                              : SqlStatement(QStringLiteral("d.GrupesID = {group}")).Int("group", parentId).Sql();
    // Only disciplines with Naudojama = 1. The display name comes from Global::DisciplinaName with
    // the d. prefix, and sorting uses that computed name.
    return SqlStatement(
               QStringLiteral("SELECT d.ID, {name} AS Name FROM disciplinos d WHERE {group} AND Naudojama = 1 ORDER BY "
                              "Name ASC;"))
        .Fragment("name", Global::DisciplinaName(QStringLiteral("d.")))
        .Fragment("group", group)
        .Sql();
}

// Caption of item 0, which GetSql_2 maps to the disciplines without a group.
QString TDataNuoIki_ForDisc::GetPirmas_1() {
    return Lng(168);
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForDiscLygiai::TDataNuoIki_ForDiscLygiai(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("LYGIAI")), Pirmas(Lng(167)) {
    // The name of level 0 is read once. A missing query, a failed open, no row or an empty name
    // all keep the Lng(167) default set in the initializer list.
    QueryPtr query = Global::NewMainQuery();
    if (!query) return;
    if (query->Open(FirstItemSql()) && !query->Eof()) {
        const QString name = query->AsWideString(0);
        if (!name.isEmpty()) Pirmas = name;
    }
    // Close runs after a failed or empty open as well.
    query->Close();
}

QString TDataNuoIki_ForDiscLygiai::GetSql_1() {
    return ListSql();
}

// Static so the text can be queued for prefetch before any adapter exists. The constructor sends
// this same text, so both uses change together.
QString TDataNuoIki_ForDiscLygiai::FirstItemSql() {
    return QStringLiteral("SELECT Pavadinimas FROM disciplinos_lygiai WHERE ID = 0");
}

// Level 0 is shown through GetPirmas_1, so the list excludes it.
QString TDataNuoIki_ForDiscLygiai::ListSql() {
    // Level 0 is the first item.
    return SqlStatement(QStringLiteral("SELECT p.ID, {name} AS Pavadinimas FROM disciplinos_lygiai p WHERE p.ID != 0 "
                                       "ORDER BY p.Pavadinimas ASC;"))
        .Fragment("name", NameOrId(QStringLiteral("p"), 30))
        .Sql();
}

QString TDataNuoIki_ForDiscLygiai::GetPirmas_1() {
    return Pirmas;
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForAmSem::TDataNuoIki_ForAmSem(TDataNuoIkiOnSelectionChange* owner, bool allSemesters)
    : TDataNuoIkiAdapter(owner, QStringLiteral("AMSEM")), AllSemesters(allSemesters) {}

// The inner JOIN keeps only years that have a semester, and GROUP BY turns the
// one-row-per-semester join back into one row per year, newest name first. Example: a user listed
// for semesters 5 and 9 gets each semester row paired with both mas rows. Only the pairs where
// mas.SemestroID = s.ID pass, so only the years of semesters 5 and 9 appear. A user with no
// listing gets NULL there and the always-true am.ID != 0.
QString TDataNuoIki_ForAmSem::GetSql_1() {
    return SqlStatement(QStringLiteral(" SELECT am.ID, am.Pavadinimas FROM am  JOIN am_sem s on s.MetaiID = am.ID "
                                       "{admin} WHERE am.ID > 0 {adminSemesters} GROUP BY am.ID ORDER BY Pavadinimas "
                                       "DESC;"))
        .Fragment("admin", AdminSemestersJoin(AllSemesters))
        .Fragment("adminSemesters", AllSemesters ? QString()
                                                 : QStringLiteral(" AND IF(mas.SemestroID IS NOT NULL, mas.SemestroID "
                                                                  "= s.ID, am.ID != 0) "))
        .Sql();
}

// The parentId argument is not used; the year reaches the statement only through the literal
// [PARENT_ID] marker left in the text. Semesters are ordered by start date, with the same per-user
// restriction as the years.
QString TDataNuoIki_ForAmSem::GetSql_2(int) {
    return SqlStatement(
               QStringLiteral(" SELECT s.ID, s.Pavadinimas FROM am_sem s {admin} WHERE s.MetaiID = [PARENT_ID] "
                              "{adminSemesters} GROUP BY s.ID ORDER BY s.DataNuo ASC;"))
        .Fragment("admin", AdminSemestersJoin(AllSemesters))
        .Fragment("adminSemesters", AllSemesters ? QString()
                                                 : QStringLiteral(" AND IF(mas.SemestroID IS NOT NULL, mas.SemestroID "
                                                                  "= s.ID, s.ID != 0) "))
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForPamTipai::TDataNuoIki_ForPamTipai(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("PAMTYPE")) {}

// With a null owner, OnDataChange forwards nothing.
TDataNuoIki_ForPamTipai::TDataNuoIki_ForPamTipai(int registerId)
    : TDataNuoIkiAdapter(nullptr, QStringLiteral("PAMTYPE")), RegisterId(registerId) {}

// RegisterId 0 or below lists every type, ordered by Tipas then name. Otherwise the register's own
// type is joined with the types of matching lessons. KlasesGrupesList holds a letter and an ID:
// for example 'K12' matches klgr rows with RecID 12 and Klase true, while any other first letter
// compares false, so only rows with Klase false match.
QString TDataNuoIki_ForPamTipai::GetSql_1() {
    const QString name = NameOrId(QStringLiteral("p"), 60);
    if (RegisterId <= 0)
        return SqlStatement(
                   QStringLiteral("SELECT p.ID, {name} AS Pavadinimas FROM disciplinos_tipai p ORDER BY p.Tipas "
                                  "ASC, p.Pavadinimas ASC;"))
            .Fragment("name", name)
            .Sql();
    // The types the register names, and those its lessons use (the lessons of its semester,
    // teacher, target class, discipline and level given to its one class or group).
    return SqlStatement(
               QStringLiteral(" select p.ID, {name} AS Pavadinimas "
                              " from ( "
                              " select distinct d.UzsiemimoTipasID "
                              " from dienynai d where d.ID = {register} "
                              " union select "
                              " distinct pf.UzsiemimoTipasID "
                              " from( "
                              " select d.SemestrasID, d.MokytojoID, d.TikslineKlase, d.DisciplinaID, d.LygisID, "
                              "d.KlasesGrupesList, d.UzsiemimoTipasID "
                              " from dienynai d where d.ID = {register} "
                              " ) as d0 "
                              " join pam_faktas pf on pf.SemestrasID = d0.SemestrasID "
                              " and pf.MokytojoID = d0.MokytojoID "
                              " and pf.TikslineKlase = d0.TikslineKlase "
                              " and pf.DisciplinaID = d0.DisciplinaID "
                              " and pf.LygisID = d0.LygisID "
                              " join pam_faktas_klasesgrupes klgr on klgr.PamokosID = pf.ID "
                              " and klgr.RecID = SUBSTR(d0.KlasesGrupesList FROM 2) and klgr.Klase = "
                              "(SUBSTR(d0.KlasesGrupesList, 1,1) = 'K') "
                              " ) as main "
                              " JOIN disciplinos_tipai p on p.ID = main.UzsiemimoTipasID "
                              " ORDER BY p.Tipas ASC, p.Pavadinimas ASC; "))
        .Fragment("name", name)
        .Int("register", RegisterId)
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForMokytojai::TDataNuoIki_ForMokytojai(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("MOKTJ")) {}

// Only teachers with Aktyvus = 1, ordered by surname then first name. The shown name comes from
// Global::MokytojasName.
QString TDataNuoIki_ForMokytojai::GetSql_1() {
    return SqlStatement(QStringLiteral("SELECT m.ID, {name} AS Name FROM mokytojai m Where Aktyvus = 1 ORDER BY "
                                       "m.Pavarde ASC, m.Vardas ASC;"))
        .Fragment("name", Global::MokytojasName(QStringLiteral("m.")))
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForPamokuEile::TDataNuoIki_ForPamokuEile(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("EILE")) {}

// Example: EilesNr 3, Pradzia 08:00:00 and Pabaiga 08:45:00 give '3 (08:00 - 08:45)'. The first
// five characters keep hours and minutes.
QString TDataNuoIki_ForPamokuEile::GetSql_1() {
    if (SemestrasID == 0) return QString();
    return SqlStatement(QStringLiteral("SELECT ID, Concat(EilesNr, ' (', SUBSTRING(Pradzia, 1, 5), ' - ', "
                                       "SUBSTRING(Pabaiga, 1, 5), ')') AS Name "
                                       "FROM am_sem_pamokulaikas WHERE SemestrasID = {semester} ORDER BY EilesNr ASC;"))
        .Int("semester", SemestrasID)
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForKlasesGrupes::TDataNuoIki_ForKlasesGrupes(TDataNuoIkiOnSelectionChange* owner, short mode,
                                                         bool classesFirst)
    : TDataNuoIkiAdapter(owner, QStringLiteral("KLGR")),
      KlaseText(Lng(23)),
      GrupeText(Lng(22)),
      Mode(mode == 0 || mode == 1 ? mode : 2),
      ClassesFirst(classesFirst) {}

// Classes get the code -(ID + 1), so class 4 becomes -5. The name is the grade name from the
// classNames CASE, the class name if any, then the word and the form teacher in parentheses.
// TikslineKlase 0 leaves the grade open.
QString TDataNuoIki_ForKlasesGrupes::ClassStatement(const QString& classNames) {
    SqlStatement statement(QStringLiteral(
        "SELECT -(k.ID + 1) AS ID, CONVERT(Concat({grade}, IF(k.Pavadinimas = '', '', Concat(' ', k.Pavadinimas)), "
        "' (', {word}, IF(m.ID IS NULL, '', Concat(', ', {teacher})), ')'), CHAR(200)) AS Pavadinimas, True AS "
        "Klase, k.ID AS IDReal, k.Klase AS TikslineKlase "
        "FROM am_sem_klases k LEFT JOIN mokytojai m ON k.MokytojoID = m.ID "
        "WHERE k.SemestrasID = {semester}{targetClass} ORDER BY k.Klase ASC, k.Pavadinimas ASC"));
    // WithWord returns the same statement, so the chain goes on filling the other holes.
    return WithWord(statement, "word", KlaseText)
        .Fragment("grade", classNames)
        .Fragment("teacher", Global::MokytojasName(QStringLiteral("m.")))
        .Int("semester", SemestrasID)
        .Fragment(
            "targetClass",
            TikslineKlase == 0
                ? QString()
                : SqlStatement(QStringLiteral(" AND k.Klase = {targetClass}")).Int("targetClass", TikslineKlase).Sql())
        .Sql();
}

QString TDataNuoIki_ForKlasesGrupes::GroupStatement(const QString& classNames) {
    // Classes are never filtered by discipline or level; groups by what they are taught.
    const bool byDiscipline = DisciplinaID > 0;
    // LygisID 0 is a real level, the first item of the level lookup, so only a negative value
    // means any.
    const bool byLevel = LygisID >= 0;
    QString join;
    // An inner JOIN drops groups with no matching discipline row. With neither filter set, a LEFT
    // JOIN keeps groups that have no such row.
    if (byDiscipline && byLevel)
        join = SqlStatement(QStringLiteral(" JOIN mokiniai_grupes_disc d ON g.ID = d.GrupesID AND d.DisciplinosID = "
                                           "{discipline} AND d.LygisID = {level}"))
                   .Int("discipline", DisciplinaID)
                   .Int("level", LygisID)
                   .Sql();
    else if (byDiscipline)
        join = SqlStatement(QStringLiteral(" JOIN mokiniai_grupes_disc d ON g.ID = d.GrupesID AND d.DisciplinosID = "
                                           "{discipline}"))
                   .Int("discipline", DisciplinaID)
                   .Sql();
    else if (byLevel)
        join = SqlStatement(QStringLiteral(" JOIN mokiniai_grupes_disc d ON g.ID = d.GrupesID AND d.LygisID = {level}"))
                   .Int("level", LygisID)
                   .Sql();
    else
        join = QStringLiteral(" LEFT JOIN mokiniai_grupes_disc d ON g.ID = d.GrupesID");

    // Groups get the code ID + 1, so group 4 becomes 5. The teachers' short names are listed in
    // brackets joined by '; ', or '-' when there are none. The five columns match ClassStatement
    // so the two can be joined with UNION ALL.
    SqlStatement statement(QStringLiteral(
        "SELECT g.ID + 1 AS ID, CONVERT(Concat({grade}, IF(g.Pavadinimas = '', '', Concat(' - ', g.Pavadinimas)), "
        "' (', {word}, ')', ' [',"
        "IFNULL((SELECT GROUP_CONCAT(mokytojai.Trumpinys ORDER BY mokytojai.Trumpinys SEPARATOR '; ') "
        "FROM mokiniai_grupes_mokytojai grmok JOIN mokytojai mokytojai ON mokytojai.ID = grmok.MokytojoID "
        "WHERE grmok.GrupesID = g.ID),'-'), ']'), CHAR(512)) AS Pavadinimas, "
        "False AS Klase, g.ID AS IDReal, g.TikslineKlase FROM mokiniai_grupes g{join} WHERE g.SemestrasID = "
        "{semester}{targetClass}{groupBy} ORDER BY g.TikslineKlase ASC, g.Pavadinimas ASC"));
    // GROUP BY g.ID merges the several rows the discipline join can give one group. It is left out
    // only when both discipline and level are fixed.
    return WithWord(statement, "word", GrupeText)
        .Fragment("grade", classNames)
        .Fragment("join", join)
        .Int("semester", SemestrasID)
        .Fragment("targetClass", TikslineKlase == 0
                                     ? QString()
                                     : SqlStatement(QStringLiteral(" AND g.TikslineKlase = {targetClass}"))
                                           .Int("targetClass", TikslineKlase)
                                           .Sql())
        .Fragment("groupBy", byDiscipline && byLevel ? QString() : QStringLiteral(" GROUP BY g.ID"))
        .Sql();
}

QString TDataNuoIki_ForKlasesGrupes::GetSql_1() {
    if (SemestrasID == 0) return QString();
    // The school's names of its grades, each escaped: one read of params per statement.
    return Sql(CTTKlasesConfig());
}

// Mode 0 returns classes only and 1 groups only. Any other mode (the constructor maps every other
// value to 2) returns both, joined with UNION ALL in ClassesFirst order. Each part is put in
// parentheses so its own ORDER BY stays with it.
QString TDataNuoIki_ForKlasesGrupes::Sql(const CTTKlasesConfig& config) {
    if (SemestrasID == 0) return QString();
    TAbsDBConnect* connection = App().MainConnection;
    const QString classes = ClassStatement(config.ClassNameCaseSql(QStringLiteral("k.Klase"), connection));
    if (Mode == 0) return classes + ";";
    const QString groups = GroupStatement(config.ClassNameCaseSql(QStringLiteral("g.TikslineKlase"), connection));
    if (Mode == 1) return groups + ";";
    return SqlStatement(QStringLiteral("({first}) UNION ALL ({second});"))
        .Fragment("first", ClassesFirst ? classes : groups)
        .Fragment("second", ClassesFirst ? groups : classes)
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForVertSist::TDataNuoIki_ForVertSist(TDataNuoIkiOnSelectionChange* owner, int targetClass, int disciplineId,
                                                 int lessonId)
    : TDataNuoIkiAdapter(owner, QStringLiteral("VERTSIST")),
      TikslineKlase(targetClass),
      DisciplinaID(disciplineId),
      PamokosID(lessonId) {}

void TDataNuoIki_ForVertSist::OnDataChange(int id1, int id2) {
    // An owner with two grading-system lookups tells them apart by this flag.
    Notifying = true;
    TDataNuoIkiAdapter::OnDataChange(id1, id2);
    Notifying = false;
}

// The name is Trumpinys, or else Pavadinimas, or else -ID:n-, cut to 50 characters. With a target
// class, the LEFT JOIN is NULL only for systems with no class rows. Example: a system with rows
// for grades 5 and 7 is dropped when TikslineKlase is 6, while a system with no rows is kept.
// GROUP BY merges the multiple class rows of a system.
QString TDataNuoIki_ForVertSist::GetSql_1() {
    return SqlStatement(
               QStringLiteral(" SELECT m.ID, CONVERT(IF(m.Trumpinys = '', IF(m.Pavadinimas = '', Concat('-ID:', m.ID, "
                              "'-'), m.Pavadinimas), m.Trumpinys), CHAR(50)) AS Name  FROM vertinimo_sistemos m  LEFT "
                              "JOIN vertinimo_sistemos_tk vtk on vtk.SistemosID = m.ID  WHERE m.Naudojama = 1 "
                              "{targetClass} GROUP BY m.ID  ORDER BY Name ASC;"))
        .Fragment("targetClass",
                  TikslineKlase == 0
                      ? QString()
                      : SqlStatement(QStringLiteral(" and (vtk.TikslineKlase IS NULL OR vtk.TikslineKlase "
                                                    "= {targetClass}) "))
                            .Int("targetClass", TikslineKlase)
                            .Sql())
        .Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForPazTipai::TDataNuoIki_ForPazTipai(TDataNuoIkiOnSelectionChange* owner, int lessonId)
    : TDataNuoIkiAdapter(owner, QStringLiteral("PAZTYPE")), PamokosID(lessonId) {}

// PamokosID 0 lists every type. Otherwise only the types tied to the lesson's target class and
// discipline are listed. t2 is joined ON 1, so every row carries the count of such 'S' types. When
// that count is 1 and the semester has a name, the 'S' type shows the semester name. Otherwise a
// name shared with another type gets a mark: for example two types both named 'Final' show as
// 'Final (semesterMark)' for type 'S' and 'Final (otherMark)' for the other.
QString TDataNuoIki_ForPazTipai::GetSql_1() {
    if (PamokosID == 0)
        return SqlStatement(QStringLiteral("SELECT m.ID, {name} AS Name FROM pazymiai_tipai m ORDER BY m.Tipas, "
                                           "m.Pavadinimas;"))
            .Fragment("name", NameOrId(QStringLiteral("m"), 60))
            .Sql();
    // The marks of shared names are language texts: escaped like any other text.
    SqlStatement statement(
        QStringLiteral("SELECT m.ID, CONVERT("
                       "IF(m.Tipas = 'S' AND t2.SemTipaiCount = 1 AND t.SemName != '', t.SemName, "
                       "IF(t3.ID IS NOT NULL,  IF(m.Tipas = 'S', concat(m.Pavadinimas, ' (', {semesterMark}, ')'), "
                       "concat(m.Pavadinimas, ' (', {otherMark}, ')')), m.Pavadinimas)) "
                       ", CHAR(60)) AS Name "
                       "FROM pazymiai_tipai m "
                       "JOIN (SELECT pd.PazymiaiTipaiID, sem.Pavadinimas AS SemName FROM pam_faktas p "
                       "JOIN am_sem sem ON p.SemestrasID = sem.ID "
                       "JOIN pazymiai_tipai_klases_disc pd ON p.TikslineKlase = pd.TikslineKlase AND p.DisciplinaID = "
                       "pd.DisciplinosID "
                       "WHERE p.ID = {lesson}) AS t ON m.ID = t.PazymiaiTipaiID "
                       "JOIN (SELECT Count(*) AS SemTipaiCount FROM pam_faktas p "
                       "JOIN pazymiai_tipai_klases_disc pd ON p.TikslineKlase = pd.TikslineKlase AND p.DisciplinaID = "
                       "pd.DisciplinosID "
                       "JOIN pazymiai_tipai pt ON pd.PazymiaiTipaiID = pt.ID "
                       "WHERE pt.Tipas = 'S' AND p.ID = {lesson}) AS t2 ON 1 "
                       "LEFT JOIN ( SELECT pt1.ID FROM pazymiai_tipai pt1 "
                       "JOIN pazymiai_tipai pt2 ON pt2.Pavadinimas = pt1.Pavadinimas "
                       "WHERE pt2.ID != pt1.ID ) AS t3 ON t3.ID = m.ID "
                       "ORDER BY m.Tipas, m.Pavadinimas;"));
    // The result is not needed here: WithWord fills the hole in statement itself.
    WithWord(statement, "semesterMark", Lng(669));
    return WithWord(statement, "otherMark", Lng(670)).Int("lesson", PamokosID).Sql();
}

// ------------------------------------------------------------------------------------------------

TDataNuoIki_ForIvykiaiTipai::TDataNuoIki_ForIvykiaiTipai(TDataNuoIkiOnSelectionChange* owner)
    : TDataNuoIkiAdapter(owner, QStringLiteral("IVTIPAI")) {}

// Each type is shown with its points, for example a type with BaluSkc 2 ends in ' [2]'. The
// derived table lets ORDER BY use the finished display text, up to 255 characters.
QString TDataNuoIki_ForIvykiaiTipai::GetSql_1() {
    return QStringLiteral(
        "SELECT t.ID, t.Name FROM (SELECT m.ID, CONVERT(Concat(IF(m.Pavadinimas = '', Concat('-ID:', m.ID, '-'), "
        "m.Pavadinimas), ' [', m.BaluSkc, ']'), CHAR(255)) AS Name FROM ivykiai m) AS t ORDER BY t.Name;");
}
