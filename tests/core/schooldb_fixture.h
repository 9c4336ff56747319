#pragma once
// What the school database's tests share: rows of a statement as the program opens it, the demo
// scripts' text, and the check that the demo holds together on any date.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>
#include <string>

#include "core/db/Tmysqlconnect.h"
#include "core/db/Tmysqlquery.h"
#include "support/ProgramFolder.h"
#include "support/TestDb.h"

namespace schooldbtest {

// Rows of a statement opened through the program's query, columns joined by tabs; "<failed>"
// when it does not open. The session must answer the next statement.
inline QStringList OpenRows(TMySQLConnect* connection, const QString& sql) {
    QStringList rows;
    {
        TMySQLQuery query(connection);
        if (!query.Open(sql)) return {QStringLiteral("<failed>")};
        for (; !query.Eof(); query.Next()) {
            QStringList columns;
            for (int c = 0; c < query.FieldCount(); ++c) columns << query.AsWideString(c);
            rows << columns.join(QLatin1Char('\t'));
        }
    }
    EXPECT_EQ(connection->SelectInt(QStringLiteral("SELECT 7")), 7) << "session unusable after: " << sql.toStdString();
    return rows;
}

// The demo scripts whose names match (in name order), one after another; empty when one cannot be read.
inline QString DemoScripts(const QString& pattern) {
    const QDir dir(testenv::SourceDir() + QStringLiteral("/schooldb"));
    QString demo;
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        demo += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return demo;
}

// A check of the demo: its statement counts what is wrong.
struct DemoCheck {
    const char* What;
    const char* Sql;
};

// Loads the demo on a fresh school database on each date (empty: the server's real today), each
// in a transaction of its own rolled back after the checks; every check must count nothing.
inline void ExpectDemoHoldsOn(const QString& demo, std::span<const DemoCheck> checks,
                              std::initializer_list<const char*> dates) {
    ASSERT_FALSE(demo.isEmpty()) << "the demo scripts cannot be read";
    QString checkAll = QStringLiteral("SELECT 0");
    for (const DemoCheck& c : checks) checkAll += QStringLiteral(", (%1)").arg(QLatin1String(c.Sql));
    const auto db = testenv::FreshSchoolDb(false);
    ASSERT_TRUE(db.Ok);
    for (const QString date : dates) {
        SCOPED_TRACE(date.isEmpty() ? std::string("today") : date.toStdString());
        const QString clock =
            date.isEmpty() ? QString() : QStringLiteral("SET timestamp = UNIX_TIMESTAMP('%1 10:00:00');\n").arg(date);
        const QStringList found =
            testenv::RootRows(db, clock + "START TRANSACTION;\n" + demo + "\n" + checkAll + ";\nROLLBACK;")
                .value(0)
                .split('\t');
        ASSERT_EQ(found.size(), int(checks.size()) + 1);
        for (size_t i = 0; i < checks.size(); ++i) EXPECT_EQ(found[int(i) + 1].toStdString(), "0") << checks[i].What;
    }
}

}  // namespace schooldbtest
