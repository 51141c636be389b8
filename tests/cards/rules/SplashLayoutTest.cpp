/*
 * Checks where a splash puts its cards and how far it shrinks them. Slots() gives positions row by
 * row from the top down, and CardScale() gives a size at which no status label touches another
 * card. The counts tried run from none to thirty.
 */
#include "cards/rules/SplashLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha {
namespace {

TEST(SplashLayoutTest, TheTablesOfTenAndOfTwoToSix) {
    const auto ten = SplashLayout::Slots(10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_FLOAT_EQ(ten[0].x, -100);
    EXPECT_FLOAT_EQ(ten[0].y, 410);
    EXPECT_FLOAT_EQ(ten[4].x, 200);
    EXPECT_FLOAT_EQ(ten[4].y, 155);
    EXPECT_FLOAT_EQ(ten[9].y, -340);
    const auto four = SplashLayout::Slots(4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_FLOAT_EQ(four[3].x, -30);
    EXPECT_FLOAT_EQ(four[3].y, -230);
}

TEST(SplashLayoutTest, AnyCountGetsOneSlotPerCardInBalancedRows) {
    struct Case {
        int count;
        std::vector<int> rows;
    };
    // The expected cards per row, from the top: 7 cards stand as 2, 3 and 2, and 30 as ten rows of
    // 3.
    const Case cases[] = {{7, {2, 3, 2}}, {8, {3, 3, 2}}, {9, {3, 3, 3}}, {11, {3, 3, 3, 2}}, {13, {2, 3, 3, 3, 2}},
                          {30, std::vector<int>(10, 3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto slots = SplashLayout::Slots(c.count);
        ASSERT_EQ(static_cast<int>(slots.size()), c.count);
        std::vector<int> rows;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // A change of height starts a new row. This works because the slots of a row are
            // adjacent in the list and share exactly the same y.
            if (i == 0 || slots[i].y != slots[i - 1].y) {
                rows.push_back(0);
            }
            rows.back() += 1;
            EXPECT_LE(std::abs(slots[i].x), 200.0f);
            EXPECT_LE(slots[i].y, 410.0f);
            EXPECT_GE(slots[i].y, -340.0f);
        }
        EXPECT_EQ(rows, c.rows);
        // The first and last rows keep their heights for each count here, so extra rows are
        // squeezed in between.
        EXPECT_FLOAT_EQ(slots.front().y, 410);
        EXPECT_FLOAT_EQ(slots.back().y, -340);
    }
    EXPECT_TRUE(SplashLayout::Slots(0).empty());
    EXPECT_EQ(SplashLayout::Slots(1).size(), 1u);
}

TEST(SplashLayoutTest, EveryStatusLabelClearsTheOtherCards) {
    // At full size a label under a card of a full pack's second row reaches into the third row.
    EXPECT_TRUE(SplashLayout::LabelsOverlapCards(SplashLayout::Slots(10), 1.0f));
    for (int count = 2; count <= 30; ++count) {
        SCOPED_TRACE(count);
        const float scale = SplashLayout::CardScale(count);
        // The lower bound stops a scale near zero from passing the overlap check with cards too
        // small to see.
        EXPECT_GT(scale, 0.1f);
        EXPECT_LE(scale, 1.0f);
        EXPECT_FALSE(SplashLayout::LabelsOverlapCards(SplashLayout::Slots(count), scale));
    }
    EXPECT_FLOAT_EQ(SplashLayout::CardScale(3), 1.0f);
    EXPECT_FLOAT_EQ(SplashLayout::CardScale(1), 1.0f);
}

}  // namespace
}  // namespace Alpha
