#pragma once

namespace platform {
class Resources;
}

namespace platform::sdk {

// The analytics SDK's scene asset: an object carrying the GameAnalyticsSdk stand-in.
inline constexpr const char* GameAnalyticsAsset = "GameAnalytics";

void RegisterGameAnalyticsAsset(Resources& resources);

}  // namespace platform::sdk
