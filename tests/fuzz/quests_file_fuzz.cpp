// Feeds arbitrary bytes to the quests file's load, as the main file beside a sound old copy.
// Whatever the bytes, the load takes them, falls back to the old copy or starts clean, and
// the manager then holds a day the game could have written; after the next save the old
// copy is the sound one or a file that loads.

#include "core/events/Events.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/ticks.hpp"
#include "quests/QuestManager.hpp"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using Alpha::QuestManager;
using Alpha::StorageOld;

// 2026-03-14, hour 12, three quests (Ids 24, 2 and 7).
const std::vector<std::uint8_t> kOldCopy = {
    0x00, 0x00, 0xb6, 0xa2, 0x5c, 0x81, 0xde, 0x08, 0x0c, 0x00, 0x00, 0x00,
    0x01, 0x01, 0x64, 0x00, 0x00, 0x00, 0x1e, 0x00, 0x00, 0x00, 0x1e, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x01, 0x00, 0xfb, 0xff, 0xff, 0xff, 0xf9, 0xff, 0xff, 0xff, 0x40, 0x4b, 0x4c, 0x00, 0x07, 0x00, 0x00, 0x00,
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The manager holds what the game itself could hold.
void RequireSoundDay(const QuestManager& manager) {
    std::set<int> ids;
    for (const auto& quest : manager.Quests) {
        if (quest) {
            ids.insert(quest->Data.Id);
        }
    }
    Require(ids.empty() || (manager.Quests[0] && manager.Quests[1] && manager.Quests[2]));
    Require(manager.LastCheckedHour() >= 0 && manager.LastCheckedHour() <= 23);
    Require(manager.Date.Ticks() == 0 || manager.Date.Date() == manager.Date);
}

bool LoggedError(const std::vector<platform::LogEntry>& entries) {
    for (const auto& entry : entries) {
        if (entry.level == platform::LogLevel::Error) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::ManualClock clock(637'134'336'000'000'000 + 12 * platform::Ticks::PerHour);
    QuestManager::SetClock(&clock);
    platform::MemoryFileSystem fs;
    StorageOld::Configure(fs, "data");
    const std::string main = StorageOld::GetFileName("quests", StorageOld::Postfix::None);
    const std::string old = StorageOld::GetFileName("quests", StorageOld::Postfix::Old);
    fs.WriteAll(main, std::vector<std::uint8_t>(data, data + size));
    fs.WriteAll(old, kOldCopy);

    {
        platform::LogCapture log;
        QuestManager::ResetInstance();
        QuestManager& manager = QuestManager::Instance();
        RequireSoundDay(manager);
        const bool tookTheFile = !LoggedError(log.Entries());
        manager.SaveProgress();
        if (fs.ReadAll(old) != kOldCopy) {
            Require(tookTheFile);
        }

        // The old copy, read alone, loads without an error.
        fs.Delete(main);
        log.Clear();
        QuestManager::ResetInstance();
        RequireSoundDay(QuestManager::Instance());
        Require(!LoggedError(log.Entries()));
    }
    QuestManager::ResetInstance();
    Alpha::Events::ResetInstance();
    return 0;
}
