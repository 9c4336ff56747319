#include "core/db/Connectionfile.h"

// Placeholder until the cipher is written.
namespace ConnectionFile {
bool Read(const QString&, DBParams&) { return false; }
bool Write(const QString&, const DBParams&) { return false; }
}  // namespace ConnectionFile
