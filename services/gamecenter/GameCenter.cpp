/*
 * Runs the module's static side: one state object, made on first use, holds the collections,
 * flags, events, waiting callbacks and the handle of the running synchronisation, while platform
 * work goes to the instance. A start marks both collections read-only, lets their objects load
 * their data and only then starts the platform. Changes of the objects come in through the Notify
 * functions, raise the events and may ask for a synchronisation, as Update does periodically.
 * Callbacks wait in one list, which InvokeSyncCallback empties.
 */
#include "services/gamecenter/GameCenter.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "services/gamecenter/GameCenterSettings.hpp"
#include "services/gamecenter/GameCenter_GooglePlay.hpp"
#include "services/gamecenter/game_center_state.hpp"

#include <algorithm>
#include <utility>

namespace Ostra::GameCenter {

// A function-local static, so the slot exists whenever it is first asked for, whatever the order
// in which other statics are initialised.
std::unique_ptr<GameCenter::State>& GameCenter::StateSlot() {
    static std::unique_ptr<State> state;
    return state;
}

GameCenter::State& GameCenter::Statics() {
    std::unique_ptr<State>& state = StateSlot();
    if (!state) {
        state = std::make_unique<State>();
    }
    return *state;
}

// The whole state object is replaced, so references taken earlier from the event accessors dangle
// afterwards and must be fetched again. The settings record is assigned in place instead, and
// references to it stay valid.
void GameCenter::ResetStatics() {
    StateSlot() = std::make_unique<State>();
    GameCenterSettings::ProfileSettings() = GameCenterSettings{};
}

GameCenterSettings& GameCenterSettings::ProfileSettings() {
    static GameCenterSettings settings;
    return settings;
}

GameCenter& GameCenter::Instance() {
    State& state = Statics();
    if (!state.instance) {
        OstraFoundation::AssertStarted();
        GameCenter& made =
            OstraFoundation::Instance().GetExtensionComponentInstance<GameCenter_GooglePlay>(UNIQUE_NAME);
        // Stored before the banner call, so code reached from there that asks for Instance() finds
        // this object.
        state.instance = &made;
        made.SetShowsCompletionBannerImpl(false);
    }
    return *state.instance;
}

void GameCenter::SetInstance(GameCenter* instance) { Statics().instance = instance; }

bool GameCenter::Supported() { return Instance().SupportedImpl(); }
bool GameCenter::Started() { return Statics().started; }

void GameCenter::StartModule() {
    if (Statics().started) {
        return;
    }
    // A fresh record carries just the two current collections; its other fields keep their
    // defaults.
    GameCenterSettings current;
    current.Achievements = Statics().achievements;
    current.Leaderboards = Statics().leaderboards;
    StartWith(current);
}

void GameCenter::Run(const GameCenterSettings& settings) {
    State& state = Statics();
    if (state.started) {
        return;
    }
    // A collection left out of the settings becomes an empty one, since Achievements() and
    // Leaderboards() dereference these pointers without a check.
    state.achievements = settings.Achievements ? settings.Achievements : std::make_shared<AchievementsCollection>();
    state.leaderboards = settings.Leaderboards ? settings.Leaderboards : std::make_shared<LeaderboardsCollection>();
    StartWith(settings);
}

void GameCenter::StartWith(const GameCenterSettings& settings) {
    State& state = Statics();
    state.achievements->ReadOnly = true;
    state.leaderboards->ReadOnly = true;
    // Outside the try block: the error for a foundation that is not started reaches the caller,
    // unlike a failure of the platform's own start.
    GameCenter& instance = Instance();
    // Runs while `started` is still false on a first start, so a completion reported during
    // loading cannot trigger a synchronisation through OnAchievementChanged.
    InitializeGameCenterObjects(instance);
    try {
        instance.StartImpl(settings);
        // Set only after StartImpl returns. When it throws, the error is logged and the module
        // stays not started, so a later StartModule or Run tries again and loads the objects' data
        // once more.
        state.started = true;
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
    }
}

void GameCenter::InitializeGameCenterObjects(GameCenter&) {
    for (const auto& achievement : Achievements()) {
        achievement->OnLoadData();
    }
    for (const auto& leaderboard : Leaderboards()) {
        leaderboard->OnLoadData();
    }
}

AchievementsCollection& GameCenter::Achievements() { return *Statics().achievements; }
LeaderboardsCollection& GameCenter::Leaderboards() { return *Statics().leaderboards; }

void GameCenter::SetAchievements(std::shared_ptr<AchievementsCollection> achievements) {
    if (!achievements) {
        // Null is refused here because the getters return a reference to the pointed-to
        // collection.
        throw platform::ArgumentNullError("achievements");
    }
    Statics().achievements = std::move(achievements);
}

void GameCenter::SetLeaderboards(std::shared_ptr<LeaderboardsCollection> leaderboards) {
    if (!leaderboards) {
        throw platform::ArgumentNullError("leaderboards");
    }
    Statics().leaderboards = std::move(leaderboards);
}

// The accessors that go through Instance() make the platform object on first use and so need the
// foundation started; those that use Statics() work without either.
Ostra::LogLevel GameCenter::LogLevel() { return Instance().LogLevelImpl(); }
void GameCenter::SetLogLevel(Ostra::LogLevel level) { Instance().SetLogLevelImpl(level); }
bool GameCenter::LoadAchievementsOnce() { return Statics().loadAchievementsOnce; }
void GameCenter::SetLoadAchievementsOnce(bool value) { Statics().loadAchievementsOnce = value; }
bool GameCenter::LoadLeaderboardsOnce() { return Statics().loadLeaderboardsOnce; }
void GameCenter::SetLoadLeaderboardsOnce(bool value) { Statics().loadLeaderboardsOnce = value; }
float GameCenter::AutosyncPeriod() { return Statics().autosynchPeriod; }
// Shorter periods are raised to the minimum: 3 becomes 10, while 30 stays 30. The countdown
// already running is not touched, so the new period counts from its next refill in Update.
void GameCenter::SetAutosyncPeriod(float seconds) { Statics().autosynchPeriod = std::max(seconds, MinAutosyncPeriod); }
bool GameCenter::EnableAutosync() { return Statics().enableAutosync; }
void GameCenter::SetEnableAutosync(bool value) { Statics().enableAutosync = value; }
bool GameCenter::SyncInProgress() { return Statics().syncRoutine.IsRunning(); }
bool GameCenter::Authenticated() { return Instance().AuthenticatedImpl(); }
bool GameCenter::ShowsCompletionBanner() { return Instance().ShowsCompletionBannerImpl(); }
void GameCenter::SetShowsCompletionBanner(bool value) { Instance().SetShowsCompletionBannerImpl(value); }

void GameCenter::ShowAchievements(GameCenterEventHandler callback) {
    AssertStarted(true, true);
    Instance().ShowAchievementsImpl(std::move(callback));
}

void GameCenter::ShowLeaderboards(GameCenterEventHandler callback) {
    AssertStarted(true, true);
    Instance().ShowLeaderboardsImpl(std::move(callback));
}

void GameCenter::Synchronize(GameCenterEventHandler callback) { Synchronize(0.0f, std::move(callback)); }

void GameCenter::Synchronize(float predelay, GameCenterEventHandler callback) {
    AssertStarted(true, true);
    // Added before the check below, so the callback waits for whichever synchronisation runs. When
    // one is already running, `predelay` has no effect.
    AddSyncCallback(std::move(callback));
    if (SyncInProgress()) {
        return;
    }
    GameCenter& instance = Instance();
    // The handle is stored before the first step runs, so a routine that ends in that step
    // leaves none behind.
    instance.StartRoutine(instance.SyncRoutine(predelay), Statics().syncRoutine);
}

void GameCenter::ResetAllData() {
    AssertStarted(true, true);
    if (SyncInProgress()) {
        // The reset below happens at once as well; this second one clears what the running
        // exchange may still write into the objects. It relies on SyncInProgress() being false by
        // the time the callbacks are called, or it would queue itself again.
        AddSyncCallback([](GameCenter*, const GameCenterEventArgs&) { ResetAllData(); });
    }
    for (const auto& achievement : Achievements()) {
        achievement->Reset();
    }
    for (const auto& leaderboard : Leaderboards()) {
        leaderboard->Reset();
    }
    Instance().ResetAllDataImpl();
}

bool GameCenter::AssertStarted(bool value, bool throwError) {
    const bool started = Statics().started;
    if (started == value) {
        return true;
    }
    if (throwError) {
        // The state decides the wording: already started when `value` is false gives "after", not
        // yet started when `value` is true gives "before".
        throw platform::InvalidOperationError(started
                                                  ? "It's not permitted to call this method after SDK has been started"
                                                  : "It's not permitted to call this method before SDK has been started");
    }
    return false;
}

void GameCenter::AddSyncCallback(GameCenterEventHandler callback) {
    if (callback) {
        Statics().syncCallback.push_back(std::move(callback));
    }
}

void GameCenter::InvokeSyncCallback(const GameCenterEventArgs& args) {
    State& state = Statics();
    // The list is emptied before the first call, so a callback that asks for another
    // synchronisation adds to a new list and is not called in this loop.
    const std::vector<GameCenterEventHandler> callbacks = std::exchange(state.syncCallback, {});
    GameCenter* sender = state.instance.Get();
    for (const GameCenterEventHandler& callback : callbacks) {
        callback(sender, args);
    }
}

Event<GcAchievement&, DataSource>& GameCenter::AchievementChanged() { return Statics().achievementChanged; }
Event<GcLeaderboard&, DataSource>& GameCenter::LeaderboardChanged() { return Statics().leaderboardChanged; }
Event<GameCenter*, const GameCenterEventArgs&>& GameCenter::BeforeSync() { return Statics().beforeSync; }
Event<GameCenter*, const GameCenterEventArgs&>& GameCenter::AfterSync() { return Statics().afterSync; }

void GameCenter::NotifyAchievementChanged(GcAchievement& achievement, DataSource source) {
    // Reads the stored instance rather than calling Instance(), so a mere change of a value never
    // creates the platform object.
    if (GameCenter* instance = Statics().instance.Get()) {
        instance->OnAchievementChanged(achievement, source);
    } else {
        AchievementChanged().Raise(achievement, source);
    }
}

void GameCenter::NotifyLeaderboardChanged(GcLeaderboard& leaderboard, DataSource source) {
    if (GameCenter* instance = Statics().instance.Get()) {
        instance->OnLeaderboardChanged(leaderboard, source);
    } else {
        LeaderboardChanged().Raise(leaderboard, source);
    }
}

// Without an instance the request is dropped: unlike the change reports, it has no event to fall
// back on.
void GameCenter::NotifyShowAchievementPopup(GcAchievement& achievement) {
    if (GameCenter* instance = Statics().instance.Get()) {
        instance->OnShowAchievementPopup(achievement);
    }
}

void GameCenter::OnAchievementChanged(GcAchievement& achievement, DataSource source) {
    AchievementChanged().Raise(achievement, source);
    // Before the start (a failed platform start) a completion only counts here: the
    // synchronisation after a later start sends it.
    if (source == DataSource::Local && achievement.Gained() && Started()) {
        Synchronize(CompletionSyncDelay, {});
    }
}

void GameCenter::OnLeaderboardChanged(GcLeaderboard& leaderboard, DataSource source) {
    LeaderboardChanged().Raise(leaderboard, source);
}

void GameCenter::OnShowAchievementPopup(GcAchievement&) {}

void GameCenter::OnBeforeSync() { BeforeSync().Raise(this, GameCenterEventArgs{}); }

void GameCenter::OnAfterSync(const GameCenterEventArgs& args) { AfterSync().Raise(this, args); }

void GameCenter::Update() {
    State& state = Statics();
    // The countdown stands still during a synchronisation and while autosync is off, then goes on
    // from where it stopped.
    if (!state.started || !state.enableAutosync || SyncInProgress()) {
        return;
    }
    state.autosynchTimer -= platform::Engine::Get().Time().DeltaTime();
    if (state.autosynchTimer <= 0.0f) {
        // Refilled with the full period, dropping any overshoot: with a period of 10, a timer at
        // 0.02 and a frame of 0.05 reach -0.03 and restart at 10.
        state.autosynchTimer = AutosyncPeriod();
        Synchronize(0.0f, {});
    }
}

void GameCenter::OnDisable() {
    State& state = Statics();
    // An object that is no longer the current instance must not stop the synchronisation or fail
    // the callbacks of its replacement.
    if (state.instance.Get() != this) {
        return;
    }
    // The engine may already have stopped the routine with its object; callbacks still
    // waiting belong to a synchronisation that can no longer end.
    if (state.syncRoutine.IsRunning()) {
        StopRoutine(state.syncRoutine);
    }
    // Cleared before the callbacks run, so that a reset queued by ResetAllData sees no
    // synchronisation in progress.
    state.syncRoutine.Reset();
    if (!state.syncCallback.empty()) {
        InvokeSyncCallback(GameCenterEventArgs{GameCenterResultCodes::Failed, {}});
    }
}

}  // namespace Ostra::GameCenter
