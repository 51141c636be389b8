/*
 * Tests the row of hopping dots that signals waiting, alone and inside a social button. Create
 * loads the dot picture at once, while the dots themselves appear with the first frame, so the
 * count can still be changed in between. Each dot is a separate target of the action manager, and
 * destroying the indicator has to release them all. The social button owns at most one indicator
 * and turns taps away while it shows.
 */
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionManager.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "platform/sprites/SpriteRenderer.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/SocialButton.hpp"
#include "ui/controls/UIWaitingIndicator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

// Frames of 0.05 s and a 16 x 16 "dot" whose pivot is off-centre, as a baked picture may be.
class WaitingIndicatorTest : public ButtonTest {
protected:
    // The picture is registered before any test body runs, because Create already looks for it.
    WaitingIndicatorTest() {
        engine.Time().SetFixedStep(0.05f);
        platform::SpriteDefinition dot = AtlasSprite("dot", 0, 16, 16);
        dot.pivot = {0, 0};
        engine.Resources().Register(UIWaitingIndicator::DotResource,
                                    std::make_shared<platform::SpriteCollection>(
                                        "dot", platform::Image(16, 16, {255, 255, 255, 255}),
                                        std::vector<platform::SpriteDefinition>{dot}));
    }

    static std::vector<float> Heights(const UIWaitingIndicator& indicator) {
        std::vector<float> heights;
        for (const auto& dot : indicator.Dots()) {
            heights.push_back(dot->Target()->Object().transform().LocalPosition().y);
        }
        return heights;
    }

    // The frame numbers (from the indicator's first) at which each dot leaves the ground
    // after resting for at least two frames (the bounces touch down in between).
    std::vector<std::vector<int>> HopStarts(UIWaitingIndicator& indicator, int frames) {
        // This frame creates the dots; without it Dots() would be empty and the vectors below
        // would have no entries.
        Frames(1);
        std::vector<std::vector<int>> starts(indicator.Dots().size());
        // Starting at 2 makes the first hop count, although no rest has been observed yet.
        std::vector<int> resting(indicator.Dots().size(), 2);
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            const std::vector<float> now = Heights(indicator);
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (std::abs(now[i]) < 1e-4f) {
                    ++resting[i];
                    continue;
                }
                // A bounce that touches the ground for one frame raises the counter from 0 to 1
                // only, so leaving the ground again is not taken for a new hop.
                if (resting[i] >= 2) {
                    starts[i].push_back(frame);
                }
                resting[i] = 0;
            }
        }
        return starts;
    }
};

TEST_F(WaitingIndicatorTest, ThreeDotsHopOneAfterAnotherEveryCycle) {
    UIWaitingIndicator& indicator = UIWaitingIndicator::Create();
    indicator.SetColor(Palette::Gold);
    const std::vector<std::vector<int>> starts = HopStarts(indicator, 80);
    ASSERT_EQ(indicator.Dots().size(), 3u);
    std::vector<float> xs;
    for (const auto& dot : indicator.Dots()) {
        xs.push_back(dot->Target()->Object().transform().LocalPosition().x);
        EXPECT_EQ(dot->Target()->Color(), Palette::Gold);
        // The registered pivot is (0, 0); the indicator replaces it with the middle, so the dots
        // are centred on their positions.
        EXPECT_EQ(dot->Target()->Sprite()->pivot, platform::Vector2(0.5f, 0.5f));
    }
    // The dots stand 22 apart around the indicator's centre, which leaves 6 between pictures 16
    // wide.
    EXPECT_EQ(xs, (std::vector<float>{-22, 0, 22}));
    // Hops 0.1 s apart (two frames); a cycle of 1.8 s and one frame spans 38 frames of
    // 0.05f here.
    EXPECT_EQ(starts, (std::vector<std::vector<int>>{{3, 41, 79}, {5, 43}, {7, 45}}));

    indicator.SetColor(Palette::Red);
    EXPECT_EQ(indicator.Dots()[1]->Target()->Color(), Palette::Red);
}

TEST_F(WaitingIndicatorTest, NoDotsMeansThreeAndDestroyingStopsEveryDot) {
    UIWaitingIndicator& indicator = UIWaitingIndicator::Create();
    // Set after Create but before the first frame, which is when the count is read.
    indicator.DotsCount = 0;
    Frames(2);
    EXPECT_EQ(indicator.Dots().size(), 3u);
    EXPECT_EQ(SceneController::Instance()->ActionManager().TargetCount(), 3);
    platform::Destroy(&indicator.Object());
    Frames(1);
    EXPECT_EQ(SceneController::Instance()->ActionManager().TargetCount(), 0);
}

// Has no dot picture registered, unlike the fixture above.
class MissingDotTest : public ButtonTest {};

TEST_F(MissingDotTest, AMissingDotIsLoggedAndTheDotsStillRun) {
    // The capture has to exist before Create, since the error is logged inside that call.
    platform::LogCapture log;
    UIWaitingIndicator& indicator = UIWaitingIndicator::Create();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Can't load dot sprite"));
    Frames(2);
    EXPECT_EQ(indicator.Dots().size(), 3u);
    EXPECT_EQ(SceneController::Instance()->ActionManager().TargetCount(), 3);
}

TEST_F(WaitingIndicatorTest, AWaitingSocialButtonHasOneIndicatorAndRefusesTaps) {
    SocialButton& button = Placed<SocialButton>("Share");
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = "Rect";
    button.Load();
    EXPECT_EQ(button.Size(), platform::Vector2(114, 114));
    EXPECT_EQ(button.NormalColor(), Palette::Facebook);
    int pressed = 0;
    button.OnPressed.Add([&](KButton&) { ++pressed; });
    button.SetWaiting(true);
    button.SetWaiting(true);
    Frames(1);
    // The second SetWaiting(true) must not add another indicator on top of the first.
    EXPECT_EQ(button.Object().GetComponentsInChildren<UIWaitingIndicator>().size(), 1u);
    EXPECT_EQ(button.Indicator()->transform().LocalPosition(), Vector3(0, -20, -0.1f));
    Click(Centre());
    EXPECT_EQ(pressed, 0);
    // The refused tap gives the sound for something unavailable and never reaches OnPressed.
    EXPECT_EQ(Played(Audio::NotAvailableSfx), 1);
    button.SetWaiting(false);
    // The indicator is looked for again only after a frame has passed, which gives its removal
    // time to take effect.
    Frames(1);
    EXPECT_TRUE(button.Object().GetComponentsInChildren<UIWaitingIndicator>().empty());
    Click(Centre());
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace Alpha::test
