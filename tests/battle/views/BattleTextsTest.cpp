/*
 * Checks the battle's tab-separated text table: its keys are gathered in a set, and the keys that
 * the card types, the abilities and four fixed lines need are then looked up in it.
 */
#include "core/cards/Ability.hpp"
#include "core/cards/CardType.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace Alpha::test {
namespace {

// Every card type's name, every ability's text and the battle's own lines are in English.
TEST(BattleTexts, EveryCardAndAbilityHasItsEnglishText) {
    std::ifstream file(REGIME_BATTLE_TEXTS);
    ASSERT_TRUE(file.good());
    std::set<std::string> keys;
    std::string line;
    // The header is read apart, so that it does not count as a key.
    std::getline(file, line);
    EXPECT_EQ(line, "Key\ten");
    while (std::getline(file, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // With "A" and a tab the size is 2 and the tab is at 1, so 2 > 2 fails and the text counts
        // as empty.
        EXPECT_GT(line.size(), tab + 1) << "an empty text: " << line;
        EXPECT_TRUE(keys.insert(line.substr(0, tab)).second) << "twice: " << line;
    }
    for (int type = 0; type < CardTypeCount; ++type) {
        EXPECT_TRUE(keys.count("Card." + std::string(CardTypeName(static_cast<CardType>(type)))))
            << CardTypeName(static_cast<CardType>(type));
    }
    // DeathKill is the upper bound, so an ability placed after it in the enum would not be
    // checked.
    for (int ability = 0; ability <= static_cast<int>(Ability::DeathKill); ++ability) {
        EXPECT_TRUE(keys.count("Ability." + std::string(AbilityName(static_cast<Ability>(ability)))))
            << AbilityName(static_cast<Ability>(ability));
    }
    for (const char* key : {"Battle.AutoBuild", "Battle.For", "Battle.StealthHint", "Battle.TauntHint"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
}

}  // namespace
}  // namespace Alpha::test
