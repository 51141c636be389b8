#include "app/teardown.hpp"

#include "core/events/Events.hpp"
#include "core/petitions/DataBase.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "platform/sdk/FacebookSdk.hpp"
#include "quests/QuestManager.hpp"

namespace app {

void TearDownGame() {
    // The game's state, the last made first: the day's quests, the session, the profile
    // they pay into, the caches, and the bus they all listen on.
    Alpha::QuestManager::ResetInstance();
    Alpha::GameSession::SetCurrent(nullptr);
    Alpha::Player::SetRealPlayer(nullptr);
    Alpha::GameSessionCache::ResetInstance();
    Alpha::DataBase::ResetInstance();
    Alpha::Events::ResetInstance();
    // The stand-ins of the online SDKs, whose threads answer into the game; the bridge is
    // replaced by an empty one, which releases the game services' stand-in it carried.
    platform::sdk::FacebookSdk::Reset();
    platform::sdk::AdMediationSdk::Reset();
    platform::JavaBridge::Reset();
    // The texts, read before everything else.
    platform::Localization::ResetInstance();
}

}  // namespace app
