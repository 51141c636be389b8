/*
 * Checks the main menu from loading its scene to quitting with the back key. The slide table is
 * tested as plain calculation; the other tests mostly build a real menu on an object named "Menu",
 * let its opening animations pass, and then look at objects by path, at the player profile and at
 * the current session. State that decides how a page is built, such as the rating, the tutorial
 * step or a saved campaign, has to be set before the menu opens. Tests that open it twice destroy
 * the first menu and run a frame, so that paths lead to the new one.
 */
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/MMGeneralPage.hpp"
#include "screens/shell/MMPage.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/main_menu_assets.hpp"
#include "tests/screens/FakeMenuBackground.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KText.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class MainMenuTest : public Testing::ScreenFixture {
protected:
    MainMenuTest() {
        // The application profile is shared through a static instance, so it is reset before this
        // fixture registers its own and again at the end; otherwise the version label could show
        // one from another test.
        Ostra::Application::AppProfile::ResetInstance();
        auto profile = std::make_shared<Ostra::GooglePlayAppProfile>();
        profile->ProductVersion = "1.4.2";
        engine.Resources().Register<Ostra::Application::AppProfile>(Ostra::Application::AppProfile::ASSET_PATH, profile);
        RegisterMainMenu(engine.Resources(), engine.Scenes());
        // This state belongs to the class, not to a page, and would carry over from an earlier
        // test.
        MMPage::ResetFbState();
    }
    ~MainMenuTest() override { Ostra::Application::AppProfile::ResetInstance(); }

    // The reference is good only until the "Menu" object is destroyed.
    MainMenuController& OpenMenu() {
        MainMenuController& menu = platform::SceneObject::Create("Menu").AddComponent<MainMenuController>();
        // The buttons' pop-in and the logo's unfolding.
        Seconds(1.0f);
        return menu;
    }
    static bool TouchOn() { return SceneController::Instance()->TouchEnabled(); }
    // Null when no dialog is open.
    static Dialog* OpenDialog() { return DialogsPool::Current()->CurrentDialog(); }
};

// The start offset of the arriving page and the backdrop's target, by page; the game page
// comes from the side of the backdrop's offset, so it returns from where the leaving page went.
TEST(MainMenuSlides, EachPageComesFromItsSideAndTheGamePageFromTheSideOfTheOffset) {
    // An arriving page starts one full screen away, so the size shows directly in the expected
    // start: 640 sideways, 1136 up or down. The backdrop moves 200 the same way as the page:
    // achievements come in from x = -640, moving right, and the map goes to x = 200.
    const Vector2 screen{640, 1136};
    const struct {
        MainMenuPages page;
        Vector2 offset;
        Vector3 start;
        Vector2 map;
    } cases[] = {
        {MainMenuPages::Achievements, {0, 0}, {-640, 0, 0}, {200, 0}},
        {MainMenuPages::Statistic, {0, 0}, {0, 1136, 0}, {0, -200}},
        {MainMenuPages::Options, {0, 0}, {640, 0, 0}, {-200, 0}},
        {MainMenuPages::Scenarios, {0, 0}, {0, -1136, 0}, {0, 200}},
        // Back from achievements: from the right; statistics: from below; options: from the
        // left; scenarios: from above.
        {MainMenuPages::General, {200, 0}, {640, 0, -5}, {0, 0}},
        {MainMenuPages::General, {0, -200}, {0, -1136, -5}, {0, 0}},
        {MainMenuPages::General, {-200, 0}, {-640, 0, -5}, {0, 0}},
        {MainMenuPages::General, {0, 200}, {0, 1136, -5}, {0, 0}},
        {MainMenuPages::General, {0, 0}, {0, 0, -5}, {0, 0}},
    };
    for (const auto& c : cases) {
        // For the game page only the side of the offset matters, not its length: an offset of
        // (200, 0) gives a start at x = 640, a full screen to the right. A zero offset names no
        // side, so the page starts in place. Its z stays at -5 throughout.
        const auto slide = MainMenuController::SlideFor(c.page, c.offset, screen);
        ASSERT_TRUE(slide.has_value());
        EXPECT_EQ(slide->start, c.start) << static_cast<int>(c.page) << " at " << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(slide->mapTarget, c.map) << static_cast<int>(c.page);
    }
    // 9 matches no page, so there is no slide, rather than one with a default direction.
    EXPECT_FALSE(MainMenuController::SlideFor(static_cast<MainMenuPages>(9), {}, screen).has_value());
}

// The menu's first frame draws from its own atlas and the map's: asking for the menu loads
// them at once, so that their pages decode during the frames before its build, and has its
// backdrop prepared.
TEST_F(MainMenuTest, AskingForTheMenuLoadsTheAtlasesItsFirstFrameDrawsFromBeforeItsBuild) {
    // A separate set of resources, so that the atlas requests meet the recording loader below.
    platform::Resources resources;
    std::vector<std::string> loaded;
    // Notes the path and returns no atlas: the test is about what is asked for and when, and
    // nothing here is drawn.
    resources.RegisterLoader<platform::SpriteCollection>([&loaded](const std::string& path) {
        loaded.push_back(path);
        return std::shared_ptr<platform::SpriteCollection>();
    });
    platform::SceneManager& scenes = engine.Scenes();
    RegisterMainMenu(resources, scenes, [&loaded] { loaded.push_back("backdrop"); });
    const auto load = scenes.LoadSceneAsync(MainMenuSceneName, platform::LoadSceneMode::Additive);
    // No frame has run since the request, so the three entries were made at once. Their order is
    // left open. The two checks below show that the scene itself is still to be built.
    EXPECT_THAT(loaded, ::testing::UnorderedElementsAre(Atlases::MainMenu, Atlases::Map, "backdrop"));
    EXPECT_EQ(scenes.GetSceneByName(MainMenuSceneName), nullptr);
    EXPECT_FALSE(load->isDone());
}

TEST_F(MainMenuTest, OpeningShowsTheGamePageInPlaceWithTheVersionMusicAndMainMenuState) {
    // Starts from another state, so the MainMenu state found below must have been set by the
    // opening.
    Player::RealPlayer().SetCurrentState(Player::SessionState::Campaign);
    MainMenuController& menu = OpenMenu();
    ASSERT_NE(menu.CurrentPage(), nullptr);
    EXPECT_NE(dynamic_cast<MMGeneralPage*>(menu.CurrentPage()), nullptr);
    EXPECT_FALSE(menu.InSwitch());
    // With no map there is no offset to return from, so the first page stands at its resting place
    // instead of sliding in.
    EXPECT_EQ(menu.CurrentPage()->Object().transform().LocalPosition(), (Vector3{0, 0, -5}));
    EXPECT_EQ(TextAt("Menu/version"), "v1.4.2");
    EXPECT_EQ(Player::RealPlayer().CurrentState(), Player::SessionState::MainMenu);
    EXPECT_EQ(Played(MainMenuController::MUSIC), 1);
    EXPECT_TRUE(TouchOn());
    EXPECT_TRUE(Exists("Menu/MenuPage/Campaign"));
    EXPECT_TRUE(Exists("Menu/Backdrop")) << "no map installed: the menu's own backdrop";
}

// A rated game shows three top buttons a quarter of the screen apart around the centre; an
// unrated one four, 1/5.5 apart, the rating button second.
TEST_F(MainMenuTest, RatedAndUnratedTopRows) {
    for (const bool rated : {true, false}) {
        Player::RealPlayer().SetIsApplicationRated(rated);
        MainMenuController& menu = OpenMenu();
        const float width = 640.0f;
        // Rated: 640 / 4 = 160, so the buttons stand at 160, 320 and 480. Unrated: 640 / 5.5 is
        // about 116.36 and the first is 1.5 steps left of the centre, giving about 145.45, 261.82,
        // 378.18 and 494.55. Both rows are centred on 320.
        const float step = width / (rated ? 4.0f : 5.5f);
        const float first = width / 2 - (rated ? step : 1.5f * step);
        EXPECT_EQ(Exists("Menu/MenuPage/RateButton"), !rated);
        // In a rated game the loop stops after three names, so the repeated last entry is not
        // reached.
        const char* names[] = {"AchievementsButton", rated ? "StatisticButton" : "RateButton",
                               rated ? "OptionsButton" : "StatisticButton", "OptionsButton"};
        for (int i = 0; i < (rated ? 3 : 4); ++i) {
            const Vector3 at = Get(std::string("Menu/MenuPage/") + names[i]).transform().LocalPosition();
            EXPECT_NEAR(at.x, first + i * step, 0.01f) << names[i] << (rated ? " rated" : " unrated");
        }
        // The second pass looks up the same paths, so the first menu has to be gone by then.
        platform::Destroy(&menu.Object());
        Frames(1);
    }
}

TEST_F(MainMenuTest, BuildingTheGamePageSavesAndClosesTheRunningGame) {
    // Opening the menu is all it takes: building the page first writes the session to storage and
    // then clears the current one.
    GameSession::SetCurrent(std::make_unique<GameSession>());
    OpenMenu();
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_TRUE(StorageOld::FileExists("session")) << "the campaign was saved";
}

TEST_F(MainMenuTest, BeforeTheSecondTutorialStepTheScenariosAreLockedAndOnlySayWhy) {
    Player::RealPlayer().SetAudienceTutorialStep(1);
    OpenMenu();
    EXPECT_TRUE(Exists("Menu/MenuPage/Scenarios/Lock"));
    TapObject("Menu/MenuPage/Scenarios");
    Frames(2);
    ASSERT_NE(OpenDialog(), nullptr);
    const auto* locked = dynamic_cast<PopupDialog*>(OpenDialog());
    ASSERT_NE(locked, nullptr);
    // The popup carries the explanation instead of a page change; comparing with the library's
    // text keeps the test independent of the wording.
    EXPECT_EQ(locked->Text->Text(), LangLibrary::GetText("Scenarios.Locked"));
    // The flag is true while the animation is still owed to the player, so seeing the lock must
    // not use it up.
    EXPECT_TRUE(Player::RealPlayer().ScenariosUnlockAnimation()) << "the unlock waits for step 2";
}

TEST_F(MainMenuTest, TheUnlockPlaysOnceLockVanishingButtonPulsingWithTheSound) {
    Player::RealPlayer().SetAudienceTutorialStep(2);
    MainMenuController& menu = OpenMenu();
    // The flag is cleared while the animation is still running, as the lock that is still present
    // shows. A player who leaves the menu early does not get it a second time.
    EXPECT_FALSE(Player::RealPlayer().ScenariosUnlockAnimation());
    EXPECT_EQ(Played("Audio/SFX/achievement"), 1);
    EXPECT_TRUE(Exists("Menu/MenuPage/Scenarios/Lock"));
    // Two samples 0.2 s apart are compared, since the pulse has no fixed colour to expect.
    const platform::Color before = ColorAt("Menu/MenuPage/Scenarios");
    Seconds(0.2f);
    EXPECT_NE(ColorAt("Menu/MenuPage/Scenarios"), before) << "pulsing";
    platform::Destroy(&menu.Object());
    Frames(1);

    OpenMenu();
    // With the flag cleared, the page is built without a lock; the sound count staying at 1 shows
    // that the animation did not start again.
    EXPECT_FALSE(Exists("Menu/MenuPage/Scenarios/Lock"));
    EXPECT_EQ(Played("Audio/SFX/achievement"), 1);
}

TEST_F(MainMenuTest, StartingAGameIsRefusedWithOneLineWhileTheGameplaySceneIsMissing) {
    OpenMenu();
    // Begins after the menu is open, so only what the tap logs is counted.
    platform::LogCapture log;
    TapObject("Menu/MenuPage/Campaign");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Main menu: the gameplay scene is not built yet; the game does not start");
    // Opening the menu leaves no current session, so this one was created by the tap, before the
    // start was refused.
    EXPECT_NE(GameSession::Current(), nullptr) << "the fresh campaign waits to be saved";
}

TEST_F(MainMenuTest, WithACampaignSaveTheCampaignButtonAsksAndCancelLeavesTheMenuAlone) {
    // Saved but never made current: the menu finds only the file, which is what makes the button
    // ask.
    GameSession session;
    ASSERT_TRUE(session.Save());
    OpenMenu();
    TapObject("Menu/MenuPage/Campaign");
    Frames(2);
    Dialog* question = OpenDialog();
    ASSERT_NE(question, nullptr);
    // Answers directly, without tapping a button; the second that follows lets the dialog finish
    // closing.
    question->InvokeClosing(DialogResult::Cancel);
    Seconds(1.0f);
    // Cancel neither loads the saved campaign nor starts a fresh one.
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_EQ(OpenDialog(), nullptr);
}

// A switch (here to a fresh game page in place) turns touch off and swallows the back key
// for its 0.5 s; the arriving page turns touch back on, and the old page is gone.
TEST_F(MainMenuTest, TouchAndBackAreIgnoredDuringASwitchAndComeBackAfterIt) {
    MainMenuController& menu = OpenMenu();
    // Kept only for comparing addresses: the page it points to is gone after the switch, so it
    // must not be used to reach it.
    MMPage* old = menu.CurrentPage();
    menu.SwithToPage(MainMenuPages::General);
    EXPECT_TRUE(menu.InSwitch());
    EXPECT_FALSE(TouchOn());
    BackKey();
    // Outside a switch the same key quits from this page, as the end of the test shows; here the
    // press is dropped, not kept for later.
    EXPECT_FALSE(engine.Application().QuitRequested());
    // A little more than the 0.5 s switch, so the arriving page has settled.
    Seconds(0.6f);
    EXPECT_FALSE(menu.InSwitch());
    EXPECT_TRUE(TouchOn());
    EXPECT_NE(menu.CurrentPage(), old);
    BackKey();
    EXPECT_TRUE(engine.Application().QuitRequested());
}

TEST_F(MainMenuTest, LeavingTheSceneMidSwitchGivesTouchBack) {
    MainMenuController& menu = OpenMenu();
    menu.SwithToPage(MainMenuPages::General);
    Frames(2);
    // Makes sure the menu is destroyed while touch is still off; without this, the last check
    // could pass even if nothing had given it back.
    ASSERT_FALSE(TouchOn());
    platform::Destroy(&menu.Object());
    Frames(1);
    // Touch is switched on the scene controller, not on the menu, so it would stay off after the
    // menu has gone unless the menu restores it.
    EXPECT_TRUE(TouchOn());
}

// With the map installed the menu starts it once and glides it: a game page entering while
// the map stands at (200, 0), as after the achievements page, comes in from the right and
// takes the map back to (0, 0) over the switch.
TEST_F(MainMenuTest, TheInstalledMapIsStartedOnceAndTheGamePageReturnsFromItsOffsetSide) {
    FakeMenuBackground* map = nullptr;
    MainMenuController::SetBackgroundFactory([&map](platform::SceneObject& menu) -> IMenuBackground* {
        // The map is a child of the menu and goes away with it; the outer pointer is good only as
        // long as the menu lives.
        map = &platform::SceneObject::Create("Map", &menu).AddComponent<FakeMenuBackground>();
        return map;
    });
    MainMenuController& menu = OpenMenu();
    // The factory is kept in static state and refers to a local variable, so it is cleared as soon
    // as the menu has used it.
    MainMenuController::SetBackgroundFactory({});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->starts, 1);
    // The menu's own backdrop is built only when no map is supplied.
    EXPECT_FALSE(Exists("Menu/Backdrop"));

    // Puts the map where a visit to the achievements page would leave it, without making that
    // switch first.
    map->SetBackgroundOffset({200, 0});
    menu.SwithToPage(MainMenuPages::General);
    // One frame leaves the page on its way between x = 640 and 0, so only the sign is checked; the
    // exact resting values are compared after the switch has ended.
    Frames(1);
    EXPECT_GT(menu.CurrentPage()->Object().transform().LocalPosition().x, 0.0f) << "from the right";
    Seconds(0.6f);
    EXPECT_EQ(map->offset, (Vector2{0, 0}));
    EXPECT_EQ(menu.CurrentPage()->Object().transform().LocalPosition(), (Vector3{0, 0, -5}));
}

TEST_F(MainMenuTest, BackOnTheGamePageQuits) {
    OpenMenu();
    BackKey();
    // With no switch running and no dialog open, the key goes straight to the page.
    EXPECT_TRUE(engine.Application().QuitRequested());
}

}  // namespace
}  // namespace Alpha::test
