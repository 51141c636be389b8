/*
 * Checks text lookup, plural forms and faction lines against a small table that SetUp installs in
 * the shared Localization instance. Lookups start in English, and tests that need Russian switch
 * the language themselves. Faction lines can also draw from the shared random generator, which
 * tests replace either with a fixed draw or with a seeded one.
 */
#include "core/LangLibrary.hpp"

#include "core/random.hpp"
#include "platform/localization/Localization.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Alpha::LangLibrary;
using platform::Localization;

namespace {

// Always draws the same value and remembers the range it was asked for.
class FixedDraw : public Alpha::RandomGenerator {
public:
    explicit FixedDraw(int value) : RandomGenerator(0), _value(value) {}
    // Stays at -1 until a draw is made, so a draw that never happened cannot pass for one from 0.
    int lastFrom = -1;
    int lastTo = -1;

protected:
    int DrawInt(int a, int b) override {
        lastFrom = a;
        lastTo = b;
        return _value;
    }

private:
    int _value;
};

class LangLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::TextTable table;
        // The gaps are deliberate test data: Game.Empty has no text in either language, Item.Few
        // lacks English, and Game.EnglishOnly and the faction lines have no Russian cell.
        table.AddFile(
            "Key\ten\tru\n"
            "Game.Loading\tLoading\tЗагрузка\n"
            "Game.Empty\t\t\n"
            "Game.EnglishOnly\tOnly English\n"
            "Item.One\tone\tодин\n"
            "Item.Few\t\tнесколько\n"
            "Item.Many\tmany\tмного\n"
            "Faction.Police0\tP0\n"
            "Faction.Police1\tP1\n"
            "Faction.Police2\tP2\n"
            "Faction.Police3\tP3\n"
            "Faction.Police4\tP4\n",
            "texts.tsv");
        Localization::Instance().SetTable(std::move(table));
    }
    void TearDown() override {
        // Both the table and the generator are process-wide, so they are dropped here to keep them
        // out of other tests.
        Localization::ResetInstance();
        Alpha::Help::SetRandom(nullptr);
    }

    // A failed ASSERT leaves only this helper; the calling test carries on in the old language.
    static void UseRussian() { ASSERT_TRUE(Localization::Instance().SetCurrentLanguage("ru")); }
};

}  // namespace

TEST_F(LangLibraryTest, GetTextFallsBackToTheKey) {
    EXPECT_EQ(LangLibrary::CurrentLanguage(), "en");
    EXPECT_EQ(LangLibrary::GetText("Game.Loading"), "Loading");
    EXPECT_EQ(LangLibrary::GetText("Game.Missing"), "Game.Missing");
    // An empty cell counts as missing, just like an unknown key.
    EXPECT_EQ(LangLibrary::GetText("Game.Empty"), "Game.Empty");
    UseRussian();
    EXPECT_EQ(LangLibrary::CurrentLanguage(), "ru");
    EXPECT_EQ(LangLibrary::GetText("Game.Loading"), "Загрузка");
    // Text missing in Russian gives the key, not the English text.
    EXPECT_EQ(LangLibrary::GetText("Game.EnglishOnly"), "Game.EnglishOnly");
}

TEST_F(LangLibraryTest, EnglishPluralIsOneForExactlyOne) {
    const std::pair<int, const char*> cases[] = {{1, "one"},   {0, "many"},   {2, "many"}, {11, "many"},
                                                 {21, "many"}, {101, "many"}, {-1, "many"}};
    for (const auto& [num, text] : cases) {
        // The number selects an ending that is added to the prefix: 1 looks up Item.One, 2 looks
        // up Item.Many.
        EXPECT_EQ(LangLibrary::GetNumeral(num, "Item."), text) << num;
    }
}

// The rule looks at the absolute value's last two digits.
TEST_F(LangLibraryTest, RussianPluralFollowsTheLastTwoDigits) {
    UseRussian();
    const int one[] = {1, 21, 101, 121, 1001, -1, -21, -101};
    const int few[] = {2, 3, 4, 22, 104, 1002, -2, -34};
    // 111 ends in 11 and so takes the many form, although 121 above takes one. The int minimum
    // ends in 48, also many; its absolute value does not fit in an int, so it tests that step too.
    const int many[] = {0,   5,   10,  11,  12,  13,   14, 15,  19,  20,   25,
                        100, 111, 112, 113, 114, 1011, -5, -11, -12, -114, std::numeric_limits<int>::min()};
    for (int num : one) {
        EXPECT_EQ(LangLibrary::GetNumeral(num, "Item."), "один") << num;
    }
    for (int num : few) {
        EXPECT_EQ(LangLibrary::GetNumeral(num, "Item."), "несколько") << num;
    }
    for (int num : many) {
        EXPECT_EQ(LangLibrary::GetNumeral(num, "Item."), "много") << num;
    }
    // The returned key shows which ending was chosen for 3.
    EXPECT_EQ(LangLibrary::GetNumeral(3, "Absent."), "Absent.Few");
}

TEST_F(LangLibraryTest, GroupTextIsAFixedOrADrawnLineOfTheFaction) {
    EXPECT_EQ(LangLibrary::GetGroupText("Police", 3), "P3");
    EXPECT_EQ(LangLibrary::GetGroupText("Mafia", 0), "Faction.Mafia0");

    auto fixed = std::make_unique<FixedDraw>(2);
    // Taken before ownership moves to Help, because the recorded range is read after the call.
    auto& draw = *fixed;
    Alpha::Help::SetRandom(std::move(fixed));
    // An index of -1 asks for a drawn line; the drawn 2 gives Faction.Police2.
    EXPECT_EQ(LangLibrary::GetGroupText("Police", -1), "P2");
    EXPECT_EQ(draw.lastFrom, 0);
    EXPECT_EQ(draw.lastTo, 5);

    Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(7));
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(LangLibrary::GetGroupText("Police", -1));
    }
    // The upper bound 5 is exclusive. If it could be drawn, the key Faction.Police5 would turn up
    // in the set.
    EXPECT_EQ(seen, (std::set<std::string>{"P0", "P1", "P2", "P3", "P4"}));
}
