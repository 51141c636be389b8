/*
 * These tests put colliders on objects in front of the fixture's camera and ask the touch manager
 * what lies under a screen point. World units equal screen pixels there, so collider edges can be
 * read directly as screen coordinates. Most checks call the hit test directly with no frame
 * stepped, while the click tests run whole frames and look at which gestures reported.
 */
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HitTestTest : public TouchTest {
protected:
    // The name of what a touch at `screen` lands on, or "" for nothing.
    std::string HitName(Vector2 screen) {
        // A miss and a hit without a target both become "", so the tables below can use "" for
        // nothing.
        const std::optional<TouchHit> hit = manager.HitTest(screen);
        return hit && hit->Target ? hit->Target->Name() : "";
    }
};

// Every case sits just inside or just outside an edge. Box spans x 80 to 120 and y 90 to 110, so
// (119, 109) hits, while (121, 100) and (100, 111) miss.
TEST_F(HitTestTest, CollidersFollowTheirShapeAndTheirObjectsTransform) {
    SceneObject& box = SceneObject::Create("Box");
    box.transform().SetPosition({100, 100, 0});
    box.AddComponent<BoxCollider>().SetSize({40, 20, 10});

    SceneObject& flat = SceneObject::Create("Flat");
    flat.transform().SetPosition({300, 100, 0});
    auto& flatCollider = flat.AddComponent<BoxCollider2D>();
    flatCollider.SetSize({40, 20});
    // The offset moves the shape and not the object: it spans x 380 to 420, so the object's own
    // position (300, 100) misses. Being a trigger does not hide it from touches.
    flatCollider.SetOffset({100, 0});
    flatCollider.SetIsTrigger(true);

    SceneObject& turned = SceneObject::Create("Turned");
    turned.transform().SetPosition({100, 400, 0});
    turned.transform().SetLocalEulerAngles({0, 0, 90});
    // Scaling makes the 40 x 20 box 80 x 20, and the quarter turn stands it upright: x 90 to 110,
    // y 360 to 440. Hence (100, 439) hits and (115, 400) misses.
    turned.transform().SetLocalScale({2, 1, 1});
    turned.AddComponent<BoxCollider2D>().SetSize({40, 20});

    SceneObject& triangle = SceneObject::Create("Triangle");
    triangle.transform().SetPosition({400, 400, 0});
    // Only the half below the slanted edge counts. (410, 410) is 10 + 10 from the corner and
    // inside, but (460, 460) is 60 + 60, past the edge where the two add up to 100.
    triangle.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {100, 0}, {0, 100}});

    SceneObject& flipped = SceneObject::Create("Flipped");
    flipped.transform().SetPosition({100, 800, 0});
    // A quarter turn about y leaves the flat box edge-on to the camera, so even its centre cannot
    // be hit.
    flipped.transform().SetLocalEulerAngles({0, 90, 0});
    flipped.AddComponent<BoxCollider2D>().SetSize({40, 40});

    SceneObject& shrunk = SceneObject::Create("Shrunk");
    shrunk.transform().SetPosition({300, 800, 0});
    // A zero scale leaves no area and cannot be inverted; the test expects a plain miss.
    shrunk.transform().SetLocalScale({0, 0, 0});
    shrunk.AddComponent<BoxCollider2D>().SetSize({40, 40});

    struct Case {
        Vector2 screen;
        const char* hit;
    };
    const Case cases[] = {
        {{119, 109}, "Box"},    {{121, 100}, ""},         {{100, 111}, ""},       {{415, 95}, "Flat"},
        {{300, 100}, ""},       {{425, 100}, ""},         {{100, 439}, "Turned"}, {{115, 400}, ""},
        {{109, 400}, "Turned"}, {{410, 410}, "Triangle"}, {{460, 460}, ""},       {{399, 410}, ""},
        {{100, 800}, ""},       {{300, 800}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(c.screen), c.hit) << "at " << c.screen.x << ", " << c.screen.y;
    }
}

// The camera looks along positive z from -10, so Front at z -1 is nearer than Back at z 5.
TEST_F(HitTestTest, TheFrontMostColliderWinsAndLevelOnesGoToTheLaterObject) {
    SceneObject& back = SceneObject::Create("Back");
    back.transform().SetPosition({320, 568, 5});
    back.AddComponent<BoxCollider2D>().SetSize({400, 400});
    SceneObject& front = SceneObject::Create("Front");
    front.transform().SetPosition({320, 568, -1});
    front.AddComponent<BoxCollider>().SetSize({100, 100, 0});
    SceneObject& child = SceneObject::Create("Child", &back);
    // The local offset puts Child at world (470, 568) with its parent's depth, so only the order
    // of the objects can decide between them.
    child.transform().SetLocalPosition({150, 0, 0});
    child.AddComponent<BoxCollider2D>().SetSize({50, 50});

    EXPECT_EQ(HitName({320, 568}), "Front");
    EXPECT_EQ(HitName({470, 568}), "Child") << "level with its parent, drawn after it";
    EXPECT_EQ(HitName({420, 568}), "Back");

    front.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName({320, 568}), "Back") << "a disabled collider is passed over";
    back.SetActive(false);
    EXPECT_EQ(HitName({320, 568}), "") << "so are colliders on inactive objects";
}

TEST_F(HitTestTest, LayersAreAskedInOrderAndSeeOnlyTheirCamerasLayers) {
    SceneObject& modal = AddCamera("ModalCamera", 10.0f, 1u << DialogLayer);
    // The camera draws only the dialog layer, so its own collider must be on that layer to be
    // found. The scene camera's mask leaves the same layer out.
    modal.SetLayer(DialogLayer);
    modal.AddComponent<BoxCollider2D>().SetSize({640, 1136});
    auto& modalLayer = *modal.GetComponent<CameraLayer2D>();
    // Index 0 puts the dialog's layer ahead of the scene's, which the fixture added first. The
    // first layer that hits ends the search, whatever the depth in later ones.
    manager.AddLayer(modalLayer, 0);
    SceneObject& dialogButton = SceneObject::Create("DialogButton", &modal);
    dialogButton.SetLayer(DialogLayer);
    dialogButton.transform().SetPosition({320, 300, -10});
    dialogButton.AddComponent<BoxCollider2D>().SetSize({100, 100});
    SceneObject& sceneButton = SceneObject::Create("SceneButton");
    sceneButton.transform().SetPosition({320, 800, -50});
    sceneButton.AddComponent<BoxCollider2D>().SetSize({100, 100});
    sceneButton.AddComponent<PressGesture>();
    Watch(*sceneButton.GetComponent<PressGesture>());
    dialogButton.AddComponent<TapGesture>();
    Watch(*dialogButton.GetComponent<TapGesture>());

    EXPECT_EQ(manager.GetLayerIndex(modalLayer), 0);
    EXPECT_EQ(HitName({320, 800}), "ModalCamera")
        << "the dialog's full-screen collider blocks the nearer scene button beneath";
    // This click lands on the modal collider, which has no gesture, so it leaves no event. Only
    // the second click, on the dialog's button, is recorded.
    Click({320, 800});
    Click({320, 300});
    EXPECT_THAT(events, ElementsAre("DialogButton.Ended"));

    modal.SetActive(false);
    events.clear();
    Click({320, 800});
    EXPECT_THAT(events, ElementsAre("SceneButton.Ended")) << "the closed dialog's layer hits nothing";

    // The layer is already in the list, so it is moved and not added twice: index 5 is cut to 1,
    // the last place of two.
    manager.AddLayer(modalLayer, 5);
    EXPECT_EQ(manager.GetLayerIndex(modalLayer), 1) << "an added layer moves; indices are clamped";
    EXPECT_EQ(manager.Layers().size(), 2u);
}

TEST_F(HitTestTest, ANewColliderTakesTheUnitSizeWithoutADrawing) {
    SceneObject& object = SceneObject::Create("Plain");
    EXPECT_EQ(object.AddComponent<BoxCollider>().Size(), Vector3(1, 1, 1));
    EXPECT_EQ(object.AddComponent<BoxCollider2D>().Size(), Vector2(1, 1));
}

// Area has a gesture but no collider, so no touch can land on it.
TEST_F(HitTestTest, ATouchOnNothingReachesNoGesture) {
    SceneObject& area = SceneObject::Create("Area");
    area.AddComponent<TapGesture>();
    Watch(*area.GetComponent<TapGesture>());
    Click({10, 10});
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace platform::test
