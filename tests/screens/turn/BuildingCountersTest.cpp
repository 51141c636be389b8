#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/turn/BigBuildingCounter.hpp"
#include "screens/turn/BuildingCounter.hpp"
#include "screens/turn/BuildingInfo.hpp"
#include "screens/turn/BuildingUpgradeDialog.hpp"
#include "screens/turn/BuildingsStatus.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/effects/particle_presets.hpp"
#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Alpha::test {
namespace {

class BuildingCountersTest : public TurnFixture {
protected:
    BuildingCountersTest() { RegisterParticlePresets(engine.Resources()); }

    BuildingsStatus& Row(Region& region, bool editMode) {
        BuildingsStatus& row = platform::SceneObject::Create("Row").AddComponent<BuildingsStatus>();
        row.Load(region, editMode);
        return row;
    }
    BigBuildingCounter& Button(std::string_view name) {
        return *Get(std::string("Row/") + std::string(name)).GetComponent<BigBuildingCounter>();
    }
    PopupDialog* OpenPopup() {
        Seconds(1.0f);
        return dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
    }
    int Advanced(const std::string& name) const {
        return static_cast<int>(std::count_if(AchievementAdvances().begin(), AchievementAdvances().end(),
                                              [&](const auto& a) { return a.first == name; }));
    }
};

TEST_F(BuildingCountersTest, TheRowShowsEachBuildingsPictureAndLevel) {
    Home().OilDerrick->SetLevel(3);
    BuildingsStatus& row = Row(Home(), false);
    EXPECT_EQ(SpriteAt("Row/Bank"), "BankSmallInactive");
    EXPECT_EQ(TextAt("Row/Bank"), "0");
    EXPECT_EQ(SpriteAt("Row/OilDerricks"), "OilDerricksSmall");
    EXPECT_EQ(TextAt("Row/OilDerricks"), "3");
    const float w = Get("Row/Bank").GetComponent<BuildingCounter>()->Size().x;
    EXPECT_FLOAT_EQ(row.Size().x, 4 * w + 75);
    EXPECT_FLOAT_EQ(row.JailTransform().LocalPosition().x, 1.5f * (w + 25));

    Home().Bank->SetLevel(2);
    row.UpdateValues(Home());
    EXPECT_EQ(SpriteAt("Row/Bank"), "BankSmall");
    EXPECT_EQ(TextAt("Row/Bank"), "2");
}

// The widest level, 10, in its corner badge: the digits stay inside the badge and clear of
// the next picture in the row.
TEST_F(BuildingCountersTest, TheLevelsBadgeKeepsTheDigitsClearOfTheNextPicture) {
    Home().Bank->SetLevel(10);
    Row(Home(), false);
    const BuildingCounter& bank = *Get("Row/Bank").GetComponent<BuildingCounter>();
    const float half = bank.Size().x / 2;
    const platform::Vector3 at = bank.Text()->transform().LocalPosition();
    const float textRight = at.x + bank.Text()->Size().x / 2;
    const float nextLeft = Get("Row/AgitpropTower").transform().LocalPosition().x -
                           Get("Row/Bank").transform().LocalPosition().x - half;
    EXPECT_LT(textRight, nextLeft - 5);
    platform::SceneObject* badge = Get("Row/Bank").FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    const float badgeHalf = 25 * badge->transform().LocalScale().x;
    EXPECT_LE(bank.Text()->Size().x, 2 * badgeHalf);
    EXPECT_LT(badge->transform().LocalPosition().x + badgeHalf, nextLeft);
}

TEST_F(BuildingCountersTest, TheLevelStaysDarkOnTheLightBackThroughAFade) {
    Row(Home(), false);
    BuildingCounter& bank = *Get("Row/Bank").GetComponent<BuildingCounter>();
    bank.SetColor({1, 1, 1, 0.5f});
    const platform::Color ink = bank.Text()->Color();
    EXPECT_EQ(ink.r, Palette::AlmostBlack.r);
    EXPECT_EQ(ink.g, Palette::AlmostBlack.g);
    EXPECT_EQ(ink.b, Palette::AlmostBlack.b);
    EXPECT_FLOAT_EQ(ink.a, 0.5f);
}

TEST_F(BuildingCountersTest, TheEditRowIgnoresUpdates) {
    BuildingsStatus& row = Row(Home(), true);
    EXPECT_EQ(Button("Jail").NormalSpritePath, "JailIconInactive");
    Home().Jail->SetLevel(2);
    row.UpdateValues(Home());
    EXPECT_EQ(Button("Jail").Counter()->Text(), "0");
}

TEST_F(BuildingCountersTest, ABuildIsPaidAndBookedAndPuffsAtTheButton) {
    platform::LogCapture log;
    Row(Outer(), true);
    Button("Bank").InvokePress();
    PopupDialog* offer = OpenPopup();
    ASSERT_NE(offer, nullptr);
    offer->YesButton->InvokePress();
    Seconds(1.0f);

    EXPECT_EQ(Outer().Bank->Level(), 1);
    EXPECT_EQ(GameSession::Current()->Money(), 10000000 - 150000);
    EXPECT_EQ(Button("Bank").Counter()->Text(), "1");
    EXPECT_EQ(SpriteAt("Row/Bank"), "BankIcon");
    EXPECT_EQ(Player::RealPlayer().BanksOuter(), 1);
    EXPECT_EQ(Advanced("Backer"), 1);
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
}

TEST_F(BuildingCountersTest, ADeclinedOrUnpaidBuildChangesNothing) {
    Row(Home(), true);
    Button("Jail").InvokePress();
    PopupDialog* offer = OpenPopup();
    ASSERT_NE(offer, nullptr);
    offer->CloseButton->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(Home().Jail->Level(), 0);

    GameSession::Current()->SetMoney(1000);
    Button("Jail").InvokePress();
    offer = OpenPopup();
    ASSERT_NE(offer, nullptr);
    offer->YesButton->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(Home().Jail->Level(), 0);
    EXPECT_EQ(Button("Jail").Counter()->Text(), "0");
    EXPECT_EQ(SpriteAt("Row/Jail"), "JailIconInactive");
    EXPECT_EQ(Player::RealPlayer().Jails(), 0);
    EXPECT_EQ(GameSession::Current()->Money(), 1000);
}

// The achievement counts the upgrade that reaches level 2, once; closing the dialog again
// at level 2 must not count it again.
TEST_F(BuildingCountersTest, BlackGoldAdvancesOnceWhenAnUpgradeReachesLevelTwo) {
    Player::RealPlayer().SetStarCoins(1000);
    Home().OilDerrick->SetLevel(1);
    Row(Home(), true);
    const auto upgradeAndClose = [&](bool upgrade) {
        Button("OilDerricks").InvokePress();
        Seconds(1.0f);
        auto* dialog = dynamic_cast<BuildingUpgradeDialog*>(DialogsPool::Current()->CurrentDialog());
        ASSERT_NE(dialog, nullptr);
        if (upgrade) {
            dialog->UpgradeForStars()->InvokePress();
            Seconds(1.2f);
        }
        dialog->CloseButton()->InvokePress();
        Seconds(1.0f);
    };
    upgradeAndClose(true);
    EXPECT_EQ(Home().OilDerrick->Level(), 2);
    EXPECT_EQ(Button("OilDerricks").Counter()->Text(), "2");
    EXPECT_EQ(Advanced("BlackGold"), 1);
    EXPECT_EQ(GameSession::Current()->MaxOilDerricsLevel, 2);

    upgradeAndClose(false);
    upgradeAndClose(false);
    EXPECT_EQ(Advanced("BlackGold"), 1);
    upgradeAndClose(true);
    EXPECT_EQ(Advanced("BlackGold"), 1);
    EXPECT_EQ(GameSession::Current()->MaxOilDerricsLevel, 3);
}

TEST_F(BuildingCountersTest, ParameterlessLoadsAreRefused) {
    auto& object = platform::SceneObject::Create("Refused");
    EXPECT_THROW(object.AddComponent<BuildingsStatus>().Load(), platform::NotSupportedError);
    EXPECT_THROW(object.AddComponent<BuildingCounter>().Load(), platform::NotSupportedError);
    EXPECT_THROW(object.AddComponent<BuildingInfo>().Load(), platform::NotImplementedError);
}

TEST_F(BuildingCountersTest, BuildingParamsNameTheirSpritesAndTexts) {
    EXPECT_EQ(BuildingInfo::GetName(BuildingParam::Money), "Money");
    EXPECT_EQ(BuildingInfo::GetName(BuildingParam::Time), "Turn");
    EXPECT_EQ(BuildingInfo::GetName(BuildingParam::Jail), "Jail");
    EXPECT_EQ(BuildingInfo::GetName(BuildingParam::Reputation), "Cross");
    EXPECT_EQ(BuildingInfo::GetName(static_cast<BuildingParam>(7)), "");
}

}  // namespace
}  // namespace Alpha::test
