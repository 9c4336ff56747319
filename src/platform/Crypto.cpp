/*
 * Wraps libcrypto's EVP calls for a digest, a cipher and Base64. The Bytes helpers give QByteArray
 * storage the unsigned pointers EVP expects. The unique_ptr deleter frees the cipher context on
 * every return path. Base64 decoding checks length and alphabet first, then strips the zero bytes
 * that padding decodes to.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace Crypto {
namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* Bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}
unsigned char* Bytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

QByteArray Md5(const QByteArray& data) {
    // The buffer fits the largest digest and is cut to the length written, which is 16 for MD5.
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), Bytes(digest), &length, EVP_md5(), nullptr) != 1)
        return {};
    digest.truncate(static_cast<qsizetype>(length));
    return digest;
}

bool TripleDesCfb8(const QByteArray& key, const QByteArray& iv, const QByteArray& in, bool encrypt, QByteArray& out) {
    out.clear();
    // Three 8-byte DES keys, and one 8-byte block for the vector.
    if (key.size() != 24 || iv.size() != 8) return false;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_cfb8(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
        return false;
    // CFB8 is a stream mode, so the output matches the input length; the 8 extra bytes give Final
    // room to write.
    QByteArray result(in.size() + 8, '\0');
    int written = 0;
    int tail = 0;
    // Empty input skips the update and goes straight to Final, which leaves the output empty.
    if (!in.isEmpty() &&
        EVP_CipherUpdate(ctx.get(), Bytes(result), &written, Bytes(in), static_cast<int>(in.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(result) + written, &tail) != 1) return false;
    result.truncate(written + tail);
    out = result;
    return true;
}

QByteArray Base64Encode(const QByteArray& data) {
    if (data.isEmpty()) return {};
    // Four characters for every three bytes rounded up, plus one for the terminating NUL that
    // EVP_EncodeBlock writes. For example, 5 bytes give 4*(7/3)=8 characters and a buffer of 9.
    QByteArray text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(Bytes(text), Bytes(data), static_cast<int>(data.size()));
    text.truncate(length < 0 ? 0 : length);
    return text;
}

bool Base64Decode(const QByteArray& text, QByteArray& out) {
    out.clear();
    if (text.isEmpty()) return true;
    if (text.size() % 4 != 0) return false;
    int padding = 0;
    if (text.endsWith("=="))
        padding = 2;
    else if (text.endsWith('='))
        padding = 1;
    // An "=" anywhere before the last padding characters fails this alphabet check.
    for (qsizetype i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return false;
    // EVP_DecodeBlock yields 3 bytes per 4 characters, padding included; for example, "QQ=="
    // decodes to 3 bytes.
    QByteArray data(text.size() / 4 * 3, '\0');
    // EVP_DecodeBlock would also skip blanks at the ends; the checks above already refused them.
    const int length = EVP_DecodeBlock(Bytes(data), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) return false;
    // Drops the zero bytes the padding decoded to; "QQ==" ends with length 3-2=1.
    data.truncate(length - padding);
    out = data;
    return true;
}

}  // namespace Crypto
