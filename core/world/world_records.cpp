/*
 * Stores a world in the session file and reads it back. The records carry no field tags, so each
 * reader must take its fields in exactly the order and width in which the matching writer puts
 * them. Writing always uses the newest layout, while reading takes the file's version and skips or
 * reinterprets the fields that older files lack. ReadWorld fills a world built beforehand, or
 * creates bare regions when it is given an empty one.
 */
#include "core/world/world_records.hpp"

#include "core/storage/record_reading.hpp"
#include "core/world/Missile.hpp"
#include "core/world/World.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Version.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Alpha {

namespace {

constexpr int kFactionCount = static_cast<int>(std::tuple_size_v<FactionArray>);
constexpr int kLastFactionId = kFactionCount - 1;

// Files up to this version store the audience queue as a single faction index.
const platform::Version kSingleAudienceUntil(1, 4, 3);
// First version with a faction's ReputationChanges and a region's WarSafeZone.
const platform::Version kReputationChangesSince(1, 1);

// Sizes of the shortest records of the oldest layout (no trouble, missile, events,
// audience or prisoners, empty key names), bounding the region count of a new world.
constexpr std::size_t kMinFactionBytes = 26;
// The 62 bytes are fifteen 32-bit numbers and two flags; the 26 of a faction are six numbers, one
// flag and the length byte of an empty name. With six factions a region takes at least 62 + 6 * 26
// = 218 bytes.
constexpr std::size_t kMinRegionBytes = 62 + kFactionCount * kMinFactionBytes;
// A type byte, the start turn, the noticed flag and the faction: 1 + 4 + 1 + 4.
constexpr std::size_t kEventBytes = 10;
constexpr std::size_t kIdBytes = 4;

void WriteCount(platform::BinaryWriter& writer, std::size_t count) {
    writer.WriteInt32(static_cast<std::int32_t>(count));
}

// The byte is checked before the cast, so no value outside the enumeration gets through. `last`
// must be the highest enumerator: a type added at the end needs the calls changed too, or files
// containing it are refused.
template <class Enum>
Enum ReadTypeByte(platform::BinaryReader& reader, Enum last, std::string_view what) {
    const int value = reader.ReadByte();
    CheckInRange(value, 0, static_cast<int>(last), what);
    return static_cast<Enum>(value);
}

void WriteFaction(platform::BinaryWriter& writer, const Faction& faction) {
    writer.WriteInt32(faction.Id);
    writer.WriteString(faction.KeyName);
    writer.WriteInt32(faction.Reputation());
    writer.WriteInt32(faction.Jailed);
    writer.WriteInt32(faction.JailedCounter);
    writer.WriteInt32(faction.Warnings());
    writer.WriteInt32(faction.PopularPassion);
    writer.WriteBoolean(faction.ActiveTrouble.has_value());
    if (faction.ActiveTrouble) {
        // Only type and start turn are stored; the number and names are looked up again on
        // reading, so they follow the current table and language.
        writer.WriteByte(static_cast<std::uint8_t>(faction.ActiveTrouble->Type));
        writer.WriteInt32(faction.ActiveTrouble->StartedTurn);
    }
    writer.WriteInt32(faction.ReputationChanges);
}

std::shared_ptr<Faction> ReadFaction(platform::BinaryReader& reader, int id,
                                     const platform::Version& version) {
    // Lower and upper bound are the same, so only the expected id is accepted and a faction's id
    // always equals its place in the array.
    ReadInRange(reader, id, id, "faction id");
    auto faction = std::make_shared<Faction>(id, reader.ReadString());
    // A fresh faction serves no term and is at no war yet, so the setter only clamps.
    faction->SetReputation(reader.ReadInt32());
    faction->Jailed = reader.ReadInt32();
    faction->JailedCounter = reader.ReadInt32();
    faction->RestoreWarnings(reader.ReadInt32());
    faction->PopularPassion = reader.ReadInt32();
    if (reader.ReadBoolean()) {
        FactionTrouble trouble;
        trouble.Type = ReadTypeByte(reader, FactionTrouble::Types::Attempt, "faction trouble type");
        trouble.StartedTurn = reader.ReadInt32();
        trouble.Create();
        faction->ActiveTrouble = std::move(trouble);
    }
    // Older files do not contain this number, and reading it anyway would shift every field after
    // it. It is assigned last because the reputation setter above also records a change, which
    // must not survive loading.
    faction->ReputationChanges = version >= kReputationChangesSince ? reader.ReadInt32() : 0;
    return faction;
}

// Neighbours, avatar, battle parameters and taunt counts are not written; they belong to the world
// tables, not to the session.
void WriteRegion(platform::BinaryWriter& writer, const Region& region) {
    writer.WriteInt32(region.Id);
    for (const auto& faction : region.Factions) {
        WriteFaction(writer, *faction);
    }
    writer.WriteInt32(region.MayorLeft);
    writer.WriteInt32(static_cast<std::int32_t>(region.State));
    writer.WriteBoolean(region.Missile.has_value());
    if (region.Missile) {
        WriteMissile(writer, *region.Missile);
    }
    writer.WriteInt32(region.LastIncome);
    writer.WriteInt32(region.AdditionalOutcome);
    writer.WriteInt32(region.SafeZoneUntil);
    WriteCount(writer, region.LastAudienceFactions.size());
    for (const auto& faction : region.LastAudienceFactions) {
        // The shared pointers become ids here, and ReadAudience turns them back into pointers to
        // the region's loaded factions.
        writer.WriteInt32(faction->Id);
    }
    const auto& trouble = region.ActiveTrouble();
    writer.WriteBoolean(trouble.has_value());
    if (trouble) {
        writer.WriteByte(static_cast<std::uint8_t>(trouble->Type));
        writer.WriteInt32(trouble->StartedTurn);
    }
    writer.WriteInt32(region.HoldedTime());
    WriteCount(writer, region.Events.size());
    for (const RegionEvent& event : region.Events) {
        writer.WriteByte(static_cast<std::uint8_t>(event.Type));
        writer.WriteInt32(event.StartTurn);
        writer.WriteBoolean(event.WasNoticed);
        writer.WriteInt32(event.Faction);
    }
    writer.WriteInt32(region.OilDerrick->Level());
    writer.WriteInt32(region.Jail->Level());
    WriteCount(writer, region.Jail->JailedFactions().size());
    for (const int id : region.Jail->JailedFactions()) {
        writer.WriteInt32(id);
    }
    writer.WriteInt32(region.Bank->Level());
    writer.WriteInt32(region.AgitpropTower->Level());
    writer.WriteInt32(region.AgitpropTower->Progress());
    // Last in the record, so that files from before this field simply end the region one number
    // earlier.
    writer.WriteInt32(region.WarSafeZone);
}

void ReadAudience(platform::BinaryReader& reader, Region& region, const platform::Version& version) {
    const int count = reader.ReadInt32();
    region.LastAudienceFactions.clear();
    // The same number means two things. A 3 in a file of version 1.4.3 is the faction with index
    // 3, giving one entry; in a later file it says that three ids follow.
    if (version > kSingleAudienceUntil) {
        CheckCount(reader, count, kIdBytes, "audience count");
        for (int i = 0; i < count; ++i) {
            const int id = ReadInRange(reader, 0, kLastFactionId, "audience faction id");
            // The queue must share the region's own faction objects, because removal from it
            // compares addresses. ReadRegion therefore installs the loaded factions before calling
            // this.
            region.LastAudienceFactions.push_back(region.Factions[static_cast<std::size_t>(id)]);
        }
    } else if (count >= 1) {
        // In the old layout a value of 0 or below leaves the queue empty, and 1 to 5 select a
        // faction.
        CheckInRange(count, 1, kLastFactionId, "audience faction index");
        region.LastAudienceFactions.push_back(region.Factions[static_cast<std::size_t>(count)]);
    }
}

template <class BuildingType>
std::shared_ptr<BuildingType> ReadBuildingLevel(platform::BinaryReader& reader) {
    auto building = std::make_shared<BuildingType>();
    building->SetLevel(reader.ReadInt32());
    return building;
}

// Expects a newly built region: a missile or trouble is assigned only when the file has one, and
// events are appended to those already listed.
void ReadRegion(platform::BinaryReader& reader, Region& region, int index, int regionCount,
                const platform::Version& version) {
    region.Id = ReadInRange(reader, index, index, "region id");
    FactionArray factions;
    for (int id = 0; id < kFactionCount; ++id) {
        factions[static_cast<std::size_t>(id)] = ReadFaction(reader, id, version);
    }
    // Must come before ReadAudience, which takes its pointers from this array.
    region.Factions = std::move(factions);
    region.MayorLeft = reader.ReadInt32();
    region.State = static_cast<Region::States>(
        ReadInRange(reader, 0, static_cast<int>(Region::States::Owned), "region state"));
    if (reader.ReadBoolean()) {
        region.Missile = ReadMissile(reader, regionCount);
    }
    region.LastIncome = reader.ReadInt32();
    region.AdditionalOutcome = reader.ReadInt32();
    region.SafeZoneUntil = reader.ReadInt32();
    ReadAudience(reader, region, version);
    // Without a trouble the setter is not called at all, since passing an empty one would replace
    // the SafeZoneUntil just loaded.
    if (reader.ReadBoolean()) {
        RegionTrouble trouble;
        trouble.Type = ReadTypeByte(reader, RegionTrouble::Types::Plague, "region trouble type");
        trouble.StartedTurn = reader.ReadInt32();
        // Needs Type to be set, as it picks the table row from it.
        trouble.Create();
        region.SetActiveTrouble(std::move(trouble));
    }
    // SetHoldedTime would advance the "Willpower" achievement on every load.
    region.RestoreHoldedTime(reader.ReadInt32());
    const int events = ReadCount(reader, kEventBytes, "event count");
    region.Events.reserve(region.Events.size() + static_cast<std::size_t>(events));
    for (int i = 0; i < events; ++i) {
        // Built with the default constructor, because the other one would ask the session for its
        // turn; the start turn comes from the file instead.
        RegionEvent event;
        event.Type = ReadTypeByte(reader, RegionEvent::Types::WarDefeat, "event type");
        event.StartTurn = reader.ReadInt32();
        event.WasNoticed = reader.ReadBoolean();
        // The lower bound is WHOLE_REGION, so -1 to 5 are accepted.
        event.Faction = ReadInRange(reader, RegionEvent::WHOLE_REGION, kLastFactionId, "event faction");
        region.Events.push_back(event);
    }
    region.OilDerrick = ReadBuildingLevel<OilDerrick>(reader);
    auto jail = ReadBuildingLevel<Jail>(reader);
    // The prisoner list sits between the jail's level and the bank's level, so it has to be read
    // before going on to the next building.
    const int prisoners = ReadCount(reader, kIdBytes, "prisoner count");
    std::vector<int> prisonerIds;
    prisonerIds.reserve(static_cast<std::size_t>(prisoners));
    for (int i = 0; i < prisoners; ++i) {
        prisonerIds.push_back(ReadInRange(reader, 0, kLastFactionId, "prisoner faction id"));
    }
    jail->RestoreJailedFactions(std::move(prisonerIds));
    region.Jail = std::move(jail);
    region.Bank = ReadBuildingLevel<Bank>(reader);
    auto tower = ReadBuildingLevel<AgitpropTower>(reader);
    tower->SetProgress(reader.ReadInt32());
    region.AgitpropTower = std::move(tower);
    // For older files WarSafeZone keeps its value, which is 0 in a new region.
    if (version >= kReputationChangesSince) {
        region.WarSafeZone = reader.ReadInt32();
    }
}

}  // namespace

void WriteWorld(platform::BinaryWriter& writer, const World& world) {
    writer.WriteInt32(world.HomeIndex());
    WriteCount(writer, world.Regions.size());
    for (const Region& region : world.Regions) {
        WriteRegion(writer, region);
    }
}

void ReadWorld(platform::BinaryReader& reader, World& world, const platform::Version& fileVersion) {
    const int home = reader.ReadInt32();
    const int count = reader.ReadInt32();
    // Regions created here get only an Id and what the file holds, so they have no neighbours or
    // battle parameters. A world from the tables keeps its own, and the file must then have the
    // same number of regions.
    if (world.Regions.empty()) {
        CheckCount(reader, count, kMinRegionBytes, "region count");
        world.Regions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            world.Regions.emplace_back(i);
        }
    } else {
        const int expected = static_cast<int>(world.Regions.size());
        CheckInRange(count, expected, expected, "region count");
    }
    // Checked only now because the limit depends on the count, although the capital comes first in
    // the file. With a count of 0 the range is 0 to -1, which contains no index.
    CheckInRange(home, 0, count - 1, "capital index");
    world.SetHomeIndex(home);
    for (int i = 0; i < count; ++i) {
        // The total count is passed along because a missile may point to a region that has not
        // been read yet.
        ReadRegion(reader, world.Regions[static_cast<std::size_t>(i)], i, count, fileVersion);
    }
}

void WriteMissile(platform::BinaryWriter& writer, const Missile& missile) {
    writer.WriteInt32(missile.Origin);
    writer.WriteInt32(missile.Target);
    writer.WriteInt32(missile.LaunchedTurn);
    writer.WriteInt32(missile.HitTurn);
}

Missile ReadMissile(platform::BinaryReader& reader, int regionCount) {
    Missile missile;
    // Origin and target are region indexes, 0 to 12 in a world of thirteen, so later lookups by
    // them stay inside Regions.
    missile.Origin = ReadInRange(reader, 0, regionCount - 1, "missile origin");
    missile.Target = ReadInRange(reader, 0, regionCount - 1, "missile target");
    missile.LaunchedTurn = reader.ReadInt32();
    missile.HitTurn = reader.ReadInt32();
    return missile;
}

}  // namespace Alpha
