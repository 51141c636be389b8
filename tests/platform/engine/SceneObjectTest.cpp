/*
 * Checks the object tree: child order, paths, activity, layers, reparenting, component lookup and
 * object lifetime. Tests build small trees with SceneObject::Create and compare addresses, so a
 * lookup has to return the very object that was made. Refused operations are checked twice, for
 * the exception and for a tree left as it was. Destruction goes through DestroyImmediate, after
 * which weak handles read null.
 */
#include "platform/engine/SceneObject.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/engine/destroy.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Empty components: the pair exists so that lookups by base type and by derived type can be told
// apart.
class Marker : public Component {};
class SpecialMarker : public Marker {};

class SceneObjectTest : public EngineTest {};

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) {
        names.push_back(object->Name());
    }
    return names;
}

TEST_F(SceneObjectTest, ChildrenAreOrderedAndFoundByNameOrPath) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = SceneObject::Create("A", &root);
    SceneObject& b = SceneObject::Create("B", &root);
    // The inner Create runs first and its result becomes the parent, which gives the path
    // Root/B/Inner/Deep.
    SceneObject& deep = SceneObject::Create("Deep", &SceneObject::Create("Inner", &b));
    deep.SetActive(false);

    EXPECT_THAT(Names(root.Children()), ElementsAre("A", "B"));
    // Moving B to index 0 shifts A from 0 to 1; siblings are renumbered, not swapped out of the
    // list.
    b.SetSiblingIndex(0);
    EXPECT_THAT(Names(root.Children()), ElementsAre("B", "A"));
    EXPECT_EQ(a.SiblingIndex(), 1u);

    EXPECT_EQ(root.FindChild("A"), &a);
    EXPECT_EQ(root.FindChild("B/Inner/Deep"), &deep) << "inactive objects are found too";
    // A missing step in the middle of a path ends the search with null instead of skipping ahead
    // to a deeper match.
    EXPECT_EQ(root.FindChild("B/Missing/Deep"), nullptr);
    EXPECT_EQ(root.FindChild("Deep"), nullptr) << "only direct children match a single name";
    // The transform takes the same kind of path and returns the transform of the object found.
    EXPECT_EQ(root.transform().Find("B/Inner"), &b.FindChild("Inner")->transform());
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsTheParents) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    parent.SetActive(false);
    // Switching off the parent leaves the child's own flag alone, so switching the parent on again
    // brings the child back without another call.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(SceneObjectTest, LayersAreSetOneByOneOrRecursively) {
    SceneObject& dialog = SceneObject::Create("Dialog");
    SceneObject& button = SceneObject::Create("Button", &dialog);
    EXPECT_EQ(button.Layer(), 0);
    // New objects start on layer 0; the recursive call sets the object itself as well as its
    // descendants.
    dialog.SetLayerRecursively(8);
    EXPECT_EQ(dialog.Layer(), 8);
    EXPECT_EQ(button.Layer(), 8);
}

TEST_F(SceneObjectTest, ReparentingIntoOwnSubtreeIsRefused) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    // Either call would close a loop in the tree, the second with the object as its own parent.
    EXPECT_THROW(parent.SetParent(&child), InvalidOperationError);
    EXPECT_THROW(parent.SetParent(&parent), InvalidOperationError);
    // The refused calls must not have detached anything first.
    EXPECT_EQ(child.Parent(), &parent);
}

// A destroyed object is no longer in any list of the tree, and one put under a destroyed
// parent would be freed with it at the end of the frame while its handles still read alive.
TEST_F(SceneObjectTest, MovingADestroyedObjectOrUnderADestroyedParentIsRefused) {
    SceneObject& gone = SceneObject::Create("Gone");
    SceneObject& other = SceneObject::Create("Other");
    // The reference stays usable for the calls below because the memory is freed at the end of the
    // frame, and no frame runs in this test.
    DestroyImmediate(&gone);
    EXPECT_THROW(gone.SetParent(&other), InvalidOperationError);
    EXPECT_THROW(other.SetParent(&gone), InvalidOperationError);
    EXPECT_THROW(gone.SetSiblingIndex(0), InvalidOperationError);
    EXPECT_THROW(gone.MarkPersistent(), InvalidOperationError);
    // The refusal left Other where it was, as a root. It is the scene's single root, because Gone
    // left the list when it was destroyed.
    EXPECT_EQ(other.Parent(), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->RootCount(), 1u);
}

TEST_F(SceneObjectTest, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    SceneObject& inactive = SceneObject::Create("I", &child);
    Marker& onParent = parent.AddComponent<Marker>();
    // Sits two levels below the parent, on an object that is switched off, to separate searches
    // that include inactive objects from those that do not.
    SpecialMarker& onInactive = inactive.AddComponent<SpecialMarker>();
    inactive.SetActive(false);

    EXPECT_EQ(parent.GetComponent<Marker>(), &onParent);
    // A lookup by derived type does not accept the plain base component.
    EXPECT_EQ(parent.GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(child.GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(child.GetComponentInChildren<SpecialMarker>(true), &onInactive);
    // Counts the Marker on the parent and the SpecialMarker two levels down: the search includes
    // the starting object, and a derived component matches its base type.
    EXPECT_EQ(parent.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &onParent);
    // The upward search also begins at the object itself, so the component on this inactive object
    // is found only when the flag asks for it.
    EXPECT_EQ(inactive.GetComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(inactive.GetComponentInParent<SpecialMarker>(true), &onInactive);

    // Destroys just the component; its object stays and can still be queried.
    DestroyImmediate(&onParent);
    EXPECT_EQ(parent.GetComponent<Marker>(), nullptr);
}

TEST_F(SceneObjectTest, WeakHandlesReadNullOnceTheirObjectIsDestroyed) {
    SceneObject& object = SceneObject::Create("A");
    Marker& marker = object.AddComponent<Marker>();
    WeakHandle<SceneObject> objectHandle = object;
    WeakHandle<Marker> markerHandle = marker;
    // A handle to a derived type converts to one for its base and goes on tracking the same
    // component.
    WeakHandle<Component> asBase = markerHandle;
    WeakHandle<Transform> transformHandle = object.transform();

    EXPECT_EQ(objectHandle.Get(), &object);
    // Destroying the object takes its components and its transform with it, so the handles to
    // those parts go null as well.
    DestroyImmediate(&object);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(transformHandle);
    EXPECT_TRUE(objectHandle == nullptr);
    // Dereferencing a dead handle throws instead of giving a reference to a destroyed object.
    EXPECT_THROW(*objectHandle, NullReferenceError);
}

TEST_F(SceneObjectTest, ObjectsMadeFromASceneAssetGoUnderTheirParent) {
    // The builder fills an object that the asset has already created; it does not create the top
    // object itself.
    engine.Resources().RegisterSceneAsset("Prefabs/Shadow", [](SceneObject& object) {
        SceneObject::Create("Strip", &object).AddComponent<Marker>();
    });
    SceneObject& parent = SceneObject::Create("OldRoot");
    const std::shared_ptr<SceneAsset> asset = engine.Resources().Load<SceneAsset>("Prefabs/Shadow");
    ASSERT_NE(asset, nullptr);
    SceneObject& first = asset->Instantiate(&parent);
    SceneObject& second = asset->Instantiate(&parent);
    // The instance is named after the last part of the asset path: "Prefabs/Shadow" gives
    // "Shadow".
    EXPECT_EQ(first.Name(), "Shadow");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(parent.ChildCount(), 2u);
    // Each instance is built afresh, so the second has its own Strip and Marker.
    EXPECT_NE(second.FindChild("Strip")->GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace platform::test
