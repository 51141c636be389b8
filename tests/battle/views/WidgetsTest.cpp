/*
 * Checks the power bar, the hero portrait, the hint strip and the battle splash by running their
 * animations in a headless engine and reading colours, texts, sizes and positions at chosen
 * moments. Each group has a fixture over BattleViewTest that builds its view or registers its
 * assets, and the tests then alternate calls with Seconds. Seconds rounds to whole frames of 1/64
 * s, so 0.55 is 35 frames, or about 0.547 s. Waits ending just before and just after a key time
 * pin down when something happens.
 */
#include "battle/rules/ArmyHero.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/BattleHint.hpp"
#include "battle/views/BattleSplashController.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/profile/Player.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "tests/battle/views/view_fixture.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

constexpr platform::Color Black{0, 0, 0, 1};

// The base fixture is constructed first, so the engine, the font and the frame step are in place
// when the bar's object is created. `bar` only refers to the component on that object.
class PowerBarTest : public BattleViewTest {
protected:
    PowerBarTest() : bar(platform::SceneObject::Create("PowerBar").AddComponent<PowerBar>()) { bar.Load(); }

    // Which crosses show `color`, as their indexes.
    std::vector<int> Crosses(platform::Color color) const {
        std::vector<int> found;
        for (int i = 0; i < PowerBar::MAX; ++i) {
            // Colours are compared exactly, so a cross caught in the middle of a fade matches
            // neither end. Callers let the animation finish first.
            if (bar.Cross(i)->Color() == color) {
                found.push_back(i);
            }
        }
        return found;
    }

    PowerBar& bar;
};

// Setting 12 is held at 9 and setting -1 at 0, and both the counter and the white crosses follow
// the clamped number.
TEST_F(PowerBarTest, TheValueIsClampedAndTheCounterShowsItOutOfNine) {
    EXPECT_EQ(bar.Size(), (platform::Vector2{299, 44}));
    EXPECT_FLOAT_EQ(bar.CountBack()->transform().LocalPosition().x, -111.0f);
    bar.SetValue(12);
    Seconds(0.55f);
    EXPECT_EQ(bar.Value(), 9);
    EXPECT_EQ(bar.Counter()->Text(), "9 / 9");
    EXPECT_EQ(Crosses(platform::Color::White()).size(), 9u);
    bar.SetValue(-1);
    Seconds(0.55f);
    EXPECT_EQ(bar.Counter()->Text(), "0 / 9");
    EXPECT_TRUE(Crosses(platform::Color::White()).empty());
}

// Reserving greys the last of the lit crosses: with power 3 and cost 2, crosses 0 to 2 are lit and
// 1 and 2 turn grey. A cost above the power greys all the lit ones, while a cost of 0 or a power
// of 0 greys none. The cases share one bar, so each ends with Free and checks that the white
// crosses equal the power again.
TEST_F(PowerBarTest, ReserveGreysTheCostFromTheTopAndFreeUndoesIt) {
    struct Case {
        int power;
        int cost;
        std::vector<int> grey;
    };
    for (const Case& c : std::vector<Case>{{3, 2, {1, 2}}, {3, 5, {0, 1, 2}}, {3, 0, {}}, {0, 2, {}}}) {
        bar.SetValue(c.power);
        Seconds(0.55f);
        bar.Reserve(c.cost);
        Seconds(0.25f);
        EXPECT_EQ(Crosses(Palette::ButtonsGray), c.grey) << "power " << c.power << ", cost " << c.cost;
        bar.Free();
        Seconds(0.25f);
        EXPECT_EQ(Crosses(platform::Color::White()).size(), static_cast<std::size_t>(c.power));
    }
    bar.SetValue(2);
    Seconds(0.55f);
    // The warning colours only the lit crosses, which are 0 and 1 at power 2.
    bar.NotEnough();
    Seconds(0.25f);
    EXPECT_EQ(Crosses(Palette::Red), (std::vector<int>{0, 1}));
}

// The new value comes in with the side: the first call passes 4 but leaves 2, because the bar
// starts on the player's side and the call isn't forced. The waits of 1 s let the flip end before
// value and colours are read.
TEST_F(PowerBarTest, ASideSwitchFlipsTheBarOnlyOnAChangeOrWhenForced) {
    bar.SetValue(2);
    bar.IsPlayer(true, 4, false);
    Seconds(1.0f);
    EXPECT_EQ(bar.Value(), 2) << "already the player's: nothing happens";
    bar.IsPlayer(true, 4, true);
    Seconds(1.0f);
    EXPECT_EQ(bar.Value(), 4);
    EXPECT_EQ(bar.CountBack()->Color(), Palette::LightGreen);
    EXPECT_EQ(bar.Counter()->Color(), Black);
    bar.IsPlayer(false, 6, false);
    Seconds(1.0f);
    EXPECT_EQ(bar.Value(), 6);
    EXPECT_EQ(bar.CountBack()->Color(), Palette::Red);
    EXPECT_EQ(bar.Counter()->Color(), platform::Color::White());
}

// Each test draws on a fresh profile, so the player's stored face is the one set here.
class HeroViewTest : public BattleViewTest {
protected:
    HeroViewTest() { Player::SetRealPlayer(std::make_unique<Player>()); }
    ~HeroViewTest() override { Player::SetRealPlayer(nullptr); }

    ArmyHeroView& Make() { return platform::SceneObject::Create("Hero").AddComponent<ArmyHeroView>(); }
};

// Ten frames (about 0.156 s) into the fade the stroke is partly opaque, and 13 frames later it is
// fully so. The wide limits of 0.2 and 0.8 show that it fades instead of jumping, without fixing
// the curve.
TEST_F(HeroViewTest, AnInactiveEnemyHasAHiddenStrokeThatFadesInWhenActive) {
    ArmyHero hero(false, 30);
    auto& view = platform::SceneObject::Create("Hero").AddComponent<ArmyHeroView>();
    view.Load(hero, nullptr);
    EXPECT_FLOAT_EQ(view.Stroke->Color().a, 0.0f);
    EXPECT_EQ(view.HpText->Text(), "30");
    EXPECT_EQ(view.HpText->Color(), platform::Color::White());
    view.SetActive(true);
    Seconds(0.15f);
    EXPECT_GT(view.Stroke->Color().a, 0.2f);
    EXPECT_LT(view.Stroke->Color().a, 0.8f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(view.Stroke->Color().a, 1.0f);
    EXPECT_EQ(view.Stroke->Color().r, Palette::Red.r);
    view.ShowHP(12);
    EXPECT_EQ(view.HpText->Text(), "12");

    // The capture has to be in place before SetSize, since the refusal shows only as a logged
    // error and an unchanged size.
    platform::LogCapture log;
    const platform::Vector2 size = view.Size();
    view.SetSize({1, 1});
    EXPECT_EQ(view.Size(), size);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You can't set the size of ArmyHero control!"));
}

// The face lists skin colour, top, centre and bottom in that order, so the setters' values become
// {3, 5, 7, 12}. The cases hold a pointer to `rival`, which therefore has to outlive the loop.
TEST_F(HeroViewTest, ThePortraitShowsTheRegionsRulerOrWithoutARegionThePlayersOwnFace) {
    Player& player = Player::RealPlayer();
    player.SetAvatarSkinColor(3);
    player.SetAvatarTop(5);
    player.SetAvatarCenter(7);
    player.SetAvatarBottom(12);
    Region rival(4);
    rival.RulerAvatar = {1, 2, 0, 9};
    struct Case {
        bool isPlayer;
        const Region* region;
        AvatarIndexes face;
    };
    for (const Case& c : std::vector<Case>{{true, nullptr, {3, 5, 7, 12}}, {false, &rival, {1, 2, 0, 9}}}) {
        const ArmyHero hero(c.isPlayer, 30);
        ArmyHeroView& view = Make();
        view.Load(hero, c.region);
        const Avatar* face = view.Face();
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Indexes(), c.face) << (c.region != nullptr ? "the rival's ruler" : "the player");
        EXPECT_EQ(face->Object().Parent(), view.Stroke->Object().Parent()) << "a child of the back";
        EXPECT_EQ(face->transform().LocalPosition(), (platform::Vector3{0, 0, -0.1f}));
        EXPECT_EQ(face->transform().LocalScale(), (platform::Vector3{0.65f, 0.65f, 0.65f}));
    }
}

// The order is set once before Load and once after it, so the view must both keep a value for the
// face that Load brings and pass later changes on to all four parts.
TEST_F(HeroViewTest, SortingOrderAndLayerReachTheFace) {
    const ArmyHero hero(false, 30);
    ArmyHeroView& view = Make();
    view.SetSortingOrder(7);
    view.Load(hero, nullptr);
    EXPECT_EQ(view.Face()->SortingOrder(), 7);
    EXPECT_EQ(view.Face()->TopPart()->SortingOrder(), 7);
    view.SetSortingOrder(42);
    view.SetLayer(5);
    for (const KSprite* part : {view.Face()->Face(), view.Face()->TopPart(), view.Face()->CenterPart(),
                                view.Face()->BottomPart()}) {
        EXPECT_EQ(part->SortingOrder(), 42);
        EXPECT_EQ(part->Object().Layer(), 5);
    }
    EXPECT_EQ(view.SortingOrder(), 42);
    EXPECT_EQ(view.Layer(), 5);
}

class HintTest : public BattleViewTest {
protected:
    BattleHint& Open(const std::string& text) {
        auto& hint = platform::SceneObject::Create("Hint").AddComponent<BattleHint>();
        hint.Load(text, {320, 300, 0});
        return hint;
    }
};

// The refresh at 2.9 s restarts the three seconds: about 5.8 s after opening the hint is still
// there, and 0.2 s more takes it past the limit. The strip is 40 higher than its text, and on a
// width of 640 it is 512 wide with the text limited to 448.
TEST_F(HintTest, ARefreshBeforeTheEndGivesAnotherThreeSecondsAndAFittedStrip) {
    BattleHint& hint = Open("Short");
    Seconds(2.9f);
    // Read before the refresh, which resizes this same strip.
    const float shortHeight = hint.Strip()->Size().y;
    ASSERT_TRUE(hint.Refresh("A much longer hint that certainly wraps over more than one line of the strip"));
    EXPECT_EQ(hint.Text()->Text(), "A much longer hint that certainly wraps over more than one line of the strip");
    EXPECT_FLOAT_EQ(hint.Strip()->Size().y, hint.Text()->Size().y + 40.0f);
    EXPECT_GT(hint.Strip()->Size().y, shortHeight);
    EXPECT_FLOAT_EQ(hint.Strip()->Size().x, 0.8f * 640.0f);
    EXPECT_FLOAT_EQ(hint.Text()->MaxWidth(), 0.7f * 640.0f);
    Seconds(2.9f);
    EXPECT_FALSE(hint.Closing());
    Seconds(0.2f);
    EXPECT_TRUE(hint.Closing());
    EXPECT_FALSE(hint.Refresh("late")) << "a closing hint refuses";
}

// The second click lands while the hint is already closing and must not disturb that. At the end
// only the weak handle is read, because `hint` would then refer to a destroyed component.
TEST_F(HintTest, ATapClosesAnOpenHintAndASecondTapDoesNothing) {
    BattleHint& hint = Open("Attack the taunting card first");
    Seconds(0.3f);
    platform::WeakHandle<BattleHint> alive(hint);
    Click({320, 300});
    EXPECT_TRUE(hint.Closing());
    Click({320, 300});
    Seconds(0.3f);
    EXPECT_EQ(alive.Get(), nullptr) << "gone once it has shrunk away";
}

class SplashTest : public BattleViewTest {
protected:
    SplashTest() {
        for (const char* path : {Audio::SplashInSfx, Audio::SplashOutSfx}) {
            engine.Resources().Register(path, std::const_pointer_cast<platform::AudioClip>(
                                                  platform::test::Clip(path, 0.1f)));
        }
        BattleSplashController::Register(engine.Resources());
    }
};

// The entrance reports at 0.8 s, so 48 frames (0.75 s) are too few and 54 (about 0.84 s) enough.
// On the way out 82 and 85 frames bracket the sound at 1.3 s, and 127 and 130 bracket the callback
// at 2 s. Each wait is rounded separately, so changing one moves every later check.
TEST_F(SplashTest, TheExitSoundsAfterOnePointThreeAndCallsBackAfterTwoSeconds) {
    platform::SceneObject& root = engine.Resources().Load<platform::SceneAsset>(BattleSplashController::Asset)->Instantiate();
    auto& splash = *root.GetComponent<BattleSplashController>();
    int arrived = 0;
    splash.AnimateIn([&] { ++arrived; });
    Seconds(0.75f);
    EXPECT_EQ(arrived, 0);
    Seconds(0.1f);
    EXPECT_EQ(arrived, 1) << "the right sword arrives after 0.3 + 0.5 s";
    EXPECT_NEAR(splash.LeftRay->Object().transform().LocalPosition().x, -320.0f, 0.01f);

    int left = 0;
    // Counting from here keeps sounds played earlier in the test out of the comparison.
    const int before = Played(Audio::SplashOutSfx);
    splash.AnimateOut(1.0f, [&] { ++left; });
    Seconds(1.28f);
    EXPECT_EQ(Played(Audio::SplashOutSfx), before);
    Seconds(0.05f);
    EXPECT_EQ(Played(Audio::SplashOutSfx), before + 1);
    Seconds(0.65f);
    EXPECT_EQ(left, 0);
    Seconds(0.05f);
    EXPECT_EQ(left, 1);
    EXPECT_FLOAT_EQ(root.transform().LocalPosition().z, 5.0f);
}

}  // namespace
}  // namespace Alpha::test
