/*
 * Gates the rewarded video: host and session must exist before the turns are compared. With a
 * delay of 2 and the last video on turn 5, turn 6 fails (4 < 5) and turn 7 passes.
 */
#include "cards/market/rewarded_video_rule.hpp"

#include "cards/market/IMarketHost.hpp"
#include "core/GameConst.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/AdHelper.hpp"

namespace Alpha {

bool RewardedVideoOffered() {
    const IMarketHost* host = IMarketHost::InGameHost();
    GameSession* session = GameSession::Current();
    if (host == nullptr || session == nullptr) {
        return false;
    }
    if (session->Turns() - GameConst::VUNGLE_TURNS_DELAY < host->LastVungleTurn()) {
        return false;
    }
    return AdHelper::HasRewardedVideo();
}

}  // namespace Alpha
