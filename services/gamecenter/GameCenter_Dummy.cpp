/*
 * Answers requests without doing any work. View requests call their callback, if there is one,
 * before returning, while data requests only write a result code into the context.
 */
#include "services/gamecenter/GameCenter_Dummy.hpp"

#include "services/gamecenter/ISyncOperationContext.hpp"

namespace Ostra::GameCenter {

namespace {

// Marks both batches without asking whether they need processing; the null routine leaves the
// caller nothing to wait for.
std::shared_ptr<IRoutine> RefuseAll(ISyncOperationContext& context) {
    context.Achievements().ProcessingResult = GameCenterResultCodes::NotSupported;
    context.Leaderboards().ProcessingResult = GameCenterResultCodes::NotSupported;
    return nullptr;
}

}  // namespace

void GameCenter_Dummy::ShowAchievementsImpl(GameCenterEventHandler callback) {
    if (callback) {
        callback(this, GameCenterEventArgs{GameCenterResultCodes::NotSupported, {}});
    }
}

void GameCenter_Dummy::ShowLeaderboardsImpl(GameCenterEventHandler callback) { ShowAchievementsImpl(std::move(callback)); }

std::shared_ptr<IRoutine> GameCenter_Dummy::RequestData(std::shared_ptr<ISyncOperationContext> context) {
    return RefuseAll(*context);
}

std::shared_ptr<IRoutine> GameCenter_Dummy::SubmitData(std::shared_ptr<ISyncOperationContext> context) {
    return RefuseAll(*context);
}

}  // namespace Ostra::GameCenter
