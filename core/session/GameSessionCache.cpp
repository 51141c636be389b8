/*
 * Counts a running game's answers, building events and consul uses in one object made on demand,
 * and writes and reads the counters as one block. The Log calls add one to a counter; the two
 * building counters share CountBuilding, WriteCounter and ReadCounter. A map comes into being with
 * its first count or a load and goes with its reset, and its absence is what makes the next
 * building the first name. Reading starts from a full reset and must follow the field order of
 * writing, since no field in the block carries a name.
 */
#include "core/session/GameSessionCache.hpp"

#include "core/buildings/Building.hpp"
#include "core/saturate.hpp"
#include "core/storage/record_reading.hpp"
#include "core/world/Faction.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

#include <cstdint>
#include <memory>

namespace Alpha {

namespace {

// Shortest entries: an empty key (one prefix byte) and its i32 values.
constexpr std::size_t kQuestionEntryBytes = 1 + 4 + 4;
constexpr std::size_t kCounterEntryBytes = 1 + 4;

std::unique_ptr<GameSessionCache>& Slot() {
    static std::unique_ptr<GameSessionCache> instance;
    return instance;
}

// The sum is formed in 64 bits, so a counter at 2147483647 stays there: 2147483648 is cut back to
// the int32 range instead of overflowing.
int Incremented(int value) {
    return SaturateToInt32(std::int64_t{value} + 1);
}

void CountBuilding(std::optional<GameSessionCache::CounterMap>& counter, std::string& firstName,
                   const Building& building) {
    // The test is for a missing map, not an empty one, so the name is taken once per reset.
    // Counting A, B, A gives the first name A and the counts A 2, B 1.
    if (!counter) {
        firstName = building.KeyName;
        counter.emplace();
    }
    int& count = (*counter)[building.KeyName];
    count = Incremented(count);
}

void WriteCounter(platform::BinaryWriter& writer, const std::optional<GameSessionCache::CounterMap>& counter,
                  const std::string& firstName) {
    // An existing but empty map is written as absent, and then no name or count follows the flag.
    const bool present = counter && !counter->Empty();
    writer.WriteBoolean(present);
    if (!present) {
        return;
    }
    writer.WriteString(firstName);
    writer.WriteInt32(static_cast<std::int32_t>(counter->Size()));
    for (const auto& [key, count] : *counter) {
        writer.WriteString(key);
        writer.WriteInt32(count);
    }
}

void ReadCounter(platform::BinaryReader& reader, std::optional<GameSessionCache::CounterMap>& counter,
                 std::string& firstName, std::string_view what) {
    // An unset flag leaves the counter and the name untouched, so the caller must have reset them
    // first.
    if (!reader.ReadBoolean()) {
        return;
    }
    firstName = reader.ReadString();
    const int count = ReadCount(reader, kCounterEntryBytes, what);
    counter.emplace().Reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The key gets its own statement because the order in which call arguments are evaluated
        // is unspecified, and the key precedes its number in the stream.
        std::string key = reader.ReadString();
        counter->Add(std::move(key), reader.ReadInt32());
    }
}

}  // namespace

GameSessionCache& GameSessionCache::Instance() {
    auto& instance = Slot();
    if (!instance) {
        instance = std::make_unique<GameSessionCache>();
    }
    return *instance;
}

// References handed out by Instance() dangle after this, so callers have to fetch the instance
// again.
void GameSessionCache::ResetInstance() {
    Slot().reset();
}

void GameSessionCache::LogQuestionEvent(const Faction* faction, bool decision) {
    if (faction == nullptr) {
        return;
    }
    if (!_questionEventValues) {
        _questionEventValues.emplace();
    }
    QuestionEventValues& values = (*_questionEventValues)[faction->KeyName];
    int& answers = decision ? values.Yes : values.No;
    answers = Incremented(answers);
}

void GameSessionCache::LogBuildingEvent(const Building* building) {
    if (building != nullptr) {
        CountBuilding(_buildingsCounter, _firstBuildingName, *building);
    }
}

void GameSessionCache::LogBuildingUpgradeEvent(const Building* building) {
    if (building != nullptr) {
        CountBuilding(_upgradesCounter, _firstUpgradeName, *building);
    }
}

void GameSessionCache::LogConsulUse() {
    _usingConsulCounter = Incremented(_usingConsulCounter);
}

void GameSessionCache::ResetQuestionEvents() {
    _questionEventValues.reset();
}

void GameSessionCache::ResetManageRegionEvent() {
    _firstBuildingName.clear();
    _firstUpgradeName.clear();
    // The maps are dropped rather than emptied, because CountBuilding takes a new first name only
    // when the map is missing.
    _buildingsCounter.reset();
    _upgradesCounter.reset();
}

void GameSessionCache::ResetConsulDialogEvent() {
    _usingConsulCounter = 0;
}

void GameSessionCache::ResetGameSessionCache() {
    ResetQuestionEvents();
    ResetManageRegionEvent();
    ResetConsulDialogEvent();
}

void GameSessionCache::SerializeGameSessionCache(platform::BinaryWriter& writer) const {
    const bool hasQuestions = _questionEventValues && !_questionEventValues->Empty();
    writer.WriteBoolean(hasQuestions);
    if (hasQuestions) {
        writer.WriteInt32(static_cast<std::int32_t>(_questionEventValues->Size()));
        for (const auto& [key, values] : *_questionEventValues) {
            writer.WriteString(key);
            writer.WriteInt32(values.Yes);
            writer.WriteInt32(values.No);
        }
    }
    WriteCounter(writer, _buildingsCounter, _firstBuildingName);
    WriteCounter(writer, _upgradesCounter, _firstUpgradeName);
    writer.WriteInt32(_usingConsulCounter);
}

void GameSessionCache::DeserializeGameSessionCache(platform::BinaryReader& reader) {
    ResetGameSessionCache();
    if (reader.ReadBoolean()) {
        const int count = ReadCount(reader, kQuestionEntryBytes, "answer count");
        _questionEventValues.emplace().Reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::string key = reader.ReadString();
            QuestionEventValues values;
            values.Yes = reader.ReadInt32();
            values.No = reader.ReadInt32();
            _questionEventValues->Add(std::move(key), values);
        }
    }
    ReadCounter(reader, _buildingsCounter, _firstBuildingName, "building count");
    ReadCounter(reader, _upgradesCounter, _firstUpgradeName, "upgrade count");
    _usingConsulCounter = reader.ReadInt32();
}

}  // namespace Alpha
