/*
 * Pins down how a player profile behaves from loading through changing to saving, on an in-memory
 * disk with a hand-moved clock and fakes for quests and achievements. The real player, its clock,
 * the storage and the event bus are global, so the fixture sets them up again for each test, and
 * dropping the real player stands for a restart of the game. The tests call setters, then look at
 * the getters, the data tree under them, the changed mark, the events or the files. The later ones
 * load damaged or unreadable files and follow which copy is used, set aside or overwritten.
 */
#include "core/profile/Player.hpp"

#include "core/GameConst.hpp"
#include "core/cards/CardData.hpp"
#include "core/events/CoinsChangedEvent.hpp"
#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/IAchievementRegistry.hpp"
#include "core/profile/IQuestProgress.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Alpha {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingRegistry final : public IAchievementRegistry {
public:
    void IncreaseBy(std::string_view achievementName, int value) override {
        advances.emplace_back(std::string(achievementName), value);
    }
    std::vector<std::pair<std::string, int>> advances;
};

// Writes a quests file, and notes which files existed when it was asked to.
class FakeQuests final : public IQuestProgress {
public:
    explicit FakeQuests(platform::MemoryFileSystem& fs) : _fs(fs) {}
    void SaveProgress() override {
        // The list is taken before the write, so it shows the disk as it was when the profile
        // asked for the quests to be saved; the other way round it would already hold quests.dat.
        filesSeen.push_back(_fs.Files());
        _fs.WriteAll("data/quests.dat", std::vector<std::uint8_t>{1});
    }
    std::vector<std::vector<std::string>> filesSeen;

private:
    platform::MemoryFileSystem& _fs;
};

// Each test runs on a fresh profile of the run, an empty in-memory disk and an empty bus.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageOld::Configure(fs, "data");
        Player::SetRealPlayer(nullptr);
        Player::SetClock(&clock);
        Player::SetQuestManager([this]() -> IQuestProgress& { return quests; });
        Events::ResetInstance();
        AchievementProgress::SetRegistry(&registry);
        // An empty check takes out one that an earlier test installed; a check that returns true
        // would keep achievements from advancing.
        AchievementProgress::SetScenarioCheck({});
        GameConst::ResetInputs();
    }
    // The clock, the registry and the quest callback refer to members of this fixture, so they are
    // taken out before those members are destroyed.
    void TearDown() override {
        Player::SetRealPlayer(nullptr);
        Player::SetClock(nullptr);
        Player::SetQuestManager({});
        Events::ResetInstance();
        AchievementProgress::SetRegistry(nullptr);
        GameConst::ResetInputs();
    }

    // The real profile, loaded from whatever the disk holds.
    Player& Loaded() {
        // RealPlayer() alone hands out a profile that has read no file yet and refuses to save,
        // hence the explicit load. On an empty disk the load succeeds and leaves the defaults.
        Player& player = Player::RealPlayer();
        player.LoadFromFile();
        return player;
    }
    // The bytes of a profile file of the given version holding only the coins.
    static std::vector<std::uint8_t> CoinsFile(std::int32_t version, std::int32_t coins) {
        DataTree tree;
        tree.SetInt32("Player.Coins", coins, true);
        std::vector<std::uint8_t> bytes;
        platform::BinaryWriter writer(bytes);
        tree.Serialize(writer);
        // The file starts with a four-byte version, low byte first, and the root's entry count
        // follows at byte 4. Only the low byte is replaced, which is enough for the versions 0 and
        // 1 used here.
        bytes[0] = static_cast<std::uint8_t>(version);
        return bytes;
    }

    // Declared before quests, which keeps a reference to it: members are destroyed in reverse
    // order, so the disk outlives its user.
    platform::MemoryFileSystem fs;
    platform::ManualClock clock;
    RecordingRegistry registry;
    FakeQuests quests{fs};
    platform::LogCapture log;
};

TEST_F(PlayerTest, FreshProfileReadsTheDefaultsOfItsEdition) {
    for (const bool isFree : {true, false}) {
        GameConst::SetIsFree(isFree);
        Player::SetRealPlayer(nullptr);
        Player& player = Loaded();
        EXPECT_EQ(player.StarCoins(), isFree ? 50 : 100);
        EXPECT_EQ(player.Consul(), 1);
        EXPECT_EQ(player.AvatarTop(), 2);
        EXPECT_EQ(player.AvatarCenter(), 25);
        EXPECT_EQ(player.BestInvasion(), 1);
        EXPECT_EQ(player.CurrentState(), Player::SessionState::MainMenu);
        EXPECT_TRUE(player.ScenariosUnlockAnimation());
        EXPECT_TRUE(player.SfxEnabled());
        EXPECT_FALSE(player.GDPRAccepted());
        EXPECT_TRUE(player.MapTutorialEnabled());
        EXPECT_TRUE(player.BrokersBoardTutorialEnabled());
        EXPECT_TRUE(player.HomeInvasionTutorialEnabled());
        EXPECT_TRUE(player.WarTutorialEnabled());
        EXPECT_TRUE(player.MainTutorialEnabled());
        EXPECT_EQ(player.AudienceTutorialStep(), 0);
        EXPECT_EQ(player.WarTutorialStep(), 0);
        EXPECT_TRUE(player.BattleHints());
        EXPECT_FALSE(player.IsChanged());
    }
}

// Walks through four kinds of setter on one profile. The forced saves in between clear the changed
// mark, so that a mark seen later comes from the setter under test.
TEST_F(PlayerTest, SetterKindsStoreAndMarkAsTheirTableSays) {
    Player& player = Loaded();
    DataTree& tree = player.DataRoot();

    // Plain: stores and marks, even the same value.
    player.SetTotalTurns(0);
    EXPECT_TRUE(player.IsChanged());
    EXPECT_EQ(tree.GetInt32("Stats.Turns", -1), 0);
    ASSERT_TRUE(player.SaveToFile(true));

    // Compare: the default counts as the current value, so nothing happens on a clean profile.
    player.SetMusicEnabled(true);
    EXPECT_FALSE(player.IsChanged());
    EXPECT_EQ(tree.FindEntry("Player"), nullptr);
    player.SetMusicEnabled(false);
    EXPECT_TRUE(player.IsChanged());
    EXPECT_FALSE(tree.GetBoolean("Player.MusicEnabled", true));
    // ... and stores an equal value once the profile is changed anyway.
    player.SetSfxEnabled(true);
    EXPECT_TRUE(tree.GetBoolean("Player.SxfEnabled", false));
    ASSERT_TRUE(player.SaveToFile(true));

    // Store only: stored, never marked.
    player.SetGDPRAccepted(true);
    EXPECT_TRUE(tree.GetBoolean("Player.GDPRAccepted", false));
    EXPECT_FALSE(player.IsChanged());

    // Cached: read once; the setter keeps the cache.
    EXPECT_FALSE(player.SimpleGraphic());
    // Written past the setter: the getter answers from the value it read first, so a change made
    // straight in the tree stays unseen until the setter replaces both.
    tree.SetBoolean("Player.SimpleGraphic", true, true);
    EXPECT_FALSE(player.SimpleGraphic());
    player.SetSimpleGraphic(true);
    EXPECT_TRUE(player.SimpleGraphic());
    EXPECT_TRUE(tree.GetBoolean("Player.SimpleGraphic", false));
}

TEST_F(PlayerTest, CoinListenersSeeTheOldCountAndEqualValuesOnACleanProfileDoNothing) {
    Player& player = Loaded();
    std::vector<std::pair<int, int>> heard;  // (event, property during it)
    struct Listener {
        Player* player;
        std::vector<std::pair<int, int>>* heard;
        void OnCoins(const CoinsChangedEvent& e) { heard->emplace_back(e.Coins, player->StarCoins()); }
    } listener{&player, &heard};
    Events::Instance().AddListener(&listener, &Listener::OnCoins);

    player.SetStarCoins(50);  // the cache was not read yet: differs
    player.SetStarCoins(70);
    // Each pair is the new count from the event and what StarCoins() returned during it. The pair
    // (70, 50) shows that the event goes out before the property changes; in the first pair both
    // are 50 because the property still reads as its default.
    EXPECT_THAT(heard, ElementsAre(std::pair(50, 50), std::pair(70, 50)));
    EXPECT_EQ(player.StarCoins(), 70);
    EXPECT_EQ(player.DataRoot().GetInt32("Player.Coins", 0), 70);

    ASSERT_TRUE(player.SaveToFile(true));
    heard.clear();
    player.SetStarCoins(70);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(player.IsChanged());

    // Only the changed mark differs from the attempt above: with it set, the equal value 70 is
    // announced again, giving (70, 70).
    player.SetTotalTurns(1);
    player.SetStarCoins(70);
    EXPECT_THAT(heard, ElementsAre(std::pair(70, 70)));
}

// While the audience tutorial is at step 1 the getter reports one consul more than is stored: 1
// stored reads as 2. Spending it sets 2 - 1 = 1, which listeners hear, while the stored 1 and the
// clean state stay as they were. At step 2 the loan is over and the getter gives the stored 1.
TEST_F(PlayerTest, AudienceTutorialLendsAConsul) {
    Player& player = Loaded();
    std::vector<int> heard;
    struct Listener {
        std::vector<int>* heard;
        void OnConsul(const ConsulChangedEvent& e) { heard->push_back(e.Left); }
    } listener{&heard};
    Events::Instance().AddListener(&listener, &Listener::OnConsul);

    player.SetConsul(1);
    player.SetAudienceTutorialStep(1);
    ASSERT_TRUE(player.SaveToFile(true));
    EXPECT_EQ(player.Consul(), 2);
    heard.clear();
    player.SetConsul(player.Consul() - 1);
    EXPECT_THAT(heard, ElementsAre(1));
    EXPECT_EQ(player.DataRoot().GetInt32("Player.Consul", 0), 1);
    EXPECT_FALSE(player.IsChanged());

    player.SetAudienceTutorialStep(2);
    EXPECT_EQ(player.Consul(), 1);
    player.SetConsul(-3);  // never limited
    EXPECT_EQ(player.Consul(), -3);
}

TEST_F(PlayerTest, StatisticsAdvanceTheirAchievementsBeforeStoring) {
    Player& player = Loaded();
    // Sets a starting total, whose own advances are then cleared. The next value is 250, so both
    // income achievements get the increase 250 - 100 = 150 and not the new total.
    player.SetTotalMoneyIncome(100);
    registry.advances.clear();
    player.SetTotalMoneyIncome(250);
    player.SetMoneyFromOil(30);
    player.SetTotalMoneySpend(-5);
    // From here the amount no longer follows the value: 40, 2, 0 and 9 are set, yet each advance
    // recorded is 1. Four setters leave three entries, so at least one of them advances nothing.
    player.SetNoAnswers(40);
    player.SetRevoltsCrushed(2);
    player.SetCardBattlesWon(0);
    player.SetYesAnswers(9);
    EXPECT_THAT(registry.advances,
                ElementsAre(std::pair("RichMan", 150), std::pair("Fabulously", 150),
                            std::pair("TexasTee", 30), std::pair("Overbudget", -5),
                            std::pair("Unyielding", 1), std::pair("Victory", 1), std::pair("LuckyOne", 1)));

    // The increase does not wrap.
    registry.advances.clear();
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. Going
    // from there to 2147483647 is a rise of 4294967295, which is held at the highest int. Only the
    // last advance is checked, not the one for the fall from 30.
    player.SetMoneyFromOil(-2147483647 - 1);
    player.SetMoneyFromOil(2147483647);
    EXPECT_EQ(registry.advances.back().second, 2147483647);

    // Nothing is advanced while a scenario is played.
    registry.advances.clear();
    AchievementProgress::SetScenarioCheck([] { return true; });
    player.SetNoAnswers(41);
    EXPECT_THAT(registry.advances, IsEmpty());
    EXPECT_EQ(player.NoAnswers(), 41);
}

// Setting one faction's count moves the total by the difference: 10 rises by 3 to 13, then by 4 -
// 3 = 1 to 14. Adding the new count itself would give 17.
TEST_F(PlayerTest, AudienceCountsMoveTheTotal) {
    Player& player = Loaded();
    player.SetAllAudienceCount(10);
    player.SetAudienceCount("People", 3);
    player.SetAudienceCount("People", 4);
    EXPECT_EQ(player.AllAudienceCount(), 14);
    EXPECT_EQ(player.DataRoot().GetInt32("Stats.Factions.Instance.People.AudienceCount", 0), 4);
    EXPECT_EQ(player.GetAudienceCount("People"), 4);
    EXPECT_EQ(player.GetAudienceCount("Mafia"), 0);
}

TEST_F(PlayerTest, CardsAndScenariosAreStoredWithoutMarking) {
    Player& player = Loaded();
    CardData token;
    token.Type = CardType::BombToken;
    token.IsToken = true;
    CardData onStart;
    onStart.Type = CardType::Soltane;
    onStart.AvailableOnStart = true;
    CardData locked;
    locked.Type = CardType::Bear;

    EXPECT_EQ(player.LoadCardLevel(token), 1);
    EXPECT_EQ(player.LoadCardLevel(onStart), 1);
    EXPECT_EQ(player.LoadCardLevel(locked), 0);
    player.SaveCardLevel(locked, 7);
    player.SaveCardCollected(locked, 3);
    // The key holds the number of the card type, 19 for Bear, so renumbering CardType would tie
    // stored levels to other cards.
    EXPECT_EQ(player.DataRoot().GetInt32("Cards.19.Lvl", 0), 7);
    EXPECT_EQ(player.LoadCardCollected(locked), 3);
    EXPECT_EQ(player.LoadCardCollected(token), 0);

    EXPECT_FALSE(player.IsScenarioCompleted(2));
    player.SaveScenarioCompleded(2, true);
    EXPECT_TRUE(player.DataRoot().GetBoolean("Scenario.2.Completed", false));
    EXPECT_FALSE(player.IsChanged());
}

// Stored files hold these spellings; the game-services entries write them directly.
TEST_F(PlayerTest, GameServicesEntriesKeepTheirCountersInTheProfileFile) {
    EXPECT_EQ(PlayerKeys::AchievementKey("Invader"), "Achievement.Invader");
    EXPECT_EQ(PlayerKeys::AchievementSessionKey("Risk"), "Achievement.OneSession.Risk");
    EXPECT_EQ(PlayerKeys::LeaderboardKey("Best"), "Leaderboards.Best");

    Player& player = Loaded();
    // Goes straight into the tree, past the setters, so the changed mark stays off and the save
    // below has to be forced.
    player.DataRoot().SetInt32(PlayerKeys::AchievementKey("Invader"), 3, true);
    player.DataRoot().SetInt32(PlayerKeys::AchievementSessionKey("Risk"), 2, true);
    player.DataRoot().SetInt64(PlayerKeys::LeaderboardKey("Best"), 5000000000LL, true);
    EXPECT_FALSE(player.IsChanged());
    ASSERT_TRUE(player.SaveToFile(true));

    Player::SetRealPlayer(nullptr);
    DataTree& tree = Loaded().DataRoot();
    EXPECT_EQ(tree.GetInt32("Achievement.Invader", 0), 3);
    EXPECT_EQ(tree.GetInt32("Achievement.OneSession.Risk", 0), 2);
    EXPECT_EQ(tree.GetInt64("Leaderboards.Best", 0), 5000000000LL);
}

// Turning a tutorial on or off also moves its step. Home invasion goes to -1 when off and to 0
// when on. The war tutorial goes to 5 when off, but turning it on at step 3 leaves it at 3, so a
// tutorial under way is not restarted.
TEST_F(PlayerTest, TutorialSwitches) {
    Player& player = Loaded();
    player.SetHomeInvasionTutorialEnabled(false);
    EXPECT_EQ(player.HomeInvasionTutorialStep(), -1);
    player.SetHomeInvasionTutorialEnabled(true);
    EXPECT_EQ(player.HomeInvasionTutorialStep(), 0);

    player.SetWarTutorialStep(3);
    player.SetWarTutorialEnabled(true);
    EXPECT_EQ(player.WarTutorialStep(), 3);
    player.SetWarTutorialEnabled(false);
    EXPECT_EQ(player.WarTutorialStep(), 5);

    player.SkipTutorial();
    EXPECT_FALSE(player.HomeInvasionTutorialEnabled());
    EXPECT_FALSE(player.WarTutorialEnabled());
    EXPECT_FALSE(player.MapTutorialEnabled());
    EXPECT_FALSE(player.RedCrossesTutorialEnabled());
    EXPECT_FALSE(player.BrokersBoardTutorialEnabled());
    EXPECT_FALSE(player.AutobattleTutorialEnabled());
    EXPECT_EQ(player.AudienceTutorialStep(), 10);
    EXPECT_FALSE(player.MainTutorialEnabled());
    EXPECT_TRUE(player.UnclesMoneyUsed());

    player.ResetTutorial();
    EXPECT_TRUE(player.HomeInvasionTutorialEnabled());
    EXPECT_EQ(player.WarTutorialStep(), 0);
    EXPECT_TRUE(player.RegionWarningTutorialEnabled());
    EXPECT_TRUE(player.LostWarTutorialEnabled());
    EXPECT_TRUE(player.AutobattleTutorialEnabled());
    EXPECT_EQ(player.AudienceTutorialStep(), 0);
    EXPECT_FALSE(player.UnclesMoneyUsed());

    player.SetArmyHints(false);
    player.ResetHints();
    EXPECT_TRUE(player.ArmyHints());
}

// Reading has an effect here: the first read of a missing time stores the clock's current ticks
// and marks the profile changed. Later reads return the stored value, so after an advance of 5 the
// broker time is still now, while the first start, read only then, becomes now + 5.
TEST_F(PlayerTest, TimeStampsTakeTheClockOnFirstRead) {
    Player& player = Loaded();
    const std::int64_t now = clock.UtcNowTicks();
    EXPECT_EQ(player.BrokerLastUse().Ticks(), now);
    EXPECT_TRUE(player.IsChanged());
    EXPECT_EQ(player.DataRoot().GetInt64("Broker.LastUse", 0), now);
    clock.Advance(5);
    EXPECT_EQ(player.BrokerLastUse().Ticks(), now);

    EXPECT_EQ(player.FirstStartTimeStamp(), now + 5);
    clock.Advance(5);
    EXPECT_EQ(player.FirstStartTimeStamp(), now + 5);

    // A stored count that is no time is replaced, not raised.
    player.DataRoot().SetInt64("Broker.LastUse", -7, true);
    EXPECT_EQ(player.BrokerLastUse().Ticks(), now + 10);
}

// A value stored under another type is not converted: the 64-bit 5 under Player.Coins reads as the
// default 50, not as 5. The mismatch is logged and not raised, and the setter can still replace
// the entry, after which the turns read 3.
TEST_F(PlayerTest, KeyOfAnotherTypeReadsAsItsDefault) {
    Player& player = Loaded();
    player.DataRoot().SetBoolean("Stats.Turns", true, true);
    player.DataRoot().SetInt64("Player.Coins", 5, true);
    EXPECT_EQ(player.TotalTurns(), 0);
    EXPECT_EQ(player.StarCoins(), 50);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Profile key 'Stats.Turns' is unreadable"));
    player.SetTotalTurns(3);
    EXPECT_EQ(player.TotalTurns(), 3);
}

// Takes the conditions for a save one at a time. Before the load even a forced save is refused,
// and so is one of a loaded profile that is not the real one.
TEST_F(PlayerTest, SavesOnlyTheLoadedRealProfileAndTheQuestsFirst) {
    Player& player = Player::RealPlayer();
    player.SetTotalTurns(1);
    EXPECT_FALSE(player.SaveToFile(true));
    EXPECT_THAT(fs.Files(), IsEmpty());

    Player other;
    other.LoadFromFile();
    EXPECT_FALSE(other.IsRealPlayer());
    EXPECT_FALSE(other.SaveToFile(true));

    player.LoadFromFile();
    // The load dropped the mark left by SetTotalTurns(1), so an unforced save finds nothing to
    // write.
    EXPECT_FALSE(player.SaveToFile(false));
    EXPECT_THAT(fs.Files(), IsEmpty());
    EXPECT_TRUE(player.SaveToFile(true));
    // One snapshot, and an empty one: the refused saves never reached the quests, and the
    // successful one saved them before player.dat existed. The listing below cannot show this,
    // since it comes in name order.
    EXPECT_THAT(quests.filesSeen, ElementsAre(IsEmpty()));
    EXPECT_THAT(fs.Files(), ElementsAre("data/player.dat", "data/quests.dat"));

    player.SetTotalTurns(2);
    EXPECT_TRUE(player.SaveToFile(false));
    EXPECT_FALSE(player.IsChanged());

    Player::SetRealPlayer(nullptr);
    EXPECT_EQ(Loaded().TotalTurns(), 2);
}

TEST_F(PlayerTest, FailedSaveKeepsTheProfileChanged) {
    Player& player = Loaded();
    player.SetTotalTurns(1);
    fs.FailOn(platform::FileOp::WriteAll, 2);  // the quests file, then the profile
    EXPECT_FALSE(player.SaveToFile(true));
    EXPECT_TRUE(player.IsChanged());
    // The failed write left the changed mark on, so an unforced save is enough to try again. With
    // the mark cleared too early this call would return false and the new turns would stay
    // unsaved.
    EXPECT_TRUE(player.SaveToFile(false));
}

TEST_F(PlayerTest, LoadDropsValuesCachedBeforeIt) {
    {
        Player& first = Loaded();
        first.SetStarCoins(77);
        first.SetConsul(4);
        first.SetMapTutorialEnabled(false);
        ASSERT_TRUE(first.SaveToFile(true));
    }
    Player::SetRealPlayer(nullptr);
    Player& player = Player::RealPlayer();
    // These reads fill the caches with defaults before the file is read. The load must discard
    // them, or the getters would go on returning 50, 1 and true instead of the stored 77, 4 and
    // false.
    EXPECT_EQ(player.StarCoins(), 50);
    EXPECT_EQ(player.Consul(), 1);
    EXPECT_TRUE(player.MapTutorialEnabled());
    player.LoadFromFile();
    EXPECT_EQ(player.StarCoins(), 77);
    EXPECT_EQ(player.Consul(), 4);
    EXPECT_FALSE(player.MapTutorialEnabled());
}

// A main file that cannot be used as a profile: cut inside a value, cut between two
// entries, or of a version below 1. Each falls back to the old copy and is kept aside.
TEST_F(PlayerTest, DamagedMainFileLoadsTheOldCopyAndIsKept) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> main;
    };
    std::vector<std::uint8_t> cutInValue = CoinsFile(1, 900);
    cutInValue.resize(cutInValue.size() - 2);
    std::vector<std::uint8_t> cutBetween = CoinsFile(1, 900);
    cutBetween[4] = 2;  // the root counts an entry that is not there
    std::vector<std::uint8_t> negativeCount = CoinsFile(1, 900);
    // Bytes 4 to 7 hold the root's count, which now reads as 0xFFFFFFFF, or -1 as a signed number.
    // It must be neither taken for an empty root nor used as a number of entries to read.
    std::fill(negativeCount.begin() + 4, negativeCount.begin() + 8, 0xFF);
    std::vector<std::uint8_t> shortCount = CoinsFile(1, 900);
    shortCount[4] = 0;  // the root's one entry follows a count of none
    const Case cases[] = {{"cut inside a value", cutInValue},
                          {"cut between entries", cutBetween},
                          {"version 0", CoinsFile(0, 900)},
                          {"root count 0xFFFFFFFF", negativeCount},
                          {"short count with an entry after it", shortCount}};
    for (const auto& c : cases) {
        platform::MemoryFileSystem caseFs;
        StorageOld::Configure(caseFs, "data");
        caseFs.WriteAll("data/player.dat", c.main);
        caseFs.WriteAll("data/player_old.dat", CoinsFile(1, 321));
        Player::SetRealPlayer(nullptr);
        Player& player = Loaded();
        EXPECT_EQ(player.StarCoins(), 321) << c.what;
        EXPECT_TRUE(player.IsLoaded());
        EXPECT_THAT(caseFs.Files(), ElementsAre("data/player_damaged.dat", "data/player_old.dat")) << c.what;
        EXPECT_EQ(caseFs.ReadAll("data/player_damaged.dat"), c.main);

        // The next save leaves the sound old copy where it was.
        Player::SetQuestManager({});
        // A save turns the main file it finds into the old copy. Here the damaged file was already
        // set aside and no main file is left to move, so the copy with 321 coins stays.
        ASSERT_TRUE(player.SaveToFile(true));
        EXPECT_EQ(caseFs.ReadAll("data/player_old.dat"), CoinsFile(1, 321)) << c.what;
        EXPECT_EQ(caseFs.ReadAll("data/player_damaged.dat"), c.main);
    }
}

// Version 1 and a count of 0 with nothing after it make a complete file, so the profile reads the
// default 50 and not the 321 of the old copy. A count of 0 that an entry follows is damage
// instead.
TEST_F(PlayerTest, RootCountOfZeroIsAnEmptyProfile) {
    const std::vector<std::uint8_t> empty{1, 0, 0, 0, 0, 0, 0, 0};
    fs.WriteAll("data/player.dat", empty);
    fs.WriteAll("data/player_old.dat", CoinsFile(1, 321));
    EXPECT_EQ(Loaded().StarCoins(), 50);
    EXPECT_THAT(fs.Files(), ElementsAre("data/player.dat", "data/player_old.dat"));
}

// The file system failing to read is no proof of damage. Once is retried; twice leaves both
// files where they are and holds back every save of the run, so a profile built from
// failed reads never replaces a file that may be sound.
TEST_F(PlayerTest, ReadErrorsNeverRollBackOrSaveOverFilesNotProvenDamaged) {
    using platform::FileOp;
    std::vector<std::uint8_t> damaged = CoinsFile(1, 900);
    damaged.resize(damaged.size() - 1);
    const std::vector<std::uint8_t> healthy = CoinsFile(1, 900);
    const std::vector<std::uint8_t> old = CoinsFile(1, 321);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> main;
        // ReadAll calls run main, old copy, retry; Exists calls main, old copy, retry.
        int failingRead;
        int failingExistsCheck;  // 0: none
        int coins;
        bool saves;
    };
    // In the third case the old copy's read fails as the second one, and its retry stops at the
    // third Exists call, so only the default 50 is left. In the last case the old copy still gives
    // 321, but the main file that could not be read may be sound, so saving is held back there
    // too.
    const Case cases[] = {
        {"healthy main read fails once", healthy, 1, 0, 900, true},
        {"damaged main, old copy read fails once", damaged, 2, 0, 321, true},
        {"damaged main, old copy unreadable", damaged, 2, 3, 50, false},
        {"healthy main unreadable", healthy, 1, 2, 321, false},
    };
    for (const auto& c : cases) {
        platform::MemoryFileSystem caseFs;
        StorageOld::Configure(caseFs, "data");
        caseFs.WriteAll("data/player.dat", c.main);
        caseFs.WriteAll("data/player_old.dat", old);
        caseFs.FailOn(FileOp::ReadAll, c.failingRead);
        if (c.failingExistsCheck > 0) {
            caseFs.FailOn(FileOp::Exists, c.failingExistsCheck);
        }
        Player::SetRealPlayer(nullptr);
        Player::SetQuestManager({});
        platform::LogCapture caseLog;
        Player& player = Loaded();
        // The disk works again from here, so a save refused below is refused because of the failed
        // load and not because of a new failure.
        caseFs.ClearFailures();
        EXPECT_EQ(player.StarCoins(), c.coins) << c.what;
        EXPECT_TRUE(player.IsLoaded());

        player.SetStarCoins(7);
        EXPECT_EQ(player.SaveToFile(true), c.saves) << c.what;
        if (!c.saves) {
            EXPECT_TRUE(caseLog.Contains(platform::LogLevel::Error, "The profile files could not be read"))
                << c.what;
            EXPECT_THAT(caseFs.Files(), ElementsAre("data/player.dat", "data/player_old.dat")) << c.what;
            EXPECT_EQ(caseFs.ReadAll("data/player.dat"), c.main) << c.what;
            EXPECT_EQ(caseFs.ReadAll("data/player_old.dat"), old) << c.what;
            // The next start reads the files again.
            Player::SetRealPlayer(nullptr);
            EXPECT_EQ(Loaded().StarCoins(), c.main == healthy ? 900 : 321) << c.what;
        } else if (c.main == damaged) {
            // The damaged file was set aside by the load, so the save had no main file to move and
            // the old copy stays. In the last branch the healthy main file became the old copy.
            EXPECT_THAT(caseFs.Files(),
                        ElementsAre("data/player.dat", "data/player_damaged.dat", "data/player_old.dat"));
            EXPECT_EQ(caseFs.ReadAll("data/player_old.dat"), old) << c.what;
        } else {
            EXPECT_EQ(caseFs.ReadAll("data/player_old.dat"), healthy) << c.what;
        }
    }
}

// A saved profile damaged at every byte, cut there or with one bit flipped, beside a sound
// old copy: the load never raises, and either it fails over to the old copy (which the
// next save keeps) or it loads the damaged file, which the next save keeps as an old copy
// that loads. A flipped bit that only changes a value cannot be seen without a checksum.
TEST_F(PlayerTest, DamageAtEveryByteNeverCostsTheSoundOldCopy) {
    // Mixes several value types, nested keys and text whose letters take more than one byte, so
    // that the damage falls on different kinds of entry.
    const auto profileFile = [](std::int32_t coins) {
        DataTree tree;
        tree.SetInt32("Player.Coins", coins, true);
        tree.SetBoolean("Player.Tutorial.Map", false, true);
        tree.SetInt64("Player.InGameTicks", 123456789012, true);
        tree.SetInt32("Cards.3.Lvl", 2, true);
        tree.SetInt64("Leaderboards.Turns", 40, true);
        tree.SetString("Player.Name", "Вождь", true);
        tree.SetFloat("Player.Volume", 0.5f, true);
        std::vector<std::uint8_t> bytes;
        platform::BinaryWriter writer(bytes);
        tree.Serialize(writer);
        return bytes;
    };
    const std::vector<std::uint8_t> sound = profileFile(321);
    const std::vector<std::uint8_t> newer = profileFile(900);
    Player::SetQuestManager({});
    // Puts the bytes alone on a disk and tells whether the load accepts them, which shows by no
    // damaged file being set aside. It repoints the storage and replaces the real player, so the
    // caller must be done with both.
    const auto loadsAsProfile = [](const std::vector<std::uint8_t>& bytes) {
        platform::MemoryFileSystem alone;
        StorageOld::Configure(alone, "data");
        alone.WriteAll("data/player.dat", bytes);
        Player::SetRealPlayer(nullptr);
        Player::RealPlayer().LoadFromFile();
        return !alone.Exists("data/player_damaged.dat");
    };

    std::vector<std::vector<std::uint8_t>> damaged;
    for (std::size_t at = 0; at < newer.size(); ++at) {
        // Keeps the first at bytes, so at 0 gives an empty file and the last cut lacks one byte.
        // The flip below picks bit at % 8: byte 10 has bit 2 changed by an XOR with 4.
        damaged.emplace_back(newer.begin(), newer.begin() + static_cast<std::ptrdiff_t>(at));
        damaged.push_back(newer);
        damaged.back()[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    }
    int fellBack = 0;
    for (const auto& main : damaged) {
        platform::MemoryFileSystem caseFs;
        StorageOld::Configure(caseFs, "data");
        caseFs.WriteAll("data/player.dat", main);
        caseFs.WriteAll("data/player_old.dat", sound);
        Player::SetRealPlayer(nullptr);
        Player& player = Player::RealPlayer();
        ASSERT_NO_THROW(player.LoadFromFile()) << "damaged file of " << main.size() << " bytes";
        const bool setAside = caseFs.Exists("data/player_damaged.dat");
        if (setAside) {
            ++fellBack;
            EXPECT_EQ(player.StarCoins(), 321);
        }
        player.SetCardPacks(3);
        ASSERT_TRUE(player.SaveToFile(true));
        const std::vector<std::uint8_t> old = caseFs.ReadAll("data/player_old.dat");
        if (setAside) {
            EXPECT_EQ(old, sound);
        } else {
            EXPECT_EQ(old, main);
            EXPECT_TRUE(loadsAsProfile(old))
                << "a damaged file of " << main.size() << " bytes became the old copy";
        }
    }
    // Every cut and most flips are seen.
    EXPECT_GT(fellBack, static_cast<int>(newer.size()));
}

// With no usable copy the load still goes through and leaves the defaults. Each file is set aside
// under its own damaged name, so neither overwrites the other.
TEST_F(PlayerTest, BothFilesDamagedReadDefaultsAndBothAreKept) {
    std::vector<std::uint8_t> damaged = CoinsFile(1, 900);
    damaged.resize(damaged.size() - 1);
    fs.WriteAll("data/player.dat", damaged);
    fs.WriteAll("data/player_old.dat", damaged);
    Player& player = Loaded();
    EXPECT_EQ(player.StarCoins(), 50);
    EXPECT_THAT(fs.Files(), ElementsAre("data/player_damaged.dat", "data/player_old_damaged.dat"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "File 'data/player_old.dat' is corrupted"));
}

}  // namespace
}  // namespace Alpha
