/*
 * Exercises the round button at the bottom of the gameplay screen, which changes type by flipping
 * and passes presses on to a host. A recording host notes the requests as strings, and the fixture
 * listens for the events that the button sends about the consul button. Flips take time, so the
 * tests change something, let the flip run out and then compare sprite, scale or calls. Presses go
 * through a tap on the screen, so they are subject to the button's own checks for flipping and
 * hiding.
 */
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/ICentralButtonHost.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::test {
namespace {

using Types = CentralButton::Types;

// Records what the button asks of the gameplay root; the army hall opens at once.
class RecordingHost final : public ICentralButtonHost {
public:
    // The flag is written as a number, so ending the turn after region 4 is recorded as "ExitToMap
    // 1 4".
    void ExitToMap(bool endTurn, int lastAudienceRegion) override {
        calls.push_back("ExitToMap " + std::to_string(endTurn) + " " + std::to_string(lastAudienceRegion));
    }
    void OpenArmyManagement(std::function<void()> onOpened) override {
        calls.emplace_back("OpenArmyManagement");
        // The callback runs inside the request itself, so the button's follow-up begins during the
        // press.
        onOpened();
    }
    bool IsBrokersBoardAbleToOpen() const override { return brokers; }
    void ShowPanels() override { calls.emplace_back("ShowPanels"); }

    std::vector<std::string> calls;
    // Tests set this to false to make the host report that the brokers board cannot open.
    bool brokers = true;
};

class CentralButtonTest : public Testing::ScreenFixture {
protected:
    // The event hub is a shared instance, so the destructor has to remove this listener; otherwise
    // a later event would reach a fixture that no longer exists.
    CentralButtonTest() { Events::Instance().AddListener(this, &CentralButtonTest::OnConsulState); }
    ~CentralButtonTest() override { Events::Instance().RemoveListener(this, &CentralButtonTest::OnConsulState); }

    // The host is set before loading, and a frame runs before the button is handed over. The
    // position is the one RestoreUI is expected to bring back.
    CentralButton& Button(Types type = Types::Army) {
        CentralButton& button = platform::SceneObject::Create("CentralButton").AddComponent<CentralButton>();
        button.transform().SetPosition({320, 130, -10});
        button.SetHost(&host);
        button.Load(type);
        Frames(1);
        return button;
    }
    // Long enough for any flip, never for a bounce's first wait of 5 s.
    void Flips() { Seconds(1.5f); }
    void Press(CentralButton& button) { Tap(WorldOf(button.Object())); }
    // The state is kept as a pointer, not copied, so it has to stay valid until the test compares
    // the value behind it.
    void OnConsulState(const ConsulStateEvent& e) { consulStates.emplace_back(e.IsBrokersBoard, e.State); }

    RecordingHost host;
    std::vector<std::pair<bool, const ButtonStates*>> consulStates;
};

TEST_F(CentralButtonTest, LoadsItsTypeWithAHiddenBadgeAndRefusesToLoadWithoutOne) {
    CentralButton& army = Button(Types::Army);
    EXPECT_EQ(SpriteAt("CentralButton"), "ArmyButton");
    EXPECT_EQ(army.Type(), Types::Army);
    EXPECT_FALSE(ActiveAt("CentralButton/StatusBack"));
    EXPECT_EQ(army.BadgeText()->Text(), "!");
    EXPECT_EQ(army.NextTurn, false);
    // -1 stands for no audience region.
    EXPECT_EQ(army.LastAudienceRegion, -1);

    CentralButton& map = platform::SceneObject::Create("Map").AddComponent<CentralButton>();
    map.Load(Types::EndTurn);
    EXPECT_EQ(SpriteAt("Map"), "MapButton");
    EXPECT_THROW(platform::SceneObject::Create("Bare").AddComponent<CentralButton>().Load(),
                 platform::NotSupportedError);
}

TEST_F(CentralButtonTest, SetTypeToTheSameTypeDoesNothingAndShowWithATypeAlwaysFlips) {
    CentralButton& button = Button(Types::Map);
    int actions = 0;
    // When the type does not change there is no flip, and the callback is dropped rather than
    // called at once.
    button.SetType(Types::Map, [&] { ++actions; });
    EXPECT_FALSE(button.IsFlipping());
    Flips();
    EXPECT_EQ(actions, 0);

    // Unlike SetType, Show flips even to the current type, and so its callback runs.
    button.Show(Types::Map, [&] { ++actions; });
    EXPECT_TRUE(button.IsFlipping());
    Flips();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button.IsFlipping());
    EXPECT_EQ(button.Scale(), platform::Vector3(1, 1, 1));
}

TEST_F(CentralButtonTest, EachTypeTakesItsSpriteAtTheMiddleOfTheFlip) {
    CentralButton& button = Button(Types::Army);
    // The button starts as Army and comes back to it last, so each step is a real change of type.
    const std::vector<std::pair<Types, std::string>> cases{
        {Types::EndTurn, "EndTurnButton"}, {Types::Map, "MapButton"}, {Types::Army, "ArmyButton"}};
    for (const auto& [type, sprite] : cases) {
        button.SetType(type);
        Flips();
        EXPECT_EQ(SpriteAt("CentralButton"), sprite);
        EXPECT_EQ(button.Type(), type);
    }
    // The army type offers the brokers board on the consul button, when the board can open.
    ASSERT_EQ(consulStates.size(), 1u);
    EXPECT_TRUE(consulStates[0].first);
    EXPECT_EQ(*consulStates[0].second, ButtonStates::Normal());
    host.brokers = false;
    // The button has to leave the army type first, because setting the same type again would do
    // nothing and send no event.
    button.SetType(Types::Map);
    Flips();
    button.SetType(Types::Army);
    Flips();
    ASSERT_EQ(consulStates.size(), 2u);
    EXPECT_EQ(*consulStates[1].second, ButtonStates::Disabled());
}

TEST_F(CentralButtonTest, PressesDuringAFlipOrWhileHiddenAreIgnored) {
    CentralButton& button = Button(Types::Map);
    button.SetType(Types::EndTurn);
    // No time has passed since SetType, so the press falls into the flip.
    Press(button);
    EXPECT_TRUE(host.calls.empty());

    // Hiding is requested while the flip is still running, and the button must end up hidden all
    // the same.
    button.Hide();
    Flips();
    Press(button);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(button.IsHidden());

    button.Show();
    Flips();
    // Both values are handed to the host with the press, where they appear as the 1 and the 4.
    button.NextTurn = true;
    button.LastAudienceRegion = 4;
    Press(button);
    EXPECT_EQ(host.calls, std::vector<std::string>{"ExitToMap 1 4"});
    EXPECT_EQ(Played("Audio/SFX/click_map"), 1);
}

TEST_F(CentralButtonTest, APressWithoutAGameplayRootOnlyLogsAnError) {
    // This button is made without the helper because the helper would give it a host.
    CentralButton& button = platform::SceneObject::Create("Orphan").AddComponent<CentralButton>();
    button.transform().SetPosition({320, 500, -10});
    button.Load(Types::Map);
    Frames(1);
    // Started after loading, so the single expected entry comes from the press. No click sound is
    // played either.
    platform::LogCapture log;
    Press(button);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(Played("Audio/SFX/click_map"), 0);
}

TEST_F(CentralButtonTest, TheArmyPressOpensTheArmyHallAndTurnsTheButtonToTheMap) {
    CentralButton& button = Button(Types::Army);
    Flips();
    Press(button);
    EXPECT_EQ(host.calls, std::vector<std::string>{"OpenArmyManagement"});
    // The host has already reported the hall as open, so this wait covers the flip to the map
    // type.
    Flips();
    EXPECT_EQ(button.Type(), Types::Map);
    EXPECT_EQ(SpriteAt("CentralButton"), "MapButton");
}

TEST_F(CentralButtonTest, AHiddenButtonChangesItsSpriteButFlipsInOnlyWhenShown) {
    CentralButton& button = Button(Types::Map);
    button.Hide();
    Flips();
    button.SetType(Types::Army);
    Flips();
    EXPECT_EQ(SpriteAt("CentralButton"), "ArmyButton");
    EXPECT_FLOAT_EQ(button.Scale().x, 0.0f);
    // The flip stops halfway: the sprite has changed, but the button stays at scale 0 and counts
    // as flipping until Show lets it finish.
    EXPECT_TRUE(button.IsFlipping());
    button.Show();
    Flips();
    EXPECT_FLOAT_EQ(button.Scale().x, 1.0f);
    EXPECT_FALSE(button.IsFlipping());
}

TEST_F(CentralButtonTest, TheEndTurnTypeBouncesUntilTheTypeChanges) {
    CentralButton& button = Button(Types::Map);
    button.SetType(Types::EndTurn);
    // That is the flip, the 5 s wait and part of the bounce, which is caught while the button is
    // enlarged. By 6.5 s it is back to its normal size.
    Seconds(5.9f);
    EXPECT_GT(button.Scale().x, 1.05f) << "the first bounce comes 5 s after the flip";
    Seconds(0.6f);
    EXPECT_NEAR(button.Scale().x, 1.0f, 1e-3f);
    button.SetType(Types::Map);
    // Eight seconds go beyond another 5 s wait, and the button is at its normal size.
    Seconds(8.0f);
    EXPECT_NEAR(button.Scale().x, 1.0f, 1e-3f);
}

TEST_F(CentralButtonTest, TheBadgeFlipsInAndOutAndKeepsItsColourUnderAFade) {
    CentralButton& button = Button(Types::Map);
    button.ShowNotification();
    Flips();
    EXPECT_TRUE(ActiveAt("CentralButton/StatusBack"));
    EXPECT_FLOAT_EQ(button.Badge()->Scale().x, 1.0f);
    // The badge's own colour is remembered before the fade, because the white passed to SetColor
    // must contribute nothing but its alpha.
    const platform::Color green = button.Badge()->Color();
    button.SetColor({1, 1, 1, 0.25f});
    EXPECT_FLOAT_EQ(button.Badge()->Color().a, 0.25f);
    EXPECT_FLOAT_EQ(button.Badge()->Color().g, green.g);
    EXPECT_FLOAT_EQ(button.BadgeText()->Color().a, 0.25f);
    // The badge's object is switched off once it has flipped out, not merely scaled down.
    button.HideNotification();
    Flips();
    EXPECT_FALSE(ActiveAt("CentralButton/StatusBack"));
}

TEST_F(CentralButtonTest, RestoreUiPutsTheLiveButtonBackAndShowsThePanels) {
    // Under a root at the screen's centre, as in the gameplay scene: the place is on the screen.
    platform::SceneObject& root = platform::SceneObject::Create("SceneRoot");
    root.transform().SetPosition({320, 568, 0});
    CentralButton& button = Button(Types::Map);
    button.Object().SetParent(&root, false);
    button.transform().SetLocalPosition({10, 900, 0});
    CentralButton::RestoreUI();
    // The position is compared in world space: under a root at (320, 568, 0) it corresponds to a
    // local (0, -438, -10).
    EXPECT_EQ(button.transform().Position(), platform::Vector3(320, 130, -10));
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowPanels"});

    platform::Destroy(&button.Object());
    // Destruction is completed by running a frame, after which there is no live button to find.
    Frames(1);
    EXPECT_EQ(CentralButton::Live(), nullptr);
    CentralButton::RestoreUI();
    // Without a live button RestoreUI does nothing, so the list still holds just the earlier
    // ShowPanels.
    EXPECT_EQ(host.calls.size(), 1u);
}

}  // namespace
}  // namespace Alpha::test
