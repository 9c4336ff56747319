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
