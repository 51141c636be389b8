#include "platform/engine/SceneObject.hpp"
#include "screens/shell/AchievementDialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/LikeItDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

// The tutor with a cloud and the hand, the achievement dialog and the like-it offer at the
// phone and tablet shapes, text and confetti left out.
class ShellGoldenTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    ShellGoldenTest() : ScreenFixture(GetParam()) {}

    // Labels and particles do not belong in pixel goldens.
    static void HideTextsUnder(platform::SceneObject& object) {
        for (TextLabel* label : object.GetComponentsInChildren<TextLabel>(true)) {
            label->SetText("");
        }
    }
    // A frame after the texts went, so that the labels have rebuilt.
    void Expect(const char* name) {
        Frames(1);
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }
};

TEST_P(ShellGoldenTest, TheTutorSpeaksWithTheHandOverATarget) {
    TutorialControl::Instance().AddStep(5, platform::Vector3{320, 700, 0}, {});
    Seconds(1.5f);
    HideTextsUnder(TutorialControl::Instance().Object());
    Expect("tutor");
}

TEST_P(ShellGoldenTest, TheAchievementDialog) {
    Achievement monarch("Monarch", 50, true, {});
    AchievementDialog& dialog = AchievementDialog::Show(monarch, {});
    DialogsPool::Current()->ShowDialog(dialog);
    Seconds(0.65f);
    HideTextsUnder(dialog.Object());
    Expect("achievement");
}

TEST_P(ShellGoldenTest, TheLikeItOffer) {
    LikeItDialog& dialog = LikeItDialog::Create({});
    DialogsPool::Current()->ShowDialog(dialog);
    Seconds(0.8f);
    HideTextsUnder(dialog.Object());
    Expect("likeit");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShellGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
