#include "platform/render/item_matching.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

DrawList ListOf(const std::vector<std::uint64_t>& producers) {
    DrawList list;
    for (const std::uint64_t producer : producers) {
        list.EndItem(producer);
    }
    return list;
}

// Items pair with the last list's of the same producer, each producer's in order; what comes
// or goes leaves the others paired; of items drawn in another order than before, those off
// the longest run kept in order are left unpaired; lists without producers pair by place.
TEST(ItemMatchingTest, ItemsPairWithTheSameProducersInTheOrderTheyKeep) {
    struct Case {
        const char* what;
        std::vector<std::uint64_t> now;
        std::vector<std::uint64_t> last;
        std::vector<int> match;
    };
    const Case cases[] = {
        {"the same producers", {1, 2, 3}, {1, 2, 3}, {0, 1, 2}},
        {"one that comes between others", {1, 9, 2, 3}, {1, 2, 3}, {0, -1, 1, 2}},
        {"one that comes first", {9, 1, 2}, {1, 2}, {-1, 0, 1}},
        {"one that goes", {1, 3}, {1, 2, 3}, {0, 2}},
        {"a producer's last item that goes", {1, 5, 5, 2}, {1, 5, 5, 5, 2}, {0, 1, 2, 4}},
        {"a producer's item that comes among its own", {5, 5, 5, 2}, {5, 5, 2}, {0, 1, -1, 2}},
        {"two that swap", {2, 1, 3}, {1, 2, 3}, {-1, 0, 2}},
        {"the last moved first", {4, 1, 2, 3}, {1, 2, 3, 4}, {-1, 0, 1, 2}},
        {"the first moved last", {2, 3, 4, 1}, {1, 2, 3, 4}, {1, 2, 3, -1}},
        {"all others", {7, 8}, {1, 2}, {-1, -1}},
        {"none before", {1, 2}, {}, {-1, -1}},
        {"without producers, fewer", {0, 0}, {0, 0, 0}, {0, 1}},
        {"without producers, more", {0, 0, 0}, {0, 0}, {0, 1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<int> match{42};
        MatchItems(ListOf(c.now), ListOf(c.last), match);
        EXPECT_EQ(match, c.match) << c.what;
    }
}

// A list's items keep their producers through a copy of them.
TEST(ItemMatchingTest, AppendedItemsKeepTheirProducers) {
    const DrawList from = ListOf({4, 5, 6, 7});
    DrawList to = ListOf({1});
    to.AppendItems(from, 1, 3);
    EXPECT_EQ(to.Producers(), (std::vector<std::uint64_t>{1, 5, 6}));
    to.Clear();
    EXPECT_TRUE(to.Producers().empty());
}

}  // namespace
}  // namespace platform
