#pragma once

#include "core/profile/IQuestProgress.hpp"
#include "core/storage/ISerializable.hpp"
#include "platform/io/DateTime.hpp"
#include "quests/Quest.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Clock;
}

namespace Alpha {

class IQuestPanelNotices;
class QuestCompletedEvent;

// The owner of the day's three quests: draws them every day from 04:00 local time, pays
// their rewards and the all-three bonus in stars, and keeps them in the file "quests" of the
// safe-save layer. One manager lives for the whole run (Instance); the frame loop calls
// Update every frame in every scene, the gameplay scene RefreshQuests when it starts and
// CheckQuests when the map opens, the profile's save SaveProgress. Main thread only.
//
// The file: Date as signed 64-bit ticks, the last checked hour as a 32-bit int, then three
// slot records (a present byte, then Quest's record), little-endian: 66 bytes with quests,
// 15 without.
class QuestManager final : public IQuestProgress, public ISerializable {
public:
    static constexpr std::string_view FILE_NAME = "quests";
    static constexpr int QUEST1_HOUR = 4;

    // Local time comes from the clock (UTC) through the process's zone. Listens for
    // completions from here on, so a quest completing before the first frame pays too.
    explicit QuestManager(const platform::Clock& clock);
    ~QuestManager() override;
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // The manager of the run, made and loaded from the file on first use.
    static QuestManager& Instance();
    // Drops the manager; the next Instance() makes and loads a new one.
    static void ResetInstance();
    // The clock of the managers Instance() makes from now on; nullptr restores the system clock.
    static void SetClock(const platform::Clock* clock);
    // The panel to tell about new and completed quests, made on first use by the function;
    // empty while there is none.
    static void SetPanel(std::function<IQuestPanelNotices&()> panel);

    // Either all three slots hold quests or none do; the Ids of a day differ.
    std::array<std::unique_ptr<Quest>, 3> Quests;
    // Local midnight of the day whose quests are held.
    platform::DateTime Date{0, platform::DateTimeKind::Local};
    // The hour of the day (0-23) at which the draw was last considered.
    int LastCheckedHour() const { return _lastCheckedHour; }

    // Reads the file (main file, then old copy). A file that cannot be read whole, with every
    // quest Id known, no bytes after the slots, an hour of 0-23 and a midnight (or ticks 0)
    // as its date, leaves no quests and Date yesterday, so the next frame from 04:00 draws.
    void LoadProgress();
    // Writes the file, first setting aside a main file that failed to load ("quests_damaged.dat"),
    // so the old copy is not replaced by it; a failure is logged by the layer and leaves the
    // last good file.
    void SaveProgress() override;
    void ClearQuests();
    // Takes the starting value again for the quests that count growth since opening.
    void RefreshQuests();
    void CheckQuests();
    int CompletedQuestsCount() const;

    // Ticks (100 ns) from now to the next 04:00 local: today's while it is still ahead,
    // otherwise tomorrow's. The slot does not change the result.
    std::int64_t QuestTimeLeft(int index) const;
    // "{hours}:{mm}:{ss}" of that span, hours of the day unpadded (7:05:09).
    std::string QuestTimeLeftString(int index) const;
    std::string OverallTimeLeftString() const;

    // The daily draw: from 04:00 on a new day the quests are cleared and three distinct rows
    // are drawn with the shared generator; between midnight and 04:00 the day before's stay.
    void Update();

    void Serialize(platform::BinaryWriter& writer) override;
    // Reads into a temporary and takes it only when the whole file has been read; raises
    // otherwise, leaving the manager as it was.
    void Deserialize(platform::BinaryReader& reader) override;
    void ResetForReload() override;

private:
    void OnQuestCompleted(const QuestCompletedEvent& e);
    void DrawQuests();
    platform::DateTime LocalNow() const;

    const platform::Clock& _clock;
    int _lastCheckedHour = 0;
    // The main file failed to load; it is set aside before the next save.
    bool _damagedMainFile = false;
};

}  // namespace Alpha
