#pragma once

#include "core/InsertionOrderedMap.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha {

class Building;
class Faction;

// The per-game analytics counters: answers per faction, buildings built and upgraded per
// kind with the first of each, and consul uses. They travel with the running game inside
// the session file, so a game continued after a restart still reports its whole history;
// the analytics module sends them when a game ends and then resets them. One instance for
// the run. Maps keep their keys in the order first counted, which is the file's order.
class GameSessionCache {
public:
    struct QuestionEventValues {
        int Yes = 0;
        int No = 0;
        bool operator==(const QuestionEventValues&) const = default;
    };
    using QuestionMap = InsertionOrderedMap<QuestionEventValues>;
    using CounterMap = InsertionOrderedMap<int>;

    static GameSessionCache& Instance();
    // Drops the instance; the next Instance() starts empty.
    static void ResetInstance();

    // No faction or building: nothing counted.
    void LogQuestionEvent(const Faction* faction, bool decision);
    // The first building counted after a reset becomes the first building.
    void LogBuildingEvent(const Building* building);
    void LogBuildingUpgradeEvent(const Building* building);
    void LogConsulUse();

    void ResetQuestionEvents();
    void ResetManageRegionEvent();
    void ResetConsulDialogEvent();
    void ResetGameSessionCache();

    // The block of the session file: for the answers, the buildings and the upgrades in
    // turn a flag (the map exists and is not empty) and, when set, the first key (not for
    // answers), an i32 count and the entries; last the i32 consul uses.
    void SerializeGameSessionCache(platform::BinaryWriter& writer) const;
    // Clears every counter, then reads the block. A duplicate key, a count the bytes left
    // cannot hold or short data raise; the counters are then left partly read.
    void DeserializeGameSessionCache(platform::BinaryReader& reader);

    // Empty until the first count after a reset.
    const std::optional<QuestionMap>& QuestionEvents() const { return _questionEventValues; }
    const std::optional<CounterMap>& BuildingsCounter() const { return _buildingsCounter; }
    const std::optional<CounterMap>& UpgradesCounter() const { return _upgradesCounter; }
    const std::string& FirstBuildingName() const { return _firstBuildingName; }
    const std::string& FirstUpgradeName() const { return _firstUpgradeName; }
    int UsingConsulCounter() const { return _usingConsulCounter; }

private:
    std::optional<QuestionMap> _questionEventValues;
    std::string _firstBuildingName;
    std::string _firstUpgradeName;
    std::optional<CounterMap> _buildingsCounter;
    std::optional<CounterMap> _upgradesCounter;
    int _usingConsulCounter = 0;
};

}  // namespace Alpha
