/*
 * Runs the application's start-up against a memory disk and checks what it leaves behind: the
 * scene it opens, the restored session, the plugins, the ad switches, the sound mutes and the
 * calls made to neighbouring parts of the game. The fixture loads a first scene with the delegate
 * and the sound manager, then a test sets up the profile or a save, calls OstraInitAndRun and
 * steps frames. Much of the state is static, so the fixture clears it before and after a test.
 */
#include "core/events/Events.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/storage/StorageOld.hpp"
#include "game/root/AppDelegate.hpp"
#include "game/root/GameRootHost.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/scene_shadow.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "framework/core/profile/AppProfile.hpp"
#include "platform/engine/SceneObject.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/GcAchievement.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Stands in for three interfaces at once and writes their calls to one list, so a test can check
// the order across them as well as the calls themselves.
class RecordingNeighbours : public IQuestPanel, public IDefaultClickSound, public IAchievementDialogs {
public:
    void ShowAchievement(Ostra::GameCenter::GcAchievement& achievement) override {
        calls.push_back("achievement " + achievement.Identifier);
    }
    void QuestControlButtonVisible(bool visible) override { calls.push_back(visible ? "quest button on" : "quest button off"); }
    void HideQuestButton(bool) override { calls.push_back("hide quest button"); }
    void SetDefaultClick(std::shared_ptr<const platform::AudioClip>) override { calls.push_back("default click"); }

    std::vector<std::string> calls;
};

// A first scene carrying the game's root camera (with the delegate) and the sound manager,
// the registered "MainMenu" and "Gameplay" scenes, the session host of the game root, and
// the profile and saves on the memory disk.
class StartupRunTest : public Ostra::testing::FrameworkFixture {
protected:
    StartupRunTest() {
        // Clears what an earlier test may have left in the statics before anything below is
        // installed.
        SceneController::Reset();
        SoundManager::Reset();
        Help::ResetMetrics();
        AppDelegate::Reset();
        Ostra::GameCenter::GameCenter::ResetStatics();
        AchievementProgress::SetRegistry(nullptr);
        Events::ResetInstance();
        GameSessionCache::ResetInstance();
        GameSession::SetCurrent(nullptr);
        // The clock is installed before the player is created, so the new player never exists
        // without the test's clock.
        Player::SetClock(&clock);
        Player::SetRealPlayer(std::make_unique<Player>());
        StorageOld::Configure(fileSystem, DataDir);
        GameSession::SetHost(&host);
        // These are raw pointers to a member of the fixture, which is why the destructor resets
        // the delegate while that member is still alive.
        AppDelegate::SetNeighbours({.Quests = &neighbours, .Achievements = &neighbours, .ClickSound = &neighbours});

        platform::Resources& resources = engine->Resources();
        resources.RegisterSceneAsset(SceneController::RootCameraAsset, [](platform::SceneObject& object) {
            // The delegate is on the object before the camera is built around it.
            object.AddComponent<AppDelegate>();
            BuildRootCamera(object);
        });
        RegisterSoundManagerAsset(resources);
        RegisterSceneShadow(resources);
        // The lambda runs later, when the scene is loaded. Capturing the resources by reference
        // works because the engine owns them and outlives its scenes.
        engine->Scenes().RegisterScene("First", [&resources](platform::SceneObject&) {
            resources.Load<platform::SceneAsset>(SceneController::RootCameraAsset)->Instantiate();
            resources.Load<platform::SceneAsset>(SoundManagerAsset)->Instantiate();
        });
        for (const char* name : {"MainMenu", "Gameplay"}) {
            engine->Scenes().RegisterScene(name, [](platform::SceneObject&) {});
        }
        engine->Scenes().LoadScene("First");
    }
    ~StartupRunTest() override {
        // The host is a member of this class and dies right after this body, so the session must
        // let go of its address first.
        GameSession::SetHost(nullptr);
        GameSession::SetCurrent(nullptr);
        AppDelegate::Reset();
        Ostra::GameCenter::GameCenter::ResetStatics();
        AchievementProgress::SetRegistry(nullptr);
        Player::SetRealPlayer(nullptr);
        Player::SetClock(nullptr);
        GameSessionCache::ResetInstance();
        Events::ResetInstance();
        // The engine is destroyed here, ahead of the base class, while the host and the recorder
        // still exist for anything its teardown calls. The resets that follow then clear the
        // statics tied to its scenes.
        engine.reset();
        Help::ResetMetrics();
        SoundManager::Reset();
        SceneController::Reset();
    }

    // Steps until the switch ends; the name of the one loaded scene then.
    std::string SceneAfterSwitch() {
        SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
        // The limit of 600 steps ends a switch that never completes, and the scene name then tells
        // the test what was loaded.
        for (int i = 0; i < 600 && switcher->TransitionInProgress(); ++i) {
            Step();
        }
        const auto loaded = engine->Scenes().LoadedScenes();
        // Any count other than one is returned as text such as "(2 scenes)", so a failed
        // comparison shows what went wrong.
        return loaded.size() == 1 ? loaded[0]->Name() : "(" + std::to_string(loaded.size()) + " scenes)";
    }

    GameRootHost host;
    RecordingNeighbours neighbours;
};

TEST_F(StartupRunTest, TheRunStartsTheFoundationAndOpensTheMenuWithoutASavedGame) {
    // The profile claims a campaign but no save exists, so the run has to fall back to the menu
    // with no current session.
    Player::RealPlayer().SetCurrentState(Player::SessionState::Campaign);
    ASSERT_FALSE(Ostra::OstraFoundation::Instance().Started());
    AppDelegate::OstraInitAndRun(true);
    EXPECT_TRUE(Ostra::OstraFoundation::Instance().Started());
    // No frame has been stepped yet, so the quest button is still due and missing from the list.
    EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"default click"}));
    EXPECT_EQ(AppDelegate::SessionTicks, clock.UtcNowTicks());
    EXPECT_TRUE(SceneTranslatorManager::Instance()->TransitionInProgress());
    EXPECT_EQ(SceneAfterSwitch(), "MainMenu");
    EXPECT_EQ(GameSession::Current(), nullptr);
}

// The loading screen's first frame does not show the quest panel: a start-up run before it
// is out shows the button as the second frame starts, once; one run later shows it at once.
TEST_F(StartupRunTest, TheQuestButtonIsShownFromTheFrameAfterTheFirstOn) {
    const auto shown = [this] { return std::count(neighbours.calls.begin(), neighbours.calls.end(), "quest button on"); };
    ASSERT_EQ(engine->Time().FrameCount(), 0);
    AppDelegate::OstraInitAndRun(true);
    // The pairs are a frame number and the expected count so far. The count turns to 1 at frame 2
    // and staying at 1 shows that the button is not switched on again.
    for (const auto& [frame, expected] : {std::pair{1, 0}, {2, 1}, {3, 1}, {4, 1}}) {
        Step();
        ASSERT_EQ(engine->Time().FrameCount(), frame);
        EXPECT_EQ(shown(), expected) << "frame " << frame;
    }
}

TEST_F(StartupRunTest, AStartUpRunAfterTheSecondFrameShowsTheQuestButtonAtOnce) {
    Step(2);
    AppDelegate::OstraInitAndRun(true);
    EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"default click", "quest button on"}));
    // Two more frames must not add a second call from a pending request.
    Step(2);
    EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"default click", "quest button on"}));
}

// A start-up forgotten before its second frame never shows the button.
TEST_F(StartupRunTest, AResetBeforeTheSecondFrameDropsTheQuestButtonDue) {
    AppDelegate::OstraInitAndRun(true);
    AppDelegate::Reset();
    // The recorder is connected again after the reset. Otherwise a request that survived it could
    // go unrecorded, and a count of zero would prove nothing.
    AppDelegate::SetNeighbours({.Quests = &neighbours, .Achievements = &neighbours, .ClickSound = &neighbours});
    Step(3);
    EXPECT_EQ(std::count(neighbours.calls.begin(), neighbours.calls.end(), "quest button on"), 0);
}

TEST_F(StartupRunTest, ASavedCampaignReopensInGameplayAfterOneSecond) {
    {
        // The inner scope destroys this session before the start-up, so the money checked later
        // has to come from the save.
        GameSession saved;
        saved.SetMoney(4'321);
        ASSERT_TRUE(saved.Save());
    }
    Player::RealPlayer().SetCurrentState(Player::SessionState::Campaign);
    AppDelegate::OstraInitAndRun(false);
    ASSERT_NE(GameSession::Current(), nullptr);
    EXPECT_EQ(GameSession::Current()->Money(), 4'321);

    SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    while (!switcher->AnimationInProgress()) {
        Step();
    }
    // A weak handle, so that the check further down can tell whether the root has been destroyed
    // in the meantime.
    platform::WeakHandle<platform::SceneObject> first = engine->Scenes().GetSceneByName("First")->FindRootObject("SceneRoot");
    const float startY = first->transform().LocalPosition().y;
    // The actions' first tick, then just under a second at 60 frames a second.
    Step(60);
    // The first of the 60 steps takes no time and the other 59 make 59 / 60 = 0.983 s, still
    // inside the delay of one second.
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->transform().LocalPosition().y, startY) << "the delay holds the first scene";
    EXPECT_EQ(SceneAfterSwitch(), "Gameplay");
}

TEST_F(StartupRunTest, ThePluginsAreAddedInOrderAndOnlyALocalGainShowsItsDialog) {
    AppDelegate::OstraInitAndRun(true);
    std::vector<std::string> plugins;
    // The cast reaches the builder's plugin list, which the returned host type does not offer
    // directly.
    for (const auto& plugin : static_cast<Ostra::OstraHostBuilder&>(AppDelegate::GetOrCreateOstraHost()).Plugins()) {
        plugins.push_back(plugin->Name());
    }
    EXPECT_EQ(plugins, (std::vector<std::string>{"Appodeal", "Facebook", "GameCenter", "GameAnalytics"}));

    auto& achievements = Ostra::GameCenter::GameCenter::Achievements();
    ASSERT_EQ(achievements.Count(), 42);
    // Drops the calls made by the start-up, so the list holds just what the scores below cause.
    neighbours.calls.clear();
    Ostra::GameCenter::GcAchievement& remote = *achievements[1];
    remote.SetScore(Ostra::GameCenter::DataSource::Remote, Ostra::GameCenter::GcAchievement::MaxScore, true);
    EXPECT_TRUE(neighbours.calls.empty()) << "a gain read from the service";
    // A different achievement from the remote one, since that one already has the full score and
    // could not gain again.
    Ostra::GameCenter::GcAchievement& local = *achievements[0];
    local.SetScore(Ostra::GameCenter::GcAchievement::MaxScore);
    EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"achievement " + local.Identifier}));
}

TEST_F(StartupRunTest, ThePaidEditionSetsTheNoAdsFlagAndTheFreeOneDoesNot) {
    for (const bool isFree : {false, true}) {
        SCOPED_TRACE(isFree ? "free" : "paid");
        AppDelegate::Reset();
        Ostra::GameCenter::GameCenter::ResetStatics();
        // A new player for each pass: the paid pass comes first and sets the flag, which would
        // otherwise carry over into the free pass.
        Player::SetRealPlayer(std::make_unique<Player>());
        profile->IsFree = isFree;
        AppDelegate::OstraInitAndRun(true);
        EXPECT_EQ(Player::RealPlayer().NoAds(), !isFree);
    }
}

TEST_F(StartupRunTest, WithTheNoAdsFlagBannersAndInterstitialsAreOffBeforeTheAdsStart) {
    Ostra::AppodealExtension& ads = Ostra::AppProfile::Appodeal();
    // Both switches are turned on first, so finding them off afterwards is the work of the
    // start-up.
    ads.EnableBanner = true;
    ads.EnableInterstitial = true;
    Player::RealPlayer().SetNoAds(true);
    AppDelegate::OstraInitAndRun(true);
    EXPECT_FALSE(ads.EnableBanner);
    EXPECT_FALSE(ads.EnableInterstitial);
    EXPECT_TRUE(Player::RealPlayer().NoAds());
}

TEST_F(StartupRunTest, MutedMusicLeavesTheProfilesMusicSettingAsItWas) {
    Player& player = Player::RealPlayer();
    // Music and effects get opposite settings, so mixing up the two would show. Muting through the
    // manager also writes to the profile, which is why the stored values are checked again after
    // the run.
    player.SetMusicEnabled(false);
    player.SetSfxEnabled(true);
    AppDelegate::OstraInitAndRun(true);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->MuteMusic());
    EXPECT_FALSE(sound->MuteSfx());
    EXPECT_FALSE(player.MusicEnabled());
    EXPECT_TRUE(player.SfxEnabled());
}

}  // namespace
}  // namespace Alpha::test
