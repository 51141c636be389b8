/*
 * Wraps settings in a plug-in and registers it with the host builder. Two of the overloads edit
 * the shared record from ProfileSettings() in place, then pass it by value to the remaining one.
 * The plug-in so gets its own copy of the record, but one that points to the same two collections.
 */
#include "services/gamecenter/GameCenterPluginExtension.hpp"

#include "services/gamecenter/GameCenterPlugin.hpp"

namespace Ostra::GameCenter {

IOstraHostBuilder& GameCenterPluginExtension::AddGameCenter(IOstraHostBuilder& builder, GameCenterSettings settings) {
    return builder.AddPlugin(std::make_shared<GameCenterPlugin>(std::move(settings)));
}

IOstraHostBuilder& GameCenterPluginExtension::AddGameCenter(IOstraHostBuilder& builder,
                                                            const std::function<void(GameCenterSettings&)>& setup) {
    // Taken by reference, so what setup changes stays in the profile's record.
    GameCenterSettings& settings = GameCenterSettings::ProfileSettings();
    if (setup) {
        setup(settings);
    }
    return AddGameCenter(builder, settings);
}

IOstraHostBuilder& GameCenterPluginExtension::AddGameCenter(IOstraHostBuilder& builder,
                                                            const AchievementsCollection* achievements,
                                                            const LeaderboardsCollection* leaderboards) {
    GameCenterSettings& settings = GameCenterSettings::ProfileSettings();
    // A null collection adds nothing, and the profile's own objects remain.
    if (achievements != nullptr) {
        for (const auto& achievement : *achievements) {
            settings.Achievements->Add(achievement);
        }
    }
    if (leaderboards != nullptr) {
        for (const auto& leaderboard : *leaderboards) {
            settings.Leaderboards->Add(leaderboard);
        }
    }
    return AddGameCenter(builder, settings);
}

}  // namespace Ostra::GameCenter
