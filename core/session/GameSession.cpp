/*
 * Holds the one game in progress and carries it to and from its save file. Load looks for a file,
 * makes a fresh session current and has LoadFromSave fill it through StorageOld, with Deserialize
 * doing the reading. The file has no field names, so Serialize and Deserialize must handle the
 * same items in the same order and widths. The current session and the host are process-wide
 * state; the host may be absent, and then scene switches and its other steps are skipped. Treasury
 * and turn count stay unset until first read or set.
 */
#include "core/session/GameSession.hpp"

#include "core/GameConst.hpp"
#include "core/events/Events.hpp"
#include "core/events/MoneyChangedEvent.hpp"
#include "core/events/TurnsChangedEvent.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/session/IGameSessionHost.hpp"
#include "core/session/Scenarios.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/storage/record_reading.hpp"
#include "core/world/Multiverse.hpp"
#include "core/world/world_records.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/Version.hpp"
#include "platform/io/errors.hpp"

#include <utility>

namespace Alpha {

namespace {

// How the file stores an unset treasury or turn count. A stored -1 therefore always reads
// back as unset, even when it was a real treasury.
constexpr std::int32_t kUnsetInFile = -1;

// Files older than this store no scenario id, whatever their scenario flag says.
const platform::Version kScenarioIdSince(1, 3);

constexpr std::size_t kIdBytes = 4;
constexpr std::size_t kMissileBytes = 16;
// An empty key (one prefix byte) and a value of a kind without payload (its type byte).
constexpr std::size_t kMinSavedValueBytes = 2;

std::unique_ptr<GameSession>& CurrentSlot() {
    static std::unique_ptr<GameSession> current;
    return current;
}

IGameSessionHost*& Host() {
    static IGameSessionHost* host = nullptr;
    return host;
}

// A stored -1 becomes an empty optional, so the next Money() or Turns() fills in its starting
// value; a stored 0 stays a real 0.
std::optional<int> FromFile(std::int32_t stored) {
    return stored == kUnsetInFile ? std::nullopt : std::optional<int>(stored);
}

void WriteVector(platform::BinaryWriter& writer, const GameSession::Vector2& vector) {
    writer.WriteSingle(vector.x);
    writer.WriteSingle(vector.y);
}

GameSession::Vector2 ReadVector(platform::BinaryReader& reader) {
    GameSession::Vector2 vector;
    vector.x = reader.ReadSingle();
    vector.y = reader.ReadSingle();
    return vector;
}

void SwitchScene(std::string_view sceneName, float delaySeconds) {
    if (IGameSessionHost* host = Host()) {
        host->SwitchScene(sceneName, delaySeconds);
    }
}

}  // namespace

GameSession::GameSession() : GameSession(nullptr) {}

// Members are initialised in declaration order, _world before _scenario, so the world is built
// from the parameter; the member has no value yet at that point.
GameSession::GameSession(const Alpha::Scenario* scenario)
    : LoadedVersion(GameConst::VERSION), _world(CreateWorldFor(scenario)), _scenario(scenario) {}

Alpha::World GameSession::CreateWorldFor(const Alpha::Scenario* scenario) {
    Alpha::World world = Multiverse::CreateWorld(scenario ? scenario->World : Multiverse::Worlds::Default);
    world.RecalculateRegionsStates();
    return world;
}

// The pointer is borrowed and holds only until the next SetCurrent.
GameSession* GameSession::Current() {
    return CurrentSlot().get();
}

void GameSession::SetCurrent(std::unique_ptr<GameSession> session) {
    std::unique_ptr<GameSession>& slot = CurrentSlot();
    // The previous session dies only once nothing points at it any more.
    std::unique_ptr<GameSession> previous = std::exchange(slot, std::move(session));
    // Repointed while the previous session is still alive; that one is destroyed when this
    // function returns.
    IWorldSession::SetCurrent(slot.get());
    // Looks up Current() on each call instead of capturing the session, so the check stays right
    // after later swaps. No session counts as no scenario.
    AchievementProgress::SetScenarioCheck([] {
        const GameSession* current = Current();
        return current != nullptr && current->Scenario() != nullptr;
    });
}

void GameSession::SetHost(IGameSessionHost* host) {
    Host() = host;
}

// Fills an unset treasury directly, not through SetMoney, so a first read raises no event.
int GameSession::Money() {
    if (!_money) {
        _money = GameConst::STARTING_MONEY();
    }
    return *_money;
}

// Until Raise returns, Money() still gives the old amount; a handler that needs the new one has to
// take it from the event.
void GameSession::SetMoney(int value) {
    Events::Instance().Raise(MoneyChangedEvent(value));
    _money = value;
}

int GameSession::Turns() {
    if (!_turns) {
        _turns = 1;
    }
    return *_turns;
}

void GameSession::SetTurns(int value) {
    Events::Instance().Raise(TurnsChangedEvent(value));
    _turns = value;
}

// Only the difference reaches the profile: going from 300 to 500 with a lifetime total of 1000
// gives 1200, and a lower value moves the total down. The sum is made in 64 bits and held at the
// Int32 bounds.
void GameSession::SetMoneySpend(int value) {
    Player& profile = Player::RealPlayer();
    const std::int64_t difference = std::int64_t{value} - _moneySpend;
    profile.SetTotalMoneySpend(SaturateToInt32(profile.TotalMoneySpend() + difference));
    _moneySpend = value;
}

void GameSession::LoadWorld() {
    // ActiveRegion points into the world about to be replaced and would dangle if kept.
    ActiveRegion = nullptr;
    _world = CreateWorldFor(_scenario);
}

void GameSession::AddValue(std::string key, SerializableValue value) {
    StateValues.Set(std::move(key), std::move(value));
}

std::string_view GameSession::FileName() const {
    return _scenario != nullptr ? SCENARIO_FILE_NAME : CAMPAIGN_FILE_NAME;
}

bool GameSession::Save() {
    if (!_damagedMainFile.empty()) {
        // When this fails the name is kept, so the next Save tries again before it writes
        // anything.
        if (!StorageOld::SetAside(_damagedMainFile, StorageOld::Postfix::None)) {
            return false;
        }
        _damagedMainFile.clear();
    }
    return StorageOld::Save(*this, std::string(FileName()));
}

void GameSession::Load(Type type) {
    const std::string name(type == Type::Campaign ? CAMPAIGN_FILE_NAME : SCENARIO_FILE_NAME);
    bool saved = false;
    try {
        // If this throws, saved stays false and the error takes the same way out as a missing
        // file.
        saved = StorageOld::FileExists(name);
    } catch (const std::exception& error) {
        // The game may well be on the disk; it stays there for the next start to try.
        platform::Log::Error("The saved game '" + name + "' could not be looked for");
        platform::Log::Exception(error);
    }
    if (!saved) {
        SwitchScene("MainMenu", 0);
        return;
    }
    // LoadFromSave reads into Current(), so the new session has to be in place first. The game in
    // progress before is destroyed here, once a file is known to exist.
    SetCurrent(std::make_unique<GameSession>());
    LoadFromSave(name);
}

bool GameSession::LoadFromSave(const std::string& name) {
    GameSession* session = Current();
    if (session == nullptr) {
        throw platform::NullReferenceError();
    }
    bool mainFailed = false;
    // The result alone does not tell which copy was read; the callback records that the main file
    // failed even though the old copy then loaded.
    if (StorageOld::Load(*session, name, [&mainFailed](const std::exception&) { mainFailed = true; })) {
        // Noted after the load: the second attempt resets the session.
        if (mainFailed) {
            session->_damagedMainFile = name;
        }
        SwitchScene("Gameplay", 1);
        return true;
    }
    platform::Log::Error("Backup corrupted to so we just loading the main menu. Sorry for that :(");
    // Dropped before the reset, so that nothing of the half-read game is submitted or saved.
    SetCurrent(nullptr);
    // The session pointer above is dangling from here on, as SetCurrent(nullptr) destroyed its
    // object.
    if (IGameSessionHost* host = Host()) {
        host->ResetGame(false);
    }
    SwitchScene("MainMenu", 0);
    return false;
}

void GameSession::Serialize(platform::BinaryWriter& writer) {
    writer.WriteString(GameConst::VERSION);
    writer.WriteBoolean(_scenario != nullptr);
    if (_scenario != nullptr) {
        writer.WriteInt32(_scenario->Id);
    }
    writer.WriteByte(static_cast<std::uint8_t>(State));
    writer.WriteInt32(_money.value_or(kUnsetInFile));
    writer.WriteInt32(_turns.value_or(kUnsetInFile));
    writer.WriteInt32(_moneySpend);
    writer.WriteInt32(CoinsSpend);
    writer.WriteInt32(ArmyRest);
    writer.WriteBoolean(SecurityBought);
    writer.WriteInt32(BestInvasion);
    writer.WriteInt32(BattlesCount);
    writer.WriteInt32(LastArmySize);
    writer.WriteInt32(MaxOilDerricsLevel);
    writer.WriteInt32(static_cast<std::int32_t>(RemovedQuestions.size()));
    for (const int id : RemovedQuestions) {
        writer.WriteInt32(id);
    }
    writer.WriteString(Mark);
    WriteWorld(writer, _world);
    // Written as the region's Id but read back as an index into _world.Regions, so the round trip
    // holds only while each Id equals its position.
    writer.WriteBoolean(ActiveRegion != nullptr);
    if (ActiveRegion != nullptr) {
        writer.WriteInt32(ActiveRegion->Id);
    }
    WriteVector(writer, MapPosition);
    WriteVector(writer, MapAnchorPoint);
    // One number serves both axes: a scale of 1.5 by 2 comes back as 1.5 by 1.5.
    writer.WriteSingle(MapScale.x);
    writer.WriteInt32(MapRegionInvaded);
    writer.WriteInt32(MapRegionLost);
    writer.WriteBoolean(WorldInvaded);
    writer.WriteBoolean(LikeItOfferDismissed);
    // Reserved items of an older layout, kept at their width.
    writer.WriteBoolean(false);
    writer.WriteBoolean(false);
    writer.WriteInt64(0);
    writer.WriteInt32(RegionInvadingCount);
    writer.WriteBoolean(false);
    writer.WriteInt32(MaxCapturedRegions);
    writer.WriteInt32(CompletedQuestsCount);
    writer.WriteInt32(CoinsFromQuestions);
    writer.WriteInt32(CoinsFromQuests);
    writer.WriteInt32(static_cast<std::int32_t>(HitMissiles.size()));
    for (const Missile& missile : HitMissiles) {
        WriteMissile(writer, missile);
    }
    GameSessionCache::Instance().SerializeGameSessionCache(writer);
    // Has to run before the count below, because it can add entries to StateValues and the count
    // must match the pairs that follow.
    if (IGameSessionHost* host = Host()) {
        host->SaveRootState(*this);
    }
    writer.WriteInt32(static_cast<std::int32_t>(StateValues.Size()));
    for (const auto& [key, value] : StateValues) {
        writer.WriteString(key);
        // Serialize is not const in the persistence contract; writing changes nothing.
        SerializableValue copy = value;
        copy.Serialize(writer);
    }
}

// Expects a fresh session: petitions and saved values are added to what is there, and an
// ActiveRegion is not cleared when the file has none. ResetForReload provides that state for a
// second attempt.
void GameSession::Deserialize(platform::BinaryReader& reader) {
    LoadedVersion = reader.ReadString();
    const platform::Version version = platform::Version::Parse(LoadedVersion);
    // The flag is the left operand so that it is consumed for every version; with the operands
    // swapped, an older file would leave it unread and shift all that follows.
    if (reader.ReadBoolean() && version >= kScenarioIdSince) {
        const auto& table = Scenarios::All();
        // Ids start at -1 and rows at 0: with 10 rows, ids -1 to 8 pick rows 0 to 9.
        const int id = ReadInRange(reader, -1, static_cast<int>(table.size()) - 2, "scenario id");
        if (IGameSessionHost* host = Host()) {
            host->HideQuestButton(true);
        }
        _scenario = &table[static_cast<std::size_t>(id + 1)];
        // Needs _scenario set, and has to come before ReadWorld, which is handed the world created
        // here.
        LoadWorld();
    }
    const int state = reader.ReadByte();
    // Checked as an int before the cast, so a 0 or an 8 raises instead of becoming a state without
    // a name.
    CheckInRange(state, static_cast<int>(States::Map), static_cast<int>(States::BrokersBoard),
                 "session state");
    State = static_cast<States>(state);
    _money = FromFile(reader.ReadInt32());
    _turns = FromFile(reader.ReadInt32());
    _moneySpend = reader.ReadInt32();
    CoinsSpend = reader.ReadInt32();
    ArmyRest = reader.ReadInt32();
    SecurityBought = reader.ReadBoolean();
    BestInvasion = reader.ReadInt32();
    BattlesCount = reader.ReadInt32();
    LastArmySize = reader.ReadInt32();
    MaxOilDerricsLevel = reader.ReadInt32();
    const int removed = ReadCount(reader, kIdBytes, "removed petition count");
    RemovedQuestions.reserve(RemovedQuestions.size() + static_cast<std::size_t>(removed));
    for (int i = 0; i < removed; ++i) {
        RemovedQuestions.push_back(reader.ReadInt32());
    }
    Mark = reader.ReadString();
    ReadWorld(reader, _world, version);
    // Taken after ReadWorld so that the bounds below fit the world just read; with 12 regions, ids
    // up to 11 pass.
    const int lastRegion = static_cast<int>(_world.Regions.size()) - 1;
    if (reader.ReadBoolean()) {
        ActiveRegion =
            &_world.Regions[static_cast<std::size_t>(ReadInRange(reader, 0, lastRegion, "active region"))];
    }
    MapPosition = ReadVector(reader);
    MapAnchorPoint = ReadVector(reader);
    const float scale = reader.ReadSingle();
    MapScale = {scale, scale};
    MapRegionInvaded = ReadInRange(reader, -1, lastRegion, "region just invaded");
    MapRegionLost = ReadInRange(reader, -1, lastRegion, "region just lost");
    WorldInvaded = reader.ReadBoolean();
    LikeItOfferDismissed = reader.ReadBoolean();
    // Reserved items are read and dropped to keep the reader in step with Serialize; the same goes
    // for the lone boolean after RegionInvadingCount.
    reader.ReadBoolean();
    reader.ReadBoolean();
    reader.ReadInt64();
    RegionInvadingCount = reader.ReadInt32();
    reader.ReadBoolean();
    MaxCapturedRegions = reader.ReadInt32();
    CompletedQuestsCount = reader.ReadInt32();
    CoinsFromQuestions = reader.ReadInt32();
    CoinsFromQuests = reader.ReadInt32();
    const int hits = ReadCount(reader, kMissileBytes, "hit missile count");
    // Collected aside and moved in at the end, so the list is replaced as a whole and a failed
    // read leaves the old one untouched.
    std::vector<Missile> hitMissiles;
    hitMissiles.reserve(static_cast<std::size_t>(hits));
    for (int i = 0; i < hits; ++i) {
        hitMissiles.push_back(ReadMissile(reader, lastRegion + 1));
    }
    HitMissiles = std::move(hitMissiles);
    GameSessionCache::Instance().DeserializeGameSessionCache(reader);
    const int values = ReadCount(reader, kMinSavedValueBytes, "saved value count");
    StateValues.Reserve(StateValues.Size() + static_cast<std::size_t>(values));
    for (int i = 0; i < values; ++i) {
        // Read in its own statement because the evaluation order of call arguments is not fixed,
        // and the key precedes its value in the file.
        std::string key = reader.ReadString();
        StateValues.Add(std::move(key), SerializableValue(reader));
    }
}

// Assigns over the same object, so Current() and the world model's pointer stay valid while the
// scenario, lists and ActiveRegion return to their initial state.
void GameSession::ResetForReload() {
    *this = GameSession();
}

}  // namespace Alpha
