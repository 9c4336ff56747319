#pragma once
// Message digest, Triple-DES and Base64 over OpenSSL's libcrypto. Raw bytes in, raw bytes out;
// nothing here knows what is being protected.
#include <QByteArray>

namespace Crypto {

// The 16-byte MD5 digest of data.
QByteArray Md5(const QByteArray& data);

// Triple-DES with three keys (encrypt-decrypt-encrypt) in cipher-feedback mode with 8-bit
// feedback, started from iv for this call alone. key must be 24 bytes and iv 8 bytes. The
// output has the length of the input. False (out cleared) on a wrong key or vector size or
// any library failure.
bool TripleDesCfb8(const QByteArray& key, const QByteArray& iv, const QByteArray& in, bool encrypt, QByteArray& out);

// Standard Base64 alphabet with "=" padding and no line breaks.
QByteArray Base64Encode(const QByteArray& data);

// Strict Base64: the length must be a multiple of 4, only the standard alphabet, "=" only as
// the last one or two characters. False (out cleared) on anything else.
bool Base64Decode(const QByteArray& text, QByteArray& out);

}  // namespace Crypto
