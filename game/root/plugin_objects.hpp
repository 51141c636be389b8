#pragma once

#include <array>
#include <string_view>

namespace Alpha {

// The persistent root objects that the local stand-ins of the ad-mediation, analytics and
// social-network SDKs create for themselves. Walks over the game's root objects pass them
// over, so a scene change never destroys them. The stand-ins name their objects from here.
inline constexpr std::array<std::string_view, 3> PluginObjectNames = {
    "AdMediationManager",
    "AnalyticsManager",
    "SocialNetworkSdk",
};

}  // namespace Alpha
