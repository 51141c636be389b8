// The quest panel, its chest and a comic slide drawn headless at phone and tablet shapes
// against small goldens, texts left out.

#include "core/RandomGenerator.hpp"
#include "core/random.hpp"
#include "core/session/Scenarios.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "quests/Quest.hpp"
#include "quests/QuestControl.hpp"
#include "quests/QuestControlBar.hpp"
#include "quests/ScenarioComix.hpp"
#include "tests/quests/QuestTestBase.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/ui/gallery_draw.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Alpha::Testing {
namespace {

// Texts stay out of the pictures.
void HideTexts(platform::SceneObject& object) {
    // An object with a text is switched off, yet the walk goes on below it, so texts at each depth
    // are reached. It covers just the objects that exist at the time of the call, so it has to
    // come after the screen is built.
    if (object.GetComponent<KText>() != nullptr) {
        object.SetActive(false);
    }
    for (platform::SceneObject* child : object.Children()) {
        HideTexts(*child);
    }
}

// The parameter is the width and height of the picture, so each test runs once per shape and has
// one golden for each.
class QuestScreensGalleryTest : public QuestTestBase,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        QuestTestBase::SetUp();
        // A fixed seed makes the random places of the effects repeat from run to run; without it
        // the pictures could not match a stored golden.
        Help::SetRandom(std::make_unique<RandomGenerator>(47));
        Player::RealPlayer().SetQuestsTutorialEnabled(false);
        // The clock stands on the 14th at 12:00, so with this date the manager takes the set as
        // today's and does not replace the quests made below.
        QuestManager::Instance().Date = Midnight(14);
        // Two open quests and a completed one between them.
        for (int slot = 0; slot < 3; ++slot) {
            QuestData data;
            data.Id = 7;
            data.Reward = 10 + 5 * slot;
            data.TargetValue = 100;
            data.SkipPreset = true;
            // Slot 1 reports 100 of its target of 100 and so completes, while slots 0 and 2 stay
            // at 40. The rewards are 10, 15 and 20, which keeps the rows distinguishable.
            data.Value = [slot] { return slot == 1 ? 100 : 40; };
            auto& quest = QuestManager::Instance().Quests[slot];
            quest = std::make_unique<Quest>(data);
            quest->Preset();
        }
        // From here on the panel hears the manager (inside the pictures' engines).
        QuestManager::SetPanel([]() -> IQuestPanelNotices& { return QuestControl::Instance(); });
    }

    // The build function runs inside the engine that DrawGallery sets up, and the picture is taken
    // after the given number of frames. The golden's name joins the picture name and the shape,
    // for example quest_panel_320x694.png.
    void Draw(const std::string& name, const std::function<void()>& build, int frames) {
        const auto [width, height] = GetParam();
        const platform::WorldFrame frame = Alpha::test::DrawGallery(width, height, build, name, frames);
        platform::ExpectMatchesGolden(frame.image, std::string(REGIME_GOLDEN_DIR) + "/" + name + "_" +
                                                       std::to_string(width) + "x" + std::to_string(height) +
                                                       ".png");
    }
    // To be called from within a build function, since the panel needs the engine of the picture.
    static QuestControl& OpenPanel() {
        QuestControl& panel = QuestControl::Instance();
        panel.SetButtonVisible(true, false);
        panel.SetVisible(true, false);
        return panel;
    }
};

TEST_P(QuestScreensGalleryTest, TheOpenPanelWithACompletedRow) {
    Draw("quest_panel", [] { HideTexts(OpenPanel().Object()); }, 40);
}

TEST_P(QuestScreensGalleryTest, TheChestBurstsIntoTheBonusSplash) {
    Draw(
        "quest_chest",
        [] {
            QuestControl& panel = OpenPanel();
            HideTexts(panel.Object());
            panel.Bar().OpenChest(30, {});
            // The splash is a root object of its own and not a child of the panel, so hiding the
            // panel's texts does not reach it. OpenChest has to create it at once, because the
            // result is used unchecked.
            HideTexts(*platform::Engine::Get().Scenes().ActiveScene()->FindRootObject("splash"));
        },
        130);
}

TEST_P(QuestScreensGalleryTest, AComicSlide) {
    Draw(
        "comix_slide",
        [] {
            ScenarioComix& comix = ScenarioComix::Show(*Scenarios::FindScenario(0), {});
            // The step comes before the texts are hidden, so the texts present after it are
            // covered as well.
            comix.Step();
            HideTexts(comix.Object());
        },
        40);
}

// The 9:19.5 phone and the 3:4 tablet, at half their pixels.
INSTANTIATE_TEST_SUITE_P(Shapes, QuestScreensGalleryTest,
                         ::testing::Values(std::pair{320, 694}, std::pair{426, 568}));

}  // namespace
}  // namespace Alpha::Testing
