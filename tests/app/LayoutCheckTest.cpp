/*
 * Parses an allow list from text and asks which object paths it lets through, with bad lines
 * reported beside the entries that parsed.
 */
#include "app/LayoutCheck.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LayoutCheckTest, AnAllowListEntryNamesItsRuleAndItsPatternSpansSlashes) {
    std::vector<std::string> errors;
    const LayoutCheck check = LayoutCheck::Parse(
        "# the menu tab\n"
        "SceneRoot/HUD/MenuButton  the menu tab's left end stands past the edge\n"
        "\n"
        "QuestControl/*/Star\tthe pin sticks out\n"
        "SceneRoot/Loose \t \n"
        "SceneRoot/Bare\n",
        errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 5:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 6:", 0), 0u) << errors[1];
    EXPECT_TRUE(check.Allowed("SceneRoot/HUD/MenuButton"));
    EXPECT_FALSE(check.Allowed("SceneRoot/HUD/MenuButton/Label"));
    EXPECT_TRUE(check.Allowed("QuestControl/Back/QuestButton/Star"));
    EXPECT_FALSE(check.Allowed("QuestControl/Star/Glow"));
    EXPECT_FALSE(check.Allowed("SceneRoot/Loose"));
}

}  // namespace
}  // namespace app
