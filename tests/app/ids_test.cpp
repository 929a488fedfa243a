// The bounds of the 1-based lists: every id outside 1..count() is refused, the extremes of int
// included, and an empty list holds none.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "app/ids.h"

namespace bj {
namespace {

TEST(IdList, HoldsExactlyTheIdsOneToCount) {
    const IdList<int> three{10, 20, 30};
    struct Case {
        int id;
        bool held;
    };
    for (const Case& c : {Case{INT_MIN, false}, Case{-1, false}, Case{0, false}, Case{1, true},
                          Case{3, true}, Case{4, false}, Case{INT_MAX, false}}) {
        EXPECT_EQ(three.contains(c.id), c.held) << "id " << c.id;
        if (c.held)
            EXPECT_EQ(three[c.id], 10 * c.id);
        else
            EXPECT_THROW(three[c.id], std::out_of_range) << "id " << c.id;
    }
    const IdList<int> empty;
    for (int id : {INT_MIN, 0, 1, INT_MAX}) EXPECT_FALSE(empty.contains(id)) << "id " << id;
}

}  // namespace
}  // namespace bj
