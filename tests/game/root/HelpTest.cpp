/*
 * Exercises the static Help functions: screen metrics measured through the root camera, notch
 * offsets, camera shake, vector reading and writing, collection checks and the shared white
 * texture. The metrics are taken at the first read and then kept in static state, next to the
 * random source and the controller, so the fixtures clear this state between tests. A test that
 * needs its own screen size or native resolution must therefore set it before it reads a metric.
 * The shake tests replace the random source with a seeded or scripted one, while the vector and
 * collection tests run without an engine.
 */
#include "core/random.hpp"
#include "core/GameConst.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/collection_helpers.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/shake.hpp"
#include "game/root/vector_io.hpp"
#include "game/root/white_texture.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class HelpTest : public platform::test::EngineTest {
protected:
    // Metrics kept from an earlier test must go, or they would answer with that test's screen. The
    // root camera is only registered here; the controller is built on first use, which leaves a
    // test time to set up the screen.
    HelpTest() {
        SceneController::Reset();
        Help::ResetMetrics();
        RegisterRootCamera(engine.Resources());
        engine.Scenes().CreateScene("Empty");
    }
    // Runs before the base fixture is torn down. Passing null drops a generator the test
    // installed, so that seeded or scripted draws do not leak into the next test.
    ~HelpTest() override {
        Help::ResetMetrics();
        Help::SetRandom(nullptr);
        SceneController::Reset();
    }
};

// Allows 0.01 on x and y but wants z to be exactly 0; expected.z is not read. The label tells the
// calls apart, because a failure is reported at the lines in here.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_EQ(actual.z, 0.0f) << what;
}

// A screen in pixels with the visible area it should give, in design units. The 640 x 1136 design
// area always fits inside and the surplus is split evenly, so targetZero is (design - targetSize)
// / 2.
struct AspectCase {
    const char* name;
    int width;
    int height;
    Vector3 targetZero;
    Vector3 targetSize;
};

// HelpTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ScreenMetricsTest : public HelpTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ScreenMetricsTest, MetricsFollowTheScreenAspectAtTheFirstRead) {
    const AspectCase& c = GetParam();
    engine.Screen().SetSize(c.width, c.height);
    ExpectNear(Help::ScreenSize(), {640, 1136, 0}, "ScreenSize");
    ExpectNear(Help::ScreenCenter(), {320, 568, 0}, "ScreenCenter");
    ExpectNear(Help::TargetScreenZero(), c.targetZero, "TargetScreenZero");
    ExpectNear(Help::TargetScreenSize(), c.targetSize, "TargetScreenSize");
    // For the tablet this is -106 + 852 = 746, which is 106 past the design width of 640.
    ExpectNear(Help::TargetScreenMax(), c.targetZero + c.targetSize, "TargetScreenMax");
    // Only x follows the visible area: the tablet gives 320 + 106 = 426, half of 852. On the tall
    // phone y stays at 568 although 1386.667 units are visible.
    ExpectNear(Help::TargetScreenCenter(), {320 - c.targetZero.x, 568, 0}, "TargetScreenCenter");
    ExpectNear(Help::ScreenZeroPoint(), (c.targetSize - Vector3{640, 1136, 0}) * 0.5f, "ScreenZeroPoint");
    ExpectNear(Help::TargetScreenScale(), {c.targetSize.x / 640, c.targetSize.y / 1136, 0}, "TargetScreenScale");
    EXPECT_NEAR(GameConst::GUI_TOP_PANEL_SIZE().x, c.targetSize.x, 0.01f) << "the top panel spans the visible width";

    // A later resize neither moves the metrics nor the camera's extents.
    engine.Screen().SetSize(1000, 1000);
    ExpectNear(Help::TargetScreenSize(), c.targetSize, "after a resize");
    const platform::Rect extents = Help::Camera()->ScreenExtents();
    EXPECT_NEAR(extents.width, c.targetSize.x, 0.01f);
    EXPECT_NEAR(extents.height, c.targetSize.y, 0.01f);
}

// The axis with room to spare is extended. 900 x 1950 has 900 / 640 = 1.40625 pixels per unit, so
// 1950 pixels show 1386.667 units, and half of the extra 250.667 lies below zero. 768 x 1024 is
// bound by its height: 768 * 1136 / 1024 = 852 units. The names become test names, where gtest
// accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenMetricsTest,
                         ::testing::Values(AspectCase{"Design", 640, 1136, {0, 0, 0}, {640, 1136, 0}},
                                           AspectCase{"Phone9x19_5", 900, 1950, {0, -125.333f, 0}, {640, 1386.667f, 0}},
                                           AspectCase{"Tablet3x4", 768, 1024, {-106, 0, 0}, {852, 1136, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpTest, AnOddNativeWidthTruncatesTheCentreButNotTheVisibleSize) {
    // Has to come before the first metric read, which would fix the values for the default
    // resolution. The exact centre would be 320.5, 568.5.
    SceneController::Instance()->SpriteCamera()->SetNativeResolution({641, 1137});
    engine.Screen().SetSize(700, 1000);
    EXPECT_EQ(Help::ScreenCenter(), Vector3(320, 568, 0));
    // The height is the tighter fit, so one pixel is 1137 / 1000 = 1.137 units and 700 pixels show
    // 795.9.
    EXPECT_NEAR(Help::TargetScreenSize().x, 700 * 1.137f, 0.01f);
    EXPECT_NE(Help::TargetScreenSize().x, std::floor(Help::TargetScreenSize().x)) << "fractions kept";
}

// Registers no root camera, so the controller has nothing to be built from.
class HelpWithoutRootTest : public platform::test::EngineTest {
protected:
    HelpWithoutRootTest() {
        SceneController::Reset();
        Help::ResetMetrics();
    }
    ~HelpWithoutRootTest() override { SceneController::Reset(); }
};

// The two accessors differ on purpose of the test: a metric throws when there is no controller,
// while Camera() answers null and leaves the check to its caller.
TEST_F(HelpWithoutRootTest, MetricsBeforeTheRootControllerAreRefused) {
    platform::LogCapture log;
    EXPECT_THROW(Help::ScreenSize(), platform::InvalidOperationError);
    EXPECT_EQ(Help::Camera(), nullptr);
}

// Both offsets are read again after the safe area changes with no reset in between, so unlike the
// sizes they must not be kept from the first read.
TEST_F(HelpTest, NotchOffsetsFollowTheSafeAreaAtEachRead) {
    EXPECT_EQ(Help::DisplayNotchTopOffset(), 0.0f);
    EXPECT_EQ(Help::DisplayNotchBottomOffset(), 0.0f);
    engine.Screen().SetSafeArea(platform::Rect{0, 0, 640, 1080});
    EXPECT_EQ(Help::DisplayNotchTopOffset(), -40.0f);
    EXPECT_EQ(Help::DisplayNotchBottomOffset(), 20.0f);
}

TEST_F(HelpTest, AShakeReturnsTheCameraHomeAfterFourTenthsOfASecond) {
    engine.Time().SetFixedStep(0.02f);
    Help::SetRandom(std::make_unique<RandomGenerator>(7));
    platform::Camera& camera = *SceneController::Instance()->camera();
    const Vector3 home = camera.Object().transform().LocalPosition();
    Frames(1);
    Help::Shake(camera);
    float largest = 0.0f;
    // Nineteen frames of 0.02 s end before the 0.4 s are over, so the largest distance is measured
    // while the shake still runs. The two frames after the loop carry it past its end.
    for (int frame = 0; frame < 19; ++frame) {
        Frames(1);
        largest = std::max(largest, (camera.Object().transform().LocalPosition() - home).Magnitude());
    }
    EXPECT_GT(largest, 5.0f) << "it moved";
    Frames(2);
    // Compared exactly: the shake must put the stored position back, not merely come close, or
    // repeated shakes would make the camera drift.
    EXPECT_EQ(camera.Object().transform().LocalPosition(), home);
    EXPECT_EQ(SceneController::Instance()->ActionManager().TargetCount(), 0);
}

TEST_F(HelpTest, ShakeOffsetsStayWithinTenToNineteenOnBothAxes) {
    Help::SetRandom(std::make_unique<RandomGenerator>(2024));
    // First index is the axis, second is whether the offset was positive. With 400 draws from a
    // fixed seed, the result is the same on each run.
    bool seen[2][2] = {};
    for (int i = 0; i < 400; ++i) {
        const Vector3 o = Help::GetRandomShakeOffset();
        for (float v : {o.x, o.y}) {
            EXPECT_GE(std::abs(v), 10.0f);
            EXPECT_LE(std::abs(v), 19.0f);
            EXPECT_EQ(v, std::floor(v));
        }
        EXPECT_EQ(o.z, 0.0f);
        seen[0][o.x > 0] = true;
        seen[1][o.y > 0] = true;
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]) << "both signs on both axes";
}

// Hands out scripted draws: doubles and integers in the order given.
class ScriptedRandom final : public RandomGenerator {
public:
    ScriptedRandom(std::deque<double> doubles, std::deque<int> ints)
        : RandomGenerator(0), _doubles(std::move(doubles)), _ints(std::move(ints)) {}

protected:
    double DrawDouble() override { return Take(_doubles); }
    int DrawInt(int, int) override { return Take(_ints); }

private:
    // The queue must still hold a value, since front() on an empty deque is undefined. A script
    // therefore needs one double and one integer for each axis of an offset.
    template <class T>
    static T Take(std::deque<T>& queue) {
        const T value = queue.front();
        queue.pop_front();
        return value;
    }
    std::deque<double> _doubles;
    std::deque<int> _ints;
};

// The sign is positive only above 0.5. The x axis takes the first draw of each kind, 0.5 and 12,
// giving -12; y takes 0.51 and 19, giving 19.
TEST_F(HelpTest, AShakeSignDrawOfExactlyOneHalfIsNegative) {
    Help::SetRandom(std::make_unique<ScriptedRandom>(std::deque<double>{0.5, 0.51}, std::deque<int>{12, 19}));
    EXPECT_EQ(Help::GetRandomShakeOffset(), Vector3(-12, 19, 0));
}

TEST(HelpVectorsTest, Vector2IsWrittenAsTwoLittleEndianFloats) {
    std::vector<std::uint8_t> bytes;
    platform::BinaryWriter writer(bytes);
    Help::Write(writer, {1.0f, -2.5f});
    // 1.0f is 0x3F800000 and -2.5f is 0xC0200000, each stored with its lowest byte first, x before
    // y.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0}));
    platform::BinaryReader reader(bytes);
    EXPECT_EQ(Help::ReadVector2(reader), Vector2(1.0f, -2.5f));
    EXPECT_THROW(Help::ReadVector2(reader), std::exception) << "nothing left";
}

TEST(HelpCollectionsTest, ExclusiveAddIsEmptyAndIsTheSame) {
    std::vector<int> list{1, 2};
    int a = 0;
    int* none[] = {nullptr, nullptr};
    int* some[] = {nullptr, &a};
    struct Case {
        const char* what;
        bool actual;
        bool expected;
    };
    // Braced initialisers run from left to right, so 3 is appended before the refused 2 is tried.
    const Case cases[] = {
        {"ExclusiveAdd of a new value", Help::ExclusiveAdd(list, 3), true},
        {"ExclusiveAdd of a value already there", Help::ExclusiveAdd(list, 2), false},
        {"IsEmpty of nulls", Help::IsEmpty<int>(none), true},
        {"IsEmpty of no elements", Help::IsEmpty<int>(std::span<int* const>{}), true},
        {"IsEmpty with one element", Help::IsEmpty<int>(some), false},
        {"IsTheSame apart from alpha", Help::IsTheSame({0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 0.0f}), true},
        {"IsTheSame with another blue", Help::IsTheSame({0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.7f, 1.0f}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3})) << "the refused add left the list alone";
}

TEST_F(HelpTest, TheWhiteTextureIsKeptAndRemadeOnceDestroyed) {
    const auto texture = Help::GetTexture();
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Format(), platform::TextureFormat::ARGB32);
    EXPECT_EQ(texture->GetPixels32()[0], (platform::Color32{255, 255, 255, 255}));
    EXPECT_EQ(Help::GetTexture(), texture);
    // The kept texture is now dead, so the next call has to notice that and build another rather
    // than return it.
    texture->Destroy();
    EXPECT_NE(Help::GetTexture(), texture);
    EXPECT_TRUE(Help::GetTexture()->IsAlive());
}

}  // namespace
}  // namespace Alpha::test
