/*
 * Exercises saving, loading and change events of the game session against an in-memory file system
 * and a fake host that records scene switches and resets. A test builds a session or a row, turns
 * it into bytes, places them under the main or the old name and calls GameSession::Load. It then
 * checks the current session, the files left behind and what the host was asked to do. The current
 * session and the storage setup are static state shared by the code under test, so the fixture
 * configures storage before a file is stored, and a test that redirects it has to set it back.
 */
#include "core/session/GameSession.hpp"

#include "core/GameConst.hpp"
#include "core/events/MoneyChangedEvent.hpp"
#include "core/events/TurnsChangedEvent.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/session/Scenarios.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "tests/core/profile/RecordingAchievements.hpp"
#include "tests/core/session/FakeSessionHost.hpp"
#include "tests/core/session/SessionBytes.hpp"
#include "tests/core/session/SessionTestBase.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

using Switch = FakeSessionHost::Switch;
using Postfix = StorageOld::Postfix;

// Looked for word for word in the captured log, so the odd wording has to match the text that Load
// logs when no stored copy can be read.
constexpr const char* kCorruptedMessage =
    "Backup corrupted to so we just loading the main menu. Sorry for that :(";
// Version string (6), scenario flag and state: where the treasury and the turn count start.
constexpr std::size_t kMoneyOffset = 8;
// The treasury takes four bytes, hence 8 + 4 = 12. Both offsets fit only a game without a
// scenario: a scenario game stores a four-byte id between the flag and the state, which moves
// everything after it.
constexpr std::size_t kTurnsOffset = 12;

// Rebuilds a little-endian integer, so FF FF FF FF gives -1 and F4 01 00 00 gives 500. There is no
// bounds check; the caller must leave four bytes after the offset.
std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widening to unsigned before the shift matters for the last byte: 0xFF shifted by 24 as a
        // signed int would run into the sign bit.
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

class GameSessionTest : public SessionTestBase {
protected:
    void SetUp() override {
        SessionTestBase::SetUp();
        // Storage is static, while the file system belongs to the fixture, which gtest builds anew
        // for each test. Configuring it here keeps one test's files out of the next.
        StorageOld::Configure(fs, "data");
    }

    // Writes the bytes straight to the named file without going through Save, so a test can put a
    // damaged main file next to a sound old copy.
    void Store(const std::string& name, Postfix postfix, const std::vector<std::uint8_t>& bytes) {
        fs.WriteAll(StorageOld::GetFileName(name, postfix), bytes);
    }
    std::vector<std::uint8_t> Stored(const std::string& name, Postfix postfix) {
        return fs.ReadAll(StorageOld::GetFileName(name, postfix));
    }

    platform::MemoryFileSystem fs;
    FakeSessionHost host;
};

// Listens to the session's change events and notes what the session held meanwhile.
struct ChangeListener {
    void OnMoney(const MoneyChangedEvent& e) {
        values.push_back(e.Money);
        // The value comes from the current session and not from the event, so the session under
        // test has to be the current one while its events arrive.
        seen.push_back(GameSession::Current()->Money());
    }
    void OnTurns(const TurnsChangedEvent& e) {
        values.push_back(e.Turns);
        seen.push_back(GameSession::Current()->Turns());
    }
    // What the events carried, money and turns mixed in order of arrival.
    std::vector<int> values;
    // What the getter returned during the same call; entry i belongs to entry i of values.
    std::vector<int> seen;
};

TEST_F(GameSessionTest, UnsetMoneyAndTurnsTakeTheirDefaultsAtTheFirstRead) {
    GameSession session;
    // The bytes are taken before a getter runs, since the first Money() or Turns() call replaces
    // the -1 that stands for unset. Writing alone must not fill in the defaults.
    auto bytes = Write(session);
    EXPECT_EQ(IntAt(bytes, kMoneyOffset), -1);
    EXPECT_EQ(IntAt(bytes, kTurnsOffset), -1);

    EXPECT_EQ(session.Money(), GameConst::STARTING_MONEY());
    EXPECT_EQ(session.Turns(), 1);
    bytes = Write(session);
    EXPECT_EQ(IntAt(bytes, kMoneyOffset), GameConst::STARTING_MONEY());
    EXPECT_EQ(IntAt(bytes, kTurnsOffset), 1);
}

TEST_F(GameSessionTest, SettersRaiseTheirEventBeforeStoring) {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession& session = *GameSession::Current();
    // Known values are set before the listener is attached, so these two calls leave no entries in
    // it.
    session.SetMoney(500);
    session.SetTurns(4);
    ChangeListener listener;
    Events::Instance().AddListener(&listener, &ChangeListener::OnMoney);
    Events::Instance().AddListener(&listener, &ChangeListener::OnTurns);

    // Setting the value already held still raises the event, which gives the first 500 in both
    // lists.
    session.SetMoney(500);
    session.SetMoney(700);
    session.SetTurns(5);

    EXPECT_EQ(listener.values, (std::vector<int>{500, 700, 5}));
    // Each entry is the value from before the store: 500 at the repeat, still 500 while 700 is
    // announced, and 4 while 5 is announced.
    EXPECT_EQ(listener.seen, (std::vector<int>{500, 500, 4}));
    EXPECT_EQ(session.Money(), 700);
    EXPECT_EQ(session.Turns(), 5);
}

TEST_F(GameSessionTest, TreasuryOfMinusOneIsARealValueUntilSaved) {
    GameSession session;
    // An explicit -1 counts as set, so the getter returns it and does not swap in the starting
    // money. In memory, unset therefore has to be told apart by something other than the value.
    session.SetMoney(-1);
    EXPECT_EQ(session.Money(), -1);
    // The file keeps -1 for "unset", so the saved treasury resumes as the starting money.
    EXPECT_EQ(Read(Write(session))->Money(), GameConst::STARTING_MONEY());
}

TEST_F(GameSessionTest, MoneySpendMovesTheProfileTotalByTheDifference) {
    Player::RealPlayer().SetTotalMoneySpend(1'000);
    GameSession session;
    session.SetMoneySpend(300);
    // The total moves by new minus old: 0 to 300 makes 1,000 into 1,300, then 300 to 100 takes 200
    // off and leaves 1,100. Lowering the value must give back what was counted before.
    session.SetMoneySpend(100);
    EXPECT_EQ(session.MoneySpend(), 100);
    EXPECT_EQ(Player::RealPlayer().TotalMoneySpend(), 1'100);
}

TEST_F(GameSessionTest, AddValueReplacesInPlace) {
    GameSession session;
    session.AddValue("Region", SerializableValue(3));
    session.AddValue("Faction", SerializableValue(std::uint8_t{1}));
    // The second "Region" keeps the first one's place and changes only its value, so the size
    // stays 2 and the iteration order, which begin() shows, is unchanged.
    session.AddValue("Region", SerializableValue(5));
    ASSERT_EQ(session.StateValues.Size(), 2u);
    EXPECT_EQ(session.StateValues.begin()->first, "Region");
    EXPECT_EQ(session.StateValues.Find("Region")->As<std::int32_t>(), 5);
}

TEST_F(GameSessionTest, LoadWorldDropsTheActiveRegionOfTheReplacedWorld) {
    GameSession session;
    // A raw pointer into the world's regions: once LoadWorld replaces that world it would point at
    // a region that is gone, so it has to be cleared along with it.
    session.ActiveRegion = &session.World().Regions[1];
    session.LoadWorld();
    EXPECT_EQ(session.ActiveRegion, nullptr);
}

TEST_F(GameSessionTest, SaveUsesTheFileOfTheGameKind) {
    GameSession campaign;
    ASSERT_TRUE(campaign.Save());
    GameSession scenario(Scenarios::FindScenario(0));
    ASSERT_TRUE(scenario.Save());
    // The campaign was saved first, so the expected order is by name and not by time. The exact
    // list also shows that a first save leaves no old or temporary file behind.
    EXPECT_EQ(fs.Files(), (std::vector<std::string>{"data/scenario.dat", "data/session.dat"}));
    EXPECT_TRUE(SameBytes(Stored("scenario", Postfix::None), Write(scenario)));
}

TEST_F(GameSessionTest, AchievementsCountOnlyOutsideScenarioGames) {
    RecordingAchievements achievements;
    GameSession::SetCurrent(std::make_unique<GameSession>());
    AchievementProgress::IncreaseBy("Invader", 1);
    GameSession::SetCurrent(std::make_unique<GameSession>(Scenarios::FindScenario(1)));
    AchievementProgress::IncreaseBy("Invader", 1);
    GameSession::SetCurrent(nullptr);
    AchievementProgress::IncreaseBy("Invader", 1);
    // One from the campaign, none from the scenario game and one with no session at all, which
    // makes 2.
    EXPECT_EQ(achievements.Total("Invader"), 2);
}

TEST_F(GameSessionTest, LoadWithoutFilesOpensTheMenuAndKeepsCurrent) {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession* before = GameSession::Current();
    GameSession::Load(GameSession::Type::Scenario);
    EXPECT_EQ(GameSession::Current(), before);
    EXPECT_EQ(host.Switches, (std::vector<Switch>{{"MainMenu", 0}}));
}

TEST_F(GameSessionTest, LoadWhoseLookForTheFileFailsOpensTheMenuAndKeepsTheFile) {
    GameSession saved;
    // The stored file is intact, so only the failing existence check can send this load to the
    // menu.
    Store("session", Postfix::None, Write(saved));
    GameSession* before = GameSession::Current();
    platform::LogCapture log;
    fs.FailOn(platform::FileOp::Exists);
    EXPECT_NO_THROW(GameSession::Load(GameSession::Type::Campaign));
    EXPECT_EQ(GameSession::Current(), before);
    EXPECT_EQ(host.Switches, (std::vector<Switch>{{"MainMenu", 0}}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The saved game 'session' could not be looked for"));
    // A failed check says nothing about the content, so the file must neither be moved aside nor
    // deleted.
    EXPECT_EQ(fs.Files(), std::vector<std::string>{"data/session.dat"});
}

TEST_F(GameSessionTest, LoadResumesTheSavedScenarioFromTheOldCopy) {
    GameSession saved(Scenarios::FindScenario(1));
    saved.SetTurns(9);
    // Only the old copy exists here; a missing main file must lead to it just as a damaged one
    // does.
    Store("scenario", Postfix::Old, Write(saved));

    GameSession::Load(GameSession::Type::Scenario);

    GameSession* loaded = GameSession::Current();
    ASSERT_NE(loaded, nullptr);
    // Comparing pointers works because FindScenario hands out addresses within one shared table.
    EXPECT_EQ(loaded->Scenario(), Scenarios::FindScenario(1));
    EXPECT_EQ(loaded->Turns(), 9);
    EXPECT_EQ(host.Switches, (std::vector<Switch>{{"Gameplay", 1}}));
    EXPECT_TRUE(host.Resets.empty());
}

TEST_F(GameSessionTest, CorruptMainFileFallsBackToAFreshReadOfTheOldCopy) {
    GameSession old;
    old.RemovedQuestions = {7};
    old.SetMoney(42);
    Store("session", Postfix::Old, Write(old));
    // The main file gets as far as its removed petitions and a scenario world, then ends.
    GameSession newer(Scenarios::FindScenario(0));
    newer.RemovedQuestions = {1, 2, 3};
    auto cut = Write(newer);
    // Half the file is enough for the reader to fill in removed petitions and a world before it
    // fails, which is the state that must not leak into the second read.
    cut.resize(cut.size() / 2);
    Store("session", Postfix::None, cut);

    GameSession::Load(GameSession::Type::Campaign);

    GameSession* loaded = GameSession::Current();
    ASSERT_NE(loaded, nullptr);
    // Exactly {7}: reading the old copy into the half-filled session could leave 1, 2 and 3
    // behind.
    EXPECT_EQ(loaded->RemovedQuestions, std::vector<int>{7});
    EXPECT_EQ(loaded->Scenario(), nullptr);
    // The world is checked apart from the scenario pointer, because the failed read had already
    // set up a scenario's world.
    EXPECT_EQ(loaded->World().Regions[4].NeutralMessagesCount, 13);
    EXPECT_EQ(loaded->Money(), 42);
    EXPECT_EQ(host.Switches, (std::vector<Switch>{{"Gameplay", 1}}));
}

// A resumed game whose main file failed to load: the first save moves that file aside, so
// the old copy it resumed from is never deleted for a damaged backup.
class ResumedFromTheOldCopyTest : public GameSessionTest {
protected:
    // Prepares a sound old copy with 42 and a main file with 99. Each treasury names its source,
    // so a resumed 42 proves that the old copy was read.
    void SetUp() override {
        GameSessionTest::SetUp();
        GameSession old;
        old.SetMoney(42);
        oldBytes = Write(old);
        Store("session", Postfix::Old, oldBytes);
        GameSession newer;
        newer.SetMoney(99);
        damagedBytes = Write(newer);
        // Without its last byte the file still holds the 99 near its start, so it fails only at
        // the very end of the read.
        damagedBytes.resize(damagedBytes.size() - 1);
        Store("session", Postfix::None, damagedBytes);
    }
    // The game a fresh start resumes: its treasury, or none.
    std::optional<int> Resumed() {
        // Load may leave the current session in place when it finds nothing to resume. Without
        // this reset, that leftover would pass for a resumed game.
        GameSession::SetCurrent(nullptr);
        GameSession::Load(GameSession::Type::Campaign);
        return GameSession::Current() ? std::optional<int>(GameSession::Current()->Money()) : std::nullopt;
    }

    std::vector<std::uint8_t> oldBytes;
    std::vector<std::uint8_t> damagedBytes;
    platform::LogCapture log;
};

TEST_F(ResumedFromTheOldCopyTest, FirstSaveSetsTheDamagedMainFileAside) {
    ASSERT_EQ(Resumed(), 42);
    GameSession::Current()->SetMoney(43);
    ASSERT_TRUE(GameSession::Current()->Save());
    // The damaged main file was renamed and the new save took its place, while the old copy
    // stayed. An ordinary rotation would have put the damaged file over the only sound copy.
    EXPECT_EQ(fs.Files(), (std::vector<std::string>{"data/session.dat", "data/session_damaged.dat",
                                                    "data/session_old.dat"}));
    EXPECT_EQ(Stored("session", Postfix::Old), oldBytes);
    EXPECT_EQ(Stored("session", Postfix::Damaged), damagedBytes);

    // Later saves rotate as usual.
    GameSession::Current()->SetMoney(44);
    ASSERT_TRUE(GameSession::Current()->Save());
    // The second save must not move the now sound main file over the damaged one that was set
    // aside.
    EXPECT_EQ(Stored("session", Postfix::Damaged), damagedBytes);
    EXPECT_EQ(Resumed(), 44);
}

TEST_F(ResumedFromTheOldCopyTest, SaveBrokenAtEachStepKeepsTheResumedOrTheNewGame) {
    using platform::FileOp;
    for (const FileOp op : {FileOp::Exists, FileOp::WriteAll, FileOp::FlushFile, FileOp::Delete,
                            FileOp::Rename, FileOp::FlushDirectory}) {
        // Fails the first to fourth call of each operation, 6 x 4 = 24 saves. Where a save makes
        // fewer such calls, nothing breaks and it has to succeed in full.
        for (int nth = 1; nth <= 4; ++nth) {
            SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
            // A file system of its own for each round, because files left by an earlier broken
            // save would change the starting point.
            platform::MemoryFileSystem stepFs;
            StorageOld::Configure(stepFs, "data");
            stepFs.WriteAll(StorageOld::GetFileName("session", Postfix::Old), oldBytes);
            stepFs.WriteAll(StorageOld::GetFileName("session", Postfix::None), damagedBytes);
            ASSERT_EQ(Resumed(), 42);

            GameSession::Current()->SetMoney(43);
            // Armed only after the resume, so that the calls Load makes cannot use up the failure
            // meant for Save.
            stepFs.FailOn(op, nth);
            const bool saved = GameSession::Current()->Save();
            // Cleared before the checks, so that they and the next load read what is really
            // stored.
            stepFs.ClearFailures();
            EXPECT_EQ(stepFs.ReadAll(StorageOld::GetFileName("session", Postfix::Old)), oldBytes);

            // A save whose last directory flush failed is reported failed with the new game
            // already in place.
            const std::optional<int> resumed = Resumed();
            ASSERT_TRUE(resumed.has_value());
            // The new 43 is fine whatever Save returned, but 42 only if it returned false. True
            // together with 42 would mean a game reported as saved and then lost.
            EXPECT_TRUE(*resumed == 43 || (!saved && *resumed == 42)) << *resumed;
            // The game saved again after a broken save still never loses the sound copy.
            GameSession::Current()->SetMoney(45);
            ASSERT_TRUE(GameSession::Current()->Save());
            EXPECT_EQ(Resumed(), 45);
        }
    }
    // The last round's stepFs no longer exists, so storage goes back to the file system that lives
    // as long as the fixture.
    StorageOld::Configure(fs, "data");
}

TEST_F(GameSessionTest, UnreadableFileFailsCleanlyAndStaysOnDisk) {
    GameSession newer;
    newer.RemovedQuestions = {1, 2, 3};
    auto cut = Write(newer);
    cut.resize(cut.size() - 1);
    Store("session", Postfix::None, cut);

    // The second round shows that the first failure changed nothing on disk: the same file is
    // found again and fails the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        platform::LogCapture log;
        // The host adds to its records, so they are emptied for each round to be compared with
        // exactly one entry.
        host.Switches.clear();
        host.Resets.clear();
        host.SessionAtReset = GameSession::Current();

        GameSession::Load(GameSession::Type::Campaign);

        EXPECT_EQ(GameSession::Current(), nullptr);
        // The session can be reached through this accessor too, so dropping it must clear both.
        EXPECT_EQ(IWorldSession::Current(), nullptr);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, kCorruptedMessage));
        // The half-read session was dropped before the reset could submit it.
        EXPECT_EQ(host.Resets, std::vector<bool>{false});
        EXPECT_EQ(host.SessionAtReset, nullptr);
        EXPECT_EQ(host.Switches, (std::vector<Switch>{{"MainMenu", 0}}));
        EXPECT_EQ(Stored("session", Postfix::None), cut);
        EXPECT_EQ(fs.Files(), std::vector<std::string>{"data/session.dat"});
    }
}

TEST_F(GameSessionTest, EveryTruncationOfAValidFileFailsCleanly) {
    // Fills the optional and repeated parts of the layout, so that the cuts below also fall inside
    // troubles, a missile, lists and strings, not just in the fixed fields.
    SessionRow row;
    row.regions = CampaignRegions();
    row.regions[1].audience = {2, 3};
    row.regions[1].events = {{1, 2, true, 3}};
    row.regions[1].prisoners = {4};
    row.regions[1].factions[0].trouble = TroubleRow{1, 2};
    row.regions[1].trouble = TroubleRow{0, 2};
    row.regions[1].missile = Missile();
    row.removedQuestions = {3};
    row.activeRegion = 2;
    row.hits = {Missile()};
    row.analytics = Bytes()
                        .Bool(true)
                        .I32(1)
                        .Str("Mafia")
                        .I32(1)
                        .I32(2)
                        .Bool(true)
                        .Str("Bank")
                        .I32(1)
                        .Str("Bank")
                        .I32(1)
                        .Bool(true)
                        .Str("Jail")
                        .I32(1)
                        .Str("Jail")
                        .I32(2)
                        .I32(1)
                        .data;
    // Each value is one byte followed by its payload, here 2 with an integer and 1 with a string.
    // The file thus ends in "Ab", whose length prefix promises two characters, so losing the last
    // byte is still noticed.
    row.savedValues = {{"Question", Bytes().U8(2).I32(17).data}, {"Name", Bytes().U8(1).Str("Ab").data}};
    const auto valid = Encode(row);
    // The whole file has to load. If it did not, each cut would fail for that reason and the loop
    // would prove nothing.
    ASSERT_NE(Read(valid), nullptr);

    platform::LogCapture log;
    // Runs from 0 to size - 1, leaving out the whole file. Length 0 stores a file that exists but
    // is empty, which is not the same as having none.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        Store("session", Postfix::None, {valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)});
        GameSession::Load(GameSession::Type::Campaign);
        if (GameSession::Current() != nullptr) {
            ADD_FAILURE() << "a file cut to " << length << " of " << valid.size() << " bytes loaded";
            // Drops the wrongly loaded session, so that one failure does not carry over to the
            // next length.
            GameSession::SetCurrent(nullptr);
        }
    }
    // One reset for each length, the empty file included, so no cut was passed over as if there
    // were nothing to load.
    EXPECT_EQ(host.Resets.size(), valid.size());
}

}  // namespace
}  // namespace Alpha::Testing
