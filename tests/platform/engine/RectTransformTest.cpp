/*
 * Checks how a rectangle's anchors, pivot, offsets and size delta combine into its size and its
 * transform's local position. Each test builds scene objects through Layout, sets some of the
 * properties and reads the derived ones back. Changes are followed in both directions: from parent
 * to child, and between the layout and a transform that is moved directly.
 */
#include "platform/engine/RectTransform.hpp"

#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class RectTransformTest : public EngineTest {
protected:
    RectTransform& Layout(const char* name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent).AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSizeAndKeepsItsOffsets) {
    RectTransform& parent = Layout("Panel");
    parent.SetSizeDelta({200.0f, 100.0f});
    RectTransform& child = Layout("Fill", &parent.Object());
    child.SetAnchorMin({0.0f, 0.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    child.SetOffsetMin({10.0f, 5.0f});
    child.SetOffsetMax({-20.0f, -15.0f});

    // The anchors span the whole parent, so the size is the parent's plus the size delta. The
    // delta is offset max minus offset min: -20 - 10 = -30 and -15 - 5 = -20, giving 200 - 30 =
    // 170 by 100 - 20 = 80.
    EXPECT_EQ(child.Size(), Vector2(170.0f, 80.0f));
    EXPECT_EQ(child.SizeDelta(), Vector2(-30.0f, -20.0f));
    // The pivot sits in the middle of the inset rectangle of the parent (-100..100, -50..50).
    EXPECT_EQ(child.Object().transform().LocalPosition(), Vector3(-5.0f, -5.0f, 0.0f));

    int changes = 0;
    child.SizeChanged.Add([&](RectTransform&) { ++changes; });
    // Only the width grows, so the child becomes 300 - 30 = 270 wide while its offsets stay fixed.
    // One parent change must raise one event.
    parent.SetSizeDelta({300.0f, 100.0f});
    EXPECT_EQ(child.Size(), Vector2(270.0f, 80.0f));
    EXPECT_EQ(child.OffsetMin(), Vector2(10.0f, 5.0f));
    EXPECT_EQ(child.OffsetMax(), Vector2(-20.0f, -15.0f));
    EXPECT_EQ(changes, 1);
    parent.SetAnchoredPosition({7.0f, 0.0f});
    EXPECT_EQ(changes, 1) << "moving the parent does not resize the child";
}

TEST_F(RectTransformTest, PinnedRectangleIsPlacedByItsAnchorAndPivot) {
    RectTransform& parent = Layout("Panel");
    parent.SetSizeDelta({200.0f, 100.0f});
    RectTransform& child = Layout("Corner", &parent.Object());
    child.SetAnchorMin({1.0f, 1.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    child.SetPivot({1.0f, 0.0f});
    child.SetSizeDelta({40.0f, 20.0f});
    child.SetAnchoredPosition({-4.0f, 2.0f});

    // Both anchors sit on the parent's top right corner (100, 50); adding the anchored position
    // (-4, 2) gives (96, 52).
    EXPECT_EQ(child.Object().transform().LocalPosition(), Vector3(96.0f, 52.0f, 0.0f));
    const Rect rect = child.Rect();
    // The rectangle is measured from the pivot. With the pivot at the right end of the bottom
    // edge, it reaches 40 to the left and 20 up.
    EXPECT_FLOAT_EQ(rect.x, -40.0f);
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.width, 40.0f);
    EXPECT_FLOAT_EQ(rect.height, 20.0f);
    // Offsets are the corners measured from the anchor: the pivot lies at (-4, 2), so the lower
    // left corner is (-4 - 40, 2) and the upper right one (-4, 2 + 20).
    EXPECT_EQ(child.OffsetMin(), Vector2(-44.0f, 2.0f));
    EXPECT_EQ(child.OffsetMax(), Vector2(-4.0f, 22.0f));
}

TEST_F(RectTransformTest, KeepsTheTransformsDepthAndFollowsDirectMoves) {
    SceneObject& object = SceneObject::Create("Label");
    // The position is set before the layout is added, so the component has to adopt x and y from
    // the transform and leave z alone.
    object.transform().SetLocalPosition({3.0f, 4.0f, -10.0f});
    RectTransform& layout = object.AddComponent<RectTransform>();
    EXPECT_EQ(layout.AnchoredPosition(), Vector2(3.0f, 4.0f)) << "a parent without a rectangle is empty";
    layout.SetAnchoredPosition({1.0f, 2.0f});
    EXPECT_EQ(object.transform().LocalPosition(), Vector3(1.0f, 2.0f, -10.0f));
    object.transform().SetLocalPosition({5.0f, 6.0f, -10.0f});
    EXPECT_EQ(layout.AnchoredPosition(), Vector2(5.0f, 6.0f));
    // No size was set here, so this is the size a new rectangle starts with.
    EXPECT_EQ(layout.Size(), Vector2(100.0f, 100.0f));
}

}  // namespace
}  // namespace platform::test
