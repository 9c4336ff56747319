#pragma once
// A result set as every window and helper sees it.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "core/db/Tdatasource.h"
#include "platform/DateTime.h"

class QAbstractItemView;

class TAbsDBQuery {
public:
    TAbsDBQuery();
    TAbsDBQuery(const TAbsDBQuery&) = delete;
    TAbsDBQuery& operator=(const TAbsDBQuery&) = delete;

    // The item model that grids show; owned; null when it could not be made.
    TDataSource* DataSource = nullptr;

    virtual bool Open(const QString& sql) = 0;
    // Runs sql again and restores the selected rows and the current row of grid (by column "ID").
    virtual bool Reopen(const QString& sql, QAbstractItemView* grid) = 0;
    virtual bool ExecSQL(const QString& sql) = 0;
    virtual bool IsValid() = 0;
    virtual bool IsEmpty() = 0;  // true also without a result
    virtual bool IsActive() = 0;
    virtual bool Eof() = 0;                                   // true also without a result
    virtual bool SetSortFieldNames(const QString& spec) = 0;  // "Name, Year DESC"
    virtual void Close() = 0;
    virtual int RowsAffected() = 0;  // of the last ExecSQL; -1
    // Of the last ExecSQL: the ID its own answer carried (the row its insert made, or the one
    // LAST_INSERT_ID(expr) chose in an upsert); 0 when it carried none, as after an insert whose
    // condition selected no row, where the session's last insert ID is still an earlier one.
    virtual int InsertedID() = 0;
    virtual int RecordCount() = 0;  // -1
    virtual void Next() = 0;
    virtual void First() = 0;
    virtual ~TAbsDBQuery();
    virtual QString FieldName(int column) = 0;    // empty when out of range
    virtual void SetResultSetNo(int number) = 0;  // which result set of a CALL is shown; from 0
    virtual int FieldCount() = 0;                 // -1
    // Readers of the current row; failure values: -1, empty text, date-time -1, variant -1.
    // A NULL reads as 0, an empty text, date-time 0 or a null variant.
    virtual long double AsFloat(const char* field) = 0;
    virtual long double AsFloat(int column) = 0;
    virtual int AsInteger(const char* field) = 0;
    virtual int AsInteger(int column) = 0;
    virtual QByteArray AsString(const char* field) = 0;  // 8-bit text (Windows-1257)
    virtual QByteArray AsString(int column) = 0;
    virtual QString AsWideString(const char* field) = 0;
    virtual QString AsWideString(int column) = 0;
    virtual TDateTime AsDateTime(const char* field) = 0;  // a TIME column gives a fraction of a day
    virtual TDateTime AsDateTime(int column) = 0;
    virtual QVariant AsVariant(const char* field) = 0;
    virtual QVariant AsVariant(int column) = 0;
};

// Closes and deletes a query; a null pointer is ignored.
void DeleteQuery(TAbsDBQuery* query);

// After a write of one row: true when it changed the row, or changed none while the row is still
// there. The connection counts changed rows, not matched ones, so a write of what the row holds
// already changes none; a row gone (deleted meanwhile, or no longer the user's) changes none too.
// changedRows: what the write reported (-1 when it failed); existsSql reads a row exactly when the
// written row is there, on query, which is closed again. A read that fails counts as a row gone.
bool WroteExistingRow(TAbsDBQuery& query, int changedRows, const QString& existsSql);
