#include "core/db/Dbresult.h"

int DbResultSet::FieldIndex(const QByteArray& name) const {
    // Column names are looked up without regard to case, as the server compares them.
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}
