#include "core/db/Tabsdbquery.h"

#include "core/db/Dbguard.h"

TAbsDBQuery::TAbsDBQuery() {
    GuardedVoid("TAbsDBQuery::TAbsDBQuery()", nullptr, [this] { DataSource = new TDataSource(); });
}

TAbsDBQuery::~TAbsDBQuery() {
    GuardedVoid("TAbsDBQuery::~TAbsDBQuery()", "Important, may cause memory leaks.", [this] {
        delete DataSource;
        DataSource = nullptr;
    });
}

void DeleteQuery(TAbsDBQuery* query) {
    GuardedVoid("DeleteQuery(TAbsDBQuery* q)", "Important, may be memory leak.", [query] {
        if (!query) return;
        query->Close();
        delete query;
    });
}
