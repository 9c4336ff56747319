#pragma once
// Target classes (the school's grades 1 to 13, named and switched on or off in params row 1),
// class-and-group reference lists, and the SQL expressions every list uses to show a student,
// a teacher or a discipline.
//
//   CTTKlasesConfig config;                          // reads params once, on MainConnection
//   label->setText(config.KlName[grade - 1]);
//   const QString sql = "SELECT " + Global::MokytojasName("m2.") + " FROM mokytojai m2";
#include <QList>
#include <QString>
#include <array>

class QComboBox;
class TAbsDBConnect;
struct DbResultSet;

class CTTKlasesConfig {
public:
    // Reads the names and flags on App().MainConnection; without a database or a params row the
    // defaults stay. Never throws.
    CTTKlasesConfig();
    // From the params row already read with ParamsSql (a result a window's loaders were handed
    // in a joint exchange); the defaults stay when it holds no row.
    explicit CTTKlasesConfig(const DbResultSet& params);
    ~CTTKlasesConfig();
    // The statement the constructor reads them with (a window may hand it to a joint exchange).
    static QString ParamsSql();
    CTTKlasesConfig(const CTTKlasesConfig&) = default;
    CTTKlasesConfig& operator=(const CTTKlasesConfig&) = default;

    std::array<QString, 13> KlName;  // target class n at index n-1; an empty name reads "01".."13"
    std::array<bool, 13> KlUse{};    // in use only when its params flag is exactly 1

    void Clear();        // every name empty, every flag false
    void SetDefaults();  // names "01" to "13", every flag true

    // "CASE <column> WHEN 1 THEN 'name 1' ... WHEN 12 THEN 'name 12' ELSE 'name 13' END", each
    // name passed through connection's Escape: a school's names never change what the statement
    // does. Without a connection the names go in empty. A name the connection cannot escape throws
    // std::invalid_argument, as SqlStatement::Text does.
    QString ClassNameCaseSql(const QString& column, TAbsDBConnect* connection) const;
};

// Splits "K12,G7,..." into class IDs (K) and group IDs (G), in list order, duplicates kept;
// empty items are skipped. Each item is the upper-case letter followed by an integer above 0
// (blanks may stand before the number, not before the letter). A malformed list empties both
// and gives false; the empty text gives true.
bool ParseClassGroupList(QList<int>& classIds, QList<int>& groupIds, const QString& list);

namespace Global {

// Fills the combo with the target classes in use, plus alwaysShown (0 = none) whatever its
// flag; each item carries its number. Nothing is selected and no "none" item is added.
void LoadTikslinesKlases(QComboBox* comboBox, int alwaysShown);
void ClearTikslinesKlases(QComboBox* comboBox);

// An SQL expression naming the target class held in column, from the params row joined as
// alias; an empty text for a value outside 1..13.
QString TikslineKlaseNameSql(const QString& column, const QString& alias);

// Display names as SQL expressions over a joined row; prefix is its table alias with the dot
// ("m.", "m2."). Empty when the row is missing; never an empty name otherwise.
QString MokinysName(const QString& prefix);     // a mokiniai row, default alias "m."
QString MokytojasName(const QString& prefix);   // a mokytojai row, default alias "d."
QString DisciplinaName(const QString& prefix);  // a disciplinos row, default alias "d."

// The name of a verbal evaluation level 0..4 (texts 493-497); "-" for any other level.
QString VertinimoLygisName(unsigned int level);

}  // namespace Global
