/*
 * Checks the vector, angle and quaternion arithmetic and how transforms combine through the
 * hierarchy. Expected values are small enough to work out by hand, mostly quarter turns about z
 * with simple scales. Exact comparison relies on the tolerance built into the types' own equality,
 * while ExpectNear allows more for results of several chained operations.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/Color.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {

// Lives in the namespace of Vector3 so that argument-dependent lookup finds it when a failed check
// prints a vector.
std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace test {
namespace {

// Within the engine's tolerance, or near enough for results of several float operations.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual << " vs " << expected;
}

// Equality compares the squared distance with a limit. Offsets of 5e-6 and 7e-6 square to 2.5e-11
// and 4.9e-11 and count as equal; 1.1e-5 and 2e-5 square to 1.21e-10 and 4e-10 and do not.
TEST(EqualityTest, VectorsAndColoursUseTheSquaredDistanceTolerance) {
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 5e-6f));
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
    EXPECT_EQ(Vector2(0.5f, 0.5f), Vector2(0.5f + 7e-6f, 0.5f));
    EXPECT_NE(Vector2(0.5f, 0.5f), Vector2(0.5f + 1.1e-5f, 0.5f));
    EXPECT_EQ(Color(1.0f, 0.5f, 0.25f, 1.0f), Color(1.0f, 0.5f, 0.25f, 1.0f - 5e-6f));
    EXPECT_NE(Color(1.0f, 0.5f, 0.25f, 1.0f), Color(1.0f, 0.5f, 0.25f, 0.99f));
}

TEST(EulerAnglesTest, AnglesAreNormalisedIntoZeroTo360) {
    const struct {
        float in;
        float out;
    } cases[] = {{0.0f, 0.0f},     {360.0f, 0.0f},  {370.0f, 10.0f},
                 {-90.0f, 270.0f}, {-720.0f, 0.0f}, {-1e-6f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(NormalizeAngle(c.in), c.out) << c.in;
    }
}

// Several angle triples can describe one rotation, notably at 90 degrees about x, so the test
// compares the rebuilt quaternion and not the angles.
TEST(EulerAnglesTest, QuaternionRoundTripKeepsTheRotation) {
    const Vector3 cases[] = {{0, 0, 90}, {30, 45, 60}, {0, 180, 0}, {180, 0, 0}, {90, 0, 0}, {-30, 200, 10}};
    for (const Vector3 angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        EXPECT_EQ(Quaternion::Euler(q.EulerAngles()), q) << angles;
    }
    // z first, then x, then y: a quarter turn about z takes x to y.
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0});
    // The z turn takes x to y, then the x turn takes y to z. In the opposite order x would end up
    // at y.
    ExpectNear(Quaternion::Euler({90, 0, 90}) * Vector3(1, 0, 0), {0, 0, 1});
}

class TransformTest : public EngineTest {
protected:
    // A null parent makes a root object. Transforms come only with an object, hence the detour
    // through SceneObject.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent != nullptr ? &parent->Object() : nullptr).transform();
    }
};

// The child's local (1, 0, -1) is scaled to (2, 0, -1), turned to (0, 2, -1) and moved by the
// parent to (10, 2, -1).
TEST_F(TransformTest, LocalValuesComposeIntoWorldValues) {
    Transform& parent = Make("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("C", &parent);
    child.SetLocalPosition({1, 0, -1});
    child.SetLocalEulerAngles({0, 0, 450});

    // 450 degrees reads back as 90, and with the parent's 90 the world angle is 180.
    EXPECT_EQ(child.LocalEulerAngles(), Vector3(0, 0, 90));
    ExpectNear(child.Position(), {10, 2, -1});
    ExpectNear(child.EulerAngles(), {0, 0, 180});
    ExpectNear(child.LossyScale(), {2, 2, 1});
    ExpectNear(child.LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), child.Position());

    // World setters work backwards through the parent: the offset (0, 4, 0) turns back to (4, 0,
    // 0) and, divided by the scale 2, gives (2, 0, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    child.SetEulerAngles({0, 0, 0});
    // A world angle of 0 under a parent at 90 needs -90 locally, which is reported as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, PointAndDirectionConversions) {
    Transform& t = Make("T");
    t.SetLocalPosition({5, 5, 0});
    t.SetLocalEulerAngles({0, 0, 90});
    t.SetLocalScale({-2, 3, 1});  // mirrored in x

    const Vector3 local{1, 1, 0};
    const Vector3 world = t.TransformPoint(local);
    // (1, 1, 0) scales to (-2, 3, 0), turns to (-3, -2, 0) and moves by (5, 5, 0) to (2, 3, 0).
    ExpectNear(world, {2, 3, 0});
    ExpectNear(t.InverseTransformPoint(world), local);
    // Directions are only rotated, so the mirrored x scale does not flip them.
    ExpectNear(t.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(t.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    // Vectors are scaled and rotated but not moved: (1, 0, 0) becomes (-2, 0, 0), then (0, -2, 0).
    ExpectNear(t.TransformVector({1, 0, 0}), {0, -2, 0});
    ExpectNear(t.InverseTransformVector({0, -2, 0}), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform& parent = Make("P");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("Kept");
    kept.SetLocalPosition({10, 0, 0});
    kept.SetLocalScale({4, 4, 4});
    // With true the world values survive, so the local ones are recomputed; a world scale of 4
    // under a parent of 2 means a local scale of 2.
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 0});
    ExpectNear(kept.LossyScale(), {4, 4, 4});
    EXPECT_EQ(kept.Rotation(), Quaternion::Identity());

    Transform& local = Make("Local");
    local.SetLocalPosition({10, 0, 0});
    local.SetParent(&parent, false);
    EXPECT_EQ(local.LocalPosition(), Vector3(10, 0, 0));
    // With false the local position is reinterpreted under the new parent: (10, 0, 0) doubles to
    // 20, turns onto y and is added to (100, 50, 0).
    ExpectNear(local.Position(), {100, 70, 0});

    // Without the second argument the world position is kept, as with true.
    kept.SetParent(nullptr);
    ExpectNear(kept.LocalPosition(), {10, 0, 0});
    EXPECT_EQ(kept.Parent(), nullptr);
}

}  // namespace
}  // namespace test
}  // namespace platform
