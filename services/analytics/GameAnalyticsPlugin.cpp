/*
 * Hooks the analytics SDK into the host's start sequence: running the plug-in loads the SDK's
 * scene asset, unless the SDK is already initialised, and then passes control to the next plug-in.
 * The builder extension only registers the plug-in; nothing is loaded until the host runs it.
 */
#include "services/analytics/GameAnalyticsPlugin.hpp"

#include "framework/core/IOstraHostBuilder.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "framework/core/SceneAssetHelper.hpp"
#include "platform/io/Log.hpp"
#include "platform/sdk/GameAnalyticsSdk.hpp"
#include "platform/sdk/game_analytics_asset.hpp"

namespace Alpha {

void GameAnalyticsPlugin::Run(std::shared_ptr<Ostra::IHostRunningContext> context) {
    StartService();
    context->RunNext();
}

void GameAnalyticsPlugin::StartService() {
    using platform::sdk::GameAnalyticsSdk;
    if (GameAnalyticsSdk::Initialized()) {
        return;
    }
    platform::SceneObject& foundation = Ostra::OstraFoundation::Instance().Object();
    if (Ostra::Helpers::SceneAssetHelper::LoadSceneAsset<GameAnalyticsSdk>(platform::sdk::GameAnalyticsAsset,
                                                                          &foundation) == nullptr) {
        // A missing asset is logged, not thrown, so Run still reaches RunNext and the remaining
        // plug-ins start.
        platform::Log::Error("GameAnalytics: the SDK's scene asset is missing");
    }
}

Ostra::IOstraHostBuilder& GameAnalyticsPluginExtension::AddGameAnalytics(Ostra::IOstraHostBuilder& builder) {
    return builder.AddPlugin(std::make_shared<GameAnalyticsPlugin>());
}

}  // namespace Alpha
