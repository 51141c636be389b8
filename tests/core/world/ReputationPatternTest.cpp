/*
 * Checks ApplyReputationPattern, which adds one change per faction to a region and rewrites the
 * given pattern to show what it applied. Each case starts from a fresh region, with one faction in
 * jail if asked, and compares both results.
 */
#include "core/world/reputation_pattern.hpp"

#include "core/world/Region.hpp"

#include <gtest/gtest.h>

#include <array>

namespace Alpha {
namespace {

using Pattern = std::array<std::int32_t, 6>;

struct PatternCase {
    const char* name;
    Pattern pattern;
    // Replaces losses with 0 and keeps gains: {2, -1, 0, 1, -4, 3} becomes {2, 0, 0, 1, 0, 3}.
    bool consul;
    int jailedFaction;  // -1 for none
    // Holds the changes before reputation is clamped: 14 stays 14 although 7 + 14 stops at 20.
    Pattern applied;
    Pattern reputations;  // from 7 each
};

class ApplyReputationPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(ApplyReputationPatternTest, AppliesAndReportsWhatWasApplied) {
    const PatternCase& c = GetParam();
    Region region(0);
    if (c.jailedFaction >= 0) {
        // A term still being served zeroes that faction's entry, so -3 is reported as 0.
        region.Factions[static_cast<std::size_t>(c.jailedFaction)]->Jailed = 3;
    }
    // The call overwrites its argument, so it gets a copy.
    Pattern pattern = c.pattern;
    Help::ApplyReputationPattern(region, pattern, c.consul);
    EXPECT_EQ(pattern, c.applied);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // In the extreme row, 7 + 2147483647 does not fit in 32 bits; a wrapped sum would end at 0
        // instead of 20.
        EXPECT_EQ(region.Factions[i]->Reputation(), c.reputations[i]) << "faction " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyReputationPatternTest,
    testing::Values(
        PatternCase{
            "ConsulTurnsLossesIntoNothing", {-1, -1, -1, -1, -1, -1}, true, -1, {}, {7, 7, 7, 7, 7, 7}},
        PatternCase{
            "ConsulKeepsGains", {2, -1, 0, 1, -4, 3}, true, -1, {2, 0, 0, 1, 0, 3}, {9, 7, 7, 8, 7, 10}},
        PatternCase{"JailedFactionGetsNothing",
                    {2, -3, 0, 0, 0, 1},
                    false,
                    1,
                    {2, 0, 0, 0, 0, 1},
                    {9, 7, 7, 7, 7, 8}},
        PatternCase{"ClampingStillReportsTheChange",
                    {14, -9, 0, 0, 0, 0},
                    false,
                    -1,
                    {14, -9, 0, 0, 0, 0},
                    {20, 0, 7, 7, 7, 7}},
        PatternCase{"ExtremeValuesDoNotWrap",
                    {2147483647, -2147483647 - 1, 0, 0, 0, 0},
                    false,
                    -1,
                    {2147483647, -2147483647 - 1, 0, 0, 0, 0},
                    {20, 0, 7, 7, 7, 7}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha
