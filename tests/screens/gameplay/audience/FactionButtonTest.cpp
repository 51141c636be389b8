/*
 * Checks a single faction button without the audience screen around it. A test sets up a faction,
 * loads a button from it and reads the colour, icon, marks and state that Load has derived. The
 * button is loaded once from the faction, so a new situation gets a new button, and several may
 * exist in one test. Loading can also write back: a due release and the attempt lesson are used up
 * by it.
 */
#include "core/profile/Player.hpp"
#include "core/world/FactionTrouble.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/Triangle.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

class FactionButtonTest : public AudienceFixture {
protected:
    // StatusAnimations is set before Load so that loading already knows whether to animate the
    // status. Each call makes a new button at the same place, and earlier ones stay in the scene.
    FactionButton& Button(Faction& faction, bool animations = true) {
        platform::SceneObject& object = platform::SceneObject::Create(faction.KeyName);
        object.transform().SetPosition({320, 568, 0});
        FactionButton& button = object.AddComponent<FactionButton>();
        button.StatusAnimations = animations;
        button.Load(faction);
        return button;
    }
    // Fills in the whole trouble before assigning it, replacing whatever trouble the faction had.
    // The starting turn is what a plot's countdown is measured from.
    static void StartTrouble(Faction& faction, FactionTrouble::Types type, int turn) {
        FactionTrouble trouble(type);
        trouble.StartedTurn = turn;
        faction.ActiveTrouble = trouble;
    }
    // Counts the children of the reputation root. That root is null until the button has turned to
    // its reputation face, so call this after ShowReputation and a wait.
    static int Marks(const FactionButton& button) {
        return static_cast<int>(button.ReputationRoot()->transform().ChildCount());
    }
};

// Compares red, green and blue with a small tolerance; alpha is left out.
void ExpectColor(platform::Color actual, platform::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST_F(FactionButtonTest, TheColourFollowsTheReputationOrTheWar) {
    struct Case {
        int reputation;
        platform::Color color;
    };
    // The values sit on both sides of each limit: 3 is still red, 4 to 10 are teal, and 11 is the
    // first green.
    for (const Case& c : {Case{3, Palette::Red}, Case{4, Palette::LightTeal}, Case{10, Palette::LightTeal},
                          Case{11, Palette::MoneyGreen}}) {
        Faction& police = FactionOf(0);
        police.SetReputation(c.reputation);
        FactionButton& button = Button(police);
        SCOPED_TRACE(c.reputation);
        ExpectColor(button.Color(), c.color);
        EXPECT_FALSE(button.IsWar());
        EXPECT_EQ(button.Icon->SpriteName(), "PoliceAudience");
        EXPECT_EQ(button.Label()->Text(), police.Name);
    }
    Faction& military = FactionOf(1);
    // 15 would be green by reputation alone, so the military colour below proves that the war
    // takes precedence.
    military.SetReputation(15);
    StartTrouble(military, FactionTrouble::Types::War, GameSession::Current()->Turns());
    FactionButton& war = Button(military);
    ExpectColor(war.Color(), Palette::Millitary);
    EXPECT_TRUE(war.IsWar());
    ASSERT_NE(war.Status, nullptr);
    EXPECT_EQ(war.Status->SpriteName(), "WarIcon");
    EXPECT_NE(war.Object().transform().Find("Camouflage"), nullptr);
}

TEST_F(FactionButtonTest, EveryNameFitsInsideItsTile) {
    for (int i = 0; i < 6; ++i) {
        Faction& faction = FactionOf(i);
        const KText& label = *Button(faction).Label();
        SCOPED_TRACE(faction.Name);
        // Leaves 20 units of the tile's width free in total. The font check next to it keeps a
        // long name from passing by being shrunk until it is too small to read.
        EXPECT_LE(label.Size().x, FactionButton::SIZE - 20);
        EXPECT_GE(label.FontSize(), 20);
    }
}

TEST_F(FactionButtonTest, APlotCountsTheTurnsLeftBeforeItsWar) {
    Faction& mafia = FactionOf(5);
    StartTrouble(mafia, FactionTrouble::Types::Plot, 12);
    // A plot has three turns: started on turn 12, it shows 12 + 3 - 14 = 1 on turn 14. Turn 17
    // would give -2, but the counter stops at 0.
    for (const auto& [turn, left] : {std::pair{12, "3"}, std::pair{14, "1"}, std::pair{15, "0"}, std::pair{17, "0"}}) {
        GameSession::Current()->SetTurns(turn);
        FactionButton& button = Button(mafia);
        ASSERT_NE(button.CounterText(), nullptr);
        EXPECT_EQ(button.CounterText()->Text(), left) << "turn " << turn;
        ExpectColor(button.CounterTriangle()->Color(), Palette::DarkRed);
    }
}

TEST_F(FactionButtonTest, AJailedFactionIsDisabledAndShakesItsBars) {
    Faction& people = FactionOf(2);
    people.Jailed = 4;
    // Jailed holds the remaining term, which the counter shows as it is, here "4".
    FactionButton& button = Button(people);
    ASSERT_NE(button.JailMark(), nullptr);
    EXPECT_EQ(&button.State(), &KButton::States::Disabled());
    EXPECT_EQ(button.CounterText()->Text(), "4");
    ExpectColor(button.CounterTriangle()->Color(), Palette::Red);
    Frames(2);

    // The button is disabled, yet a tap must still be answered with the sound and the shaking
    // bars.
    Tap(WorldOf(button.Object()));
    // Few enough frames that the bars are still moving, so their rotation differs from 0.
    Frames(3);
    EXPECT_EQ(Played(FactionButton::JailClickSfx), 1);
    EXPECT_NE(button.JailMark()->Rotation().z, 0.0f);
}

TEST_F(FactionButtonTest, AReleaseIsShownOnceThenForgotten) {
    Faction& riches = FactionOf(3);
    // 0 means that the term has just ended. Load shows the open jail once and writes -1 back to
    // the faction, which marks the release as shown.
    riches.Jailed = 0;
    FactionButton& first = Button(riches, false);
    EXPECT_EQ(riches.Jailed, -1);
    ASSERT_NE(first.JailMark(), nullptr);
    EXPECT_EQ(first.CounterText(), nullptr);
    EXPECT_NE(&first.State(), &KButton::States::Disabled());
    // The mark goes away by itself after a while, even with the status animations off.
    Seconds(2.5f);
    EXPECT_EQ(first.JailMark(), nullptr);

    // Loaded from the same faction, whose value is now -1, so no mark appears a second time.
    EXPECT_EQ(Button(riches).JailMark(), nullptr);
}

TEST_F(FactionButtonTest, TheReputationFaceShowsCrossesOrTheWarsWeapons) {
    Faction& police = FactionOf(0);
    // Zero is a valid face without marks: the root exists but has no children.
    police.SetReputation(0);
    FactionButton& none = Button(police);
    none.ShowReputation();
    Seconds(1.0f);
    EXPECT_FALSE(none.Icon->Object().ActiveSelf());
    EXPECT_TRUE(none.Object().transform().Find("SmallIcon")->Object().ActiveSelf());
    EXPECT_EQ(Marks(none), 0);

    Faction& people = FactionOf(2);
    // Marks are laid out ten to a row. Of 14, children 0 to 9 are above the middle, and child 10
    // starts the lower row at the same x as child 0.
    people.SetReputation(14);
    FactionButton& fourteen = Button(people);
    fourteen.ShowReputation();
    Seconds(1.0f);
    ASSERT_EQ(Marks(fourteen), 14);
    const platform::Transform& root = fourteen.ReputationRoot()->transform();
    EXPECT_GT(root.GetChild(0).LocalPosition().y, 0.0f);
    EXPECT_GT(root.GetChild(9).LocalPosition().y, 0.0f);
    EXPECT_LT(root.GetChild(10).LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(root.GetChild(10).LocalPosition().x, root.GetChild(0).LocalPosition().x);

    Faction& military = FactionOf(1);
    StartTrouble(military, FactionTrouble::Types::War, 1);
    military.SetReputation(5);
    FactionButton& war = Button(military, false);
    war.ShowReputation();
    Seconds(1.0f);
    // During a war the number of marks no longer follows the reputation: at 5 there are ten
    // weapons, and just their colours differ, six of them being AlmostBlack.
    ASSERT_EQ(Marks(war), 10);
    int dark = 0;
    for (int i = 0; i < 10; ++i) {
        const platform::SceneObject& mark = war.ReputationRoot()->transform().GetChild(static_cast<std::size_t>(i)).Object();
        EXPECT_EQ(mark.GetComponent<KSprite>()->SpriteName(), "WarWeapon");
        dark += mark.GetComponent<KSprite>()->Color() == Palette::AlmostBlack ? 1 : 0;
    }
    EXPECT_EQ(dark, 6);
}

TEST_F(FactionButtonTest, HidingTheFaceRestoresTheFirstLookAndAnEarlyReleaseSkipsTheFlip) {
    Faction& people = FactionOf(2);
    people.SetReputation(12);
    FactionButton& button = Button(people);
    // Copied before the flip, since the button's own colour may change while the face is shown.
    const platform::Color first = button.Color();
    button.ShowReputation();
    Seconds(1.0f);
    // The turned button cannot be pressed; hiding the face has to bring Normal back along with the
    // icon and the colour.
    EXPECT_EQ(&button.State(), &KButton::States::Disabled());
    button.HideReputation();
    Seconds(1.0f);
    EXPECT_TRUE(button.Icon->Object().ActiveSelf());
    EXPECT_FALSE(button.ReputationRoot()->ActiveSelf());
    EXPECT_EQ(&button.State(), &KButton::States::Normal());
    EXPECT_EQ(button.Color(), first);

    FactionButton& quick = Button(FactionOf(4));
    quick.ShowReputation();
    // No frame passes between showing and hiding, so the turn is cancelled before the face is
    // built. The root stays null, and a scale of 1 shows that the tile is not left half turned.
    quick.HideReputation();
    Seconds(1.0f);
    EXPECT_TRUE(quick.Icon->Object().ActiveSelf());
    EXPECT_EQ(quick.ReputationRoot(), nullptr);
    EXPECT_FLOAT_EQ(quick.Scale().x, 1.0f);
}

TEST_F(FactionButtonTest, ABlockedButtonShowsTheTimerAndGreysOnlyAMiddlingColour) {
    Faction& police = FactionOf(0);
    police.SetReputation(7);
    FactionButton& middling = Button(police);
    middling.SetState(KButton::States::Disabled());
    // At 7 the colour carries no warning and gives way to grey. At 2, further down, the red stays,
    // so a hostile faction can be recognised even while blocked.
    middling.SetInactive();
    EXPECT_EQ(middling.Icon->SpriteName(), "AudienceTimer");
    ExpectColor(middling.Color(), Palette::ButtonsGray);

    Faction& mafia = FactionOf(5);
    mafia.SetReputation(2);
    FactionButton& hostile = Button(mafia);
    hostile.SetInactive();
    ExpectColor(hostile.Color(), Palette::Red);
}

TEST_F(FactionButtonTest, AnAttemptDropsItsMarkWithTheThreatAndTheTutorialOnce) {
    Player::RealPlayer().SetAttemptTutorialEnabled(true);
    Faction& riches = FactionOf(3);
    StartTrouble(riches, FactionTrouble::Types::Attempt, 1);
    // The faction is being released while its attempt is on, so this covers both on one button:
    // the status must end up as the attempt's icon.
    riches.Jailed = 0;
    FactionButton& button = Button(riches);
    ASSERT_NE(button.Status, nullptr);
    EXPECT_EQ(button.Status->SpriteName(), "AttemptIcon");
    Frames(2);
    EXPECT_EQ(Played(FactionButton::ThreatSfx), 1);
    // Showing the lesson switches it off in the profile, so it appears once per player.
    EXPECT_FALSE(Player::RealPlayer().AttemptTutorialEnabled());
    EXPECT_TRUE(Exists("Tutor"));

    Faction& police = FactionOf(0);
    StartTrouble(police, FactionTrouble::Types::Attempt, 1);
    police.Jailed = 0;
    // Without status animations the threat makes no sound. Played counts over the whole test, so
    // it stays at the 1 from the first button.
    Button(police, false);
    Frames(2);
    EXPECT_EQ(Played(FactionButton::ThreatSfx), 1);
}

TEST_F(FactionButtonTest, LoadWithoutAFactionIsRefused) {
    FactionButton& button = platform::SceneObject::Create("Button").AddComponent<FactionButton>();
    // Load needs a faction; the variant without one has nothing to show and throws.
    EXPECT_THROW(button.Load(), platform::NotSupportedError);
}

}  // namespace
}  // namespace Alpha::test
