/*
 * Tests user data kept as a JSON tree in one storage file, the player data singleton built on it,
 * and the properties that cache single values from such a tree. Changes are made in memory, mark
 * the object dirty and reach the file only through Save, which needs a loaded object. Cached
 * properties read from a given object or from the player data singleton, and then answer from
 * their own copy. The singleton outlives a test unless it is reset, so the fixture drops it each
 * time.
 */
#include "framework/data/UserData.hpp"

#include "framework/data/CachedPlayerProperty.hpp"
#include "framework/data/CachedProperty.hpp"
#include "framework/data/PlayerData.hpp"
#include "framework/data/Storage.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using Ostra::IO::PlayerData;
using Ostra::IO::Storage;
using Ostra::IO::UserData;
using platform::DateTime;
using platform::DateTimeKind;
using platform::FileOp;

namespace {

class UserDataTest : public storage_test::StorageTest {
protected:
    // The singleton goes first, while the file system and foundation are still installed; the base
    // class removes them afterwards.
    void TearDown() override {
        PlayerData::ResetInstance();
        StorageTest::TearDown();
    }
};

// Counts its hooks, as a subclass would use them.
class Settings : public UserData {
public:
    Settings() : UserData("settings.dat") {}
    int loaded = 0;
    int saving = 0;

protected:
    void OnLoaded() override { ++loaded; }
    void OnSaving() override { ++saving; }
};

class OtherPlayerData : public PlayerData {
public:
    // Asks for the shared instance as this class, which works only if the instance was created as
    // this class.
    static OtherPlayerData& Get() { return GetInstance<OtherPlayerData>(); }
};

}  // namespace

TEST_F(UserDataTest, AnEmptyFileNameIsRefused) {
    try {
        UserData data("");
        FAIL() << "an empty name was accepted";
    } catch (const platform::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Filename must be not null!");
    }
}

TEST_F(UserDataTest, SaveWritesOnlyALoadedObjectThatIsDirtyOrForced) {
    Settings settings;
    settings.Data().SetToPath("volume", 3);
    settings.SetDirty();
    // Even a forced save is ignored before a load, so an object that never read its file cannot
    // replace it. The dirty flag stays, and the load below drops the volume set here.
    settings.Save(true);  // never loaded
    EXPECT_EQ(fs.Calls(FileOp::WriteAll), 0);
    EXPECT_TRUE(settings.IsDirty());

    settings.Load();  // no file: empty, loaded, clean
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_EQ(settings.Data().Count(), 0);
    EXPECT_EQ(settings.loaded, 1);

    settings.Save(false);
    EXPECT_EQ(fs.Calls(FileOp::WriteAll), 0);
    settings.Save(true);
    EXPECT_EQ(fs.Calls(FileOp::WriteAll), 1);
    // The hook ran once for three calls, so neither the ignored save nor the clean one reached it.
    EXPECT_EQ(settings.saving, 1);

    settings.Data().SetToPath("volume", 4);
    settings.SetDirty();
    fs.FailOn(FileOp::WriteAll);
    EXPECT_THROW(settings.Save(false), platform::IOError);
    EXPECT_TRUE(settings.IsDirty());
    // The failed write left the object dirty, so this call needs no force to try again; the
    // injected failure is used up by the first attempt.
    settings.Save(false);
    EXPECT_FALSE(settings.IsDirty());

    Settings reread;
    reread.Load();
    EXPECT_EQ(reread.Data().OptInt32FromPath("volume"), 4);
}

TEST_F(UserDataTest, ADamagedActiveCopyLoadsTheBackupAlone) {
    Settings settings;
    settings.Load();
    settings.Data().SetToPath("a", 1);
    settings.Save(true);
    // The backup will hold the first save, with a alone, and the active copy both a and b. After
    // the damage, finding a without b shows that the tree comes from the backup only.
    settings.Data().SetToPath("b", 2);
    settings.Save(true);
    fs.WriteAll("/data/settings.dat", Bytes("\x09"));

    Settings reread;
    reread.Load();
    EXPECT_EQ(reread.Data().OptInt32FromPath("a"), 1);
    EXPECT_FALSE(reread.Data().ContainsKey("b"));

    // Delete removes the file but leaves the tree in memory, so the object can still be read.
    reread.Delete();
    EXPECT_FALSE(Storage::FileExists("settings.dat"));
    EXPECT_EQ(reread.Data().OptInt32FromPath("a"), 1);
}

TEST_F(UserDataTest, PlayerDataSwitchesDriveTheSoundManagerOnlyOnChange) {
    storage_test::FakeSoundMutes mutes;
    Ostra::IO::StorageEnvironment::InstallSoundMutes(&mutes);
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(&player, &PlayerData::Instance());
    EXPECT_NE(player.Filename(), "player.dat");

    EXPECT_TRUE(player.MusicEnabled());
    // Music is on by default, so this changes nothing: no dirty flag and no call to the mutes.
    player.SetMusicEnabled(true);
    EXPECT_FALSE(player.IsDirty());
    EXPECT_TRUE(mutes.calls.empty());

    player.SetMusicEnabled(false);
    player.SetSfxEnabled(false);
    player.SetSfxEnabled(true);
    EXPECT_TRUE(player.IsDirty());
    EXPECT_EQ(mutes.calls, (std::vector<std::string>{"music muted", "sfx muted", "sfx on"}));
    // Each fallback is the opposite of the expected value, so a key that was never stored would
    // fail the check. The sfx switch is stored as SxfEnabled, and the key must keep that spelling
    // to be found.
    EXPECT_FALSE(player.Data().OptBooleanFromPath("Player.MusicEnabled", true));
    EXPECT_TRUE(player.Data().OptBooleanFromPath("Player.SxfEnabled", false));

    // Without a sound manager the switch still changes.
    Ostra::IO::StorageEnvironment::InstallSoundMutes(nullptr);
    player.SetMusicEnabled(true);
    EXPECT_TRUE(player.MusicEnabled());
}

TEST_F(UserDataTest, APlayerDataInstanceOfAnotherClassIsAnInvalidCast) {
    PlayerData::Instance();
    // The instance already exists as a plain PlayerData, and asking for the subclass does not
    // replace it. After the reset, the first request decides the class, and the base accessor
    // returns that same object.
    EXPECT_THROW(OtherPlayerData::Get(), platform::InvalidCastError);
    PlayerData::ResetInstance();
    OtherPlayerData& other = OtherPlayerData::Get();
    EXPECT_EQ(&PlayerData::Instance(), &other);
}

TEST_F(UserDataTest, CachedPropertiesReadOnceAndWriteOnlyChanges) {
    Settings settings;
    Ostra::IO::CachedInt32Property level("Game.Progress.Level", 1);
    EXPECT_EQ(level.GetValue(settings), 1);
    // Writing the value that is already read, here the default, reports no change and leaves the
    // object clean.
    EXPECT_FALSE(level.SetValue(settings, 1));
    EXPECT_FALSE(settings.IsDirty());

    EXPECT_TRUE(level.SetValue(settings, 5));
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(settings.Data().OptInt32FromPath("Game.Progress.Level"), 5);

    // The cache is not refreshed by changes made around it.
    settings.Data().SetInt32ToPath("Game.Progress.Level", 9);
    EXPECT_EQ(level.GetValue(settings), 5);

    // A value that does not convert reads as the default.
    settings.Data().SetToPath("Game.Name", "text");
    Ostra::IO::CachedDoubleProperty name("Game.Name", 2.5);
    EXPECT_EQ(name.GetValue(settings), 2.5);
}

TEST_F(UserDataTest, ACachedStringWithoutDefaultReadsAgainUntilItFindsText) {
    Ostra::IO::CachedString title("Player.Title", std::nullopt);
    EXPECT_EQ(title.GetValue(), std::nullopt);
    // The first read found nothing and was not cached, so this text is seen. Once found, Consul is
    // kept, and the later Tyrant goes unnoticed.
    PlayerData::Instance().Data().SetToPath("Player.Title", "Consul");
    EXPECT_EQ(title.GetValue(), "Consul");
    PlayerData::Instance().Data().SetToPath("Player.Title", "Tyrant");
    EXPECT_EQ(title.GetValue(), "Consul");

    Ostra::IO::CachedInt64 coins("Player.Coins", 10);
    EXPECT_TRUE(coins.SetValue(std::int64_t{25}));
    // Reset goes back to the default, from 25 to 10, and reports whether that changed the value;
    // the second call has nothing to change.
    EXPECT_TRUE(coins.Reset());
    EXPECT_EQ(coins.GetValue(), 10);
    EXPECT_FALSE(coins.Reset());
}

TEST_F(UserDataTest, DateTimesStoreUtcTicksAndRoundTripLocalTimes) {
    // A zone away from UTC, so that a missed conversion shows.
    const char* previous = std::getenv("TZ");
    // Copied before the variable is set, because that may overwrite the text getenv points to.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "EST5", 1);
    ::tzset();

    Ostra::IO::CachedDateTime seen("Player.LastSeen", DateTime(0, DateTimeKind::Utc));
    // EST5 lies five hours behind UTC and has no daylight saving part, so 20:30 on 10 March is
    // stored as 01:30 on 11 March.
    const DateTime local = DateTime::FromFields({2024, 3, 10, 20, 30, 0, 0}, DateTimeKind::Local);
    EXPECT_TRUE(seen.SetValue(local));
    EXPECT_EQ(PlayerData::Instance().Data().OptInt64FromPath("Player.LastSeen"), local.ToUniversalTime().Ticks());
    EXPECT_EQ(local.ToUniversalTime().Ticks() - local.Ticks(), 5 * platform::Ticks::PerHour);
    EXPECT_EQ(seen.GetValue(DateTimeKind::Local), local);
    EXPECT_EQ(seen.GetValue(DateTimeKind::Utc), local.ToUniversalTime());
    // Both forms name the stored instant, so neither counts as a change.
    EXPECT_FALSE(seen.SetValue(local));
    EXPECT_FALSE(seen.SetValue(local.ToUniversalTime()));

    // A stored count outside the tick range reads as the default.
    PlayerData::Instance().Data().SetInt64ToPath("Player.Broken", -5);
    Ostra::IO::CachedDateTime broken("Player.Broken", DateTime(42, DateTimeKind::Utc));
    EXPECT_EQ(broken.GetValue(DateTimeKind::Utc).Ticks(), 42);

    // The zone belongs to the whole process and would affect later tests. A failed EXPECT above
    // does not leave the test, so this restore is still reached.
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}
