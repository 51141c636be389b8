/*
 * Plays a faction's splash along its timeline: stripes slide in from both sides, the title and
 * header show, then everything turns away and the object disappears. The tests advance time in
 * steps and look at positions, played sounds and the object's existence between them. The steps
 * add up from the moment the splash is created, so changing one shifts every later check in that
 * test.
 */
#include "game/root/SceneController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "screens/gameplay/audience/Splash.hpp"
#include "screens/gameplay/audience/SplashController.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

class SplashTest : public AudienceFixture {
protected:
    // The base fixture, and with it the engine, is already built here, so the asset is in place
    // before a test body creates a splash.
    SplashTest() { RegisterSplashAsset(engine.Resources()); }

    // Touch is switched off before Create, which is the state the splash is expected to undo at
    // its end. Without a sound path it plays its standard sounds.
    Splash& Start(const std::string& sfx = {}) {
        KSprite& icon = platform::SceneObject::Create("Icon").AddComponent<KSprite>();
        icon.transform().SetPosition({320, 670, -1});
        icon.Load(Atlases::Gameplay, "RichesBig");
        platform::SceneObject& object = platform::SceneObject::Create(Splash::ObjectName);
        object.transform().SetPosition({320, 568, 0});
        Splash& splash = object.AddComponent<Splash>();
        SceneController::Instance()->SetTouchEnabled(false);
        splash.Create(Home(), FactionOf(3), icon, sfx);
        return splash;
    }
    static float X(const platform::MeshRenderer* stripe) { return stripe->Object().transform().LocalPosition().x; }
    static float Turned(const platform::MeshRenderer* stripe) {
        return stripe->Object().transform().LocalEulerAngles().z;
    }
};

TEST_F(SplashTest, TheStripesComeInTheTextsShowAndEverythingTurnsAwayBy1Point7Seconds) {
    Splash& splash = Start();
    SplashController& stripes = *splash.Controller();
    EXPECT_EQ(splash.Header->Text(), "oligarchs");
    EXPECT_TRUE(splash.IsLocked);
    // The splash takes over the icon it was given by making it a child of its own object.
    EXPECT_EQ(&splash.Icon()->Object().transform().Parent()->Object(), &splash.Object());
    EXPECT_LT(X(stripes.FrontLeft), -320.0f);
    EXPECT_GT(X(stripes.BackRight), 320.0f);

    // The front pair has arrived at 0.55 s while the back pair is still on its way; at 0.75 s the
    // back pair is in place too.
    Seconds(0.55f);
    EXPECT_NEAR(X(stripes.FrontLeft), -320.0f, 1.0f);
    EXPECT_NEAR(X(stripes.FrontRight), 320.0f, 1.0f);
    EXPECT_LT(X(stripes.BackLeft), -321.0f);
    Seconds(0.2f);
    EXPECT_NEAR(X(stripes.BackLeft), -320.0f, 1.0f);
    EXPECT_NEAR(X(stripes.BackRight), 320.0f, 1.0f);
    EXPECT_FLOAT_EQ(splash.Title()->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(splash.Header->Color().a, 1.0f);
    EXPECT_EQ(Played(Splash::StripesInSfx), 1);
    EXPECT_EQ(Played(Splash::StripesOutSfx), 0);

    Seconds(0.4f);  // 1.15 s: the exit has begun
    EXPECT_EQ(Played(Splash::StripesOutSfx), 1);
    Seconds(0.5f);  // 1.65 s: the last stripe still turning
    EXPECT_TRUE(Exists(Splash::ObjectName));
    // This brings the total to 1.75 s, just past the end at 1.7 s.
    Seconds(0.1f);
    EXPECT_FALSE(Exists(Splash::ObjectName));
}

TEST_F(SplashTest, AClosedSplashRunsToItsEndThenTheReplacementAndGivesTouchBack) {
    Splash& splash = Start();
    int replaced = 0;
    Seconds(0.5f);
    // Closing at 0.5 s does not cut the animation short: the object is still there right
    // afterwards, and the callback has run exactly once by 1.8 s.
    splash.Close([&] { ++replaced; });
    EXPECT_TRUE(Exists(Splash::ObjectName));
    Seconds(1.3f);
    EXPECT_EQ(replaced, 1);
    EXPECT_FALSE(Exists(Splash::ObjectName));
    EXPECT_FALSE(Exists("Question"));
    EXPECT_TRUE(SceneController::Instance()->TouchEnabled());
}

// A sound passed to the splash replaces both standard ones, the entry sound as well as the exit
// sound.
TEST_F(SplashTest, APlotSplashPlaysItsOwnSoundAndNoClosingOne) {
    Start("Audio/SFX/event_plot");
    Seconds(1.8f);
    EXPECT_EQ(Played("Audio/SFX/event_plot"), 1);
    EXPECT_EQ(Played(Splash::StripesInSfx), 0);
    EXPECT_EQ(Played(Splash::StripesOutSfx), 0);
}

}  // namespace
}  // namespace Alpha::test
