/*
 * Runs the Crypto helpers against fixed expected values. Md5 digests are compared in hex. Base64
 * must encode and decode both ways with padding and no line breaks, and must refuse malformed
 * input. TripleDesCfb8 must match a vector produced by OpenSSL, keep the length and round-trip,
 * and must refuse keys or vectors of the wrong size.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

TEST(Crypto, Md5MatchesKnownDigests) {
    EXPECT_EQ(Crypto::Md5("").toHex(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5("abc").toHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Crypto, Base64EncodesWithPaddingAndNoLineBreaks) {
    const struct {
        QByteArray Plain, Encoded;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(c.Plain), c.Encoded);
        QByteArray back;
        EXPECT_TRUE(Crypto::Base64Decode(c.Encoded, back)) << c.Encoded.constData();
        EXPECT_EQ(back, c.Plain);
    }
    const QByteArray longText(200, 'x');
    EXPECT_FALSE(Crypto::Base64Encode(longText).contains('\n'));
}

TEST(Crypto, Base64DecodeRefusesMalformedText) {
    // Each input breaks one rule: a length not a multiple of four, a trailing newline or CR LF, a
    // space, a character outside the alphabet, or '=' at the start or in the middle.
    for (const QByteArray& bad : {QByteArray("Zg="), QByteArray("Zm9v\n"), QByteArray("Zm 9"), QByteArray("Zm9-"),
                                  QByteArray("=Zm9"), QByteArray("Z=9v"), QByteArray("Zm9v\r\n")}) {
        // Preset so the test sees that a failed decode also clears the output.
        QByteArray out = "left over";
        EXPECT_FALSE(Crypto::Base64Decode(bad, out)) << bad.constData();
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(Crypto, TripleDesCfb8MatchesOpenSslVectorAndRoundTrips) {
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011121314151617");
    const QByteArray iv = QByteArray::fromHex("0001020304050607");
    QByteArray cipher;
    // A 24-byte key and an 8-byte vector are the sizes accepted.
    ASSERT_TRUE(Crypto::TripleDesCfb8(key, iv, "test", true, cipher));
    // openssl enc -des-ede3-cfb8 -K 0001..17 -iv 0001..07 -nosalt -a -A  <<< "test"
    EXPECT_EQ(Crypto::Base64Encode(cipher), "LF3rXQ==");

    // 8-bit feedback: any length, no padding; each call starts again from the vector.
    const QByteArray plain = QByteArrayLiteral("<=102938475=>ąč\x00\xff and 13 bytes");
    QByteArray first, second, back;
    ASSERT_TRUE(Crypto::TripleDesCfb8(key, iv, plain, true, first));
    ASSERT_TRUE(Crypto::TripleDesCfb8(key, iv, plain, true, second));
    EXPECT_EQ(first.size(), plain.size());
    EXPECT_EQ(first, second);
    ASSERT_TRUE(Crypto::TripleDesCfb8(key, iv, first, false, back));
    EXPECT_EQ(back, plain);
}

TEST(Crypto, TripleDesRefusesWrongKeyOrVectorSize) {
    QByteArray out = "left over";
    // A 16-byte key is refused, and so is a 7-byte vector below. Both clear the output.
    EXPECT_FALSE(Crypto::TripleDesCfb8(QByteArray(16, 'k'), QByteArray(8, 'v'), "x", true, out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(Crypto::TripleDesCfb8(QByteArray(24, 'k'), QByteArray(7, 'v'), "x", true, out));
}
