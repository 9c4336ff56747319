#pragma once
// The encrypted one-line connection file ("DBConnect.ini").
#include <QString>

#include "core/db/DBParams.h"

namespace ConnectionFile {

// Reads the record at path into params; all or nothing: on any failure params is untouched
// and the result is false.
bool Read(const QString& path, DBParams& params);

// Writes params as the record at path (owner-only permissions); false when it cannot.
bool Write(const QString& path, const DBParams& params);

}  // namespace ConnectionFile
