// The connection file as it comes from the disk or from the update server. The first byte picks
// what the rest is: the file itself (Base64 of the enciphered record), or a plain record that is
// enciphered first, so that the record parser behind the cipher is reached as well.
#include "FuzzSupport.h"
#include "core/db/Connectionfile.h"

using fuzzsupport::Check;

// Longest line the reader takes; a record written longer cannot be read back.
constexpr qsizetype MaxLine = 2000;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ScratchFolder();  // the key setting is looked for in the program folder
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray input = fuzzsupport::Bytes(data + 1, size - 1);
    DBParams params;
    if ((data[0] & 1) == 0) {
        ConnectionFileDecrypt(input);
        ConnectionFile::Parse(input, params);
        return 0;
    }
    const QByteArray line = ConnectionFileEncrypt(input);
    Check(ConnectionFileDecrypt(line) == input, "deciphering gives back what was enciphered");
    if (!ConnectionFile::Parse(line, params)) return 0;
    // What was read is written and read again unchanged.
    const QByteArray again = ConnectionFile::Compose(params);
    Check(!again.isEmpty(), "read parameters can be written");
    if (again.size() > MaxLine) return 0;
    DBParams reread;
    Check(ConnectionFile::Parse(again, reread), "written parameters can be read");
    Check(reread == params, "written parameters read back unchanged");
    return 0;
}
