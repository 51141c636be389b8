// The quests file through the safe-save layer, against fixtures written out byte by byte.

#include "platform/io/Log.hpp"
#include "quests/QuestManager.hpp"
#include "tests/quests/QuestTestBase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

using Postfix = StorageOld::Postfix;
using platform::FileOp;
using platform::LogLevel;

// Turns each pair of hex digits into one byte, so "0c000000" gives 12, 0, 0, 0. A last odd digit
// is dropped, an empty string gives no bytes, and a pair that doesn't start as a number makes
// std::stoi throw.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

// 2026-03-14 (ticks 639090432000000000), hour 12, then the slots: Id 24 completed (30 of
// 30 from a start of 100); Id 2 open at 2 of 4; Id 7 open at -7 of 5000000 from a start of -5.
const std::string kThreeQuests =
    "0000b6a25c81de08" "0c000000"
    "01" "01" "64000000" "1e000000" "1e000000" "18000000"
    "01" "00" "00000000" "02000000" "04000000" "02000000"
    "01" "00" "fbffffff" "f9ffffff" "404b4c00" "07000000";
// Numbers are stored low byte first. An empty slot is a single 00 byte, so this file has 8 + 4 + 3
// = 15 bytes, while a filled slot takes 2 flags and 4 numbers, 18 bytes, which makes 12 + 3 * 18 =
// 66 above.
const std::string kNoQuests = "0000b6a25c81de08" "0c000000" "00" "00" "00";

class QuestFileTest : public QuestTestBase {
protected:
    // The file is read when the instance is first made, so it has to be written before this call.
    // Later calls return the same manager until ResetInstance.
    QuestManager& Load() { return QuestManager::Instance(); }

    // Writes the fixture as the main file and loads it; both fixtures are of the 14th, hour 12.
    QuestManager& LoadFixture(const std::vector<std::uint8_t>& bytes) {
        WriteFile(bytes);
        QuestManager& manager = Load();
        EXPECT_EQ(manager.Date, Midnight(14));
        EXPECT_EQ(manager.LastCheckedHour(), 12);
        return manager;
    }

    // The state a load that failed must leave: nothing held, yesterday, hour 0.
    void ExpectFailedLoad(const QuestManager& manager) {
        for (const auto& quest : manager.Quests) {
            EXPECT_EQ(quest, nullptr);
        }
        // Yesterday's date is what lets the next Update draw a new set after a failed load.
        EXPECT_EQ(manager.Date, Midnight(13));
        EXPECT_EQ(manager.LastCheckedHour(), 0);
    }
    // Replaces one slot's Id, given as 8 hex digits, low byte first. The header takes 24 digits,
    // each filled slot 36, and the Id starts 28 digits into its slot, so slot 1's Id is at 24 + 36
    // + 28 = 88. The slots before it must be filled, or the offset is wrong.
    static std::string WithId(std::string hex, int slot, const std::string& idHex) {
        hex.replace(24 + 36 * static_cast<std::size_t>(slot) + 28, 8, idHex);
        return hex;
    }
};

TEST_F(QuestFileTest, ThreeQuestsReadAndWriteBackByteForByte) {
    const auto bytes = FromHex(kThreeQuests);
    ASSERT_EQ(bytes.size(), 66u);

    QuestManager& manager = LoadFixture(bytes);
    ASSERT_NE(manager.Quests[2], nullptr);
    const Quest& first = *manager.Quests[0];
    EXPECT_EQ(first.Data.Id, 24);
    EXPECT_TRUE(first.Completed);
    EXPECT_EQ(first.StartingValue, 100);
    EXPECT_EQ(first.CurrentValue, 30);
    EXPECT_EQ(first.TargetValue, 30);
    EXPECT_EQ(first.Data.Reward, 10) << "the row comes from the table by Id";
    EXPECT_EQ(manager.Quests[1]->Data.Id, 2);
    EXPECT_FALSE(manager.Quests[1]->Completed);
    EXPECT_EQ(manager.Quests[2]->StartingValue, -5);
    EXPECT_EQ(manager.Quests[2]->CurrentValue, -7);
    EXPECT_EQ(manager.CompletedQuestsCount(), 1);

    // Nothing was updated since the load, so the save has to reproduce the file exactly, negative
    // values included, and the main file it replaces becomes the old copy.
    manager.SaveProgress();
    EXPECT_EQ(ReadFile(), bytes);
    EXPECT_EQ(fs.ReadAll(StorageOld::GetFileName("quests", Postfix::Old)), bytes) << "the previous file is kept";
}

TEST_F(QuestFileTest, NoQuestsReadAndWriteBackByteForByte) {
    const auto bytes = FromHex(kNoQuests);
    ASSERT_EQ(bytes.size(), 15u);

    QuestManager& manager = LoadFixture(bytes);
    EXPECT_EQ(manager.Quests[0], nullptr);

    manager.SaveProgress();
    EXPECT_EQ(ReadFile(), bytes);
}

TEST_F(QuestFileTest, AnyNonZeroBooleanByteReadsAsTrueAndIsWrittenAsOne) {
    std::string hex = kThreeQuests;
    hex.replace(24, 4, "fe02");  // slot 0: present 0xfe, completed 0x02
    QuestManager& manager = LoadFixture(FromHex(hex));
    ASSERT_NE(manager.Quests[0], nullptr);
    EXPECT_TRUE(manager.Quests[0]->Completed);

    // Both flags are written back as 01, which makes the file equal to the untouched fixture
    // again.
    manager.SaveProgress();
    EXPECT_EQ(ReadFile(), FromHex(kThreeQuests));
}

TEST_F(QuestFileTest, AnUnknownIdInBothFilesLeavesNoQuestsAndYesterday) {
    // In slot 2 the unknown Id turns up only after two good quests have been read, and those must
    // not stay behind.
    for (const int slot : {0, 2}) {
        SCOPED_TRACE("Id 33 in slot " + std::to_string(slot));
        QuestManager::ResetInstance();
        const auto damaged = FromHex(WithId(kThreeQuests, slot, "21000000"));
        WriteFile(damaged);
        // Both copies have to be damaged, since a sound old copy would be loaded instead.
        WriteFile(damaged, Postfix::Old);

        ExpectFailedLoad(Load());
    }
    // The next frame from 04:00 draws a new set.
    ScriptedDraws::Install({0, 1, 2});
    // There is no reset here, so the draw starts from the very state the last failed load left
    // behind.
    Load().Update();
    ASSERT_NE(Load().Quests[2], nullptr);
    EXPECT_EQ(Load().Date, Midnight(14));
    EXPECT_EQ(Load().Quests[2]->Data.Id, 4);
}

TEST_F(QuestFileTest, ADamagedMainFileFallsBackToTheOldCopy) {
    WriteFile(FromHex(WithId(kThreeQuests, 1, "21000000")));
    WriteFile(FromHex(kThreeQuests), Postfix::Old);

    QuestManager& manager = Load();
    ASSERT_NE(manager.Quests[1], nullptr);
    // Id 2 can only come from the old copy, because the main file has 33 in this slot.
    EXPECT_EQ(manager.Quests[1]->Data.Id, 2);
    EXPECT_EQ(manager.Date, Midnight(14));
}

TEST_F(QuestFileTest, AFileCutAtAnyLengthIsAFailedLoadNeverAPartialSet) {
    const auto whole = FromHex(kThreeQuests);
    // Runs from an empty file to one that lacks just its last byte, 0 to 65 of 66 bytes.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        QuestManager::ResetInstance();
        WriteFile({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        ExpectFailedLoad(Load());

        // With a sound old copy the old copy's quests are taken whole.
        QuestManager::ResetInstance();
        // Only the old copy is added, with the instance reset, so the same cut length is now tried
        // with something to fall back to.
        WriteFile(whole, Postfix::Old);
        EXPECT_EQ(Load().CompletedQuestsCount(), 1);
        EXPECT_EQ(Load().Quests[2]->Data.Id, 7);
        // The next pass first expects a load without any fallback, so the old copy must not
        // remain.
        fs.Delete(StorageOld::GetFileName("quests", Postfix::Old));
    }
}

TEST_F(QuestFileTest, OtherDamageFailsTheLoadToo) {
    // The first case keeps the header and slot 0 (60 digits), puts one 00 byte for slot 1 and goes
    // on with slot 2 from digit 96. In the second, eight ff bytes read as -1 ticks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Slot 1 empty between two quests: never written, and against the all-or-none rule.
        {"one slot missing", kThreeQuests.substr(0, 24 + 36) + "00" + kThreeQuests.substr(24 + 72)},
        {"negative ticks", "ffffffffffffffff" + kNoQuests.substr(16)},
    };
    for (const auto& [name, hex] : cases) {
        SCOPED_TRACE(name);
        QuestManager::ResetInstance();
        WriteFile(FromHex(hex));
        ExpectFailedLoad(Load());
    }
}

TEST_F(QuestFileTest, WithoutAFileTheManagerStartsEmptyAndDrawsFromFourOClock) {
    QuestManager& manager = Load();
    // A missing file gives date 0, not the yesterday of a failed load, so the two cases can be
    // told apart.
    EXPECT_EQ(manager.Date, platform::DateTime(0, platform::DateTimeKind::Local));
    EXPECT_EQ(manager.Quests[0], nullptr);

    ScriptedDraws::Install({10, 20, 30});
    manager.Update();
    EXPECT_EQ(manager.Quests[0]->Data.Id, 12);
    manager.SaveProgress();
    const auto bytes = ReadFile();
    ASSERT_EQ(bytes.size(), 66u);
    // The first 12 bytes are the date and the hour, which the draw has set to the 14th and 12; the
    // rest depends on the quests drawn.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), FromHex("0000b6a25c81de08" "0c000000"));
}

// A day of quests as the game holds it, for telling which file a load took.
struct Day {
    std::int64_t date = 0;
    int hour = 0;
    // Holds the Ids of filled slots only, in slot order, so a day without quests has an empty
    // list.
    std::vector<int> ids;
    bool operator==(const Day&) const = default;
};

// Copies the values out of the manager, so the result can still be compared after a reset has
// replaced that instance. The three-quest fixture gives the Ids 24, 2, 7.
Day DayOf(const QuestManager& manager) {
    Day day{manager.Date.Ticks(), manager.LastCheckedHour(), {}};
    for (const auto& quest : manager.Quests) {
        if (quest) {
            day.ids.push_back(quest->Data.Id);
        }
    }
    return day;
}

class QuestFileDamageTest : public QuestFileTest {
protected:
    std::string Name(Postfix postfix) const { return StorageOld::GetFileName("quests", postfix); }
    // Drops the current manager first; without that, Load would return the state in memory and the
    // files would not be read again.
    Day Reload() {
        QuestManager::ResetInstance();
        return DayOf(Load());
    }
};

TEST_F(QuestFileDamageTest, DamageTheGameNeverWritesFallsBackToTheOldCopyAndIsSetAside) {
    std::string lateHour = kThreeQuests;
    // The hour follows the 16 digits of the date. Its low byte stays 0c, and b7 in the next one
    // adds 183 * 256 = 46848 to the 12.
    lateHour.replace(16, 8, "0cb70000");  // 46860
    std::string notMidnight = kThreeQuests;
    notMidnight.replace(0, 2, "01");  // 100 ns after midnight
    // Hours outside 0 to 23 are damage even where the rest is well formed. The cut to 33 bytes
    // ends inside slot 1, which starts at byte 30.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bytes after the slots", kThreeQuests + "00"},
        {"a body followed by another", kNoQuests + kThreeQuests},
        {"hour 46860", lateHour},
        {"hour -1", kNoQuests.substr(0, 16) + "ffffffff" + "000000"},
        {"hour 24", kNoQuests.substr(0, 16) + "18000000" + "000000"},
        {"a date that is no midnight", notMidnight},
        {"cut to 33 bytes", kThreeQuests.substr(0, 66)},
    };
    const Day good{Midnight(14).Ticks(), 12, {24, 2, 7}};
    for (const auto& [name, hex] : cases) {
        SCOPED_TRACE(name);
        const auto damaged = FromHex(hex);
        WriteFile(damaged);
        WriteFile(FromHex(kThreeQuests), Postfix::Old);
        platform::LogCapture log;
        EXPECT_EQ(Reload(), good);
        // With extra bytes after the slots, the main file would give the same day as the old copy,
        // so it is the logged error that shows the file was refused.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupted"));

        // An ordinary save turns the main file into the old copy. After a fallback that would
        // overwrite the only sound file, so the damaged one has to go under its own name instead.
        Load().SaveProgress();
        EXPECT_EQ(fs.ReadAll(Name(Postfix::Damaged)), damaged) << "kept aside, out of the way";
        EXPECT_EQ(fs.ReadAll(Name(Postfix::Old)), FromHex(kThreeQuests)) << "the sound old copy stays";
        EXPECT_EQ(Reload(), good);
        fs.Delete(Name(Postfix::Damaged));
    }
}

TEST_F(QuestFileDamageTest, AnAllZeroFileIsAFirstStartAndLoadsWithoutAnError) {
    // Fifteen zero bytes have the layout of a file without quests: date 0, hour 0 and three empty
    // slots. The result is the same state as with no file at all.
    WriteFile(std::vector<std::uint8_t>(15, 0));
    platform::LogCapture log;
    EXPECT_EQ(Reload(), (Day{0, 0, {}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Load().SaveProgress();
    EXPECT_FALSE(fs.Exists(Name(Postfix::Damaged)));
}

// The main file cut short and a good old copy: the day read from the old copy survives a
// save broken at any file operation, as the old day or as the new one.
TEST_F(QuestFileDamageTest, ASaveAfterAFallBackBrokenAtEachStepKeepsALoadableDay) {
    const Day oldDay{Midnight(14).Ticks(), 12, {24, 2, 7}};
    // Each kind of operation is made to fail at its first to fourth call, 28 runs in all. Where a
    // save makes fewer such calls, nothing breaks and the run checks a plain save.
    for (const FileOp op : {FileOp::Exists, FileOp::DirectoryExists, FileOp::WriteAll, FileOp::FlushFile,
                            FileOp::Delete, FileOp::Rename, FileOp::FlushDirectory}) {
        for (int nth = 1; nth <= 4; ++nth) {
            SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + " call " + std::to_string(nth));
            // Earlier runs leave files behind, and one of them could stand in for a day this run
            // has lost.
            for (const std::string& file : fs.Files()) {
                fs.Delete(file);
            }
            // The previous run left the clock on the 15th, so it goes back before the files of the
            // 14th are loaded.
            clock.Set(At(14, 12));
            WriteFile(FromHex(kThreeQuests.substr(0, 66)));
            WriteFile(FromHex(kThreeQuests), Postfix::Old);
            platform::LogCapture log;
            ASSERT_EQ(Reload(), oldDay);

            // The next day's draw, then its save.
            clock.Set(At(15, 5));
            ScriptedDraws::Install({0, 1, 2});
            Load().Update();
            const Day newDay = DayOf(Load());
            ASSERT_EQ(newDay.ids.size(), 3u);
            // Armed only after the load and the draw, so the calls are counted within the save,
            // and cleared before the reload, which has to read undisturbed.
            fs.FailOn(op, nth);
            Load().SaveProgress();
            fs.ClearFailures();

            const Day reloaded = Reload();
            EXPECT_TRUE(reloaded == oldDay || reloaded == newDay) << "a day was lost";
            // The next save mends what the broken one left.
            ScriptedDraws::Install({0, 1, 2});
            Load().Update();
            // Taken after the update, since the broken save may have left either day: from the old
            // one the update draws for the 15th, and the result is what the next save has to keep.
            const Day mended = DayOf(Load());
            Load().SaveProgress();
            EXPECT_EQ(Reload(), mended);
        }
    }
}

// Every cut and every flipped bit of a saved file, with a good old copy beside it: the load
// takes the file, falls back or fails cleanly, and after the next save the old copy is still
// the good one or a file that loads.
TEST_F(QuestFileDamageTest, EveryCutAndFlippedBitLeavesAGoodOldCopyAfterTheNextSave) {
    const auto oldCopy = FromHex(kThreeQuests);
    WriteFile(oldCopy);
    Load();
    clock.Set(At(15, 5));
    ScriptedDraws::Install({0, 1, 2});
    Load().Update();
    Load().SaveProgress();
    const auto saved = ReadFile();
    // The two files must differ, because the loop below recognises a replaced old copy by its
    // bytes.
    ASSERT_NE(saved, oldCopy);

    std::vector<std::vector<std::uint8_t>> damaged;
    for (std::size_t length = 0; length < saved.size(); ++length) {
        damaged.emplace_back(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // For a file of 66 bytes this adds 66 * 8 = 528 variants to the 66 cuts, 594 in all. The
    // exclusive or changes just one bit, so 0c with bit 0 flipped becomes 0d.
    for (std::size_t at = 0; at < saved.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            auto flipped = saved;
            flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ (1u << bit));
            damaged.push_back(std::move(flipped));
        }
    }
    // The clock now stands on the 15th, so a failed load leaves the 14th with hour 0 and no
    // quests; the old copy has the same date but hour 12 and three Ids.
    const Day yesterday{Midnight(14).Ticks(), 0, {}};
    for (std::size_t n = 0; n < damaged.size(); ++n) {
        SCOPED_TRACE("damaged file " + std::to_string(n));
        for (const std::string& file : fs.Files()) {
            fs.Delete(file);
        }
        WriteFile(damaged[n]);
        WriteFile(oldCopy, Postfix::Old);
        platform::LogCapture log;
        const Day loaded = Reload();
        // A flipped bit can still give a valid file, for example with another current value, so a
        // load without a logged error counts as having accepted the file.
        const bool tookTheFile = log.Count(LogLevel::Error) == 0;
        if (!tookTheFile) {
            EXPECT_TRUE(loaded == (Day{Midnight(14).Ticks(), 12, {24, 2, 7}}) || loaded == yesterday);
        }
        // Whichever way the load went, a set is whole or absent, never one or two quests.
        EXPECT_TRUE(loaded.ids.empty() || loaded.ids.size() == 3u);
        EXPECT_GE(loaded.hour, 0);
        EXPECT_LE(loaded.hour, 23);

        Load().SaveProgress();
        const auto old = fs.ReadAll(Name(Postfix::Old));
        if (old != oldCopy) {
            EXPECT_TRUE(tookTheFile) << "the old copy was replaced by a file that failed to load";
            // Without the main file the reload has to read the old copy, and clearing the log
            // leaves only that load's errors to count.
            fs.Delete(Name(Postfix::None));
            log.Clear();
            Reload();
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the new old copy does not load";
        }
    }
}

}  // namespace
}  // namespace Alpha::Testing
