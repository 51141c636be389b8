#include "platform/render/WorldMatrices.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

class WorldMatricesTest : public EngineTest {
protected:
    Transform& Make(int index, Transform* parent) {
        Transform& made =
            SceneObject::Create("T" + std::to_string(index), parent != nullptr ? &parent->Object() : nullptr)
                .transform();
        const auto at = static_cast<float>(index);
        made.SetLocalPosition({at * 0.37f, -at * 1.3f, at * 0.01f});
        made.SetLocalEulerAngles({0.0f, 0.0f, at * 7.3f});
        made.SetLocalScale({1.0f + at * 0.001f, 1.0f - at * 0.0007f, 1.0f});
        return made;
    }

    // Each transform's matrix and position, as Transform works them out, to the bit.
    static void ExpectAsTransforms(WorldMatrices& world, const std::vector<Transform*>& transforms) {
        for (const Transform* transform : transforms) {
            EXPECT_TRUE(world.Of(*transform) == transform->LocalToWorldMatrix()) << transform->Object().Name();
            const Vector3 position = world.PositionOf(*transform);
            const Vector3 expected = transform->Position();
            EXPECT_EQ(position.x, expected.x) << transform->Object().Name();
            EXPECT_EQ(position.y, expected.y) << transform->Object().Name();
            EXPECT_EQ(position.z, expected.z) << transform->Object().Name();
        }
    }
};

// Three levels of transforms, more than there are slots, so that many share one: each is
// worked out as Transform works it out, asked parents first or children first, held or not,
// and again once the transforms moved and the matrices were forgotten.
TEST_F(WorldMatricesTest, EachMatrixIsTheTransformsOwnHoweverTheSlotsAreShared) {
    std::vector<Transform*> transforms;
    for (int top = 0; top < 12; ++top) {
        Transform& parent = Make(static_cast<int>(transforms.size()), nullptr);
        transforms.push_back(&parent);
        for (int middle = 0; middle < 12; ++middle) {
            Transform& child = Make(static_cast<int>(transforms.size()), &parent);
            transforms.push_back(&child);
            for (int leaf = 0; leaf < 8; ++leaf) {
                transforms.push_back(&Make(static_cast<int>(transforms.size()), &child));
            }
        }
    }
    ASSERT_GT(transforms.size(), 1024u);
    WorldMatrices world;
    ExpectAsTransforms(world, transforms);
    const std::vector<Transform*> backwards(transforms.rbegin(), transforms.rend());
    ExpectAsTransforms(world, backwards);
    for (std::size_t i = 0; i < transforms.size(); i += 5) {
        transforms[i]->SetLocalPosition(transforms[i]->LocalPosition() + Vector3{3.5f, -1.25f, 0.0f});
    }
    world.Forget();
    ExpectAsTransforms(world, backwards);
}

}  // namespace
}  // namespace platform::test
