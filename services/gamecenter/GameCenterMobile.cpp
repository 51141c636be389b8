#include "services/gamecenter/GameCenterMobile.hpp"

#include "framework/core/StepRoutine.hpp"
#include "services/gamecenter/ISyncOperationContext.hpp"

#include <optional>

namespace Ostra::GameCenter {

namespace {

// What a batch callback received; shared with the callback, which may come after the
// routine that waits for it has gone.
struct BatchAnswer {
    bool finished = false;
    std::optional<GameCenterEventArgs> args;
};

// Makes the batch's platform call when the batch needs processing; null when it does not.
template <class T, class Call>
std::shared_ptr<BatchAnswer> StartBatch(const SyncOperationData<T>& batch, const Call& call) {
    if (!batch.NeedToProcess()) {
        return nullptr;
    }
    auto answer = std::make_shared<BatchAnswer>();
    call(batch.Collection(), [answer](GameCenter*, const GameCenterEventArgs& args) {
        answer->args = args;
        answer->finished = true;
    });
    return answer;
}

template <class T>
void FinishBatch(SyncOperationData<T>& batch, const BatchAnswer& answer) {
    batch.ProcessingResult = answer.args ? answer.args->ResultCode : GameCenterResultCodes::UnknownException;
}

// One flat routine (no nested ones), so the guard around it also covers the batch calls.
template <class AchievementsCall, class LeaderboardsCall>
StepRoutine ProcessContext(std::shared_ptr<ISyncOperationContext> context, AchievementsCall achievements,
                           LeaderboardsCall leaderboards) {
    if (const auto answer = StartBatch(context->Achievements(), achievements)) {
        while (!answer->finished) {
            co_yield nullptr;
        }
        FinishBatch(context->Achievements(), *answer);
    }
    if (const auto answer = StartBatch(context->Leaderboards(), leaderboards)) {
        while (!answer->finished) {
            co_yield nullptr;
        }
        FinishBatch(context->Leaderboards(), *answer);
    }
}

}  // namespace

std::shared_ptr<IRoutine> GameCenterMobile::RequestData(std::shared_ptr<ISyncOperationContext> context) {
    return std::make_shared<StepRoutine>(ProcessContext(
        std::move(context),
        [this](const AchievementBatch& batch, GameCenterEventHandler done) { LoadAchievementsImpl(batch, std::move(done)); },
        [this](const LeaderboardBatch& batch, GameCenterEventHandler done) { LoadLeaderboardsImpl(batch, std::move(done)); }));
}

std::shared_ptr<IRoutine> GameCenterMobile::SubmitData(std::shared_ptr<ISyncOperationContext> context) {
    return std::make_shared<StepRoutine>(ProcessContext(
        std::move(context),
        [this](const AchievementBatch& batch, GameCenterEventHandler done) { SubmitAchievementsImpl(batch, std::move(done)); },
        [this](const LeaderboardBatch& batch, GameCenterEventHandler done) {
            SubmitLeaderboardsImpl(batch, std::move(done));
        }));
}

}  // namespace Ostra::GameCenter
