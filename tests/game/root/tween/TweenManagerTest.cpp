/*
 * Checks how TweenManager steps, stops and drops tweens, and how targets are found or added for
 * engine objects. RunTween gets the target component of an object, adding one if needed, and hands
 * the tween to the manager, which steps its targets in turn on each frame. The tests disturb that
 * loop with callbacks that stop their own target, tweens that throw and objects destroyed half
 * way. A tween's Target() tells whether it is still attached: it is null after a stop or a purge.
 */
#include "game/root/tween/ColorTarget.hpp"
#include "game/root/tween/ColorTo.hpp"
#include "game/root/tween/InvokeDelegate.hpp"
#include "game/root/tween/RepeatForever.hpp"
#include "game/root/tween/Sequence.hpp"
#include "game/root/tween/VectorBy.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/Selectable.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/game/root/tween/TweenTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tween::test {
namespace {

using platform::Vector3;
using Calls = std::vector<std::string>;

class TweenManagerTest : public TweenTest {};

std::shared_ptr<PositionTo> MoveX(float x, float duration) {
    return std::make_shared<PositionTo>(Vector3{x, 0, 0}, duration);
}

// Even with no duration an interval takes two frames: the first shows progress 0, the second
// progress 1, and then the target leaves the manager.
TEST_F(TweenManagerTest, ZeroDurationIntervalShowsStartThenEndThenGoes) {
    auto& node = Node();
    RunTween(node.transform(), MoveX(10, 0.0f));
    Step();
    EXPECT_EQ(node.transform().LocalPosition(), Vector3(0, 0, 0));
    Step();
    EXPECT_EQ(node.transform().LocalPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(TweenManagerTest, TimeScaleZeroHoldsScaledTweensOnlyAndDefaultResolvesAtRun) {
    auto& scaled = Node("Scaled");
    auto& unscaled = Node("Unscaled");
    auto byDefault = MoveX(4, 1.0f);
    RunTween(scaled.transform(), byDefault);
    RunTween(unscaled.transform(), MoveX(4, 1.0f), TimeMode::UnscaledTime);
    EXPECT_EQ(Manager().ModeOf(GetTweenTarget(scaled.transform()), *byDefault), TimeMode::ScaledTime);
    engine.Time().SetTimeScale(0.0f);
    // With the scale at 0 the scaled tween gets no time. The unscaled one has its first frame and
    // two of 0.25 s, so it is half way to 4.
    Step(3);
    EXPECT_EQ(scaled.transform().LocalPosition().x, 0.0f);
    EXPECT_EQ(unscaled.transform().LocalPosition().x, 2.0f);

    // The default is read when a tween is run, so this affects tweens run from here on.
    Manager().IgnoreTimeScaleByDefault = true;
    auto later = MoveX(4, 1.0f);
    auto& laterNode = Node("Later");
    RunTween(laterNode.transform(), later);
    EXPECT_EQ(Manager().ModeOf(GetTweenTarget(laterNode.transform()), *later), TimeMode::UnscaledTime);
}

TEST_F(TweenManagerTest, StopByTagStopsTheFirstInRunOrder) {
    auto& node = Node();
    auto first = MoveX(1, 1.0f);
    auto second = MoveX(2, 1.0f);
    first->Tag = 69;
    second->Tag = 69;
    RunTween(node.transform(), first);
    RunTween(node.transform(), second);
    // Both tweens carry the tag, but one call stops one tween: the one that was run first.
    StopTween(node.transform(), 69);
    EXPECT_EQ(first->Target(), nullptr);
    EXPECT_NE(second->Target(), nullptr);
}

TEST_F(TweenManagerTest, CallbackStoppingItsOwnTargetLeavesOtherTargetsStepping) {
    auto& node = Node();
    auto& other = Node("Other");
    auto& target = GetTweenTarget(node.transform());
    // Runs first on its target and stops everything there, itself included, while the manager is
    // still stepping that target.
    auto stopper = std::make_shared<InvokeDelegate>([](ITarget* t) { t->StopAllTweens(); });
    target.RunTween(stopper);
    auto later = MoveX(5, 1.0f);
    target.RunTween(later);
    RunTween(other.transform(), MoveX(5, 0.0f));
    // The other target needs both frames: its move without duration shows the start and then the
    // end. The later tween on the first target was stopped before it got any progress.
    Step(2);
    EXPECT_EQ(later->Target(), nullptr);
    EXPECT_EQ(node.transform().LocalPosition().x, 0.0f);
    EXPECT_EQ(other.transform().LocalPosition().x, 5.0f);
}

TEST_F(TweenManagerTest, ThrowingTweenIsRemovedAndLoggedWhileOtherTargetsStep) {
    platform::LogCapture log;
    auto& node = Node();
    auto& other = Node("Other");
    // Run before the waiting tween, so its exception ends this target's turn for the frame.
    RunTween(node.transform(), std::make_shared<InvokeAction<>>([] { throw std::runtime_error("tween failed"); }));
    auto waiting = MoveX(8, 0.0f);
    RunTween(node.transform(), waiting);
    RunTween(other.transform(), MoveX(8, 0.0f));
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "tween failed"));
    // The tween that threw is gone and the waiting one is kept.
    EXPECT_EQ(Manager().TweenCount(GetTweenTarget(node.transform())), 1);
    // This is the waiting tween's first frame, which shows the start, 0, and the next shows 8. The
    // other target lost no frame and is at 8 already.
    Step();
    EXPECT_EQ(node.transform().LocalPosition().x, 0.0f) << "the later tween waited a frame";
    EXPECT_EQ(other.transform().LocalPosition().x, 8.0f);
    Step();
    EXPECT_EQ(node.transform().LocalPosition().x, 8.0f);
}

// An empty sequence throws when it is started, inside RunTween, so the exception reaches the
// caller. No entry for the target may stay behind.
TEST_F(TweenManagerTest, StartThatThrowsLeavesNothingInTheManager) {
    auto& node = Node();
    EXPECT_THROW(RunTween(node.transform(), std::make_shared<Sequence>(TweenList{})), platform::IndexOutOfRangeError);
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(TweenManagerTest, DestroyedObjectsTweensArePurgedWithoutTheirCallbacks) {
    auto& node = Node();
    RunTween(node.transform(), std::make_shared<Sequence>(std::make_unique<PositionTo>(Vector3{1, 0, 0}, 0.5f),
                                                          Mark("done")));
    Step();
    // The sequence needs 0.5 s, and the four steps below would be enough to reach its callback, so
    // an empty list proves that it was purged.
    platform::Destroy(&node);
    Step(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Manager().TargetCount(), 0);
}

// A target that is not a TweenTarget: the manager notices its destruction by itself.
class PlainTarget final : public TransformTarget {
protected:
    // Reports nothing to the manager, so its entry stays until the next update finds the target
    // destroyed.
    void OnDestroy() override {}
};

TEST_F(TweenManagerTest, OtherTargetsAreDroppedAtTheFirstUpdateAfterTheirDestruction) {
    auto& node = Node();
    auto& target = node.AddComponent<PlainTarget>();
    auto move = MoveX(3, 1.0f);
    target.RunTween(move);
    // Destroys just the component, at once; the node lives on. The next step drops the entry and
    // detaches the tween.
    platform::DestroyImmediate(&target);
    Step();
    EXPECT_EQ(Manager().TargetCount(), 0);
    EXPECT_EQ(move->Target(), nullptr);
}

TEST_F(TweenManagerTest, EntryPointsAddOneTargetComponentAndReuseIt) {
    auto& node = Node();
    auto& graphic = node.AddComponent<platform::Graphic>();
    GraphicTarget& fromGraphic = GetTweenTarget(graphic);
    // Addresses are compared, as equal values would not prove that the same component came back.
    EXPECT_EQ(&GetTweenTarget(static_cast<platform::Component&>(graphic)), &fromGraphic)
        << "the component form reuses a target of any kind";
    TransformTarget& first = GetTweenTarget(node.transform());
    EXPECT_EQ(&GetTweenTarget(node.transform()), &first);

    auto& button = Node("Button").AddComponent<platform::Selectable>();
    // The graphic sits on another node. A colour tween run on the selectable must reach it there.
    button.SetTargetGraphic(&graphic);
    RunTween(button, std::make_shared<ColorTo>(platform::Color::Black(), 0.0f));
    Step(2);
    EXPECT_EQ(graphic.Color(), platform::Color::Black());
}

TEST_F(TweenManagerTest, TargetWithoutColourWarnsAndReadsWhite) {
    platform::LogCapture log;
    auto& node = Node("Plain");
    TransformTarget& target = GetTweenTarget(node.transform());
    EXPECT_EQ(target.Color(), platform::Color::White());
    target.SetColor(platform::Color::Black());
    // One warning comes from the read and one from the write. The count is checked before the
    // tween below is run, so nothing from it can be included.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "Color is not supported by unspecified TweenTarget component on game object Plain"));
    EXPECT_NO_THROW(RunTween(node.transform(), std::make_shared<ColorTo>(platform::Color::Black(), 0.5f)));
}

TEST_F(TweenManagerTest, RendererColourIsTheSharedMaterials) {
    auto material = std::make_shared<platform::Material>();
    auto& one = Node("One").AddComponent<platform::MeshRenderer>();
    auto& two = Node("Two").AddComponent<platform::MeshRenderer>();
    one.SetSharedMaterial(material);
    two.SetSharedMaterial(material);
    // The cast picks the overload for renderers. The tween runs on one renderer and the colour is
    // read through the other, which shows that the shared material itself was changed.
    RunTween(static_cast<platform::Renderer&>(one), std::make_shared<ColorTo>(platform::Color::Black(), 0.0f));
    Step(2);
    EXPECT_EQ(two.SharedMaterial()->Color(), platform::Color::Black());
}

}  // namespace
}  // namespace Tween::test
