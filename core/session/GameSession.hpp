#pragma once

#include "core/InsertionOrderedMap.hpp"
#include "core/storage/ISerializable.hpp"
#include "core/storage/SerializableValue.hpp"
#include "core/world/IWorldSession.hpp"
#include "core/world/Missile.hpp"
#include "core/world/World.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Alpha {

class IGameSessionHost;
class Scenario;

// One game in progress, a campaign or a scenario game: the treasury and the turn count, the
// world, the scenario, the statistics and flags the screens and the turn rules keep during
// the game, the world map's view, the screen to reopen and the bag of saved screen values.
// One session is current at a time (Current(), which owns it); none while the main menu
// shows. It is saved through the safe-save layer as "session" (campaign) or "scenario", so
// a game interrupted at any screen resumes where it stood. Main thread only.
class GameSession final : public ISerializable, public IWorldSession {
public:
    static constexpr std::string_view CAMPAIGN_FILE_NAME = "session";
    static constexpr std::string_view SCENARIO_FILE_NAME = "scenario";

    // The screen to reopen; there is no value 0.
    enum class States : std::uint8_t {
        Map = 1,
        Audience = 2,
        Question = 3,
        Report = 4,
        Result = 5,
        Army = 6,
        BrokersBoard = 7,
    };
    // Which saved game Load resumes.
    enum class Type { Campaign = 1, Scenario = 2 };
    using Vector2 = SerializableValue::Vector2;

    // A campaign: no scenario, the campaign world with its region states worked out.
    GameSession();
    // A game of the scenario (a row of Scenarios::All(), which outlives every session; null
    // is the campaign). Its start action is the creator's to run.
    explicit GameSession(const Alpha::Scenario* scenario);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Null while no game is in progress.
    static GameSession* Current();
    // Makes the session current (and the world model's session), destroying the one before;
    // null ends the game in progress.
    static void SetCurrent(std::unique_ptr<GameSession> session);
    // Not owned; null removes it.
    static void SetHost(IGameSessionHost* host);

    States State = States::Map;
    // The version string of the file this session was read from; a new one carries the
    // current version.
    std::string LoadedVersion;
    // Premium coins spent during this game.
    int CoinsSpend = 0;
    // The most regions owned at once in this game.
    int BestInvasion = 1;
    int BattlesCount = 0;
    // The most regions owned, recorded after every battle victory.
    int MaxCapturedRegions = 0;
    int CompletedQuestsCount = 0;
    int CoinsFromQuestions = 0;
    int CoinsFromQuests = 0;
    // Missiles that hit since the map last showed them, in the order they hit.
    std::vector<Missile> HitMissiles;
    // Cards in the player's hand at the last battle.
    int LastArmySize = 0;
    int MaxOilDerricsLevel = 0;
    // Regions invaded by battle victories.
    int RegionInvadingCount = 0;
    bool LikeItOfferDismissed = false;
    // The world map's view, kept when the map closes; the scale is saved as its x only.
    Vector2 MapPosition;
    Vector2 MapAnchorPoint;
    Vector2 MapScale;
    // Region ids for the map to show as just invaded or lost; -1 none.
    int MapRegionInvaded = -1;
    int MapRegionLost = -1;
    bool WorldInvaded = false;
    // Turns the army still rests after a battle.
    int ArmyRest = 0;
    // Security hired for the home region.
    bool SecurityBought = false;
    // Ids of petitions already taken out of the petition pool, in the order taken.
    std::vector<int> RemovedQuestions;
    // Text key of the result mark.
    std::string Mark = "Result.Nothing";
    // The region of the audience, petition or report in progress: one of World().Regions,
    // or null. Cleared when the world is replaced.
    Region* ActiveRegion = nullptr;
    // Saved screen values by key, in the order first stored.
    InsertionOrderedMap<SerializableValue> StateValues;

    // The treasury; the first read of an unset treasury stores the starting money.
    int Money();
    // Raises MoneyChangedEvent with the new value, then stores it.
    void SetMoney(int value);
    // The turn count; the first read of an unset count stores 1.
    int Turns();
    // Raises TurnsChangedEvent with the new value, then stores it.
    void SetTurns(int value);
    // Money spent in this game.
    int MoneySpend() const { return _moneySpend; }
    // Moves the profile's total money spent by the same difference, then stores the value.
    void SetMoneySpend(int value);

    Alpha::World& World() { return _world; }
    const Alpha::World& World() const { return _world; }
    // Null in a campaign.
    const Alpha::Scenario* Scenario() const { return _scenario; }
    // Replaces the world by a new one of the scenario's world table (the campaign world
    // without a scenario) with its region states worked out.
    void LoadWorld();

    // Stores the value under the key, replacing an earlier one; values are never removed.
    void AddValue(std::string key, SerializableValue value);

    // "scenario" when the session has a scenario, else "session".
    std::string_view FileName() const;
    // Writes the session by the safe-save scheme; false (logged) leaves the last good file.
    // After a resume from the old copy the failed main file is first set aside as
    // "{name}_damaged.dat"; when that fails nothing is written.
    bool Save();
    // Resumes the saved game of the type when its file or old copy exists: a new session
    // becomes current and is read (LoadFromSave). Without a file, or when the file system
    // cannot tell (logged), the main menu opens and Current stays as it was.
    static void Load(Type type);
    // Reads the current session from the file (main, then old copy). On success the
    // gameplay scene opens; on failure Current is dropped before the game is reset, the main
    // menu opens and the files stay as they are. Raises NullReferenceError without Current.
    static bool LoadFromSave(const std::string& name);

    // The session file: the version, the scenario, the counters, the world, the map view,
    // the hit missiles, the analytics counters and the saved screen values. Before the
    // saved values the gameplay scene records its open screen into them.
    void Serialize(platform::BinaryWriter& writer) override;
    // Reads a session file into this session as a new one (campaign world, empty lists).
    // A bad version string, short data, or a count, index or code outside its table raise.
    void Deserialize(platform::BinaryReader& reader) override;
    // Back to a new campaign session, for the second read attempt.
    void ResetForReload() override;

    int CurrentTurn() override { return Turns(); }
    Alpha::World& CurrentWorld() override { return _world; }
    std::vector<Missile>& HitMissileList() override { return HitMissiles; }
    int BestInvasionCount() const override { return BestInvasion; }
    void SetBestInvasionCount(int value) override { BestInvasion = value; }

private:
    GameSession(GameSession&&) = default;
    GameSession& operator=(GameSession&&) = default;

    static Alpha::World CreateWorldFor(const Alpha::Scenario* scenario);

    // Unset is kept apart from every treasury value; the file writes it as -1.
    std::optional<int> _money;
    std::optional<int> _turns;
    int _moneySpend = 0;
    Alpha::World _world;
    const Alpha::Scenario* _scenario = nullptr;
    // The base name whose main file failed to load while its old copy loaded; that main
    // file is set aside before the next save, which would otherwise delete the sound old
    // copy and keep the damaged file as the only backup. Empty otherwise.
    std::string _damagedMainFile;
};

}  // namespace Alpha
