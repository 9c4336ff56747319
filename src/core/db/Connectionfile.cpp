/*
 * Reads and writes the connection record as one encrypted line. Compose joins the five fields,
 * each after a marker, encodes them as Windows-1257, encrypts the record and Base64-encodes it;
 * Store then puts the result in place. Parse runs the other way: it takes the first line, decodes
 * and decrypts it, splits it at the markers and decodes the fields. Each call to
 * ConnectionFileCipher derives the key and vector again from the constant in force, so a changed
 * Program.ini value applies to the next read or write.
 */
#include "core/db/Connectionfile.h"

#include <QFile>
#include <QSaveFile>
#include <array>

#include "core/Guard.h"
#include "core/ProgramIni.h"
#include "platform/CodePage.h"
#include "platform/Crypto.h"

namespace {

// A marker stands before each of the five fields and after the last one, so a valid record holds
// six markers.
const QByteArray Marker = QByteArrayLiteral("<=102938475=>");
constexpr int FieldCount = 5;
// Read fetches at most this many bytes, and FirstLine cuts to this length again, so bytes passed
// straight to Parse are held to the same limit.
constexpr qsizetype MaxLineLength = 2000;
// Used when the port field is not a decimal integer; an empty port field, for example, gives 3306
// rather than a failed parse.
constexpr int DefaultPort = 3306;

// The built-in key constant; Config/Program.ini may override it.
const QString BuiltInKeyConstant = QStringLiteral("Q7M-X2K9.P4R!T8W3$V6N*Z1H5+J0L_B4G7D");
// Only a constant of exactly this length yields keys; any other length leaves Ok false.
constexpr qsizetype KeyConstantLength = 36;
// Eight positions, taken in this order, make the eight-byte vector.
constexpr std::array<int, 8> IvPositions = {2, 5, 11, 16, 20, 27, 30, 35};
constexpr std::array<int, 6> OverwrittenDigits = {3, 8, 13, 17, 20, 23};

// Takes the bytes before the first LF (all of them when there is none), cuts them to MaxLineLength
// and strips trailing bytes at or below a space; "abc \r\nxyz" gives "abc".
QByteArray FirstLine(const QByteArray& fileBytes) {
    const qsizetype end = fileBytes.indexOf('\n');
    QByteArray line = end < 0 ? fileBytes : fileBytes.left(end);
    line.truncate(MaxLineLength);
    while (!line.isEmpty() && static_cast<unsigned char>(line.back()) <= ' ') line.chop(1);
    return line;
}

}  // namespace

// Every failure path returns the default keys (empty Key and Iv, Ok false), so callers only need
// to test Ok.
ConnectionFileKeys DeriveConnectionFileKeys(const QString& constant) {
    ConnectionFileKeys keys;
    const QByteArray text = constant.toLatin1();
    if (constant.size() != KeyConstantLength) return keys;
    for (const QChar ch : constant)
        if (ch.unicode() > 0x7f) return keys;
    for (const int i : IvPositions) keys.Iv += text[i];
    QByteArray digits = Crypto::Md5(text).toHex().toUpper();
    // Guards against a digest that is not 16 bytes, which the fixed positions below rely on.
    if (digits.size() != 32) return keys;
    // Each listed position takes the digit at the mirrored position 31 - i. The writes run in
    // table order on the same array, so a source position written earlier passes on its new digit.
    for (const int i : OverwrittenDigits) digits[i] = digits[31 - i];
    keys.Key = digits.left(24);
    keys.Ok = true;
    return keys;
}

QString ConnectionFileKeyConstant() {
    return ProgramIniValue(QStringLiteral("ConnectionFileKey"), BuiltInKeyConstant);
}

// Decrypting decodes the Base64 first and fails empty on bad Base64; encrypting Base64-encodes the
// cipher output. The result is empty on every failure, so callers test only isEmpty.
QByteArray ConnectionFileCipher(const QByteArray& text, bool encrypt) {
    const ConnectionFileKeys keys = DeriveConnectionFileKeys(ConnectionFileKeyConstant());
    if (!keys.Ok) {
        // Callers see only the empty result; the log line is the one place the cause is recorded.
        LogFailure(QStringLiteral("the connection-file key constant must be 36 characters of 7-bit text"));
        return {};
    }
    QByteArray input = text;
    if (!encrypt && !Crypto::Base64Decode(text, input)) return {};
    QByteArray output;
    if (!Crypto::TripleDesCfb8(keys.Key, keys.Iv, input, encrypt, output)) return {};
    return encrypt ? Crypto::Base64Encode(output) : output;
}

QByteArray ConnectionFileEncrypt(const QByteArray& plain) {
    return ConnectionFileCipher(plain, true);
}
QByteArray ConnectionFileDecrypt(const QByteArray& base64) {
    return ConnectionFileCipher(base64, false);
}

namespace ConnectionFile {

QString FileName() {
    return QStringLiteral("DBConnect.ini");
}

// Each of the five rounds requires the remaining text to start with a marker, removes that marker
// and takes the field up to the next one. For example, a decrypted record M u M p M h M d M 3306 M
// LF yields user "u" and port 3306.
bool Parse(const QByteArray& fileBytes, DBParams& params) {
    const QByteArray line = FirstLine(fileBytes);
    if (line.isEmpty()) return false;
    QByteArray rest = ConnectionFileDecrypt(line);
    // An empty result covers a failed decode, a failed decryption and an empty plaintext alike.
    if (rest.isEmpty()) return false;
    std::array<QByteArray, FieldCount> fields;
    for (QByteArray& field : fields) {
        if (!rest.startsWith(Marker)) return false;
        rest.remove(0, Marker.size());
        const qsizetype next = rest.indexOf(Marker);
        if (next < 0) return false;
        field = rest.left(next);
        // Only the field is removed: the marker after it stays in front for the next round's
        // startsWith test.
        rest.remove(0, next);
    }
    // What follows the sixth marker (the line feed) is not part of the record.
    bool portOk = false;
    const int port = CodePage::FromWin1257(fields[4]).toInt(&portOk, 10);
    DBParams parsed;
    parsed.UserName = CodePage::FromWin1257(fields[0]);
    parsed.UserPassword = CodePage::FromWin1257(fields[1]);
    parsed.Host = CodePage::FromWin1257(fields[2]);
    parsed.DatabaseName = CodePage::FromWin1257(fields[3]);
    parsed.Port = portOk ? port : DefaultPort;
    // An empty host field means the local server.
    if (parsed.Host.isEmpty()) parsed.Host = QStringLiteral("localhost");
    // params is written only here, after every check has passed, which makes Parse all or nothing.
    params = parsed;
    return true;
}

bool Read(const QString& path, DBParams& params) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return Parse(file.read(MaxLineLength), params);
}

// The port is written as decimal text. The trailing LF belongs to the plaintext, so the encrypted
// Base64 line carries no line break of its own. The result is empty when the key constant is
// unusable.
QByteArray Compose(const DBParams& params) {
    QByteArray record;
    for (const QString& field :
         {params.UserName, params.UserPassword, params.Host, params.DatabaseName, QString::number(params.Port)})
        record += Marker + CodePage::ToWin1257(field);
    record += Marker + '\n';
    return ConnectionFileEncrypt(record);
}

bool Store(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: a write cut short (a full disk) shows in what write returns; buffered, the
    // shortfall could go unnoticed at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    // The file holds the database password: only its owner may read it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // cancelWriting discards the temporary file, so the old file at path stays as it was.
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Write(const QString& path, const DBParams& params) {
    const QByteArray line = Compose(params);
    // An empty line means Compose failed; the file is then left untouched.
    if (line.isEmpty()) return false;
    return Store(path, line);
}

}  // namespace ConnectionFile
