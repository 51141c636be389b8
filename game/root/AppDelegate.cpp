/*
 * Ties the application's life cycle to the game's state: start-up, coming to the front, going to
 * the back, and reset. OstraInitAndRun registers the plugins on one host, runs it, and then opens
 * the saved game or the main menu. Until the foundation has started, activation only restarts the
 * play-time stretch and resigning does nothing. After that, resigning saves the state and
 * schedules reminders, and activation cancels them. SessionTicks, the start of the uncounted
 * stretch, links these steps, and the pointers in s_neighbours may be null, so each use tests
 * them.
 */
#include "game/root/AppDelegate.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/notifications/LocalNotifications.hpp"
#include "framework/core/profile/AppProfile.hpp"
#include "game/root/AdHelper.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "game/root/quest_button.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/DateTime.hpp"
#include "platform/io/Log.hpp"
#include "services/ads/AppodealPlugin.hpp"
#include "services/analytics/GameAnalyticsPlugin.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/GameCenterPluginExtension.hpp"
#include "services/gamecenter/GcAchievement.hpp"
#include "services/gamecenter/game/game_achievements.hpp"
#include "services/social/FacebookPlugin.hpp"

#include <memory>

namespace Alpha {
namespace {

// Local time hours before this still get today's noon reminder.
constexpr int QuestReminderLastHour = 4;
constexpr int QuestReminderHour = 12;
constexpr int FramesPerSecond = 60;

const platform::Clock& UtcClock() { return platform::Engine::Get().Time().UtcClock(); }
std::int64_t UtcNowTicks() { return UtcClock().UtcNowTicks(); }
bool FoundationStarted() { return Ostra::OstraFoundation::Instance().Started(); }

void SetUpSocial(Ostra::FacebookExtension& settings) {
    settings.ReadPermissions = {"user_friends"};
    settings.PublishPermissions.clear();
    settings.DefaultUserPictureSize = {85.0f, 85.0f};
    settings.LeadersTableSize = 4;
}

}  // namespace

void AppDelegate::ApplicationInit() {
    // Play time is counted from here until SaveStates first adds it to the player.
    SessionTicks = UtcNowTicks();
    platform::Engine::Get().Time().SetTargetFrameRate(FramesPerSecond);
    if (auto* controller = Object().GetComponent<SceneController>()) {
        if (platform::TouchManager* touches = controller->TouchManager()) {
            touches->SetMultiTouchEnabled(false);
        }
    }
}

void AppDelegate::ApplicationBecomeActive() {
    // Before the start, time in the background (the consent dialog left open) would count
    // as play time if the stretch were not restarted here.
    if (!FoundationStarted()) {
        SessionTicks = UtcNowTicks();
        return;
    }
    ApplicationBecomeActiveImpl();
}

// Separate from the event handler because OstraInitAndRun must do this work too: an activation
// that came before the start left it out.
void AppDelegate::ApplicationBecomeActiveImpl() {
    SessionTicks = UtcNowTicks();
    Ostra::LocalNotifications::CancelAll();
}

void AppDelegate::ApplicationResignActive() {
    if (!FoundationStarted()) {
        return;
    }
    // Saving comes first, so progress is already stored when the reminders are worked out.
    SaveStates();
    ScheduleQuestReminder();
    ScheduleBrokersReminder();
}

void AppDelegate::ScheduleQuestReminder() {
    const platform::DateTime now = platform::DateTime::Now(UtcClock());
    // Date() drops the time of day, so adding 12 hours gives noon of the same day.
    platform::DateTime noon = now.Date().AddTicks(QuestReminderHour * platform::Ticks::PerHour);
    // At 03:30 the hour is 3 and the reminder stays on today's noon; at 04:00 it moves to
    // tomorrow's.
    if (now.Fields().hour >= QuestReminderLastHour) {
        noon = noon.AddDays(1);
    }
    Ostra::LocalNotifications::Schedule(QuestReminderId, LangLibrary::GetText("Quest.Notification"), noon);
}

void AppDelegate::ScheduleBrokersReminder() {
    if (s_neighbours.Brokers == nullptr) {
        return;
    }
    Player& player = Player::RealPlayer();
    const BrokersLevel level = s_neighbours.Brokers->GetLevel(player.BrokerLevel());
    // A level that earns nothing never fills.
    if (level.Income <= 0) {
        return;
    }
    // Whole seconds until the store is full: with Capacity 1000, BrokerIncome 250 and Income 100
    // the result is 7, the half second being cut off.
    const std::int64_t secondsLeft = (level.Capacity - player.BrokerIncome()) / level.Income;
    // Zero or less means the store is full or will be within a second, so there is nothing to
    // announce.
    if (secondsLeft < 1) {
        return;
    }
    const platform::DateTime full = player.BrokerLastUse().AddTicks(secondsLeft * platform::Ticks::PerSecond);
    // Counted from the last use, the moment may already have passed; both sides are compared in
    // UTC, so the local offset plays no part.
    if (full.ToUniversalTime().Ticks() > UtcNowTicks()) {
        Ostra::LocalNotifications::Schedule(BrokersReminderId, LangLibrary::GetText("Notify.BrokersFull"), full);
    }
}

void AppDelegate::SaveStates() {
    // The map position is stored only while the map is open, and before the player is written
    // below.
    if (s_neighbours.Gameplay != nullptr && s_neighbours.WorldMap != nullptr && s_neighbours.Gameplay->WorldMapOpen()) {
        s_neighbours.WorldMap->SaveMapPosition();
    }
    Player& player = Player::RealPlayer();
    const std::int64_t now = UtcNowTicks();
    // Adds only the stretch since the last save. If it began at tick 100, a save at 160 adds 60
    // and one at 200 adds 40; without moving SessionTicks the second would add 100 and count 60
    // twice.
    player.SetInGameTicks(player.InGameTicks() + (now - SessionTicks));
    SessionTicks = now;
    // Must follow the play-time update, or the file would hold the old total.
    player.SaveToFile(true);
    if (GameSession* session = GameSession::Current()) {
        session->Save();
    }
}

// Made on first request and then shared, so plugins added by different callers gather on one host
// until Reset drops it.
Ostra::IOstraHostBuilder& AppDelegate::GetOrCreateOstraHost() {
    if (!s_host) {
        s_host.reset(new Ostra::OstraHostBuilder(Ostra::OstraFoundation::CreateHost()));
    }
    return *s_host;
}

// The order matters here: achievements are registered before the host that receives them, plugins
// are added before BuildAndRun, and a game or menu opens only after it.
void AppDelegate::OstraInitAndRun(bool adsTrackingConsented) {
    Player& player = Player::RealPlayer();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMuteMusic(!player.MusicEnabled());
        sound->SetMuteSfx(!player.SfxEnabled());
    }
    if (s_neighbours.ClickSound != nullptr) {
        s_neighbours.ClickSound->SetDefaultClick(SoundManager::GetClip(DefaultClickClip));
    }

    // This local pointer keeps the leaderboards alive through BuildAndRun, since the host setup is
    // handed only a raw pointer.
    const std::shared_ptr<Ostra::GameCenter::LeaderboardsCollection> leaderboards = RegisterGameAchievements();
    // The token is kept so that Reset can remove the handler; otherwise a later start would add a
    // second one and announce each gain twice.
    s_achievementChanged = Ostra::GameCenter::GameCenter::AchievementChanged().Add(&OnAchievementChanged);

    if (player.NoAds()) {
        Ostra::AppodealExtension& ads = Ostra::AppProfile::Appodeal();
        ads.EnableBanner = false;
        ads.EnableInterstitial = false;
    }

    Ostra::IOstraHostBuilder& host = GetOrCreateOstraHost();
    Ostra::Ads::AppodealPluginExtension::AddAppodeal(host, [&player, adsTrackingConsented](Ostra::AppodealExtension& ads) {
        if (Ostra::AppProfile::Instance().IsFree) {
            // The player's flag can only turn interstitials off: a setting that is already false
            // stays false.
            ads.EnableInterstitial = ads.EnableInterstitial && !player.NoAds();
        } else {
            ads.EnableInterstitial = false;
        }
        ads.HasConsent = adsTrackingConsented;
    });
    // SetUpSocial is passed as a function for the plugin to apply to its settings.
    Social::FacebookPluginExtension::AddFacebook(host, &SetUpSocial);
    Ostra::GameCenter::GameCenterPluginExtension::AddGameCenter(host, &Ostra::GameCenter::GameCenter::Achievements(),
                                                                leaderboards.get());
    GameAnalyticsPluginExtension::AddGameAnalytics(host);
    host.BuildAndRun();

    switch (player.CurrentState()) {
    case Player::SessionState::Campaign:
        GameSession::Load(GameSession::Type::Campaign);
        break;
    case Player::SessionState::Scenario:
        GameSession::Load(GameSession::Type::Scenario);
        break;
    // Any state without a saved game to resume leads to the main menu.
    default:
        if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
            switcher->SwitchScene("MainMenu", std::make_shared<VerticalSceneTranslator>(0.0f));
        }
        break;
    }
    // The paid edition gets the no-ads flag and its card once; the flag then stops this branch on
    // later starts. Passing false leaves the money of a game loaded just above unchanged.
    if (!Ostra::AppProfile::Instance().IsFree && !player.NoAds()) {
        AdHelper::DisableFreeVersionAds(false);
    }
    ShowQuestButtonOnceTheFirstFrameIsOut();
    ApplicationBecomeActiveImpl();
}

void AppDelegate::ShowQuestButtonOnceTheFirstFrameIsOut() {
    platform::Engine& engine = platform::Engine::Get();
    // When the frame has already come there is nothing to wait for, and the handler below isn't
    // needed.
    if (engine.Time().FrameCount() >= QuestButtonFrame) {
        Help::QuestControlButtonVisible(true);
        return;
    }
    // The loading screen's first frame does not show the quest panel, and building it (its
    // atlas, its labels' faces) would hold that frame back: it is built as the frame after it
    // starts, a fixed frame, so scripted runs stay repeatable. A reset meanwhile drops it.
    auto token = std::make_shared<platform::Signal<>::Token>();
    *token = engine.FrameStarted().Add([token, run = s_runs] {
        platform::Engine& current = platform::Engine::Get();
        // Waits only while the run is unchanged. After a reset the test fails at once, so the
        // handler goes on to remove itself and shows nothing.
        if (run == s_runs && current.Time().FrameCount() < QuestButtonFrame) {
            return;
        }
        // The handler needs its own token, which exists only once Add has returned; that is why
        // the token sits in shared storage filled after the lambda is made.
        current.FrameStarted().Remove(*token);
        if (run == s_runs) {
            Help::QuestControlButtonVisible(true);
        }
    });
}

void AppDelegate::OnAchievementChanged(Ostra::GameCenter::GcAchievement& achievement, Ostra::GameCenter::DataSource source) {
    // Values read back from the service are not news to the player.
    if (source != Ostra::GameCenter::DataSource::Local || !achievement.Gained()) {
        return;
    }
    if (s_neighbours.Achievements != nullptr) {
        s_neighbours.Achievements->ShowAchievement(achievement);
    }
}

void AppDelegate::Reset() {
    if (s_achievementChanged) {
        Ostra::GameCenter::GameCenter::AchievementChanged().Remove(*s_achievementChanged);
        s_achievementChanged.reset();
    }
    // Makes the run number held by a waiting frame handler stale, so it cannot show the button in
    // the next run.
    ++s_runs;
    s_host.reset();
    s_neighbours = {};
    SessionTicks = 0;
}

}  // namespace Alpha
