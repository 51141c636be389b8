#pragma once

#include "framework/core/ComponentWrapper.hpp"
#include "framework/core/Event.hpp"
#include "framework/core/IRoutine.hpp"
#include "framework/core/LogLevel.hpp"
#include "platform/engine/Routine.hpp"
#include "services/gamecenter/AchievementsCollection.hpp"
#include "services/gamecenter/DataSource.hpp"
#include "services/gamecenter/GameCenterEventArgs.hpp"
#include "services/gamecenter/GameCenterObjectsCollection.hpp"
#include "services/gamecenter/LeaderboardsCollection.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Ostra::GameCenter {

class ISyncOperationContext;
struct GameCenterSettings;

// The game-services module: its static facade and the base of its platform instance. The
// facade keeps the registered achievements and leaderboards, which count locally at once,
// the started state, the change and synchronisation events, the periodic synchronisation and
// the platform views; every platform operation goes to the one platform instance, a
// component on a child of the framework's foundation ("OstraGameCenter"), made on first use
// as the Google Play variant.
//
// A synchronisation is a routine on the instance (sync_routine.cpp): it waits for a signed-in
// player, loads the remote values once, submits what the service lacks and reports one
// result to every callback that waited for it. At most one runs; SyncInProgress is true
// exactly while it does, and every way out of it (its end, a failing step, the instance
// going away) calls the waiting callbacks once.
//
// Main thread only: the platform's answers are handed to the main thread before they reach
// the module.
class GameCenter : public ComponentWrapper {
public:
    static constexpr const char* UNIQUE_NAME = "OstraGameCenter";
    static constexpr float MinAutosyncPeriod = 10.0f;
    // A completion counted here is submitted this many seconds later.
    static constexpr float CompletionSyncDelay = 0.5f;
    // Seconds of game time between sign-in checks while no player is signed in.
    static constexpr float AuthenticationRetrySeconds = 5.0f;

    // The platform instance. Needs the framework foundation started (its not-started error).
    static GameCenter& Instance();
    // Uses `instance` (a variant made by the caller, the dummy in tests) as the platform
    // instance; nullptr forgets it.
    static void SetInstance(GameCenter* instance);
    // The class-wide state to its initial values: no instance, not started, empty
    // collections, no waiting callbacks, no subscribers (tests, a new engine).
    static void ResetStatics();

    static bool Supported();
    static bool Started();
    // Starts with the current collections and the profile's record ("Start" of the platform;
    // the name is the engine's start hook here).
    static void StartModule();
    // Starts with the collections of `settings` (the plug-in's entry). Nothing once started.
    static void Run(const GameCenterSettings& settings);

    static AchievementsCollection& Achievements();
    static void SetAchievements(std::shared_ptr<AchievementsCollection> achievements);
    static LeaderboardsCollection& Leaderboards();
    static void SetLeaderboards(std::shared_ptr<LeaderboardsCollection> leaderboards);

    static Ostra::LogLevel LogLevel();
    static void SetLogLevel(Ostra::LogLevel level);
    static bool LoadAchievementsOnce();
    static void SetLoadAchievementsOnce(bool value);
    static bool LoadLeaderboardsOnce();
    static void SetLoadLeaderboardsOnce(bool value);
    // Seconds; never below MinAutosyncPeriod.
    static float AutosyncPeriod();
    static void SetAutosyncPeriod(float seconds);
    static bool EnableAutosync();
    static void SetEnableAutosync(bool value);
    static bool SyncInProgress();
    static bool Authenticated();
    static bool ShowsCompletionBanner();
    static void SetShowsCompletionBanner(bool value);

    // The platform's own views; the callback gets the result when the view closes, or at
    // once for a refusal. Need the module started.
    static void ShowAchievements(GameCenterEventHandler callback);
    static void ShowLeaderboards(GameCenterEventHandler callback);
    // Starts a synchronisation after `predelay` seconds of game time, unless one runs; the
    // callback (may be empty) waits for the end of the running or the new one. Needs the
    // module started.
    static void Synchronize(GameCenterEventHandler callback = {});
    static void Synchronize(float predelay, GameCenterEventHandler callback);
    // Resets every object and the platform side; during a synchronisation also once more when
    // it ends. Needs the module started.
    static void ResetAllData();

    // Whether Started() equals `value`; a mismatch with `throwError` raises
    // InvalidOperationError "It's not permitted to call this method before/after SDK has been
    // started".
    static bool AssertStarted(bool value, bool throwError);
    static void AddSyncCallback(GameCenterEventHandler callback);
    // Takes the waiting callbacks and calls them, in the order they were added, with the
    // platform instance (if any) as sender.
    static void InvokeSyncCallback(const GameCenterEventArgs& args);

    // Raised after a Local or Remote change of a value or a rise of a score.
    static Event<GcAchievement&, DataSource>& AchievementChanged();
    static Event<GcLeaderboard&, DataSource>& LeaderboardChanged();
    // Raised when a synchronisation begins its exchange (after sign-in) and when it ends it.
    static Event<GameCenter*, const GameCenterEventArgs&>& BeforeSync();
    static Event<GameCenter*, const GameCenterEventArgs&>& AfterSync();

    // The objects' reports of their Local and Remote changes: to the platform instance when
    // there is one, else the events alone.
    static void NotifyAchievementChanged(GcAchievement& achievement, DataSource source);
    static void NotifyLeaderboardChanged(GcLeaderboard& leaderboard, DataSource source);
    static void NotifyShowAchievementPopup(GcAchievement& achievement);

    // Appends to `pending`, one object per frame in collection order, every object that is
    // not synchronised.
    template <class T>
    static platform::Routine SelectPendingObjects(const GameCenterObjectsCollection<T>& collection,
                                                  std::vector<std::shared_ptr<T>>& pending) {
        for (int i = 0; i < collection.Count(); ++i) {
            const std::shared_ptr<T>& item = collection[i];
            if (!item->Synchronized()) {
                pending.push_back(item);
            }
            co_await platform::NextFrame();
        }
    }

    // The platform operations, implemented by the variants.
    virtual Ostra::LogLevel LogLevelImpl() = 0;
    virtual void SetLogLevelImpl(Ostra::LogLevel level) = 0;
    virtual bool SupportedImpl() = 0;
    virtual void StartImpl(const GameCenterSettings& settings) = 0;
    virtual std::string PlayerNameImpl() = 0;
    virtual bool AuthenticatedImpl() = 0;
    virtual bool ShowsCompletionBannerImpl() = 0;
    virtual void SetShowsCompletionBannerImpl(bool value) = 0;
    virtual void ShowAchievementsImpl(GameCenterEventHandler callback) = 0;
    virtual void ShowLeaderboardsImpl(GameCenterEventHandler callback) = 0;
    // Routines that load or submit the context's batches and leave each batch's result set;
    // null when everything was settled at once.
    virtual std::shared_ptr<IRoutine> RequestData(std::shared_ptr<ISyncOperationContext> context) = 0;
    virtual std::shared_ptr<IRoutine> SubmitData(std::shared_ptr<ISyncOperationContext> context) = 0;
    virtual void ResetAllDataImpl() = 0;

    virtual void OnAchievementChanged(GcAchievement& achievement, DataSource source);
    virtual void OnLeaderboardChanged(GcLeaderboard& leaderboard, DataSource source);
    virtual void OnShowAchievementPopup(GcAchievement& achievement);
    virtual void OnBeforeSync();
    virtual void OnAfterSync(const GameCenterEventArgs& args);

    // The synchronisation routine (started by Synchronize).
    platform::Routine SyncRoutine(float predelay);

protected:
    GameCenter() = default;

    // The automatic synchronisation's countdown (scaled time).
    void Update() override;
    // A synchronisation stopped with its instance ends Failed for its waiting callbacks.
    void OnDisable() override;

private:
    struct State;
    static std::unique_ptr<State>& StateSlot();
    static State& Statics();
    static void StartWith(const GameCenterSettings& settings);
    static void InitializeGameCenterObjects(GameCenter& instance);
};

}  // namespace Ostra::GameCenter
