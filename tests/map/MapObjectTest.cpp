/*
 * Checks how a map node's displayed colour and opacity follow from its own values and its
 * parent's. The tests build small trees through one fixture helper, change a value at one node,
 * and read the displayed result or the number of change callbacks at another. Further tests move,
 * remove and destroy nodes, run actions through the shared action manager, and mirror a node's
 * colour into a sprite on the same object. Cascade flags are read when a change passes down, so
 * tests set them before the change they are meant to steer.
 */
#include "map/MapObject.hpp"

#include "map/MapSprite.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"

#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "tests/game/root/RootTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

// Counts how often its displayed colour changed.
class CountingNode : public MapObject {
public:
    // Attaching to a white, opaque parent leaves this at 0, so a test may build its tree first and
    // still compare with exact counts.
    int changes = 0;

protected:
    void OnColorChanged() override { ++changes; }
};

class MapObjectTest : public RootTest {
protected:
    // Goes through AddChild rather than the transform, so a child is linked and takes on its
    // parent's displayed values before the helper returns.
    CountingNode& Node(const char* name, MapObject* parent = nullptr) {
        auto& node = SceneObject::Create(name).AddComponent<CountingNode>();
        if (parent != nullptr) {
            parent->AddChild(node);
        }
        return node;
    }
};

TEST_F(MapObjectTest, SettingTheCurrentColourOrOpacityRunsNoUpdate) {
    auto& node = Node("Node");
    node.SetColor(Color::White());
    node.SetOpacity(1.0f);
    // This alpha is a different float from 1, so an exact comparison would count a change here;
    // the node has to treat nearly equal colours as the same.
    node.SetColor({1.0f, 1.0f, 1.0f, 1.0f - 1e-6f});
    EXPECT_EQ(node.changes, 0);
    node.SetOpacity(0.5f);
    EXPECT_EQ(node.changes, 1);
    EXPECT_FLOAT_EQ(node.DisplayedOpacity(), 0.5f);
}

// The flags of the parent decide what reaches the child: (cascade colour, cascade
// opacity) -> the child's displayed colour under a parent of (0.5, 0.2, 1, 0.4).
struct CascadeCase {
    bool color;
    bool opacity;
    Color shown;
};

TEST_F(MapObjectTest, ParentFlagsDecideWhatTheChildShows) {
    // Each cascading channel is the product of child and parent: red 0.8 x 0.5 = 0.4, green 0.5 x
    // 0.2 = 0.1, blue 0.5 x 1 = 0.5, alpha 0.5 x 0.4 = 0.2. A channel that does not cascade keeps
    // the child's own value.
    const CascadeCase cases[] = {
        {false, false, {0.8f, 0.5f, 0.5f, 0.5f}},
        {false, true, {0.8f, 0.5f, 0.5f, 0.2f}},
        {true, false, {0.4f, 0.1f, 0.5f, 0.5f}},
        {true, true, {0.4f, 0.1f, 0.5f, 0.2f}},
    };
    for (const CascadeCase& c : cases) {
        // Each pass makes a fresh pair, so no colour from the case before carries over. The
        // repeated names do no harm, as the nodes are reached by reference.
        auto& parent = Node("Parent");
        parent.CascadeColor = c.color;
        parent.CascadeOpacity = c.opacity;
        auto& child = Node("Child", &parent);
        child.SetColor({0.8f, 0.5f, 0.5f, 0.5f});
        // The parent's colour comes last, so the child's result has to arrive by cascading and not
        // through the child's own setter.
        parent.SetColor({0.5f, 0.2f, 1.0f, 0.4f});
        const Color shown = child.DisplayedColor();
        EXPECT_TRUE(shown == c.shown) << c.color << c.opacity << " gave " << shown.r << "," << shown.g << ","
                                      << shown.b << "," << shown.a;
    }
}

TEST_F(MapObjectTest, AFadeReachesGrandchildrenOnlyThroughCascadingChildren) {
    auto& root = Node("Root");
    auto& passing = Node("Passing", &root);
    auto& blocking = Node("Blocking", &root);
    // The flag governs what a node hands down, not what it takes in: Blocking itself still fades
    // to 0 with Root, while Shielded stays at 1.
    blocking.CascadeOpacity = false;
    auto& under = Node("Under", &passing);
    auto& shielded = Node("Shielded", &blocking);
    root.SetOpacity(0.0f);
    EXPECT_FLOAT_EQ(under.DisplayedOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(blocking.DisplayedOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(shielded.DisplayedOpacity(), 1.0f);
    EXPECT_EQ(shielded.changes, 0);
}

TEST_F(MapObjectTest, AChangeStopsAtTheFirstNodeThatShowsTheSame) {
    auto& root = Node("Root");
    // Colour does not cascade unless switched on, whereas opacity does, so only this flag is set.
    root.CascadeColor = true;
    auto& child = Node("Child", &root);
    auto& grandchild = Node("Grandchild", &child);
    // Alpha stays at 1 on purpose: opacity cascades by default, so a lower alpha would reach
    // Grandchild and count as a change there.
    root.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(child.changes, 1);
    EXPECT_EQ(grandchild.changes, 0);  // the child does not cascade colour
}

TEST_F(MapObjectTest, ReparentingRecomputesFromTheNewParentAtOnce) {
    auto& dim = Node("Dim");
    dim.SetOpacity(0.25f);
    auto& bright = Node("Bright");
    auto& node = Node("Node", &dim);
    EXPECT_FLOAT_EQ(node.DisplayedOpacity(), 0.25f);
    // Adding a node that already has a parent moves it: it leaves Dim's list, its transform goes
    // under Bright, and its opacity turns from 1 x 0.25 to 1 x 1 without a frame being run.
    bright.AddChild(node);
    EXPECT_FLOAT_EQ(node.DisplayedOpacity(), 1.0f);
    EXPECT_EQ(node.GetParent(), &bright);
    EXPECT_TRUE(dim.GetChildren().empty());
    EXPECT_EQ(&node.transform().Parent()->Object(), &bright.Object());
}

TEST_F(MapObjectTest, RemovingAnotherParentsChildChangesNothing) {
    auto& first = Node("First");
    auto& second = Node("Second");
    auto& child = Node("Child", &first);
    // Refused because the child belongs to First; the false result comes with both links left as
    // they were.
    EXPECT_FALSE(second.RemoveChild(child));
    EXPECT_EQ(first.GetChildren().size(), 1u);
    EXPECT_EQ(child.GetParent(), &first);
    EXPECT_TRUE(first.RemoveChild(child));
    // Removal undoes the transform link as well as the node link, so the child's object ends up
    // without a parent.
    EXPECT_EQ(child.transform().Parent(), nullptr);
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(MapObjectTest, TheParentIsFoundLazilyFromTheTransformsAncestors) {
    auto& root = Node("Root");
    root.SetOpacity(0.5f);
    // Plain carries no map node, so the search for Node's parent has to climb past it to reach
    // Root.
    auto& plain = SceneObject::Create("Plain", &root.Object());
    auto& node = SceneObject::Create("Node", &plain).AddComponent<CountingNode>();
    EXPECT_EQ(node.GetParent(), &root);
    // Node was never passed to AddChild, so nothing has computed its colour under Root yet; the
    // explicit update gives 1 x 0.5 = 0.5.
    node.UpdateAndCascadeColor();
    EXPECT_FLOAT_EQ(node.DisplayedOpacity(), 0.5f);
}

TEST_F(MapObjectTest, ADestroyedNodeLeavesItsParentAndReleasesItsActions) {
    auto& parent = Node("Parent");
    auto& child = Node("Child", &parent);
    child.RunAction(std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 1.0f));
    EXPECT_EQ(Manager().TargetCount(), 1);
    // The teardown runs inside this call, so both checks hold without a frame in between. The
    // manager counts targets, and the child was the only one.
    platform::DestroyImmediate(&child.Object());
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(MapObjectTest, ActionsAnimateTheNodeAndTheOpacityCascades) {
    auto& parent = Node("Parent");
    auto& child = Node("Child", &parent);
    parent.RunAction(std::make_shared<ActionOpacityTo>(0.0f, 0.5f));
    // At 0.25 s a frame, the first frame applies progress 0 and the next two cover the 0.5 s, so
    // the fade has just ended.
    Frames(3);
    EXPECT_FLOAT_EQ(child.DisplayedOpacity(), 0.0f);
}

TEST_F(MapObjectTest, ActionsAreIgnoredWhileTheApplicationQuits) {
    auto& node = Node("Node");
    auto move = std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 1.0f);
    node.RunAction(move);
    engine.Quit();
    // If the shutdown had not begun, the second action would start normally and the check below
    // would mean nothing, hence the fatal assertion.
    ASSERT_TRUE(SceneController::IsShuttingDown());
    auto late = std::make_shared<ActionPositionTo>(Vector3{8, 0, 0}, 1.0f);
    node.RunAction(late);
    node.StopAllActions();
    // An action gets its target when it starts, so a null target shows that the late one was
    // dropped.
    EXPECT_EQ(late->Target(), nullptr);
}

TEST_F(MapObjectTest, ASpriteShowsItsDisplayedColourAndSwitchesSprites) {
    platform::SpriteDefinition first;
    first.name = "First";
    first.cell = {0, 0, 4, 8};
    first.size = {4.0f, 8.0f};
    platform::SpriteDefinition second = first;
    second.name = "Second";
    // The two cells are the left and right halves of the 8 x 8 image, so the sprites differ in
    // name and place but not in size.
    second.cell = {4, 0, 4, 8};
    auto atlas = std::make_shared<platform::SpriteCollection>("Map", platform::Image(8, 8), std::vector{first, second});
    auto& parent = Node("Parent");
    parent.CascadeColor = true;
    auto& object = SceneObject::Create("Bird");
    auto& sprite = object.AddComponent<platform::Sprite>();
    auto& node = object.AddComponent<MapSprite>();
    parent.AddChild(node);
    node.SetSprite(atlas, "First");
    parent.SetColor({0.5f, 1.0f, 1.0f, 0.5f});
    // The node's own colour is white, so the product is the parent's colour itself, alpha
    // included.
    EXPECT_TRUE(sprite.Color() == Color(0.5f, 1.0f, 1.0f, 0.5f));
    // Only a name is given, so the sprite is looked up in the collection set before; the call with
    // the atlas has to come first.
    node.SetSprite("Second");
    EXPECT_EQ(sprite.Collection(), atlas);
    EXPECT_TRUE(node.Sprite() == &sprite);
}

}  // namespace
}  // namespace Alpha::test
