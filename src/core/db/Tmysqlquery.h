#pragma once
// The query on a TMySQLConnect: runs in the connection's session and keeps its results on
// the client.
#include <QItemSelection>
#include <vector>

#include "core/db/Dbresult.h"
#include "core/db/Tabsdbquery.h"

class TMySQLConnect;

class TMySQLQuery : public TAbsDBQuery {
public:
    explicit TMySQLQuery(TMySQLConnect* connection);
    ~TMySQLQuery() override;

    bool Open(const QString& sql) override;
    bool Reopen(const QString& sql, QAbstractItemView* grid) override;
    bool ExecSQL(const QString& sql) override;
    bool IsValid() override;
    bool IsEmpty() override;
    bool IsActive() override;
    bool Eof() override;
    bool SetSortFieldNames(const QString& spec) override;
    void Close() override;
    int RowsAffected() override;
    int InsertedID() override;
    int RecordCount() override;
    void Next() override;
    void First() override;
    QString FieldName(int column) override;
    void SetResultSetNo(int number) override;
    int FieldCount() override;
    long double AsFloat(const char* field) override;
    long double AsFloat(int column) override;
    int AsInteger(const char* field) override;
    int AsInteger(int column) override;
    QByteArray AsString(const char* field) override;
    QByteArray AsString(int column) override;
    QString AsWideString(const char* field) override;
    QString AsWideString(int column) override;
    TDateTime AsDateTime(const char* field) override;
    TDateTime AsDateTime(int column) override;
    QVariant AsVariant(const char* field) override;
    QVariant AsVariant(int column) override;

    bool SetNamesEachTime = false;
    int CurrentRow() const { return Row; }  // -1 without a current row

private:
    bool Run(const QString& sql, bool wantRows);
    void SetUpNow();  // sends the set-up still waiting for the first statement
    void ShowSet(int number);
    void MoveTo(int row);
    const DbResultSet* Shown() const;  // the result set on show; null when closed
    const DbCell* Cell(int column) const;
    int ColumnOf(const char* field) const;
    QItemSelection RestoreSelection(const QStringList& ids, const QString& currentId);
    QString IdOfRow(int row) const;  // the text of column "ID"

    TMySQLConnect* Connection = nullptr;  // not owned
    bool HasDataSet = false;              // the query is usable
    bool SetUpPending = false;            // its set-up waits for the first statement
    bool Active = false;
    std::vector<DbResultSet> Sets;
    int SetNo = 0;      // chosen result set
    int ShownSet = -1;  // result set on show
    int Row = -1;       // current row of the shown set
    bool AtEof = true;
    int Affected = -1;
    int Inserted = 0;
    QString SortSpec;
};
