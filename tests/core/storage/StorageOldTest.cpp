#include "core/storage/StorageOld.hpp"

#include "core/storage/ISerializable.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>

namespace Alpha {
namespace {

using platform::FileOp;
using Postfix = StorageOld::Postfix;

// A record of two strings: enough to tell contents apart and to be cut short.
class Record final : public ISerializable {
public:
    Record() = default;
    explicit Record(std::string text) : first(text), second(std::move(text)) {}

    void Serialize(platform::BinaryWriter& writer) override {
        if (failWrite) {
            throw platform::InvalidOperationError("write failed");
        }
        writer.WriteString(first);
        writer.WriteString(second);
    }
    void Deserialize(platform::BinaryReader& reader) override {
        first = reader.ReadString();
        second = reader.ReadString();
    }
    void ResetForReload() override {
        first.clear();
        second.clear();
        ++resets;
    }

    std::string first;
    std::string second;
    bool failWrite = false;
    int resets = 0;
};

class StorageOldTest : public ::testing::Test {
protected:
    void SetUp() override { StorageOld::Configure(fs, "data"); }
    void TearDown() override { StorageOld::Configure(fs, "data"); }

    void SaveText(const std::string& text) {
        Record record(text);
        ASSERT_TRUE(StorageOld::Save(record, "game"));
    }
    std::string Content(Postfix postfix) {
        Record record;
        const auto bytes = fs.ReadAll(StorageOld::GetFileName("game", postfix));
        platform::BinaryReader reader(bytes);
        record.Deserialize(reader);
        return record.first;
    }
    // Leaves the file of the postfix holding a record cut inside its second string.
    void Damage(Postfix postfix) {
        const std::string name = StorageOld::GetFileName("game", postfix);
        auto bytes = fs.ReadAll(name);
        bytes.resize(bytes.size() - 1);
        fs.WriteAll(name, bytes);
    }

    platform::MemoryFileSystem fs;
    platform::LogCapture quiet;
};

TEST_F(StorageOldTest, NamesFollowThePattern) {
    EXPECT_EQ(StorageOld::GetShortFileName("player", Postfix::None), "player.dat");
    EXPECT_EQ(StorageOld::GetShortFileName("player", Postfix::Old), "player_old.dat");
    EXPECT_EQ(StorageOld::GetShortFileName("player", Postfix::Temp), "player_tmp.dat");
    EXPECT_EQ(StorageOld::GetFileName("player", Postfix::None), "data/player.dat");
}

TEST_F(StorageOldTest, FirstSaveLeavesTheMainFileAndTheSecondAlsoTheOldCopy) {
    SaveText("one");
    EXPECT_EQ(fs.Files(), std::vector<std::string>{"data/game.dat"});
    SaveText("two");
    EXPECT_EQ(fs.Files(), (std::vector<std::string>{"data/game.dat", "data/game_old.dat"}));
    EXPECT_EQ(Content(Postfix::None), "two");
    EXPECT_EQ(Content(Postfix::Old), "one");
    // The temporary file reached the disk before it was renamed into place.
    EXPECT_GE(fs.Calls(FileOp::FlushFile), 2);
}

TEST_F(StorageOldTest, LoadWithoutFilesIsAFreshStartAndATempFileIsNotRead) {
    Record record("untouched");
    EXPECT_TRUE(StorageOld::Load(record, "game"));
    EXPECT_EQ(record.first, "untouched");

    Record temp("temp");
    StorageOld::Save(temp, "game");
    fs.Rename("data/game.dat", "data/game_tmp.dat");
    EXPECT_TRUE(StorageOld::Load(record, "game"));
    EXPECT_EQ(record.first, "untouched");
    EXPECT_FALSE(StorageOld::FileExists("game"));
}

TEST_F(StorageOldTest, DeleteRemovesMainAndOldButNotTheTempFile) {
    SaveText("one");
    SaveText("two");
    fs.WriteAll("data/game_tmp.dat", std::vector<std::uint8_t>{1});
    EXPECT_TRUE(StorageOld::FileExists("game"));
    StorageOld::Delete("game");
    EXPECT_FALSE(StorageOld::FileExists("game"));
    EXPECT_EQ(fs.Files(), std::vector<std::string>{"data/game_tmp.dat"});
}

TEST_F(StorageOldTest, CorruptMainFileFallsBackToTheOldCopyIntoAResetObject) {
    SaveText("one");
    SaveText("two");
    Damage(Postfix::None);

    platform::LogCapture log;
    int firstFailures = 0;
    int secondFailures = 0;
    Record record;
    EXPECT_TRUE(StorageOld::Load(
        record, "game", [&](const std::exception&) { ++firstFailures; },
        [&](const std::exception&) { ++secondFailures; }));
    EXPECT_EQ(record.first, "one");
    EXPECT_EQ(record.second, "one");
    EXPECT_EQ(record.resets, 1);
    EXPECT_EQ(firstFailures, 1);
    EXPECT_EQ(secondFailures, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "File 'data/game.dat' is corrupted. Take a look to the next "
                             "message for more information"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "File 'data/game_old.dat' is loaded"));
}

TEST_F(StorageOldTest, CorruptFileWithoutAnOldCopyFailsCleanly) {
    SaveText("one");
    Damage(Postfix::None);
    Record record;
    EXPECT_FALSE(StorageOld::Load(record, "game"));
    EXPECT_EQ(record.first, "");
    EXPECT_EQ(record.resets, 1);

    // Only an old copy, and it is corrupt: both attempts read it and fail.
    fs.Rename("data/game.dat", "data/game_old.dat");
    int failures = 0;
    const auto count = [&](const std::exception&) { ++failures; };
    EXPECT_FALSE(StorageOld::Load(record, "game", count, count));
    EXPECT_EQ(failures, 2);
}

// A read that fails once says nothing about the file: it is tried again, so a healthy main
// file is not taken for a damaged one and the game does not roll back to the old copy.
TEST_F(StorageOldTest, AReadThatFailsOnceIsTriedAgain) {
    SaveText("one");
    SaveText("two");
    for (const FileOp op : {FileOp::Exists, FileOp::ReadAll}) {
        fs.FailOn(op);
        platform::LogCapture log;
        int failures = 0;
        Record record;
        EXPECT_TRUE(StorageOld::Load(record, "game", [&](const std::exception&) { ++failures; }));
        EXPECT_EQ(record.first, "two");
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Warning, "Reading 'data/game.dat' failed and is tried again"));
    }
}

// A file system that fails the read and then its retry (here the exists check) makes the
// attempt fail cleanly: nothing raises out of the load, and the handler is told it was a
// read error rather than damage. The second attempt then reads the old copy.
TEST_F(StorageOldTest, AReadThatFailsTwiceFailsTheAttemptAsAReadError) {
    SaveText("one");
    SaveText("two");
    platform::LogCapture log;
    std::vector<bool> readErrors;
    const auto note = [&](const std::exception& error) {
        readErrors.push_back(StorageOld::IsReadError(error));
    };

    fs.FailOn(FileOp::ReadAll, 1);
    fs.FailOn(FileOp::Exists, 2);  // the retry's look for the main file
    Record single;
    EXPECT_FALSE(StorageOld::Load(single, "game", false, note));
    EXPECT_EQ(single.first, "");
    EXPECT_EQ(readErrors, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "File 'data/game.dat' could not be read"));

    readErrors.clear();
    fs.FailOn(FileOp::Exists, 1);
    fs.FailOn(FileOp::ReadAll, 1);
    Record fallback;
    EXPECT_TRUE(StorageOld::Load(fallback, "game", note, note));
    EXPECT_EQ(fallback.first, "one");
    EXPECT_EQ(readErrors, std::vector<bool>{true});

    // Damage is no read error.
    readErrors.clear();
    Damage(Postfix::None);
    Record damaged;
    EXPECT_TRUE(StorageOld::Load(damaged, "game", note, note));
    EXPECT_EQ(readErrors, std::vector<bool>{false});
}

// Whichever exists check of a two-attempt load raises, alone or with a read, the load
// answers instead of raising.
TEST_F(StorageOldTest, ARaisingExistsCheckNeverEscapesTheLoad) {
    SaveText("one");
    SaveText("two");
    Damage(Postfix::None);
    for (int nth = 1; nth <= 5; ++nth) {
        platform::LogCapture log;
        fs.FailOn(FileOp::Exists, nth);
        fs.FailOn(FileOp::ReadAll, nth);
        Record record;
        bool loaded = false;
        EXPECT_NO_THROW(loaded = StorageOld::Load(record, "game")) << nth;
        EXPECT_TRUE(!loaded || record.first == "one") << nth;
        fs.ClearFailures();
    }
}

TEST_F(StorageOldTest, FailedSaveIsReportedAndKeepsThePreviousFiles) {
    SaveText("one");
    Record failing("two");
    failing.failWrite = true;
    platform::LogCapture log;
    EXPECT_FALSE(StorageOld::Save(failing, "game"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "write failed"));
    EXPECT_EQ(fs.Files(), std::vector<std::string>{"data/game.dat"});
    EXPECT_EQ(Content(Postfix::None), "one");
}

// A save broken at any file operation leaves a load with the new content or the previous
// one, never neither and never a mix.
TEST_F(StorageOldTest, SaveBrokenAtEachStepLeavesNewOrPreviousContent) {
    for (const FileOp op : {FileOp::Exists, FileOp::WriteAll, FileOp::FlushFile, FileOp::Delete,
                            FileOp::Rename, FileOp::FlushDirectory}) {
        for (int nth = 1; nth <= 4; ++nth) {
            platform::MemoryFileSystem stepFs;
            StorageOld::Configure(stepFs, "data");
            Record older("older");
            Record previous("previous");
            ASSERT_TRUE(StorageOld::Save(older, "game"));
            ASSERT_TRUE(StorageOld::Save(previous, "game"));

            stepFs.FailOn(op, nth);
            Record next("next");
            platform::LogCapture log;
            const bool saved = StorageOld::Save(next, "game");
            stepFs.ClearFailures();

            Record loaded;
            EXPECT_TRUE(StorageOld::Load(loaded, "game"));
            EXPECT_TRUE(loaded.first == "next" || loaded.first == "previous")
                << "op " << static_cast<int>(op) << " call " << nth << " read '" << loaded.first << "'";
            if (saved) {
                EXPECT_EQ(loaded.first, "next");
            } else {
                EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is not saved"));
            }
            // The next save mends whatever the broken one left.
            ASSERT_TRUE(StorageOld::Save(next, "game"));
            Record again;
            EXPECT_TRUE(StorageOld::Load(again, "game"));
            EXPECT_EQ(again.first, "next");
        }
    }
}

// A save flushes its temporary file and then its folder once, after the last rename.
TEST_F(StorageOldTest, ASaveFlushesItsFileAndThenItsFolderOnce) {
    SaveText("one");
    const int files = fs.Calls(FileOp::FlushFile);
    const int folders = fs.Calls(FileOp::FlushDirectory);
    SaveText("two");
    EXPECT_EQ(fs.Calls(FileOp::FlushFile) - files, 1);
    EXPECT_EQ(fs.Calls(FileOp::FlushDirectory) - folders, 1);
}

// Files saved in one set share one folder flush at its end; a flush that fails there is
// reported by the set, with the new files in place.
TEST_F(StorageOldTest, SavesInASetShareOneFolderFlush) {
    SaveText("one");
    Record profile("profile");
    Record session("session");
    const int folders = fs.Calls(FileOp::FlushDirectory);
    {
        StorageOld::SaveSet set;
        ASSERT_TRUE(StorageOld::Save(profile, "player"));
        {
            StorageOld::SaveSet inner;
            ASSERT_TRUE(StorageOld::Save(session, "session"));
        }
        EXPECT_EQ(fs.Calls(FileOp::FlushDirectory), folders);
        EXPECT_TRUE(set.Close());
        EXPECT_TRUE(set.Close());
    }
    EXPECT_EQ(fs.Calls(FileOp::FlushDirectory) - folders, 1);

    fs.FailOn(FileOp::FlushDirectory);
    platform::LogCapture log;
    StorageOld::SaveSet failing;
    Record next("two");
    ASSERT_TRUE(StorageOld::Save(next, "game"));
    EXPECT_FALSE(failing.Close());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not known to be on the disk"));
    EXPECT_EQ(Content(Postfix::None), "two");
}

// The profile and the session saved in one set, broken at any file operation: each loads
// with its new content or its previous one, and the set reports a failure it met.
TEST_F(StorageOldTest, ASetBrokenAtEachStepLeavesNewOrPreviousContent) {
    for (const FileOp op : {FileOp::Exists, FileOp::WriteAll, FileOp::FlushFile, FileOp::Delete,
                            FileOp::Rename, FileOp::FlushDirectory}) {
        for (int nth = 1; nth <= 6; ++nth) {
            SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
            platform::MemoryFileSystem stepFs;
            StorageOld::Configure(stepFs, "data");
            for (const char* name : {"player", "session"}) {
                Record older("older");
                Record previous("previous");
                ASSERT_TRUE(StorageOld::Save(older, name));
                ASSERT_TRUE(StorageOld::Save(previous, name));
            }

            stepFs.FailOn(op, nth);
            bool saved = true;
            {
                StorageOld::SaveSet set;
                for (const char* name : {"player", "session"}) {
                    Record next("next");
                    saved = StorageOld::Save(next, name) && saved;
                }
                saved = set.Close() && saved;
            }
            stepFs.ClearFailures();

            for (const char* name : {"player", "session"}) {
                Record loaded;
                EXPECT_TRUE(StorageOld::Load(loaded, name));
                EXPECT_TRUE(loaded.first == "next" || loaded.first == "previous")
                    << name << " " << loaded.first;
                if (saved) {
                    EXPECT_EQ(loaded.first, "next") << name;
                }
            }
        }
    }
}

TEST_F(StorageOldTest, SetAsideMovesTheDamagedFileOutOfTheWayOfSaves) {
    SaveText("one");
    SaveText("two");
    EXPECT_TRUE(StorageOld::SetAside("game", Postfix::None));
    EXPECT_TRUE(StorageOld::SetAside("game", Postfix::Old));
    EXPECT_EQ(fs.Files(), (std::vector<std::string>{"data/game_damaged.dat", "data/game_old_damaged.dat"}));
    SaveText("three");
    SaveText("four");
    EXPECT_EQ(fs.Files().size(), 4u);
    EXPECT_EQ(Content(Postfix::Damaged), "two");
    // A later one replaces an earlier one.
    EXPECT_TRUE(StorageOld::SetAside("game", Postfix::None));
    EXPECT_EQ(Content(Postfix::Damaged), "four");
}

TEST_F(StorageOldTest, AFileThatCannotBeSavedIsOneErrorPerRunThenWarnings) {
    SaveText("one");
    platform::LogCapture log;
    for (int save = 0; save < 3; ++save) {
        fs.FailOn(FileOp::WriteAll);
        Record next("next");
        EXPECT_FALSE(StorageOld::Save(next, "game"));
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "data/game.dat"));
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u) << "the cause comes with the error";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "still not saved"));
}

// Directories at the names a save renames to, on a real folder: each is moved aside once and
// saving goes on, the old copy keeping the previous content.
TEST(StorageOldBlockedTest, ADirectoryAtTheOldCopyOrMainNameNoLongerStopsSaves) {
    for (const std::string blocked : {"game_old.dat", "game.dat"}) {
        SCOPED_TRACE(blocked);
        std::string pattern = (std::filesystem::temp_directory_path() / "regime-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const std::string dir = pattern;
        platform::RealFileSystem disk;
        StorageOld::Configure(disk, dir);
        platform::LogCapture log;

        Record first("first");
        if (blocked != "game.dat") {
            ASSERT_TRUE(StorageOld::Save(first, "game"));
        }
        std::filesystem::create_directories(platform::JoinPath(dir, blocked) + "/inside");
        for (const std::string text : {"second", "third"}) {
            Record next(text);
            EXPECT_TRUE(StorageOld::Save(next, "game")) << text;
        }
        Record loaded;
        EXPECT_TRUE(StorageOld::Load(loaded, "game"));
        EXPECT_EQ(loaded.first, "third");
        Record old;
        EXPECT_TRUE(StorageOld::Load(old, "game", true));
        EXPECT_EQ(old.first, "second");
        EXPECT_TRUE(std::filesystem::is_directory(platform::JoinPath(dir, blocked) + ".blocked/inside"))
            << "the blocker is kept, under another name";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "was in the way of saving"));
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

        platform::MemoryFileSystem unused;
        StorageOld::Configure(unused, "data");
        std::filesystem::remove_all(dir);
    }
}

TEST_F(StorageOldTest, FixLoadingIssueMovesFilesUnlessTheTargetIsNoOlder) {
    const std::vector<std::uint8_t> source{1};
    const std::vector<std::uint8_t> target{2};
    fs.WriteAll("new/player.dat", target);
    fs.Clock().Advance(1);
    fs.WriteAll("old/player.dat", source);
    fs.WriteAll("old/session.dat", source);
    fs.WriteAll("new/player.dat_tmp.dat", std::vector<std::uint8_t>{3});
    StorageOld::Configure(fs, "new");

    platform::LogCapture log;
    StorageOld::FixLoadingIssues("new");
    EXPECT_TRUE(log.Entries().empty());

    StorageOld::FixLoadingIssues("old");
    EXPECT_EQ(fs.ReadAll("new/player.dat"), source);
    EXPECT_EQ(fs.ReadAll("new/player.dat_tmp.dat"), target);
    EXPECT_EQ(fs.ReadAll("new/session.dat"), source);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Moving file 'session.dat' from 'old' to 'new'"));

    // A target created at the same time as the source or later stays.
    fs.WriteAll("old/player.dat", source);
    fs.Delete("new/player.dat");
    fs.WriteAll("new/player.dat", target);
    StorageOld::FixLoadingIssue("old", "new", "player", Postfix::None);
    EXPECT_EQ(fs.ReadAll("new/player.dat"), target);
    EXPECT_TRUE(fs.Exists("old/player.dat"));
}

}  // namespace
}  // namespace Alpha
