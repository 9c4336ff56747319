#include "platform/CodePage.h"

#include <iconv.h>

#include <QHash>
#include <array>

namespace {

// The code page as a table of 256 characters, asked of iconv once. Without iconv's module the
// upper half falls back to the characters of the same number.
struct Win1257Table {
    std::array<char16_t, 256> ToUnicode{};
    QHash<char16_t, char> FromUnicode;

    Win1257Table() {
        for (int b = 0; b < 256; ++b) ToUnicode[b] = static_cast<char16_t>(b);
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1257");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0x80; b < 256; ++b) {
                char in = static_cast<char>(b);
                unsigned char out[4] = {};
                char* inPtr = &in;
                char* outPtr = reinterpret_cast<char*>(out);
                size_t inLeft = 1;
                size_t outLeft = sizeof out;
                // An undefined byte fails here and keeps its fallback.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 2)
                    ToUnicode[b] = static_cast<char16_t>(out[0] | (out[1] << 8));
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            iconv_close(cd);
        }
        for (int b = 0; b < 256; ++b) FromUnicode.insert(ToUnicode[b], static_cast<char>(b));
    }
};

const Win1257Table& Table() {
    static const Win1257Table table;
    return table;
}

}  // namespace

namespace CodePage {

QByteArray ToWin1257(QStringView text) {
    const Win1257Table& table = Table();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair is one character outside the code page: one '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(table.FromUnicode.value(ch.unicode(), '?'));
    }
    return bytes;
}

QString FromWin1257(QByteArrayView bytes) {
    const Win1257Table& table = Table();
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = QChar(table.ToUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

QString ThroughWin1257(QStringView text) {
    return FromWin1257(ToWin1257(text));
}

}  // namespace CodePage
