/*
 * Gives the quest tests a closed world: scripted random draws, a manual clock, files in memory,
 * and recorders in place of the panel and the achievement registry. SetUp plugs these into the
 * static holders that the game code reads and drops the manager, so the next Instance call builds
 * one on top of them. TearDown takes them out again, because they live in the fixture and the
 * holders would otherwise point to dead objects. The fixture is a template over its base class, so
 * that plain tests and tests with an engine share the same set-up.
 */
#pragma once

#include "core/events/Events.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/IAchievementRegistry.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/ticks.hpp"
#include "quests/IQuestPanelNotices.hpp"
#include "quests/QuestManager.hpp"
#include "tests/core/ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::Testing {

// The shared generator with scripted integer and double draws.
class ScriptedDraws final : public ScriptedRandom {
public:
    ScriptedDraws(std::deque<int> ints, std::deque<double> doubles)
        : ScriptedRandom(std::move(ints)), _doubles(std::move(doubles)) {}

    static ScriptedDraws& Install(std::deque<int> ints, std::deque<double> doubles = {}) {
        auto generator = std::make_unique<ScriptedDraws>(std::move(ints), std::move(doubles));
        // The reference is taken before the pointer is moved away; moving hands over ownership but
        // leaves the object in place. It is valid until the next SetRandom.
        ScriptedDraws& installed = *generator;
        Help::SetRandom(std::move(generator));
        return installed;
    }

protected:
    double DrawDouble() override {
        // An unplanned draw throws instead of returning a default, so a test with no scripted
        // doubles also proves that none was asked for.
        if (_doubles.empty()) {
            throw std::logic_error("unexpected random draw");
        }
        const double value = _doubles.front();
        _doubles.pop_front();
        return value;
    }

private:
    std::deque<double> _doubles;
};

// Records what the manager tells the panel, in order: "replaced 0", "completed 2", "bonus 85".
class PanelRecorder final : public IQuestPanelNotices {
public:
    void SetQuestReplaced(int slot) override { Notices.push_back("replaced " + std::to_string(slot)); }
    void SetQuestCompleted(int slot) override { Notices.push_back("completed " + std::to_string(slot)); }
    void AllQuestsCompleted(int bonus) override { Notices.push_back("bonus " + std::to_string(bonus)); }

    std::vector<std::string> Notices;
};

// Sums the increases under each name. Reading a name that was never reported gives 0, as the map
// creates the missing entry.
class AchievementRecorder final : public IAchievementRegistry {
public:
    void IncreaseBy(std::string_view name, int value) override { Totals[std::string(name)] += value; }

    std::map<std::string, int> Totals;
};

// A fresh profile, bus, files and panel, no game, and local time equal to UTC, for every test,
// over `Base` (the screen tests put an engine under it).
template <class Base = ::testing::Test>
class QuestTestBaseOf : public Base {
protected:
    void SetUp() override {
        // The value is copied, since the pointer from getenv may become invalid with the setenv
        // below. An empty optional means that the variable was not set.
        if (const char* zone = std::getenv("TZ")) {
            _previousZone = zone;
        }
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        StorageOld::Configure(fs, "data");
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
        GameSession::SetCurrent(nullptr);
        AchievementProgress::SetRegistry(&achievements);
        // The function captures the fixture and is kept in a static holder, so it must be cleared
        // before the fixture goes.
        QuestManager::SetPanel([this]() -> IQuestPanelNotices& { return panel; });
        QuestManager::SetClock(&clock);
        // Comes last, so that a manager created from here on finds the new clock, panel, files and
        // event bus.
        QuestManager::ResetInstance();
    }
    void TearDown() override {
        // The manager goes first, while the clock, the panel and the event bus it works with are
        // still in place.
        QuestManager::ResetInstance();
        QuestManager::SetClock(nullptr);
        QuestManager::SetPanel({});
        AchievementProgress::SetRegistry(nullptr);
        GameSession::SetCurrent(nullptr);
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
        Help::SetRandom(nullptr);
        // Restores the zone for the tests that follow in the same process, also when the test
        // changed it itself. A variable that was not set before is removed again.
        if (_previousZone) {
            ::setenv("TZ", _previousZone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // Ticks of a day of March 2026 at the time given, UTC (and so local).
    static std::int64_t At(int day, int hour, int minute = 0, int second = 0, int millisecond = 0) {
        platform::Ticks::CalendarFields fields;
        fields.year = 2026;
        fields.month = 3;
        fields.day = day;
        fields.hour = hour;
        fields.minute = minute;
        fields.second = second;
        fields.millisecond = millisecond;
        return platform::Ticks::FromFields(fields);
    }
    // The ticks are those of the plain calendar date with the kind set to local, so no zone offset
    // enters, even when a test changes TZ.
    static platform::DateTime Midnight(int day) { return platform::DateTime(At(day, 0), platform::DateTimeKind::Local); }

    // Raw file bytes from little-endian fields, for the fixtures.
    struct Bytes {
        // Must be declared before the writer, which is built on it; members are initialised in the
        // order of declaration.
        std::vector<std::uint8_t> data;
        platform::BinaryWriter writer{data};
        // Returns the object itself so that fields can be chained in file order. Reading data at
        // the end of the chain into a variable copies it before the temporary goes.
        Bytes& Int64(std::int64_t value) { return writer.WriteInt64(value), *this; }
        Bytes& Int32(std::int32_t value) { return writer.WriteInt32(value), *this; }
        Bytes& Byte(std::uint8_t value) { return writer.WriteByte(value), *this; }
    };

    // To be called before the first Instance call of a test, so that the manager finds the file
    // when it is created.
    void WriteFile(const std::vector<std::uint8_t>& bytes, StorageOld::Postfix postfix = StorageOld::Postfix::None) {
        fs.WriteAll(StorageOld::GetFileName(std::string(QuestManager::FILE_NAME), postfix), bytes);
    }
    std::vector<std::uint8_t> ReadFile() {
        return fs.ReadAll(StorageOld::GetFileName(std::string(QuestManager::FILE_NAME), StorageOld::Postfix::None));
    }

    platform::MemoryFileSystem fs;
    // Noon is past the 04:00 start of the day, so a manager without quests draws on its first
    // Update.
    platform::ManualClock clock{At(14, 12)};
    PanelRecorder panel;
    AchievementRecorder achievements;

private:
    std::optional<std::string> _previousZone;
};

using QuestTestBase = QuestTestBaseOf<>;

}  // namespace Alpha::Testing
