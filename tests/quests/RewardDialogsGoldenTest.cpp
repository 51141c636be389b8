/*
 * Draws six dialogs at a phone and a tablet shape, twelve cases in all, and compares each with a
 * stored picture. Cases pairs a picture name with a factory and a shape; the fixture takes the
 * shape, and the test body then calls the factory. The dialog goes through the pool, gets time to
 * open, and loses its texts and confetti before the final frame is compared.
 */
#include "core/session/Scenarios.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "quests/RewardDialog.hpp"
#include "quests/ScenarioDialog.hpp"
#include "quests/WorldDominationDialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Alpha::test {
namespace {

// The case holds a factory instead of a dialog because the parameters are built before any
// fixture, and so before the screen a dialog is created on.
struct GoldenCase {
    const char* name;
    std::function<Dialog&()> make;
    Testing::ScreenShape shape;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter in its
// messages.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name << "_" << c.shape.name;
}

// The reward variants, the world domination card and the scenario task at phone and tablet
// shapes, texts and confetti left out.
class RewardDialogsGoldenTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    RewardDialogsGoldenTest() : ScreenFixture(GetParam().shape) {}
};

TEST_P(RewardDialogsGoldenTest, MatchesTheGoldenImage) {
    Dialog& dialog = GetParam().make();
    DialogsPool::Current()->ShowDialog(dialog);
    Seconds(1.2f);
    HideTexts();
    platform::SceneObject* confetti = nullptr;
    // Confetti is reached through the concrete type; a scenario task matches neither cast and
    // leaves the pointer null, as does a defeat, which has none.
    if (auto* reward = dynamic_cast<RewardDialog*>(&dialog)) {
        confetti = reward->Confetti();
    } else if (auto* domination = dynamic_cast<WorldDominationDialog*>(&dialog)) {
        confetti = domination->Confetti();
    }
    if (confetti != nullptr) {
        // Immediate destruction takes the confetti out before the next frame is drawn.
        platform::DestroyImmediate(confetti);
    }
    Frames(1);
    ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    for (const Testing::ScreenShape& shape : {Testing::PhoneShape, Testing::TabletShape}) {
        // std::ref<Dialog> makes the lambda return a reference to the base class; a plain return
        // would deduce a value type and try to copy the dialog.
        cases.push_back({"reward_region", [] { return std::ref<Dialog>(RewardDialog::CreateRegionInvadedReward(300000, {})); }, shape});
        cases.push_back({"reward_world", [] { return std::ref<Dialog>(RewardDialog::CreateWorldInvadedReward(350, {})); }, shape});
        cases.push_back({"reward_scenario_win", [] { return std::ref<Dialog>(RewardDialog::CreateScenarioWin({})); }, shape});
        cases.push_back({"reward_scenario_defeat", [] { return std::ref<Dialog>(RewardDialog::CreateScenarioDefeat({})); }, shape});
        cases.push_back({"world_domination", [] { return std::ref<Dialog>(WorldDominationDialog::Show()); }, shape});
        cases.push_back({"scenario_task", [] { return std::ref<Dialog>(ScenarioDialog::Show(Scenarios::All()[1])); }, shape});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RewardDialogsGoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // The shape is part of the test name because each dialog name occurs
                             // twice and GoogleTest requires unique parameter names.
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

}  // namespace
}  // namespace Alpha::test
