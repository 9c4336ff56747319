/*
 * Ties each query's item model to the query's lifetime, and adds helpers that close and then
 * delete a query, and that settle whether a one-row write reached an existing row.
 */
#include "core/db/Tabsdbquery.h"

TAbsDBQuery::TAbsDBQuery() : DataSource(new TDataSource()) {}

TAbsDBQuery::~TAbsDBQuery() {
    delete DataSource;
    DataSource = nullptr;
}

void DeleteQuery(TAbsDBQuery* query) {
    if (!query) return;
    query->Close();
    delete query;
}

bool WroteExistingRow(TAbsDBQuery& query, int changedRows, const QString& existsSql) {
    // A count of 1 gives true and -1 gives false without a read; only 0 runs existsSql.
    if (changedRows != 0) return changedRows > 0;
    const bool found = query.Open(existsSql) && !query.Eof();
    query.Close();
    return found;
}
