/*
 * Changes a list in the middle of its own walk and checks which items the walk still gives. The
 * walk runs BeginEnum, then NextItem until it answers false, then EndEnum; its position lives
 * inside the list, so a removal or an addition can be taken into account. The parameterised test
 * makes one change at item "b", and a plain test covers removal with no walk open, where
 * CurrentIndex is -1.
 */
#include "game/root/actions/MutableList.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Alpha {
namespace {

struct CursorCase {
    std::string name;
    // Runs once, when the walk reaches the item "b" of [a, b, c, d].
    std::function<void(MutableList<std::string>&)> change;
    // The items the whole walk should give, in order, including those seen before the change.
    std::vector<std::string> visited;
};

class MutableListCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(MutableListCursorTest, VisitsEveryItemOnceWhileTheListChanges) {
    MutableList<std::string> list;
    for (const char* item : {"a", "b", "c", "d"}) {
        list.Add(item);
    }
    std::vector<std::string> visited;
    bool changed = false;
    std::string item;
    list.BeginEnum();
    while (list.NextItem(item)) {
        visited.push_back(item);
        if (item == "b" && !changed) {
            changed = true;
            GetParam().change(list);
        }
    }
    list.EndEnum();
    EXPECT_EQ(visited, GetParam().visited);
    EXPECT_TRUE(item.empty()) << "the end of a walk gives an empty item";
    EXPECT_EQ(list.CurrentIndex(), -1);
}

// In RemoveCurrentAndNext the first RemoveAt(1) takes "b", "c" slides into index 1 and the second
// call takes that, so "d" comes next.
INSTANTIATE_TEST_SUITE_P(
    Cases, MutableListCursorTest,
    ::testing::Values(
        CursorCase{"AddIsVisitedLaterInTheSameWalk", [](auto& l) { l.Add("e"); }, {"a", "b", "c", "d", "e"}},
        CursorCase{"RemoveTheCurrentItem", [](auto& l) { l.Remove("b"); }, {"a", "b", "c", "d"}},
        CursorCase{"RemoveBeforeTheCursor", [](auto& l) { l.Remove("a"); }, {"a", "b", "c", "d"}},
        CursorCase{"RemoveAfterTheCursor", [](auto& l) { l.Remove("c"); }, {"a", "b", "d"}},
        CursorCase{"RemoveCurrentAndNext", [](auto& l) { l.RemoveAt(1); l.RemoveAt(1); }, {"a", "b", "d"}},
        CursorCase{"ClearEndsTheWalk", [](auto& l) { l.Clear(); }, {"a", "b"}},
        CursorCase{"ClearThenAddStartsAfresh", [](auto& l) { l.Clear(); l.Add("x"); }, {"a", "b", "x"}}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

TEST(MutableListTest, RemoveOutsideAWalkLeavesTheCursorIdle) {
    MutableList<int> list;
    list.Add(1);
    list.Add(2);
    // Remove takes a value and answers whether it was found: 1 goes, 7 is absent, one item stays.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace Alpha
