/*
 * Keeps the names and in-use flags of the thirteen target classes from the first params row, read
 * by a fresh main query or from a result fetched with ParamsSql, and turns them into SQL fragments
 * and combo items. Both constructors begin with SetDefaults, so a failed read or an empty result
 * leaves names "01" to "13", all in use. The file also parses K/G reference lists and builds
 * display-name expressions by moving a fixed table alias to the caller's.
 */
#include "core/Klasesconfig.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/GlobalLoaders.h"
#include "core/db/Dbresult.h"
#include "core/db/Dbvalue.h"
#include "core/db/Sqlstatement.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"

namespace {

// "01" .. "13"
QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The integer after an item's letter: blanks may lead, nothing may follow; above 0.
bool ReadPositiveId(const QString& text, int& id) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
    const QString number = text.mid(start);
    // Only plain spaces were skipped; this rejects any other leading whitespace and any trailing
    // whitespace, so " 7" reads 7 while "\t7" and "7 " fail.
    if (number.isEmpty() || number.front().isSpace() || number.back().isSpace()) return false;
    bool ok = false;
    id = number.toInt(&ok, 10);
    return ok && id > 0;
}

// A display-name expression written for defaultPrefix, moved to the caller's table alias.
QString WithPrefix(const QString& expression, const QString& defaultPrefix, const QString& prefix) {
    QString result = expression;
    // Every occurrence is replaced: with prefix "m2.", m.ID and m.Pavarde become m2.ID and
    // m2.Pavarde.
    return result.replace(defaultPrefix, prefix, Qt::CaseSensitive);
}

}  // namespace

CTTKlasesConfig::CTTKlasesConfig() {
    SetDefaults();
    QueryPtr query = Global::NewMainQuery();
    if (!query) return;
    // Columns 0 to 12 are the names and 13 to 25 the flags, in ParamsSql's order; a failed Open or
    // no row keeps the defaults.
    if (query->Open(ParamsSql()) && !query->Eof()) {
        for (int i = 0; i < 13; ++i) {
            KlName[i] = query->AsWideString(i);
            KlUse[i] = query->AsInteger(13 + i) == 1;
        }
    }
}

CTTKlasesConfig::CTTKlasesConfig(const DbResultSet& params) {
    SetDefaults();
    if (params.Rows.empty() || params.Fields.size() < 26) return;
    const DbRow& row = params.Rows.front();
    for (int i = 0; i < 13; ++i) {
        KlName[i] = DbValue::Text(params.Fields[i], row[i]);
        // use starts at -1 so a value ToInteger rejects leaves the class off; only a stored 1
        // turns it on, 0 or 2 do not.
        int use = -1;
        KlUse[i] = DbValue::ToInteger(params.Fields[13 + i], row[13 + i], use) && use == 1;
    }
}

QString CTTKlasesConfig::ParamsSql() {
    // An empty name reads as the grade's two-digit number.
    return QStringLiteral(
        "SELECT IF(Kl_01 = '', '01', Kl_01) AS Kl_01, IF(Kl_02 = '', '02', Kl_02) AS Kl_02, "
        "IF(Kl_03 = '', '03', Kl_03) AS Kl_03, IF(Kl_04 = '', '04', Kl_04) AS Kl_04, "
        "IF(Kl_05 = '', '05', Kl_05) AS Kl_05, IF(Kl_06 = '', '06', Kl_06) AS Kl_06, "
        "IF(Kl_07 = '', '07', Kl_07) AS Kl_07, IF(Kl_08 = '', '08', Kl_08) AS Kl_08, "
        "IF(Kl_09 = '', '09', Kl_09) AS Kl_09, IF(Kl_10 = '', '10', Kl_10) AS Kl_10, "
        "IF(Kl_11 = '', '11', Kl_11) AS Kl_11, IF(Kl_12 = '', '12', Kl_12) AS Kl_12, "
        "IF(Kl_13 = '', '13', Kl_13) AS Kl_13, "
        "Kl_01_Use, Kl_02_Use, Kl_03_Use, Kl_04_Use, Kl_05_Use, Kl_06_Use, Kl_07_Use, Kl_08_Use, Kl_09_Use, "
        "Kl_10_Use, Kl_11_Use, Kl_12_Use, Kl_13_Use FROM params LIMIT 1;");
}

CTTKlasesConfig::~CTTKlasesConfig() {
    Clear();
}

void CTTKlasesConfig::Clear() {
    for (int i = 0; i < 13; ++i) {
        KlName[i].clear();
        KlUse[i] = false;
    }
}

void CTTKlasesConfig::SetDefaults() {
    for (int i = 0; i < 13; ++i) {
        KlName[i] = TwoDigits(i + 1);
        KlUse[i] = true;
    }
}

QString CTTKlasesConfig::ClassNameCaseSql(const QString& column, TAbsDBConnect* connection) const {
    static const char* const Names[13] = {"name1", "name2", "name3",  "name4",  "name5",  "name6", "name7",
                                          "name8", "name9", "name10", "name11", "name12", "name13"};
    SqlStatement statement(QStringLiteral(
        "CASE {column} WHEN 1 THEN {name1} WHEN 2 THEN {name2} WHEN 3 THEN {name3} WHEN 4 THEN {name4} "
        "WHEN 5 THEN {name5} WHEN 6 THEN {name6} WHEN 7 THEN {name7} WHEN 8 THEN {name8} WHEN 9 THEN {name9} "
        "WHEN 10 THEN {name10} WHEN 11 THEN {name11} WHEN 12 THEN {name12} ELSE {name13} END"));
    statement.Fragment("column", column);
    for (int i = 0; i < 13; ++i) {
        // With a connection each name is bound as escaped text; without one the placeholder gets a
        // literal '' so the SQL stays valid.
        if (connection)
            statement.Text(Names[i], *connection, KlName[i]);
        else
            statement.Fragment(Names[i], QStringLiteral("''"));
    }
    return statement.Sql();
}

bool ParseClassGroupList(QList<int>& classIds, QList<int>& groupIds, const QString& list) {
    classIds.clear();
    groupIds.clear();
    for (const QString& item : list.split(QLatin1Char(','))) {
        if (item.isEmpty()) continue;  // two commas in a row, or one at either end
        const QChar letter = item.front();
        int id = 0;
        // The letter must be upper-case K or G; "K12" adds class 12, "G 7" group 7, while "k3", "
        // K3" or "K0" fails the whole list.
        if ((letter != QLatin1Char('K') && letter != QLatin1Char('G')) || !ReadPositiveId(item.mid(1), id)) {
            // Earlier items are dropped too, so on false both lists are empty.
            classIds.clear();
            groupIds.clear();
            return false;
        }
        (letter == QLatin1Char('K') ? classIds : groupIds).append(id);
    }
    return true;
}

namespace Global {

void LoadTikslinesKlases(QComboBox* comboBox, int alwaysShown) {
    if (!comboBox) return;
    // Signals stay blocked until the function returns, so listeners see no index changes while the
    // combo is cleared and refilled.
    const QSignalBlocker block(comboBox);
    ClearComboBox(comboBox);
    const CTTKlasesConfig config;  // one read of params per call
    for (int n = 1; n <= 13; ++n)
        if (config.KlUse[n - 1] || n == alwaysShown) comboBox->addItem(config.KlName[n - 1], n);
    comboBox->setCurrentIndex(-1);  // the caller selects
}

void ClearTikslinesKlases(QComboBox* comboBox) {
    ClearComboBox(comboBox);
}

QString TikslineKlaseNameSql(const QString& column, const QString& alias) {
    // Reads the raw Kl_ columns, so unlike ParamsSql an empty stored name stays empty; a value
    // outside 1..13 or NULL ends in ''.
    return SqlStatement(QStringLiteral(" if({column} = 1, {alias}.Kl_01, if({column} = 2, {alias}.Kl_02, "
                                       "if({column} = 3, {alias}.Kl_03, if({column} = 4, {alias}.Kl_04, "
                                       "if({column} = 5, {alias}.Kl_05, if({column} = 6, {alias}.Kl_06,  "
                                       "if({column} = 7, {alias}.Kl_07, if({column} = 8, {alias}.Kl_08, "
                                       "if({column} = 9, {alias}.Kl_09, if({column} = 10, {alias}.Kl_10, "
                                       "if({column} = 11, {alias}.Kl_11, if({column} = 12, {alias}.Kl_12, "
                                       "if({column} = 13, {alias}.Kl_13, ''))))))))))))) "))
        .Fragment("column", column)
        .Fragment("alias", alias)
        .Sql();
}

QString MokinysName(const QString& prefix) {
    // NULL m.ID gives ''; with both name parts empty the student code stands in, or '-ID:<id>-';
    // one space joins the parts only when both are set.
    return WithPrefix(
        QStringLiteral("Convert(IF(m.ID IS NULL, '', IF(m.Pavarde = '' AND m.Vardas = '', IF(m.MokinioKodas = '', "
                       "Concat('-ID:', m.ID, '-'), m.MokinioKodas), Concat(m.Pavarde, IF(m.Pavarde = '', '', "
                       "IF(m.Vardas = '', '', ' ')), m.Vardas))), CHAR(100))"),
        QStringLiteral("m."), prefix);
}

QString MokytojasName(const QString& prefix) {
    // Same order as for a student with Trumpinys as the fallback, plus " [Trumpinys]" after a name
    // when it is not empty.
    return WithPrefix(
        QStringLiteral("CONVERT(IF(d.ID IS NULL, '', IF(d.Pavarde = '' AND d.Vardas = '', IF(d.Trumpinys = '', "
                       "Concat('-ID:', d.ID, '-'), d.Trumpinys), Concat(d.Pavarde, IF(d.Pavarde = '', '', "
                       "IF(d.Vardas = '', '', ' ')), d.Vardas, IF(d.Trumpinys = '', '', Concat(' [', d.Trumpinys, "
                       "']'))))), CHAR(110))"),
        QStringLiteral("d."), prefix);
}

QString DisciplinaName(const QString& prefix) {
    // Falls back from Pavadinimas to Pavadinimas2, then Kodas, then '-ID:<id>-'; a NULL d.ID gives
    // ''.
    return WithPrefix(
        QStringLiteral("CONVERT(IF(d.ID IS NULL, '', IF(d.Pavadinimas = '' AND d.Kodas = '', IF(d.Pavadinimas2 = "
                       "'', Concat('-ID:', d.ID, '-'), d.Pavadinimas2), IF(d.Pavadinimas = '', IF(d.Pavadinimas2 = "
                       "'', d.Kodas, d.Pavadinimas2), d.Pavadinimas))), CHAR(60))"),
        QStringLiteral("d."), prefix);
}

QString VertinimoLygisName(unsigned int level) {
    // Level 0 reads text 493 and 4 reads 497; a negative int passed in converts to a large
    // unsigned value and shows "-".
    if (level > 4) return QStringLiteral("-");
    return Lng(493 + static_cast<int>(level));
}

}  // namespace Global
