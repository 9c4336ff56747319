// The overlap layout of one planner column, without a widget.
#include <gtest/gtest.h>

#include "platform/PlannerLayout.h"

namespace {

using PlannerLayout::Lane;
using PlannerLayout::Span;

TEST(PlannerLayout, OverlappingItemsShareTheirColumnByConflictGroup) {
    struct Case {
        const char* name;
        std::vector<Span> spans;
        std::vector<Lane> lanes;
    };
    const Case cases[] = {
        {"two overlapping", {{0, 2}, {1, 3}}, {{0, 2}, {1, 2}}},
        // The third starts after the first ended: it takes the first's sub-column, and the whole
        // chain is one group of two sub-columns.
        {"three in a chain", {{0, 2}, {1, 4}, {3, 5}}, {{0, 2}, {1, 2}, {0, 2}}},
        {"a background item takes no part", {{0, 5, true}, {1, 2}, {1.5, 3}}, {{0, 1}, {0, 2}, {1, 2}}},
        {"touching ends do not overlap", {{0, 1}, {1, 2}, {2, 2.5}}, {{0, 1}, {0, 1}, {0, 1}}},
        // Given out of order: the earlier start goes left, of equal starts the longer one.
        {"three at once, unsorted", {{1, 2}, {0, 3}, {0, 3.5}}, {{2, 3}, {1, 3}, {0, 3}}},
        {"a later group starts afresh", {{0, 2}, {1, 2}, {5, 6}}, {{0, 2}, {1, 2}, {0, 1}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Lane> lanes = PlannerLayout::Lanes(c.spans);
        ASSERT_EQ(lanes.size(), c.lanes.size()) << c.name;
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_EQ(lanes[i].Column, c.lanes[i].Column) << c.name << ", item " << i;
            EXPECT_EQ(lanes[i].Columns, c.lanes[i].Columns) << c.name << ", item " << i;
        }
    }
}

}  // namespace
