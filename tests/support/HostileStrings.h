#pragma once
// Hostile texts for every path by which typed text reaches a statement, and what the tests need
// to show that each one is stored as the program means to store it and that no statement did
// anything else: an administrator's own session on the test database (fast enough to read back
// and compare after every single text) and a canary over the whole database.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/TestDb.h"

struct st_mysql;

namespace testenv {

struct HostileText {
    const char* Name;
    QString Text;
};

// The one table every path is tried with.
const std::vector<HostileText>& HostileTexts();

// True when a utf8mb3 column can hold the text (no character outside the Basic Multilingual Plane).
// Typed into a box of the program, no text holds such a character: only a text the program sets
// (setText, setPlainText) brings one to a statement.
bool FitsUtf8mb3(const QString& text);

// What a box keeps of a typed text: every character but those outside the Basic Multilingual Plane.
QString KeptWhenTyped(const QString& text);

// A session of the server's administrator on the test's database, over the socket, with the same
// character set as the program's sessions.
class AdminSession {
public:
    explicit AdminSession(const DbInfo& db);
    ~AdminSession();
    AdminSession(const AdminSession&) = delete;
    AdminSession& operator=(const AdminSession&) = delete;

    bool Ok() const { return Handle != nullptr; }
    // Runs one statement and drains its results; a failure is recorded as a test failure.
    bool Exec(const QString& sql);
    // The text as a quoted SQL literal, escaped by the client library.
    QString Literal(const QString& text);
    // Rows of a statement, every value exactly as stored (NUL and line breaks included); NULL as a null QString.
    QList<QStringList> Rows(const QString& sql);
    // First column of the first row; a null QString when there is none.
    QString Value(const QString& sql);

private:
    bool Run(const QString& sql, QList<QStringList>* rows);

    st_mysql* Handle = nullptr;
};

// Checksums of every table of the database and a fingerprint of its tables, views, routines and
// triggers. Changed() names what differs from the last look (a table's name, or "<schema>") and
// takes the new look as the next reference.
class DbCanary {
public:
    explicit DbCanary(AdminSession& admin);
    QStringList Changed();

private:
    QMap<QString, QString> Look();

    AdminSession& Admin;
    QString Schema;  // the database's name as a quoted literal
    QStringList Tables;
    QMap<QString, QString> Last;
};

}  // namespace testenv
