// The quest texts of the built English table.

#include "platform/io/Log.hpp"
#include "platform/localization/Localization.hpp"
#include "quests/Quest.hpp"
#include "quests/QuestsLibrary.hpp"
#include "tests/support/built_texts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha {
namespace {

class QuestTextsTest : public ::testing::Test {
protected:
    // The texts are loaded once for the suite and dropped after it, so that later suites do not
    // run on them.
    static void SetUpTestSuite() {
        ::Testing::UseBuiltTexts();
    }
    static void TearDownTestSuite() { platform::Localization::ResetInstance(); }
};

// The target replaces {0} in the text, so a text without it would hide from the player how much is
// needed.
TEST_F(QuestTextsTest, EveryQuestHasATextWithItsTarget) {
    for (const QuestData& data : QuestsLibrary::All()) {
        const std::string key = "Quest." + std::to_string(data.Id);
        const std::string text(platform::Localization::Instance().GetText(key));
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_NE(text.find("{0}"), std::string::npos) << key << ": " << text;
    }
}

// The target is grouped with dots in the text, while ToString adds the progress as plain digits:
// 5.000.000 against 1200/5000000. Both values are set by hand, as Preset is not called.
TEST_F(QuestTextsTest, TheTextShowsTheTargetAsMoney) {
    Quest quest(*QuestsLibrary::FindData(7));
    quest.TargetValue = 5'000'000;
    quest.CurrentValue = 1'200;
    EXPECT_EQ(quest.Text(), "Earn 5.000.000 in income");
    EXPECT_EQ(quest.ToString(), "Quest 7: \"Earn 5.000.000 in income\" (1200/5000000)");
}

}  // namespace
}  // namespace Alpha
