/*
 * Checks that GetPassionAnswer moves the reputation of all factions by one, up or down with its
 * flag.
 */
#include "core/world/passion_answer.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

TEST(PassionAnswerTest, AllPlusOneOrAllMinusOneAndNothingElse) {
    for (const bool positive : {true, false}) {
        const Answer answer = Help::GetPassionAnswer(positive);
        Answer expected;
        // Reputation is the one field that departs from a default-built Answer.
        expected.Reputation.fill(positive ? 1 : -1);
        EXPECT_EQ(answer, expected);
        EXPECT_TRUE(answer.Text.empty());
        EXPECT_TRUE(answer.Mark.empty());
        EXPECT_EQ(answer.Cost, 0);
    }
}

}  // namespace
}  // namespace Alpha
