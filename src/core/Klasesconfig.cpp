#include "core/Klasesconfig.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <exception>

#include "core/GlobalLoaders.h"
#include "core/LogError.h"
#include "core/db/Dbresult.h"
#include "core/db/Dbvalue.h"
#include "core/db/Tabsdbconnect.h"
#include "core/db/Tabsdbquery.h"
#include "core/texts/Lng.h"

namespace {

const QString kLeakNote = QStringLiteral("Important, may be memory leak.");
const QString kConfigLocation = QStringLiteral("CTTKlasesConfig::CTTKlasesConfig()");

// "01" .. "13"
QString TwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString ErrorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The integer after an item's letter: blanks may lead, nothing may follow; above 0.
bool ReadPositiveId(const QString& text, int& id) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
    const QString number = text.mid(start);
    if (number.isEmpty() || number.front().isSpace() || number.back().isSpace()) return false;
    bool ok = false;
    id = number.toInt(&ok, 10);
    return ok && id > 0;
}

// A display-name expression written for defaultPrefix, moved to the caller's table alias.
QString WithPrefix(const QString& expression, const QString& defaultPrefix, const QString& prefix,
                   const char* location) {
    try {
        QString result = expression;
        return result.replace(defaultPrefix, prefix, Qt::CaseSensitive);
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(location), ErrorText(e));
    }
    return QStringLiteral("'-Error-'");  // keeps the statement valid
}

}  // namespace

CTTKlasesConfig::CTTKlasesConfig() {
    SetDefaults();
    try {
        QueryPtr query = Global::NewMainQuery();
        if (!query) return;
        if (query->Open(ParamsSql()) && !query->Eof()) {
            for (int i = 0; i < 13; ++i) {
                KlName[i] = query->AsWideString(i);
                KlUse[i] = query->AsInteger(13 + i) == 1;
            }
        }
    } catch (const std::exception& e) {
        LogError(kConfigLocation, ErrorText(e));
    } catch (...) {
        LogError(kConfigLocation, QStringLiteral("unknown error"));
    }
}

CTTKlasesConfig::CTTKlasesConfig(const DbResultSet& params) {
    SetDefaults();
    if (params.Rows.empty() || params.Fields.size() < 26) return;
    const DbRow& row = params.Rows.front();
    for (int i = 0; i < 13; ++i) {
        KlName[i] = DbValue::Text(params.Fields[i], row[i]);
        int use = -1;
        KlUse[i] = DbValue::ToInteger(params.Fields[13 + i], row[13 + i], use) && use == 1;
    }
}

QString CTTKlasesConfig::ParamsSql() {
    QString sql = QStringLiteral("SELECT ");
    for (int n = 1; n <= 13; ++n) {
        const QString nn = TwoDigits(n);
        // An empty name reads as the grade's two-digit number.
        sql += QStringLiteral("IF(Kl_%1 = '', '%1', Kl_%1) AS Kl_%1, ").arg(nn);
    }
    for (int n = 1; n <= 12; ++n) sql += QStringLiteral("Kl_%1_Use, ").arg(TwoDigits(n));
    return sql + QStringLiteral("Kl_13_Use FROM params LIMIT 1;");
}

CTTKlasesConfig::~CTTKlasesConfig() {
    Clear();
}

void CTTKlasesConfig::Clear() {
    try {
        for (int i = 0; i < 13; ++i) {
            KlName[i].clear();
            KlUse[i] = false;
        }
    } catch (...) {
        LogError(kConfigLocation, kLeakNote);
    }
}

void CTTKlasesConfig::SetDefaults() {
    try {
        for (int i = 0; i < 13; ++i) {
            KlName[i] = TwoDigits(i + 1);
            KlUse[i] = true;
        }
    } catch (const std::exception& e) {
        LogError(kConfigLocation, ErrorText(e));
    }
}

QString CTTKlasesConfig::ClassNameCaseSql(const QString& column, TAbsDBConnect* connection) const {
    const auto name = [&](int index) { return connection ? connection->Escape(KlName[index]) : QString(); };
    QString sql = QStringLiteral("CASE ") + column;
    for (int n = 1; n <= 12; ++n) sql += QStringLiteral(" WHEN %1 THEN '").arg(n) + name(n - 1) + QLatin1Char('\'');
    return sql + QStringLiteral(" ELSE '") + name(12) + QStringLiteral("' END");
}

bool ParseClassGroupList(QList<int>& classIds, QList<int>& groupIds, const QString& list) {
    classIds.clear();
    groupIds.clear();
    try {
        for (const QString& item : list.split(QLatin1Char(','))) {
            if (item.isEmpty()) continue;  // two commas in a row, or one at either end
            const QChar letter = item.front();
            int id = 0;
            if ((letter != QLatin1Char('K') && letter != QLatin1Char('G')) || !ReadPositiveId(item.mid(1), id)) {
                classIds.clear();
                groupIds.clear();
                return false;
            }
            (letter == QLatin1Char('K') ? classIds : groupIds).append(id);
        }
        return true;
    } catch (...) {
        classIds.clear();
        groupIds.clear();
        return false;
    }
}

namespace Global {

void LoadTikslinesKlases(QComboBox* comboBox, int alwaysShown) {
    if (!comboBox) return;
    try {
        const QSignalBlocker block(comboBox);
        ClearComboBox(comboBox);
        const CTTKlasesConfig config;  // one read of params per call
        for (int n = 1; n <= 13; ++n)
            if (config.KlUse[n - 1] || n == alwaysShown) comboBox->addItem(config.KlName[n - 1], n);
        comboBox->setCurrentIndex(-1);  // the caller selects
    } catch (...) {
        LogError(QStringLiteral("Global::LoadTikslinesKlases(QComboBox *comboBox)"), kLeakNote);
    }
}

void ClearTikslinesKlases(QComboBox* comboBox) {
    ClearComboBox(comboBox);
}

QString TikslineKlaseNameSql(const QString& column, const QString& alias) {
    QString sql = QStringLiteral(" if(");
    for (int n = 1; n <= 13; ++n) {
        sql += column + QStringLiteral(" = %1, ").arg(n) + alias + QStringLiteral(".Kl_") + TwoDigits(n) +
               QStringLiteral(", ");
        if (n == 6) sql += QLatin1Char(' ');
        if (n < 13) sql += QStringLiteral("if(");
    }
    return sql + QStringLiteral("''))))))))))))) ");
}

QString MokinysName(const QString& prefix) {
    return WithPrefix(
        QStringLiteral("Convert(IF(m.ID IS NULL, '', IF(m.Pavarde = '' AND m.Vardas = '', IF(m.MokinioKodas = '', "
                       "Concat('-ID:', m.ID, '-'), m.MokinioKodas), Concat(m.Pavarde, IF(m.Pavarde = '', '', "
                       "IF(m.Vardas = '', '', ' ')), m.Vardas))), CHAR(100))"),
        QStringLiteral("m."), prefix, "Global::MokinysName()");
}

QString MokytojasName(const QString& prefix) {
    return WithPrefix(
        QStringLiteral("CONVERT(IF(d.ID IS NULL, '', IF(d.Pavarde = '' AND d.Vardas = '', IF(d.Trumpinys = '', "
                       "Concat('-ID:', d.ID, '-'), d.Trumpinys), Concat(d.Pavarde, IF(d.Pavarde = '', '', "
                       "IF(d.Vardas = '', '', ' ')), d.Vardas, IF(d.Trumpinys = '', '', Concat(' [', d.Trumpinys, "
                       "']'))))), CHAR(110))"),
        QStringLiteral("d."), prefix, "Global::MokytojasName()");
}

QString DisciplinaName(const QString& prefix) {
    return WithPrefix(
        QStringLiteral("CONVERT(IF(d.ID IS NULL, '', IF(d.Pavadinimas = '' AND d.Kodas = '', IF(d.Pavadinimas2 = "
                       "'', Concat('-ID:', d.ID, '-'), d.Pavadinimas2), IF(d.Pavadinimas = '', IF(d.Pavadinimas2 = "
                       "'', d.Kodas, d.Pavadinimas2), d.Pavadinimas))), CHAR(60))"),
        QStringLiteral("d."), prefix, "Global::DisciplinaName()");
}

QString VertinimoLygisName(unsigned int level) {
    if (level > 4) return QStringLiteral("-");
    return Lng(493 + static_cast<int>(level));
}

}  // namespace Global
