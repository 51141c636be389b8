/*
 * Turns plain rows into save file bytes with Encode and into the state of a live session with
 * Apply, giving two routes to the same game that a test can compare. Encode sends everything
 * through one Bytes buffer, with EncodeRegion and EncodeMissile appending their parts. Fields are
 * found by position alone, so the order of the calls is the layout. The version passed in decides
 * which fields are written. A new stored field needs a place in the row, in the encoder and in the
 * matching apply function, or the two routes drift apart.
 */
#pragma once

// A session file spelled out item by item from the layout the game reads, independent of
// the session's own writer: tests describe a game in plain rows, put it into a session
// (Apply) and compare the session's bytes with the rows' (Encode), or read the rows' bytes
// and write them back. Older layouts leave out what they did not store.

#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/io/Version.hpp"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Alpha::Testing {

// Little-endian bytes appended by hand; strings shorter than 128 bytes (one prefix byte).
class Bytes {
public:
    Bytes& U8(std::uint8_t value) {
        data.push_back(value);
        return *this;
    }
    Bytes& Bool(bool value) { return U8(value ? 1 : 0); }
    // Goes through the unsigned type of the same width, so -1 becomes FF FF FF FF.
    Bytes& I32(std::int32_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
    Bytes& I64(std::int64_t value) { return Le(static_cast<std::uint64_t>(value), 8); }
    // Stores the bit pattern and not a converted number: 1.0f is 0x3F800000 and is written as 00
    // 00 80 3F.
    Bytes& F32(float value) { return Le(std::bit_cast<std::uint32_t>(value), 4); }
    Bytes& Str(std::string_view text) {
        // A longer text would need a second prefix byte, which this writer does not produce.
        // "Bank" becomes 04 followed by its four letters.
        assert(text.size() < 128);
        U8(static_cast<std::uint8_t>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // Adds no length of its own; the bytes must already be laid out the way the reader expects
    // them.
    Bytes& Raw(const std::vector<std::uint8_t>& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::vector<std::uint8_t> data;

private:
    // Lowest byte first, with the cast dropping the higher bits: 258 in width 4 gives 02 01 00 00.
    Bytes& Le(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            U8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
};

// The position is the faction's index in a region, and EncodeRegion writes the key right after
// that index, so the order must not change.
inline const std::array<std::string, 6> kFactionKeys = {"Police", "Military",       "People",
                                                        "Riches", "RightDefenders", "Mafia"};

// The type is the enum's number as stored in one byte; the apply functions cast it back without a
// range check.
struct TroubleRow {
    std::uint8_t type;
    int startedTurn;
};

struct FactionRow {
    int reputation = 7;
    int jailed = -1;
    int jailedCounter = 0;
    int warnings = 0;
    int passion = 0;
    std::optional<TroubleRow> trouble;
    int reputationChanges = 0;
    // Written instead of the faction's place, to corrupt the record.
    std::optional<int> storedId;
};

// The fields stand in the order in which they are stored, 1 + 4 + 1 + 4 = 10 bytes for each event.
struct EventRow {
    std::uint8_t type;
    int startTurn;
    bool noticed;
    int faction;
};

struct RegionRow {
    int state = 0;
    std::array<FactionRow, 6> factions{};
    int mayorLeft = 0;
    std::optional<Missile> missile;
    int lastIncome = 0;
    int additionalOutcome = 0;
    int safeZoneUntil = 0;
    // Indexes into the region's six factions. Layouts up to 1.4.3 have room for the first one
    // only.
    std::vector<int> audience;
    std::optional<TroubleRow> trouble;
    int holdedTime = 0;
    std::vector<EventRow> events;
    int oil = 0;
    int jail = 0;
    std::vector<int> prisoners;
    int bank = 0;
    int agitprop = 0;
    int progress = 0;
    int warSafeZone = 0;
};

struct SessionRow {
    // Steers the encoder alone. Apply does not read it, so the session has to be created with the
    // matching scenario beforehand.
    std::optional<int> scenarioId;
    std::uint8_t state = 1;
    // Here and for turns, -1 is the stored mark for a value not set yet.
    int money = -1;
    int turns = -1;
    int moneySpend = 0;
    int coinsSpend = 0;
    int armyRest = 0;
    bool securityBought = false;
    int bestInvasion = 1;
    int battles = 0;
    int lastArmySize = 0;
    int maxOilLevel = 0;
    std::vector<int> removedQuestions;
    std::string mark = "Result.Nothing";
    int home = 0;
    std::vector<RegionRow> regions;
    std::optional<int> activeRegion;
    float mapX = 0, mapY = 0, anchorX = 0, anchorY = 0, scale = 0;
    int mapInvaded = -1;
    int mapLost = -1;
    bool worldInvaded = false;
    bool likeDismissed = false;
    int regionInvading = 0;
    int maxCaptured = 0;
    int completedQuests = 0;
    int coinsFromQuestions = 0;
    int coinsFromQuests = 0;
    std::vector<Missile> hits;
    // The analytics block as stored: an empty game's by default.
    std::vector<std::uint8_t> analytics = {0, 0, 0, 0, 0, 0, 0};
    // Key and the saved value's bytes as stored.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> savedValues;
};

// Thirteen regions of a fresh campaign world: Tyrania owned, its two neighbours available.
inline std::vector<RegionRow> CampaignRegions() {
    // The rest keep the row's default state 0; only the three indexes below differ.
    std::vector<RegionRow> regions(13);
    regions[0].state = 2;
    regions[1].state = 1;
    regions[6].state = 1;
    return regions;
}

// Four integers, 16 bytes, with no flag or count of its own. The caller writes that first: a flag
// for a region's missile, a count for the session's hits.
inline void EncodeMissile(Bytes& out, const Missile& missile) {
    out.I32(missile.Origin).I32(missile.Target).I32(missile.LaunchedTurn).I32(missile.HitTurn);
}

inline void EncodeRegion(Bytes& out, int index, const RegionRow& region, const platform::Version& version) {
    // Decides on two fields that older layouts lack: each faction's reputation changes and the
    // region's war safe zone at the very end.
    const bool since11 = version >= platform::Version(1, 1);
    out.I32(index);
    for (int f = 0; f < 6; ++f) {
        const FactionRow& faction = region.factions[static_cast<std::size_t>(f)];
        // A faction is stored with both its number and its key. A storedId replaces the number
        // alone, so the two disagree, while the length of the record stays the same.
        out.I32(faction.storedId.value_or(f)).Str(kFactionKeys[static_cast<std::size_t>(f)]);
        out.I32(faction.reputation).I32(faction.jailed).I32(faction.jailedCounter).I32(faction.warnings);
        out.I32(faction.passion).Bool(faction.trouble.has_value());
        if (faction.trouble) {
            out.U8(faction.trouble->type).I32(faction.trouble->startedTurn);
        }
        if (since11) {
            out.I32(faction.reputationChanges);
        }
    }
    out.I32(region.mayorLeft).I32(region.state).Bool(region.missile.has_value());
    if (region.missile) {
        EncodeMissile(out, *region.missile);
    }
    out.I32(region.lastIncome).I32(region.additionalOutcome).I32(region.safeZoneUntil);
    // Strictly newer than 1.4.3, so the default 1.4.4 writes a count and a list: {2, 3} becomes 2,
    // 2, 3.
    if (version > platform::Version(1, 4, 3)) {
        out.I32(static_cast<int>(region.audience.size()));
        for (const int id : region.audience) {
            out.I32(id);
        }
    } else {
        // The older layout has a single number, so {2, 3} shrinks to 2. An empty list is written
        // as 0, which looks the same as faction 0.
        out.I32(region.audience.empty() ? 0 : region.audience.front());
    }
    out.Bool(region.trouble.has_value());
    if (region.trouble) {
        out.U8(region.trouble->type).I32(region.trouble->startedTurn);
    }
    out.I32(region.holdedTime).I32(static_cast<int>(region.events.size()));
    for (const EventRow& event : region.events) {
        out.U8(event.type).I32(event.startTurn).Bool(event.noticed).I32(event.faction);
    }
    out.I32(region.oil).I32(region.jail).I32(static_cast<int>(region.prisoners.size()));
    for (const int id : region.prisoners) {
        out.I32(id);
    }
    out.I32(region.bank).I32(region.agitprop).I32(region.progress);
    if (since11) {
        out.I32(region.warSafeZone);
    }
}

inline std::vector<std::uint8_t> Encode(const SessionRow& row, std::string_view versionText = "1.4.4") {
    const platform::Version version = platform::Version::Parse(versionText);
    Bytes out;
    out.Str(versionText).Bool(row.scenarioId.has_value());
    // The flag is written for every version, the id only from 1.3 on. An older scenario file tells
    // that it is a scenario game but not which one.
    if (row.scenarioId && version >= platform::Version(1, 3)) {
        out.I32(*row.scenarioId);
    }
    out.U8(row.state).I32(row.money).I32(row.turns).I32(row.moneySpend).I32(row.coinsSpend).I32(row.armyRest);
    out.Bool(row.securityBought)
        .I32(row.bestInvasion)
        .I32(row.battles)
        .I32(row.lastArmySize)
        .I32(row.maxOilLevel);
    out.I32(static_cast<int>(row.removedQuestions.size()));
    for (const int id : row.removedQuestions) {
        out.I32(id);
    }
    out.Str(row.mark).I32(row.home).I32(static_cast<int>(row.regions.size()));
    for (std::size_t i = 0; i < row.regions.size(); ++i) {
        // The region's place in the row is written as its index, so regions have to be listed in
        // world order.
        EncodeRegion(out, static_cast<int>(i), row.regions[i], version);
    }
    out.Bool(row.activeRegion.has_value());
    if (row.activeRegion) {
        out.I32(*row.activeRegion);
    }
    out.F32(row.mapX).F32(row.mapY).F32(row.anchorX).F32(row.anchorY).F32(row.scale);
    out.I32(row.mapInvaded).I32(row.mapLost).Bool(row.worldInvaded).Bool(row.likeDismissed);
    // Places in the layout that the row has no field for. They are fixed to false and zero and
    // Apply leaves them alone, so a session compared with these bytes must not have changed them.
    out.Bool(false).Bool(false).I64(0).I32(row.regionInvading).Bool(false);
    out.I32(row.maxCaptured).I32(row.completedQuests).I32(row.coinsFromQuestions).I32(row.coinsFromQuests);
    out.I32(static_cast<int>(row.hits.size()));
    for (const Missile& missile : row.hits) {
        EncodeMissile(out, missile);
    }
    // The analytics block goes in as it is and must carry its own counts; the count after it
    // belongs to the saved values.
    out.Raw(row.analytics).I32(static_cast<int>(row.savedValues.size()));
    for (const auto& [key, value] : row.savedValues) {
        out.Str(key).Raw(value);
    }
    return out.data;
}

// Puts one row into an existing region. Lists are emptied and refilled, but an absent trouble
// leaves the old one standing, so the region should come from a fresh world.
inline void ApplyRegion(const RegionRow& row, Region& region) {
    region.State = static_cast<Region::States>(row.state);
    for (std::size_t f = 0; f < 6; ++f) {
        const FactionRow& source = row.factions[f];
        Faction& faction = *region.Factions[f];
        faction.SetReputation(source.reputation);
        faction.ReputationChanges = source.reputationChanges;
        faction.Jailed = source.jailed;
        faction.JailedCounter = source.jailedCounter;
        faction.RestoreWarnings(source.warnings);
        faction.PopularPassion = source.passion;
        if (source.trouble) {
            FactionTrouble trouble;
            trouble.Type = static_cast<FactionTrouble::Types>(source.trouble->type);
            trouble.StartedTurn = source.trouble->startedTurn;
            // Type and start turn are filled in before Create(), and the finished trouble is
            // handed over last; the region's trouble below keeps the same order.
            trouble.Create();
            faction.ActiveTrouble = trouble;
        }
    }
    region.MayorLeft = row.mayorLeft;
    // Assigns the optional as a whole, so an empty one also removes a missile that the region had.
    region.Missile = row.missile;
    region.LastIncome = row.lastIncome;
    region.AdditionalOutcome = row.additionalOutcome;
    region.SafeZoneUntil = row.safeZoneUntil;
    region.LastAudienceFactions.clear();
    for (const int id : row.audience) {
        // Holds the region's own faction objects, not numbers. An id outside 0 to 5 would read
        // past the factions.
        region.LastAudienceFactions.push_back(region.Factions[static_cast<std::size_t>(id)]);
    }
    if (row.trouble) {
        RegionTrouble trouble;
        trouble.Type = static_cast<RegionTrouble::Types>(row.trouble->type);
        trouble.StartedTurn = row.trouble->startedTurn;
        trouble.Create();
        region.SetActiveTrouble(trouble);
    }
    region.RestoreHoldedTime(row.holdedTime);
    region.Events.clear();
    for (const EventRow& event : row.events) {
        RegionEvent stored;
        stored.Type = static_cast<RegionEvent::Types>(event.type);
        stored.StartTurn = event.startTurn;
        stored.WasNoticed = event.noticed;
        stored.Faction = event.faction;
        region.Events.push_back(stored);
    }
    region.OilDerrick->SetLevel(row.oil);
    region.Jail->SetLevel(row.jail);
    region.Jail->RestoreJailedFactions(row.prisoners);
    region.Bank->SetLevel(row.bank);
    region.AgitpropTower->SetLevel(row.agitprop);
    region.AgitpropTower->SetProgress(row.progress);
    region.WarSafeZone = row.warSafeZone;
}

// Everything of the row but the analytics block and the saved values, which tests put in
// through their own owners.
inline void Apply(const SessionRow& row, GameSession& session) {
    session.State = static_cast<GameSession::States>(row.state);
    // Skipping -1 keeps the value unset. SetMoney(-1) would store a real treasury of -1, and the
    // first read would no longer give the starting money.
    if (row.money != -1) {
        session.SetMoney(row.money);
    }
    if (row.turns != -1) {
        session.SetTurns(row.turns);
    }
    // Also moves the real player's profile total by the difference, so a test that checks the
    // total has to allow for it.
    session.SetMoneySpend(row.moneySpend);
    session.CoinsSpend = row.coinsSpend;
    session.ArmyRest = row.armyRest;
    session.SecurityBought = row.securityBought;
    session.BestInvasion = row.bestInvasion;
    session.BattlesCount = row.battles;
    session.LastArmySize = row.lastArmySize;
    session.MaxOilDerricsLevel = row.maxOilLevel;
    session.RemovedQuestions = row.removedQuestions;
    session.Mark = row.mark;
    World& world = session.World();
    world.SetHomeIndex(row.home);
    for (std::size_t i = 0; i < row.regions.size(); ++i) {
        // Assumes that the world has at least as many regions as the row; further regions keep the
        // state they had.
        ApplyRegion(row.regions[i], world.Regions[i]);
    }
    // Points into this session's world, so it holds only until that world is replaced.
    session.ActiveRegion =
        row.activeRegion ? &world.Regions[static_cast<std::size_t>(*row.activeRegion)] : nullptr;
    session.MapPosition = {row.mapX, row.mapY};
    session.MapAnchorPoint = {row.anchorX, row.anchorY};
    // The file has a single scale, so the second component is deliberately different: 1.5 gives
    // {1.5, 3}, and a writer that stored the wrong one would not match Encode. With the default 0
    // both are equal and nothing is told apart.
    session.MapScale = {row.scale, row.scale * 2};
    session.MapRegionInvaded = row.mapInvaded;
    session.MapRegionLost = row.mapLost;
    session.WorldInvaded = row.worldInvaded;
    session.LikeItOfferDismissed = row.likeDismissed;
    session.RegionInvadingCount = row.regionInvading;
    session.MaxCapturedRegions = row.maxCaptured;
    session.CompletedQuestsCount = row.completedQuests;
    session.CoinsFromQuestions = row.coinsFromQuestions;
    session.CoinsFromQuests = row.coinsFromQuests;
    session.HitMissiles = row.hits;
}

}  // namespace Alpha::Testing
