// The lesson record's decimal text of a byte, without a server.
#include <gtest/gtest.h>

#include "lesson/Tvesmar.h"

namespace {

TEST(VesmarByteToStr, GivesTheDecimalText) {
    EXPECT_EQ(ByteToStr(0), "0");
    EXPECT_EQ(ByteToStr(1), "1");
    EXPECT_EQ(ByteToStr(255), "255");
}

}  // namespace
