#pragma once

#include "framework/core/OstraHostBuilder.hpp"
#include "game/root/AppDelegateBase.hpp"
#include "game/root/root_neighbours.hpp"
#include "services/gamecenter/DataSource.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace Alpha {

// The game's application delegate, on the root camera object beside the root controller:
// counts play time from the start of each active stretch, saves everything when the
// application goes to the background and schedules the two reminders for the time away
// (the daily quest and the full brokers board), cancels them on return, and after the
// consent questions runs the start-up (plug-ins, then a saved game or the main menu).
// Pause and resume do their work only once the framework foundation has started. Its
// state is static: there is one delegate per run. Main thread only.
class AppDelegate : public AppDelegateBase {
public:
    // The UTC ticks at which the current active stretch of play began.
    static inline std::int64_t SessionTicks = 0;

    static constexpr const char* QuestReminderId = "quest";
    static constexpr const char* BrokersReminderId = "brokersboard";
    static constexpr const char* DefaultClickClip = "Audio/SFX/ui_click";

    void ApplicationInit() override;
    void ApplicationBecomeActive() override;
    void ApplicationResignActive() override;

    // A new active stretch; every scheduled reminder is cancelled.
    static void ApplicationBecomeActiveImpl();
    // The map view into the session, the play time into the profile, then the profile and
    // the current session to their files.
    static void SaveStates();

    // The run's host builder, made on the first call.
    static Ostra::IOstraHostBuilder& GetOrCreateOstraHost();
    // The start-up after the consent questions; called once by the loading screen with the
    // answer of the ad-tracking query.
    static void OstraInitAndRun(bool adsTrackingConsented);

    static void SetNeighbours(const RootNeighbours& neighbours) { s_neighbours = neighbours; }
    static const RootNeighbours& Neighbours() { return s_neighbours; }
    // Forgets the host builder and the neighbours, for tests and a new engine run.
    static void Reset();

private:
    static void OnAchievementChanged(Ostra::GameCenter::GcAchievement& achievement, Ostra::GameCenter::DataSource source);
    // The quest button is shown from the frame after the loading screen's first one on.
    static constexpr std::int64_t QuestButtonFrame = 2;
    static void ShowQuestButtonOnceTheFirstFrameIsOut();
    static void ScheduleQuestReminder();
    static void ScheduleBrokersReminder();

    static inline RootNeighbours s_neighbours;
    static inline std::unique_ptr<Ostra::OstraHostBuilder> s_host;
    // Counts the resets: a start-up's pending work belongs to the run it was made in.
    static inline std::uint64_t s_runs = 0;
    // The start-up's handler on the game services' achievement changes.
    static inline std::optional<std::uint64_t> s_achievementChanged;
};

}  // namespace Alpha
