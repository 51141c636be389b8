/*
 * Checks what one more copy does to a card: unlock it, raise its level or just add to the
 * collected copies. Each case writes a level and a count into a fresh player profile, applies one
 * copy and reads the profile back. Advances stands in for the achievement registry, so research
 * progress can be counted. Predict() must run before Apply(), because Apply() changes the values
 * that the prediction is based on.
 */
#include "cards/rules/CardCopyRule.hpp"

#include "core/cards/CardsLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/IAchievementRegistry.hpp"
#include "core/profile/Player.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Alpha {
namespace {

// Records each advance instead of storing progress, so its size is the number of calls, not the
// sum of their values.
class Advances final : public IAchievementRegistry {
public:
    void IncreaseBy(std::string_view name, int value) override { seen.emplace_back(std::string(name), value); }
    std::vector<std::pair<std::string, int>> seen;
};

class CardCopyRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::SetRealPlayer(std::make_unique<Player>());
        AchievementProgress::SetRegistry(&advances);
    }
    void TearDown() override {
        // The registry points at a member of this fixture and has to be cleared before the fixture
        // is destroyed.
        AchievementProgress::SetRegistry(nullptr);
        Player::SetRealPlayer(nullptr);
    }
    // Uses the enum value as the row index, so the library must keep its rows in CardType order.
    static const CardData& Banker() { return CardsLibrary::Cards()[static_cast<std::size_t>(CardType::Banker)]; }
    static void Store(int level, int collected) {
        Banker().SetLevel(level);
        Banker().SetCollected(collected);
    }
    // Apply followed by the research count, as the splash's open-all does it.
    static CardStatus Open() {
        const CardStatus status = CardCopyRule::Apply(Banker());
        if (status == CardStatus::LevelUp) {
            CardCopyRule::CountResearch(Banker());
        }
        return status;
    }

    Advances advances;
};

TEST_F(CardCopyRuleTest, OneCopyByStoredLevelAndCopies) {
    struct Case {
        int level;
        int collected;
        CardStatus status;
        int levelAfter;
        int collectedAfter;
        int research;
    };
    const Case cases[] = {
        {0, 0, CardStatus::NewCard, 1, 0, 0},  // locked: unlocked, copies untouched
        {0, 2, CardStatus::NewCard, 1, 2, 0},
        {1, 0, CardStatus::LevelUp, 2, 0, 1},  // level 1 needs one copy
        {2, 0, CardStatus::Opened, 2, 1, 0},   // level 2 needs two
        {2, 1, CardStatus::LevelUp, 3, 0, 0},  // "Researcher" counts only the way to level 2
        {3, 1, CardStatus::Opened, 3, 2, 0},
        {4, 3, CardStatus::LevelUp, 5, 0, 0},
        {5, 0, CardStatus::Opened, 5, 0, 0},   // top level: nothing changes
        {5, 4, CardStatus::Opened, 5, 4, 0},
        {2, 7, CardStatus::LevelUp, 3, 0, 0},  // a damaged profile above the need still levels once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.level << " Q " << c.collected);
        Store(c.level, c.collected);
        // The recorder outlives a single case, so without this the count would include the
        // advances of earlier rows.
        advances.seen.clear();
        EXPECT_EQ(Open(), c.status);
        EXPECT_EQ(Banker().Level(), c.levelAfter);
        EXPECT_EQ(Banker().Collected(), c.collectedAfter);
        EXPECT_EQ(static_cast<int>(advances.seen.size()), c.research);
    }
    EXPECT_EQ(CardCopyRule::LevelCount(Banker()), 5);
}

TEST_F(CardCopyRuleTest, ThePredictionMatchesTheCopyForACardDealtAtItsStoredLevel) {
    for (int level = 0; level <= 5; ++level) {
        // Covers the counts below the need of each level: 0, 1 and 2 for level 3. The maximum
        // gives locked level 0 one pass too.
        for (int collected = 0; collected < std::max(level, 1); ++collected) {
            SCOPED_TRACE(testing::Message() << "L " << level << " Q " << collected);
            Store(level, collected);
            // A locked card is dealt as level 1, hence the maximum.
            const CardStatus predicted = CardCopyRule::Predict(Banker(), std::max(level, 1));
            EXPECT_EQ(CardCopyRule::Apply(Banker()), predicted);
        }
    }
}

TEST_F(CardCopyRuleTest, ThePredictionNeverPromisesALevelAboveTheTop) {
    // Shown at level 4 (dealt before a purchase raised it) while stored at the top.
    Store(5, 3);
    // Going by level 4 alone, 3 copies plus this one would meet the need of four and promise a
    // level-up. The stored top level must win.
    EXPECT_EQ(CardCopyRule::Predict(Banker(), 4), CardStatus::Opened);
    EXPECT_EQ(CardCopyRule::Apply(Banker()), CardStatus::Opened);
}

}  // namespace
}  // namespace Alpha
