// The quests file through the safe-save layer, against fixtures written out byte by byte.

#include "quests/QuestManager.hpp"
#include "tests/quests/QuestTestBase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

using Postfix = StorageOld::Postfix;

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
const std::string kNoQuests = "0000b6a25c81de08" "0c000000" "00" "00" "00";

class QuestFileTest : public QuestTestBase {
protected:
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
        EXPECT_EQ(manager.Date, Midnight(13));
        EXPECT_EQ(manager.LastCheckedHour(), 0);
    }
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

    manager.SaveProgress();
    EXPECT_EQ(ReadFile(), FromHex(kThreeQuests));
}

TEST_F(QuestFileTest, AnUnknownIdInBothFilesLeavesNoQuestsAndYesterday) {
    for (const int slot : {0, 2}) {
        SCOPED_TRACE("Id 33 in slot " + std::to_string(slot));
        QuestManager::ResetInstance();
        const auto damaged = FromHex(WithId(kThreeQuests, slot, "21000000"));
        WriteFile(damaged);
        WriteFile(damaged, Postfix::Old);

        ExpectFailedLoad(Load());
    }
    // The next frame from 04:00 draws a new set.
    ScriptedDraws::Install({0, 1, 2});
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
    EXPECT_EQ(manager.Quests[1]->Data.Id, 2);
    EXPECT_EQ(manager.Date, Midnight(14));
}

TEST_F(QuestFileTest, AFileCutAtAnyLengthIsAFailedLoadNeverAPartialSet) {
    const auto whole = FromHex(kThreeQuests);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        QuestManager::ResetInstance();
        WriteFile({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        ExpectFailedLoad(Load());

        // With a sound old copy the old copy's quests are taken whole.
        QuestManager::ResetInstance();
        WriteFile(whole, Postfix::Old);
        EXPECT_EQ(Load().CompletedQuestsCount(), 1);
        EXPECT_EQ(Load().Quests[2]->Data.Id, 7);
        fs.Delete(StorageOld::GetFileName("quests", Postfix::Old));
    }
}

TEST_F(QuestFileTest, OtherDamageFailsTheLoadToo) {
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
    EXPECT_EQ(manager.Date, platform::DateTime(0, platform::DateTimeKind::Local));
    EXPECT_EQ(manager.Quests[0], nullptr);

    ScriptedDraws::Install({10, 20, 30});
    manager.Update();
    EXPECT_EQ(manager.Quests[0]->Data.Id, 12);
    manager.SaveProgress();
    const auto bytes = ReadFile();
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), FromHex("0000b6a25c81de08" "0c000000"));
}

}  // namespace
}  // namespace Alpha::Testing
