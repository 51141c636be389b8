/*
 * Checks the stored form of a game session from both sides: the bytes a session writes must match
 * those Encode builds from a SessionRow, and a session read from such bytes must write them again
 * unchanged. A row describes a game as plain values; Apply puts it into a live session, while the
 * analytics counters and saved values go in through GameSessionCache, AddValue and the host's save
 * hook. AsReadFrom predicts what is left of a row stored in an older layout. The corrupt cases
 * change one thing at a time and expect the read to raise an error with the matching message.
 */
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/session/Scenarios.hpp"
#include "core/world/Multiverse.hpp"
#include "core/world/world_records.hpp"
#include "platform/io/errors.hpp"
#include "tests/core/session/FakeSessionHost.hpp"
#include "tests/core/session/SessionBytes.hpp"
#include "tests/core/session/SessionTestBase.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Alpha::Testing {
namespace {

// The four arguments are plain ints in the order origin, target, launched turn, hit turn, so
// swapping two of them still compiles and only shows up in the compared bytes.
Missile MakeMissile(int origin, int target, int launched, int hit) {
    Missile missile;
    missile.Origin = origin;
    missile.Target = target;
    missile.LaunchedTurn = launched;
    missile.HitTurn = hit;
    return missile;
}

// A game with every stored field set to a value no neighbouring field shares, so that a
// field read into the wrong place shows in the bytes written back.
SessionRow RichCampaign() {
    SessionRow row;
    row.state = 4;
    row.money = 1'234'567;
    row.turns = 17;
    row.moneySpend = 300'000;
    row.coinsSpend = 25;
    row.armyRest = 3;
    row.securityBought = true;
    row.bestInvasion = 4;
    row.battles = 6;
    row.lastArmySize = 9;
    row.maxOilLevel = 2;
    // The corrupt-count cases rely on this list: its length 3 and first value 12 are what they
    // look for at kRemovedCountOffset before patching there.
    row.removedQuestions = {12, 5, 40};
    row.mark = "Result.Good";
    row.regions = CampaignRegions();

    RegionRow& tarzania = row.regions[1];
    tarzania.state = 2;
    tarzania.factions[1].jailed = 0;
    tarzania.factions[2] = {9, -1, 2, 1, 11, TroubleRow{1, 5}, -2, {}};
    tarzania.factions[3].jailed = 4;
    tarzania.factions[3].reputation = 5;
    tarzania.factions[4].reputation = 20;
    tarzania.factions[4].reputationChanges = 13;
    tarzania.mayorLeft = 4;
    // The missile has to stay set, because the "missile target" case changes it through the
    // optional without checking it first. The troubles of this region and of its faction 2 are
    // used in the same way.
    tarzania.missile = MakeMissile(1, 4, 8, 14);
    tarzania.lastIncome = 150'000;
    tarzania.additionalOutcome = -20'000;
    tarzania.safeZoneUntil = 9;
    // The order is deliberately unsorted, since it must survive the round trip. Layouts up to
    // 1.4.3 keep just the first id, so there this list reads back as {4}.
    tarzania.audience = {4, 0, 2};
    tarzania.trouble = TroubleRow{1, 7};
    tarzania.holdedTime = 12;
    tarzania.events = {{1, 5, true, 2}, {3, 7, false, -1}};
    tarzania.oil = 2;
    tarzania.jail = 3;
    tarzania.prisoners = {3, 1};
    tarzania.bank = 1;
    tarzania.agitprop = 2;
    tarzania.progress = 1;
    tarzania.warSafeZone = 5;

    // Faction 0 comes first here, which layouts up to 1.4.3 cannot tell from an empty audience.
    // The list therefore reads back empty from them, the opposite outcome to region 1.
    row.regions[6].audience = {0, 5};
    row.regions[6].factions[0].trouble = TroubleRow{2, 3};

    row.activeRegion = 1;
    row.mapX = 1.5f;
    row.mapY = -2.25f;
    row.anchorX = 0.5f;
    row.anchorY = 0.75f;
    // One stored scale feeds both axes: the session is expected to hold MapScale {1.25, 1.25}.
    row.scale = 1.25f;
    row.mapInvaded = 1;
    row.mapLost = 6;
    row.likeDismissed = true;
    row.regionInvading = 2;
    row.maxCaptured = 3;
    row.completedQuests = 7;
    row.coinsFromQuestions = 8;
    row.coinsFromQuests = 10;
    row.hits = {MakeMissile(6, 0, 2, 5), MakeMissile(2, 1, 3, 9)};
    // These bytes have to agree with the calls in CountRichAnalytics. "Police" carries 2 and 1 for
    // two true answers and one false, "Mafia" carries 0 and 3 for three false ones, and the
    // closing 3 is the three consul uses.
    row.analytics = Bytes()
                        .Bool(true)
                        .I32(2)
                        .Str("Police")
                        .I32(2)
                        .I32(1)
                        .Str("Mafia")
                        .I32(0)
                        .I32(3)
                        .Bool(true)
                        .Str("Jail")
                        .I32(1)
                        .Str("Jail")
                        .I32(1)
                        .Bool(false)
                        .I32(3)
                        .data;
    // Each value is a type byte followed by its data: 2 with a 32-bit int, 9 with a bool, 10 with
    // a single byte. The order counts too, as the entries are written and read back in sequence.
    row.savedValues = {{"Region", Bytes().U8(2).I32(1).data},
                       {"UnlockCards", Bytes().U8(9).U8(1).data},
                       {"Faction", Bytes().U8(10).U8(2).data}};
    return row;
}

// The analytics counters and saved values of RichCampaign, put in through their owners; the
// last value arrives through the gameplay scene's record while saving.
void CountRichAnalytics(GameSession& session, FakeSessionHost& host) {
    // The cache is one shared instance, so the totals below come out right only because
    // SessionTestBase resets it before each test.
    GameSessionCache& cache = GameSessionCache::Instance();
    const Region& region = session.World().Regions[0];
    // The calls for the two factions are interleaved, so the counters must be kept per faction.
    // Faction 0 gets true, false, true and ends at 2 and 1; faction 5 gets false three times and
    // ends at 0 and 3.
    cache.LogQuestionEvent(region.Factions[0].get(), true);
    cache.LogQuestionEvent(region.Factions[5].get(), false);
    cache.LogQuestionEvent(region.Factions[0].get(), false);
    cache.LogQuestionEvent(region.Factions[0].get(), true);
    cache.LogQuestionEvent(region.Factions[5].get(), false);
    cache.LogQuestionEvent(region.Factions[5].get(), false);
    cache.LogBuildingEvent(region.Jail.get());
    for (int i = 0; i < 3; ++i) {
        cache.LogConsulUse();
    }
    session.AddValue("Region", SerializableValue(1));
    session.AddValue("UnlockCards", SerializableValue(true));
    // The hook runs inside Write, after the two values above are already in place, so "Faction"
    // ends up third, where RichCampaign expects it. It uses the session passed to it and captures
    // nothing.
    host.OnSaveRootState = [](GameSession& saving) {
        saving.AddValue("Faction", SerializableValue(std::uint8_t{2}));
    };
}

class SessionFileTest : public SessionTestBase {};

// SessionRow's own member defaults stand for a new game, with just the regions filled in. A
// changed default in GameSession has to be matched in the row, or this comparison fails.
TEST_F(SessionFileTest, NewCampaignWritesItsDefaults) {
    SessionRow defaults;
    defaults.regions = CampaignRegions();
    GameSession session;
    EXPECT_TRUE(SameBytes(Write(session), Encode(defaults)));
}

TEST_F(SessionFileTest, CampaignWritesTheItemTable) {
    FakeSessionHost host;
    const SessionRow row = RichCampaign();
    GameSession session;
    Apply(row, session);
    // Apply alone does not bring in the counters and saved values that Encode takes from the row.
    // This call must come before Write, and the host must still exist then because its hook
    // supplies the last value.
    CountRichAnalytics(session, host);
    EXPECT_TRUE(SameBytes(Write(session), Encode(row)));
}

TEST_F(SessionFileTest, CampaignReadsBackIntoItsFields) {
    const SessionRow row = RichCampaign();
    const auto session = Read(Encode(row));

    // No host is created in this test, so the "Faction" value written here can come only from the
    // file that was read.
    EXPECT_TRUE(SameBytes(Write(*session), Encode(row)));
    EXPECT_EQ(session->LoadedVersion, "1.4.4");
    EXPECT_EQ(session->Scenario(), nullptr);
    EXPECT_EQ(session->Money(), 1'234'567);
    // The file holds the index 1, and reading turns it into a pointer to the region inside this
    // session's own world.
    EXPECT_EQ(session->ActiveRegion, &session->World().Regions[1]);
    EXPECT_EQ(session->MapScale, (GameSession::Vector2{1.25f, 1.25f}));
    EXPECT_EQ(session->RemovedQuestions, (std::vector<int>{12, 5, 40}));

    const Region& tarzania = session->World().Regions[1];
    std::vector<int> audience;
    for (const auto& faction : tarzania.LastAudienceFactions) {
        audience.push_back(faction->Id);
        // The audience must refer to the same faction objects the region holds, not to copies. The
        // check also relies on a faction's Id being its position in Factions.
        EXPECT_EQ(faction, tarzania.Factions[static_cast<std::size_t>(faction->Id)]);
    }
    EXPECT_EQ(audience, (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(tarzania.Factions[2]->KeyName, "People");
    ASSERT_TRUE(tarzania.ActiveTrouble().has_value());
    // Trouble type 1 is valid for a region, while the corrupt cases show that 2 is refused. A
    // faction accepts 2, as region 6 has it, and refuses 3, so the two ranges must not be merged.
    EXPECT_EQ(tarzania.ActiveTrouble()->KeyName, "Plague");
    // Taken from the world tables, not the file.
    EXPECT_EQ(tarzania.Neighbours, (std::vector<int>{0, 2, 8}));

    // Reading a session also fills the shared analytics cache, so the counters are checked there
    // and not on the session.
    const auto& answers = GameSessionCache::Instance().QuestionEvents();
    ASSERT_TRUE(answers.has_value());
    EXPECT_EQ(*answers->Find("Mafia"), (GameSessionCache::QuestionEventValues{0, 3}));
    std::vector<std::string> keys;
    for (const auto& [key, value] : session->StateValues) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Region", "UnlockCards", "Faction"}));
}

// The scenario game of Calvara: the world the file is read into is the scenario's.
SessionRow CalvaraGame() {
    SessionRow row;
    row.scenarioId = 1;
    row.home = 10;
    row.turns = 3;
    // Plain default regions are used here instead of CampaignRegions, because the campaign's
    // starting values do not belong to this world. Thirteen entries give the indices 0 to 12,
    // which cover home region 10 and region 12 below.
    row.regions = std::vector<RegionRow>(13);
    row.regions[10].state = 2;
    row.regions[8].state = 1;
    row.regions[12].state = 1;
    RegionRow& calvara = row.regions[10];
    calvara.oil = 2;
    calvara.agitprop = 1;
    calvara.bank = 2;
    calvara.jail = 1;
    for (FactionRow& faction : calvara.factions) {
        faction.reputation = 15;
    }
    return row;
}

TEST_F(SessionFileTest, ScenarioGameRoundTripsIntoTheScenarioWorld) {
    FakeSessionHost host;
    const SessionRow row = CalvaraGame();
    GameSession session(Scenarios::FindScenario(1));
    Apply(row, session);
    // An ASSERT, because the rest of the test reads the encoded row and would mean little if the
    // live session did not already write the same bytes.
    ASSERT_TRUE(SameBytes(Write(session), Encode(row)));

    const auto read = Read(Encode(row));
    // Id 1 sits at position 2 of the table, and the older-layout test finds id 0 at position 1. An
    // id is therefore not an index into All().
    EXPECT_EQ(read->Scenario(), &Scenarios::All()[2]);
    // The host has recorded exactly one call by now, although one scenario session was built
    // directly and another was read from bytes.
    EXPECT_EQ(host.QuestButtonHides, std::vector<bool>{true});
    EXPECT_EQ(read->World().HomeIndex(), 10);
    // Tyrania's army is the scenario table's.
    EXPECT_EQ(read->World().Regions[0].TotalPower, 50);
    EXPECT_TRUE(SameBytes(Write(*read), Encode(row)));
}

// What a file of an older layout reads as, written back in the current one.
SessionRow AsReadFrom(SessionRow row, const platform::Version& version) {
    // The row is taken by value, so the caller's copy stays as it was encoded. Of the versions
    // tested, 1.0 meets all three conditions, 1.2 the last two, 1.3 and 1.4.3 just the audience
    // one, and 1.4.4 none.
    for (RegionRow& region : row.regions) {
        if (version < platform::Version(1, 1)) {
            region.warSafeZone = 0;
            for (FactionRow& faction : region.factions) {
                faction.reputationChanges = 0;
            }
        }
        if (version <= platform::Version(1, 4, 3)) {
            // The older layout holds a single number with 0 meaning nobody. {4, 0, 2} becomes {4},
            // while {0, 5} and an empty list both become empty.
            const int stored = region.audience.empty() ? 0 : region.audience.front();
            region.audience = stored >= 1 ? std::vector<int>{stored} : std::vector<int>{};
        }
    }
    if (version < platform::Version(1, 3)) {
        // The id is removed, not set to 0, because 0 is a real scenario and would select a
        // different world.
        row.scenarioId.reset();
    }
    return row;
}

TEST_F(SessionFileTest, OlderLayoutsReadTheirVersionGatedItems) {
    for (const char* version : {"1.0", "1.2", "1.3", "1.4.3", "1.4.4"}) {
        SCOPED_TRACE(version);
        SessionRow row = RichCampaign();
        // RichCampaign sets no scenario, so an id is given here to show which layouts carry it.
        // Files of 1.0 and 1.2 must read back without one.
        row.scenarioId = 0;
        const auto read = Read(Encode(row, version));
        const SessionRow expected = AsReadFrom(row, platform::Version::Parse(version));

        EXPECT_EQ(read->LoadedVersion, version);
        // Encode gets no version here, so the result is compared in the current layout, even
        // though LoadedVersion still reports the version of the file.
        EXPECT_TRUE(SameBytes(Write(*read), Encode(expected)));
        // Only the campaign world has taunts.
        const bool scenario = expected.scenarioId.has_value();
        EXPECT_EQ(read->Scenario(), scenario ? &Scenarios::All()[1] : nullptr);
        EXPECT_EQ(read->World().Regions[4].NeutralMessagesCount, scenario ? 0 : 13);
    }
}

TEST_F(SessionFileTest, WorldWithoutRegionsIsBuiltFromTheRecords) {
    GameSession session;
    Apply(RichCampaign(), session);
    std::vector<std::uint8_t> bytes;
    platform::BinaryWriter writer(bytes);
    WriteWorld(writer, session.World());

    // A world built with 0 has no regions, so ReadWorld has to create them from the records.
    // Writing it again and getting the same bytes shows that nothing stored was lost on the way.
    World empty(0);
    platform::BinaryReader reader(bytes);
    ReadWorld(reader, empty, platform::Version(1, 4, 4));
    EXPECT_EQ(reader.Remaining(), 0u);
    std::vector<std::uint8_t> again;
    platform::BinaryWriter rewriter(again);
    WriteWorld(rewriter, empty);
    EXPECT_TRUE(SameBytes(again, bytes));

    // A count the data cannot hold builds nothing.
    const auto huge = Bytes().I32(0).I32(1'000'000).Raw(bytes).data;
    World other(0);
    platform::BinaryReader hugeReader(huge);
    EXPECT_THROW(ReadWorld(hugeReader, other, platform::Version(1, 4, 4)), platform::FormatError);
    // The error must come before the first region is added, so a false count of 1,000,000 leaves
    // the world empty instead of partly built.
    EXPECT_TRUE(other.Regions.empty());
}

// One way to spoil a file. The change is made to the row before encoding and the patch to the
// finished bytes, for damage that a row cannot express.
struct CorruptCase {
    // Also a part of the error's message.
    const char* message;
    // Called without a check, so it must be set in each case; a case that needs just a patch
    // passes a function that does nothing. The patch may stay empty, as it is tested before use.
    std::function<void(SessionRow&)> change;
    const char* version = "1.4.4";
    std::function<void(std::vector<std::uint8_t>&)> patch = {};
};

// Overwrites four bytes with the value, lowest byte first: 0x7FFFFFFF becomes FF FF FF 7F. The
// caller must make sure that offset + 3 is still inside the vector.
void PatchInt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// Version string (6), scenario flag, state, then ten items of 41 bytes: the removed count.
constexpr std::size_t kRemovedCountOffset = 45;

TEST_F(SessionFileTest, ValuesNoWriterProducesFailTheRead) {
    const auto none = [](SessionRow&) {};
    // Most values lie just outside what is accepted, such as faction id 6 when 5 is in use.
    // Audience id 6 appears twice because 1.4.3 and 1.4.4 read it differently and report it
    // differently. In the version case, byte 0 is the string's length, so changing byte 2 turns
    // "1.4.4" into "1x4.4".
    const std::vector<CorruptCase> cases = {
        {"audience faction id 6", [](SessionRow& r) { r.regions[1].audience = {6}; }},
        {"audience faction index", [](SessionRow& r) { r.regions[1].audience = {6}; }, "1.4.3"},
        {"prisoner faction id", [](SessionRow& r) { r.regions[1].prisoners = {-1}; }},
        {"faction id", [](SessionRow& r) { r.regions[2].factions[3].storedId = 4; }},
        {"capital index", [](SessionRow& r) { r.home = 13; }},
        {"region count", [](SessionRow& r) { r.regions.pop_back(); }},
        {"region state", [](SessionRow& r) { r.regions[3].state = 3; }},
        {"active region", [](SessionRow& r) { r.activeRegion = 13; }},
        {"missile target", [](SessionRow& r) { r.regions[1].missile->Target = 13; }},
        {"missile origin", [](SessionRow& r) { r.hits[0].Origin = -1; }},
        {"scenario id 2", [](SessionRow& r) { r.scenarioId = 2; }},
        {"scenario id -2", [](SessionRow& r) { r.scenarioId = -2; }},
        {"session state", [](SessionRow& r) { r.state = 0; }},
        {"event type", [](SessionRow& r) { r.regions[1].events[0].type = 12; }},
        {"event faction", [](SessionRow& r) { r.regions[1].events[0].faction = 6; }},
        {"faction trouble type", [](SessionRow& r) { r.regions[1].factions[2].trouble->type = 3; }},
        {"region trouble type", [](SessionRow& r) { r.regions[1].trouble->type = 2; }},
        {"region just lost", [](SessionRow& r) { r.mapLost = 13; }},
        {"same key has already been added. Key: Region",
         [](SessionRow& r) { r.savedValues.push_back(r.savedValues[0]); }},
        {"same key has already been added. Key: Police",
         [](SessionRow& r) {
             // The block is complete and its count of 2 is right, so the repeated "Police" is the
             // one thing wrong with it.
             r.analytics = Bytes()
                               .Bool(true)
                               .I32(2)
                               .Str("Police")
                               .I32(1)
                               .I32(0)
                               .Str("Police")
                               .I32(0)
                               .I32(1)
                               .Bool(false)
                               .Bool(false)
                               .I32(0)
                               .data;
         }},
        {"answer count", [](SessionRow& r) { r.analytics = Bytes().Bool(true).I32(1'000'000).data; }},
        {"is not a version", none, "1.4.4", [](auto& bytes) { bytes[2] = 'x'; }},
        {"removed petition count 2147483647", none, "1.4.4",
         [](auto& bytes) { PatchInt(bytes, kRemovedCountOffset, 0x7FFFFFFF); }},
        {"removed petition count -1", none, "1.4.4",
         [](auto& bytes) { PatchInt(bytes, kRemovedCountOffset, -1); }},
    };
    const auto valid = Encode(RichCampaign());
    // Guards the fixed offset: if the layout before it shifts, these two checks stop the test
    // before the patches hit some other field. The first removed id, 12, follows the four-byte
    // count.
    ASSERT_EQ(valid[kRemovedCountOffset], 3);
    ASSERT_EQ(valid[kRemovedCountOffset + 4], 12);
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh row for each case keeps one case's damage out of the next.
        SessionRow row = RichCampaign();
        c.change(row);
        std::vector<std::uint8_t> bytes = Encode(row, c.version);
        if (c.patch) {
            c.patch(bytes);
        }
        GameSession session;
        platform::BinaryReader reader(bytes);
        try {
            session.Deserialize(reader);
            // This records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace Alpha::Testing
