/*
 * Registers, under the name GameAnalyticsAsset, a function that adds a GameAnalyticsSdk component
 * to the scene object it is given.
 */
#include "platform/sdk/game_analytics_asset.hpp"

#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sdk/GameAnalyticsSdk.hpp"

namespace platform::sdk {

void RegisterGameAnalyticsAsset(Resources& resources) {
    resources.RegisterSceneAsset(GameAnalyticsAsset,
                                 [](SceneObject& object) { object.AddComponent<GameAnalyticsSdk>(); });
}

}  // namespace platform::sdk
