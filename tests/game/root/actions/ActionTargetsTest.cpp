/*
 * Checks the wrappers that let actions drive scene objects, renderers, sprites and text through
 * one target interface. A test builds a node, wraps one of its components and either runs an
 * action through the manager or calls the wrapper's setters directly, then reads the result from
 * the component itself. Wrappers that run actions are held by shared pointers, since the manager
 * has to keep them alive while they run. What a wrapper changes depends on its kind and on its
 * optional flag: the node's transform, the component's own values or a shared material.
 */
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionKitTarget.hpp"
#include "game/root/actions/ActionRendererTarget.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "tests/game/root/RootTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

class ActionTargetsTest : public RootTest {
protected:
    // Builds a collection with a single 8 by 8 sprite, enough for the tests that need something to
    // draw, and runs one frame before the test body starts.
    ActionTargetsTest() {
        platform::SpriteDefinition square;
        square.name = "Square";
        square.cell = {0, 0, 8, 8};
        square.size = {8.0f, 8.0f};
        atlas = std::make_shared<platform::SpriteCollection>("Test", platform::Image(8, 8), std::vector{square});
        Frames(1);
    }

    std::shared_ptr<platform::SpriteCollection> atlas;
};

TEST_F(ActionTargetsTest, BareNodeHasNoColourAndAColourActionFailsAtItsStart) {
    auto& node = SceneObject::Create("Node");
    auto wrapper = std::make_shared<ActionTransformTarget>(node.transform());
    // Written as try and catch because the text of the error matters too, which EXPECT_THROW
    // cannot compare. FAIL returns from the test, so the last check is reached only after the
    // expected error.
    try {
        wrapper->RunAction(std::make_shared<ActionColorTo>(Color::Black(), 1.0f));
        FAIL() << "colour accepted";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Color is not supported by Transform component");
    }
    // The action failed at its start, so the wrapper must not stay behind as a target without
    // actions.
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(ActionTargetsTest, WrapperRunsWhileOnlyTheManagerHoldsIt) {
    auto& node = SceneObject::Create("Node");
    // The temporary pointer is gone at the end of this statement. The move can reach its end only
    // if the manager holds on to the wrapper until the action is done.
    std::make_shared<ActionTransformTarget>(node.transform())
        ->RunAction(std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 0.5f));
    // The first frame shows the start and the other two cover the 0.5 s of the move.
    Frames(3);
    EXPECT_EQ(node.transform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(Manager().TargetCount(), 0);
}

TEST_F(ActionTargetsTest, TwoWrappersOverOneNodeAreTwoTargets) {
    auto& node = SceneObject::Create("Node");
    auto first = std::make_shared<ActionTransformTarget>(node.transform());
    auto second = std::make_shared<ActionTransformTarget>(node.transform());
    first->RunAction(std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 1.0f));
    second->RunAction(std::make_shared<ActionScaleTo>(2.0f, 1.0f));
    // The manager tells targets apart by wrapper and not by the node beneath, so stopping the
    // first leaves the scaling on the same node running.
    first->StopAllActions();
    EXPECT_EQ(Manager().TargetCount(), 1);
    EXPECT_EQ(Manager().ActionCount(*second), 1);
}

TEST_F(ActionTargetsTest, DestroyedNodeIsDroppedAtTheNextVisitWithoutAStep) {
    auto& node = SceneObject::Create("Node");
    auto wrapper = std::make_shared<ActionTransformTarget>(node.transform());
    auto move = std::make_shared<ActionPositionTo>(Vector3{4, 0, 0}, 1.0f);
    wrapper->RunAction(move);
    // The node reference dangles from here on. Only the wrapper and the action may still be asked,
    // and the wrapper answers through Exists.
    platform::DestroyImmediate(&node);
    // Destroying the node does not itself clean up the manager; the entry goes when the next frame
    // visits the target and finds that it no longer exists.
    Frames(1);
    EXPECT_EQ(Manager().TargetCount(), 0);
    EXPECT_EQ(move->Target(), nullptr);
    EXPECT_FALSE(wrapper->Exists());
}

TEST_F(ActionTargetsTest, HidingThroughARendererKeepsTheChildrenHidingTheNodeDoesNot) {
    auto& parent = SceneObject::Create("Parent");
    auto& renderer = parent.AddComponent<platform::SpriteRenderer>();
    auto& child = SceneObject::Create("Child", &parent);
    auto drawn = std::make_shared<ActionSpriteRendererTarget>(renderer);
    // Switches off just the renderer component, so the node stays active and its children with it.
    drawn->SetVisible(false);
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_TRUE(child.ActiveInHierarchy());
    auto node = std::make_shared<ActionTransformTarget>(parent.transform());
    // Deactivates the node itself, which makes everything below it inactive in the hierarchy.
    node->SetVisible(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(ActionTargetsTest, SpriteRendererTargetTintsTheRenderer) {
    auto& renderer = SceneObject::Create("Plain").AddComponent<platform::SpriteRenderer>();
    renderer.SetSprite(atlas, "Square");
    auto target = std::make_shared<ActionSpriteRendererTarget>(renderer);
    target->RunAction(std::make_shared<ActionColorTo>(Color{0, 0, 0, 0}, 0.5f));
    // Of the two frames the first shows the start, so one frame of progress is left. It brings the
    // colour half way from white to zero, alpha included.
    Frames(2);
    EXPECT_EQ(renderer.Color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(target->Target(), &renderer);
}

TEST_F(ActionTargetsTest, MeshRendererColourIsTheSharedMaterialsForEveryRenderer) {
    auto material = std::make_shared<platform::Material>();
    auto& one = SceneObject::Create("One").AddComponent<platform::MeshRenderer>();
    auto& two = SceneObject::Create("Two").AddComponent<platform::MeshRenderer>();
    one.SetSharedMaterial(material);
    two.SetSharedMaterial(material);
    // Needs no shared pointer because no action is run on it; the colour is set directly.
    ActionMeshRendererTarget target(one);
    target.SetColor(Color::Black());
    // Read through the other renderer: the wrapper writes to the material both share and makes no
    // copy for its own renderer, so tinting one object this way tints all that use the material.
    EXPECT_EQ(two.SharedMaterial()->Color(), Color::Black());
}

TEST_F(ActionTargetsTest, SpriteTargetScalesTheSpriteByDefaultAndTheNodeWhenAsked) {
    auto& sprite = SceneObject::Create("Sprite").AddComponent<platform::Sprite>();
    sprite.SetSprite(atlas, "Square");
    auto own = std::make_shared<ActionSpriteTarget>(sprite);
    // Without the flag the sprite's own scale changes and the node's stays at one, so children of
    // the node would keep their size.
    own->SetScale({2, 2, 2});
    EXPECT_EQ(sprite.Scale(), Vector3(2, 2, 2));
    EXPECT_EQ(sprite.Object().transform().LocalScale(), Vector3::One());
    // The flag sends the scale to the node's transform instead.
    auto node = std::make_shared<ActionSpriteTarget>(sprite, true);
    node->SetScale({3, 3, 3});
    EXPECT_EQ(sprite.Object().transform().LocalScale(), Vector3(3, 3, 3));
    own->SetVisible(false);
    EXPECT_FALSE(sprite.Renderer()->Enabled());
}

TEST_F(ActionTargetsTest, TextMeshTargetScalesTheNodeByDefault) {
    auto& text = SceneObject::Create("Text").AddComponent<platform::TextMesh>();
    // The default is the opposite of the sprite target's: without a flag the node is scaled, and
    // false selects the text's own scale.
    auto node = std::make_shared<ActionTextMeshTarget>(text);
    node->SetScale({2, 2, 2});
    EXPECT_EQ(text.Object().transform().LocalScale(), Vector3(2, 2, 2));
    auto own = std::make_shared<ActionTextMeshTarget>(text, false);
    own->SetScale({3, 3, 3});
    EXPECT_EQ(text.Scale(), Vector3(3, 3, 3));
    own->SetColor(Color::Black());
    EXPECT_EQ(text.Color(), Color::Black());
}

TEST_F(ActionTargetsTest, PositionAndRotationFollowTheLocalMode) {
    auto& parent = SceneObject::Create("Parent");
    // The offset of 10 on the parent is what separates the two modes: the child sits at 0 locally
    // and at 10 in the world.
    parent.transform().SetLocalPosition({10, 0, 0});
    auto& child = SceneObject::Create("Child", &parent);
    auto local = std::make_shared<ActionTransformTarget>(child.transform());
    auto world = std::make_shared<ActionTransformTarget>(child.transform(), false);
    EXPECT_EQ(local->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(world->Position(), Vector3(10, 0, 0));
    world->SetRotation({0, 0, -90});
    // The parent is not rotated, so the world angle and the local one agree; -90 degrees reads
    // back as 270 because it passes through the transform. The tolerance covers rounding in that
    // conversion.
    EXPECT_NEAR(local->Rotation().z, 270.0f, 1e-3f);
}

}  // namespace
}  // namespace Alpha::test
