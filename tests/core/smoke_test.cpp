/*
 * Checks that a fresh school database loads and is the connection's current database.
 */
#include <gtest/gtest.h>

#include "support/TestDb.h"

TEST(SchoolDatabase, LoadsIntoAFreshDatabase) {
    const auto db = testenv::FreshSchoolDb();
    ASSERT_TRUE(db.Ok);
    EXPECT_EQ(testenv::RootValue(db, "SELECT DATABASE()"), db.Name);
}
