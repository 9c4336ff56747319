#pragma once
// A result set as the client stores it: column descriptions and every row's raw bytes.
#include <QByteArray>
#include <vector>

struct DbField {
    QByteArray Name;
    int Type = 0;          // enum_field_types of the client library
    unsigned Flags = 0;    // column flags of the client library
    unsigned Charset = 0;  // character set number; 63 is binary
    unsigned Decimals = 0;
};

struct DbCell {
    QByteArray Bytes;
    bool IsNull = true;
};

using DbRow = std::vector<DbCell>;

struct DbResultSet {
    std::vector<DbField> Fields;
    std::vector<DbRow> Rows;

    int FieldIndex(const QByteArray& name) const;  // -1 when the result has no such column
};
