#include "core/profile/Player.hpp"
#include "screens/turn/build_effects.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Alpha::test {
namespace {

using Advances = std::vector<std::pair<std::string, int>>;

struct BuildCase {
    const char* name;
    std::string_view key;
    bool home;
    int (Player::*count)() const;
    int (Player::*outer)() const;
    Advances achievements;
    int maxOilLevel;
};

void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildEffectsTest : public TurnFixture, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildEffectsTest, BooksTheStatisticsAndAchievementsOfItsKind) {
    const BuildCase& c = GetParam();
    Region& region = c.home ? Home() : Outer();
    Building& building = Of(region, c.key);
    Player& player = Player::RealPlayer();

    ApplyBuild(building, region.Id);

    EXPECT_EQ(building.Level(), 1);
    EXPECT_EQ((player.*c.count)(), 1);
    EXPECT_EQ((player.*c.outer)(), c.home ? 0 : 1);
    EXPECT_EQ(AchievementAdvances(), c.achievements);
    EXPECT_EQ(GameSession::Current()->MaxOilDerricsLevel, c.maxOilLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, BuildEffectsTest,
    ::testing::Values(
        BuildCase{"OilHome", Building::OIL_DERRICKS, true, &Player::OilDerricks, &Player::OilDerricksOuter,
                  {{"Oligarch", 1}}, 1},
        BuildCase{"OilOuter", Building::OIL_DERRICKS, false, &Player::OilDerricks, &Player::OilDerricksOuter,
                  {{"Oligarch", 1}, {"OilKing", 1}}, 1},
        BuildCase{"JailHome", Building::JAIL, true, &Player::Jails, &Player::JailsOuter, {}, 0},
        BuildCase{"JailOuter", Building::JAIL, false, &Player::Jails, &Player::JailsOuter, {{"Manowner", 1}}, 0},
        BuildCase{"AgitpropHome", Building::AGITPROP_TOWER, true, &Player::Agitprops, &Player::AgitpropsOuter, {},
                  0},
        BuildCase{"AgitpropOuter", Building::AGITPROP_TOWER, false, &Player::Agitprops, &Player::AgitpropsOuter,
                  {{"Journalist", 1}}, 0},
        BuildCase{"BankHome", Building::BANK, true, &Player::Banks, &Player::BanksOuter, {}, 0},
        BuildCase{"BankOuter", Building::BANK, false, &Player::Banks, &Player::BanksOuter, {{"Backer", 1}}, 0}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

TEST_F(TurnFixture, ABuildKeepsTheBestOilDerricksLevelOfTheGame) {
    GameSession::Current()->MaxOilDerricsLevel = 4;
    ApplyBuild(*Outer().OilDerrick, Outer().Id);
    EXPECT_EQ(GameSession::Current()->MaxOilDerricsLevel, 4);
}

}  // namespace
}  // namespace Alpha::test
