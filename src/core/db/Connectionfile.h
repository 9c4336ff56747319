#pragma once
// The encrypted one-line connection file ("DBConnect.ini") and its cipher.
//
// The file holds one line without a line break: the Base64 text of the Triple-DES (8-bit cipher
// feedback) encryption of the plain record, which is Windows-1257 text:
//   marker user marker password marker host marker database marker port marker LF
// with the marker "<=102938475=>". The update server issues files of the same form, made with
// the same key constant and derivation (DeriveConnectionFileKeys).
#include <QByteArray>
#include <QString>

#include "core/db/DBParams.h"

namespace ConnectionFile {

// "DBConnect.ini", the file's name in the program folder.
QString FileName();

// Reads the record at path into params; all or nothing: on any failure params is untouched
// and the result is false.
bool Read(const QString& path, DBParams& params);

// Writes params as the record at path (owner-only permissions); false when it cannot.
bool Write(const QString& path, const DBParams& params);

// The parameters held by the bytes of a connection file: its first line, cut at 2000
// characters, trailing blanks and control characters removed, decrypted and parsed. All or
// nothing, as Read.
bool Parse(const QByteArray& fileBytes, DBParams& params);

// The encrypted line for params; empty on any error.
QByteArray Compose(const DBParams& params);

// Replaces the file at path with bytes: written to a temporary file beside it with
// owner-only permissions and renamed over the old one only when complete, so a failure
// leaves the old file as it was.
bool Store(const QString& path, const QByteArray& bytes);

}  // namespace ConnectionFile

// The 24-byte key and the 8-byte initialisation vector of the connection-file cipher.
struct ConnectionFileKeys {
    QByteArray Key;
    QByteArray Iv;
    bool Ok = false;  // false when the constant is not 36 characters of 7-bit text
};

// Key and vector derived from a 36-character constant: the vector is 8 of its characters in a
// fixed selection; the key is the first 24 characters of its MD5 digest in upper-case
// hexadecimal after some of those digits are overwritten by others in a fixed pattern.
ConnectionFileKeys DeriveConnectionFileKeys(const QString& constant);

// The constant in force: "ConnectionFileKey" of Config/Program.ini, else the built-in one.
QString ConnectionFileKeyConstant();

// Encrypts (true) text and returns its Base64 form, or decodes Base64 text and decrypts it
// (false). Key and vector are derived anew in each call. Empty on any error.
QByteArray ConnectionFileCipher(const QByteArray& text, bool encrypt);
QByteArray ConnectionFileEncrypt(const QByteArray& plain);
QByteArray ConnectionFileDecrypt(const QByteArray& base64);
