// The synchronisation routine of GameCenter.

#include "framework/core/RoutineHelper.hpp"
#include "framework/core/TryExecuteRoutine.hpp"
#include "platform/io/Log.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/ISyncOperationContext.hpp"
#include "services/gamecenter/game_center_state.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace Ostra::GameCenter {

namespace {

// A data routine whose failing step is logged and ends it, leaving its batches as they are.
platform::Routine RunGuarded(std::shared_ptr<IRoutine> routine) {
    if (!routine) {
        co_return;
    }
    co_await RoutineHelper::AsEngineRoutine(std::make_shared<TryExecuteRoutine>(std::move(routine)));
}

}  // namespace

platform::Routine GameCenter::SyncRoutine(float predelay) {
    GameCenterResultCodes result = GameCenterResultCodes::Failed;
    bool exchanged = false;
    bool unsupported = false;
    try {
        if (predelay > 0.0f) {
            co_await platform::WaitSeconds(predelay);
        }
        Statics().autosynchTimer = AutosyncPeriod();
        for (;;) {
            if (!SupportedImpl()) {
                unsupported = true;
                break;
            }
            if (AuthenticatedImpl()) {
                break;
            }
            co_await platform::WaitSeconds(AuthenticationRetrySeconds);
        }
        if (!unsupported) {
            OnBeforeSync();
            exchanged = true;
            if (!Statics().loadAchievementsOnce) {
                Statics().achievementsLoaded = false;
            }
            if (!Statics().loadLeaderboardsOnce) {
                Statics().leaderboardsLoaded = false;
            }
            const bool achievementsWereLoaded = Statics().achievementsLoaded;
            const bool leaderboardsWereLoaded = Statics().leaderboardsLoaded;

            auto load = std::make_shared<SyncOperationContext>();
            if (!achievementsWereLoaded) {
                load->Achievements().SetCollection(Achievements().ToArray());
            }
            if (!leaderboardsWereLoaded) {
                load->Leaderboards().SetCollection(Leaderboards().ToArray());
            }
            if (load->NeedToProcess()) {
                co_await RunGuarded(RequestData(load));
            }
            // A failed load is tried again by the next synchronisation.
            if (!achievementsWereLoaded) {
                Statics().achievementsLoaded = load->Achievements().ProcessedSuccessfullyOrEmpty();
            }
            if (!leaderboardsWereLoaded) {
                Statics().leaderboardsLoaded = load->Leaderboards().ProcessedSuccessfullyOrEmpty();
            }
            const bool achievementsLoaded = Statics().achievementsLoaded;
            const bool leaderboardsLoaded = Statics().leaderboardsLoaded;

            auto submit = std::make_shared<SyncOperationContext>();
            if (achievementsLoaded) {
                std::vector<std::shared_ptr<GcAchievement>> pending;
                pending.reserve(static_cast<std::size_t>(Achievements().Count()));
                co_await SelectPendingObjects(Achievements(), pending);
                submit->Achievements().SetCollection(std::move(pending));
            }
            if (leaderboardsLoaded) {
                std::vector<std::shared_ptr<GcLeaderboard>> pending;
                pending.reserve(static_cast<std::size_t>(Leaderboards().Count()));
                co_await SelectPendingObjects(Leaderboards(), pending);
                submit->Leaderboards().SetCollection(std::move(pending));
            }
            if (submit->NeedToProcess()) {
                co_await RunGuarded(SubmitData(submit));
            }
            const bool achievementsSubmitted = achievementsLoaded && submit->Achievements().ProcessedSuccessfullyOrEmpty();
            const bool leaderboardsSubmitted = leaderboardsLoaded && submit->Leaderboards().ProcessedSuccessfullyOrEmpty();
            result = achievementsSubmitted && leaderboardsSubmitted ? GameCenterResultCodes::Ok
                                                                    : GameCenterResultCodes::Failed;
        }
    } catch (const std::exception& error) {
        platform::Log::Error("Game services: a step of the synchronisation failed");
        platform::Log::Exception(error);
        result = GameCenterResultCodes::Failed;
    } catch (...) {
        platform::Log::Error("Game services: a step of the synchronisation failed with an exception of unknown type");
        result = GameCenterResultCodes::Failed;
    }
    Statics().syncRoutine.Reset();
    if (unsupported) {
        InvokeSyncCallback(GameCenterEventArgs{GameCenterResultCodes::NotSupported, {}});
        co_return;
    }
    const GameCenterEventArgs args{result, {}};
    if (exchanged) {
        OnAfterSync(args);
    }
    InvokeSyncCallback(args);
}

}  // namespace Ostra::GameCenter
