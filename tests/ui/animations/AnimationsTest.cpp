/*
 * Checks the animation recipes by sampling their targets at chosen moments. Each table row starts
 * a recipe on a fresh control, runs fixed frames up to a key time and compares one property with
 * an expected number. Callbacks write into the same Trace that the frame loop advances, so their
 * times and the samples share one clock. A second fixture covers the flips' random delays and
 * targets that have no colour.
 */
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/Random.hpp"
#include "platform/io/errors.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KGUI.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

// Frames of 1/64 s (exact in binary), so key times land on frames.
constexpr float Step = 1.0f / 64.0f;

// What a recipe left on its target (a control, which stores its colour) at a key time, and
// the times its callbacks ran.
struct Trace {
    KGUI* target = nullptr;
    std::vector<float> calls;
    std::vector<Vector3> scalesAtAction;
    // Advanced after each engine step, so a callback run in the first frame records 0 and one in
    // the k-th frame (k - 1) / 64.
    float now = 0.0f;
    Animations::Callback Mark() {
        return [this] { calls.push_back(now); };
    }
};

// A row passes when `read`, taken once the frames up to `time` have run, lies within `tolerance`
// of `expected`. The name becomes part of the test's name, so it must be unique and without
// spaces.
struct RecipeCase {
    const char* name;
    std::function<void(Trace&)> start;
    float time;
    std::function<float(const Trace&)> read;
    float expected;
    float tolerance;
};

float X(const Trace& t) { return t.target->Position().x; }
float Y(const Trace& t) { return t.target->Position().y; }
float Alpha(const Trace& t) { return t.target->Color().a; }
float ScaleX(const Trace& t) { return t.target->Scale().x; }
// Maps angles above 180 to negative ones, so a small turn either side of zero stays near zero:
// 359.9 reads as -0.1.
float RotationZ(const Trace& t) {
    const float z = t.target->Rotation().z;
    return z > 180.0f ? z - 360.0f : z;
}
// A callback that never ran reads as -1, which lies outside the tolerance of the rows using it, so
// they fail instead of reading an empty vector. The two scale readers below do the same.
float FirstCall(const Trace& t) { return t.calls.empty() ? -1.0f : t.calls.front(); }
float ActionScaleX(const Trace& t) { return t.scalesAtAction.empty() ? -1.0f : t.scalesAtAction.front().x; }
float ActionScaleY(const Trace& t) { return t.scalesAtAction.empty() ? -1.0f : t.scalesAtAction.front().y; }

// Takes the scale inside the callback, because the edge-on instant need not coincide with the end
// of a sampled frame.
Animations::Callback RecordScale(Trace& t) {
    return [&t] { t.scalesAtAction.push_back(t.target->Scale()); };
}

const std::vector<RecipeCase>& Cases() {
    // The expected values follow from the start at (10, 20). FastShow by 50 begins at 20 - 50 =
    // -30. Stamp begins twice as far from the centre at x = 320, so at 320 - 2 * 310 = -300.
    // FlyToBar ends 25 above its goal, at 225. At 27/64 s FadeIn has overshot by 0.0992, which
    // leaves the scale, falling from 2 to 1, at 0.9008 and the alpha at 1.0992, so alpha must not
    // be clamped to 1.
    static const std::vector<RecipeCase> cases{
        {"VerticalFlipEdgeOnAtTheAction",
         [](Trace& t) { Animations::VerticalFlip(*t.target, 0, RecordScale(t), t.Mark(), 1.5f); }, 1.0f, ActionScaleX, 0,
         1e-6f},
        {"VerticalFlipKeepsTheYScaleWhileEdgeOn",
         [](Trace& t) { Animations::VerticalFlip(*t.target, 0, RecordScale(t), t.Mark(), 1.5f); }, 1.0f, ActionScaleY, 1,
         1e-6f},
        {"VerticalFlipEndsAtItsScale",
         [](Trace& t) { Animations::VerticalFlip(*t.target, 0, {}, t.Mark(), 1.5f); }, 1.0f, ScaleX, 1.5f, 1e-5f},
        {"HorizontalFlipEdgeOnAtTheAction",
         [](Trace& t) { Animations::HorizontalFlip(*t.target, 0.25f, RecordScale(t), t.Mark()); }, 1.0f, ActionScaleY,
         0, 1e-6f},
        {"HorizontalFlipCallsBackAfterBothHalves",
         [](Trace& t) { Animations::HorizontalFlip(*t.target, 0.25f, {}, t.Mark()); }, 1.0f, FirstCall, 0.86f, 0.03f},
        {"FlyToBarEndsAbove", [](Trace& t) { Animations::FlyToBar(*t.target, {100, 200, 0}, 0.5f, {}, t.Mark()); },
         1.25f, Y, 225, 1e-3f},
        {"FlyToBarEndsAtX", [](Trace& t) { Animations::FlyToBar(*t.target, {100, 200, 0}, 0.5f, {}, t.Mark()); }, 1.25f,
         X, 100, 1e-3f},
        {"FlyToBarEndsTransparent",
         [](Trace& t) { Animations::FlyToBar(*t.target, {100, 200, 0}, 0.5f, {}, t.Mark()); }, 1.25f, Alpha, 0, 1e-6f},
        {"FlyToBarCallsBackAfterTheFlight",
         [](Trace& t) { Animations::FlyToBar(*t.target, {100, 200, 0}, 0.5f, {}, t.Mark()); }, 1.25f, FirstCall, 1.1f,
         0.02f},
        {"FastShowStartsLowAndClear", [](Trace& t) { Animations::FastShow(*t.target, 50, 0.25f); }, 0.0f, Y, -30, 1e-4f},
        {"FastShowEndsWhereItWas", [](Trace& t) { Animations::FastShow(*t.target, 50, 0.25f); }, 0.8f, Y, 20, 1e-3f},
        {"FastShowEndsOpaque", [](Trace& t) { Animations::FastShow(*t.target, 50, 0.25f); }, 0.8f, Alpha, 1, 1e-5f},
        {"FastHideMovesDown",
         [](Trace& t) {
             // The show starts 50 low and rises back to 20; the delayed hide then ends at 20 - 50
             // = -30. Counting from the low position at the time of the call would give -80.
             Animations::FastShow(*t.target, 50, 0);
             Animations::FastHide(*t.target, 50, 0.5f, t.Mark());
         },
         1.5f, Y, -30, 1e-3f},
        {"FastHideEndsClear",
         [](Trace& t) {
             // The show raises the alpha first, so the final 0 is the work of the hide.
             Animations::FastShow(*t.target, 50, 0);
             Animations::FastHide(*t.target, 50, 0.5f, t.Mark());
         },
         1.5f, Alpha, 0, 1e-5f},
        {"StampStartsLarge", [](Trace& t) { Animations::Stamp(*t.target, t.Mark()); }, 0.0f, ScaleX, 1.5f, 1e-6f},
        {"StampStartsTwiceAsFarFromTheCentre", [](Trace& t) { Animations::Stamp(*t.target, t.Mark()); }, 0.0f, X, -300,
         1e-3f},
        {"StampLands", [](Trace& t) { Animations::Stamp(*t.target, t.Mark()); }, 0.75f, X, 10, 1e-3f},
        {"StampEndsOpaque", [](Trace& t) { Animations::Stamp(*t.target, t.Mark()); }, 0.75f, Alpha, 1, 1e-5f},
        {"ShakeTurnsFiveDegrees", [](Trace& t) { Animations::Shake(*t.target); }, 0.1f, RotationZ, 5, 0.3f},
        {"ShakeEndsWhereItBegan", [](Trace& t) { Animations::Shake(*t.target); }, 0.5f, RotationZ, 0, 1e-3f},
        {"FadeInEndsAtScaleOne", [](Trace& t) { Animations::FadeIn(*t.target, 0, 2, t.Mark()); }, 0.75f, ScaleX, 1,
         1e-4f},
        {"FadeInOvershootsTheScale", [](Trace& t) { Animations::FadeIn(*t.target, 0, 2, t.Mark()); }, 0.421875f, ScaleX,
         0.9008f, 0.02f},
        {"FadeInOvershootsTheAlpha", [](Trace& t) { Animations::FadeIn(*t.target, 0, 2, t.Mark()); }, 0.421875f, Alpha,
         1.0992f, 0.02f},
        {"VoidShrinksAway", [](Trace& t) { Animations::Void(*t.target, 0, {}, t.Mark()); }, 0.5f, ScaleX, 0, 1e-4f},
        {"ShadeVoidReturnsGrey", [](Trace& t) { Animations::ShadeVoid(*t.target, 0, t.Mark()); }, 1.0f,
         [](const Trace& t) { return t.target->Color().r; }, Palette::MiddleGray.r, 1e-4f},
    };
    return cases;
}

// ControlTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnimationsTest : public ControlTest, public ::testing::WithParamInterface<RecipeCase> {
protected:
    AnimationsTest() {
        engine.Time().SetFixedStep(Step);
        Help::ScreenSize();
    }

    // Runs the frames up to `time` (seconds after the recipe was called).
    void RunUntil(Trace& trace, float time) {
        // The half step makes the loop stop at the nearest frame despite rounding: 0.1 s is 6.4
        // frames, so 6 run. A time of 0 runs none and shows what the recipe set at the call
        // itself.
        while (trace.now + Step / 2 < time) {
            engine.Step();
            trace.now += Step;
        }
    }

    Trace Started(const RecipeCase& c) {
        Trace trace;
        trace.target = &Make<KGUI>("Target");
        // Placed before the recipe starts, since recipes take the current position as their
        // reference.
        trace.target->SetPosition({10, 20, 0});
        c.start(trace);
        return trace;
    }
};

TEST_P(AnimationsTest, PropertyAtKeyTime) {
    const RecipeCase& c = GetParam();
    Trace trace = Started(c);
    RunUntil(trace, c.time);
    EXPECT_NEAR(c.read(trace), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Recipes, AnimationsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecipeCase>& info) { return std::string(info.param.name); });

class RandomDelaysTest : public ControlTest {
protected:
    RandomDelaysTest() { engine.Time().SetFixedStep(Step); }
};

// Without a delay the vertical flips wait a random time up to 0.5 s (out) and 0.3 s (in),
// so a row of items flips out of step; each half then takes 0.3 s.
TEST_F(RandomDelaysTest, VerticalFlipsWaitWithinTheirBounds) {
    // A fixed seed repeats the same delays on every run, so the spread checked at the end does not
    // vary.
    platform::Random::InitState(11);
    // The -1 stands for "not finished" and fails the lower bounds below.
    std::vector<float> outDone(12, -1.0f);
    std::vector<float> inDone(12, -1.0f);
    float now = 0.0f;
    for (std::size_t i = 0; i < outDone.size(); ++i) {
        KGUI& out = Make<KGUI>("Out");
        // The index is captured by value because it changes with the loop; the clock is captured
        // by reference so that the callback reads the time at which it runs.
        Animations::VerticalFlipOut(out, std::nullopt, std::nullopt, [&, i] { outDone[i] = now; });
        KGUI& in = Make<KGUI>("In");
        Animations::VerticalFlipIn(in, std::nullopt, [&, i] { inDone[i] = now; });
        // Checked before any frame has run, so the squash cannot be waiting for the random delay.
        EXPECT_EQ(in.Scale(), Vector3(0, 1, 1)) << "squashed at once";
    }
    // One second outlasts the longest case, 0.5 s of delay plus 0.3 s of flip.
    while (now < 1.0f) {
        engine.Step();
        now += Step;
    }
    float earliest = 10.0f;
    float latest = 0.0f;
    for (std::size_t i = 0; i < outDone.size(); ++i) {
        // The lower bound allows one step because the clock advances only after the frame that
        // runs the callback. The upper ones are the longest delay plus the flip, 0.5 + 0.3 and 0.3
        // + 0.3, with two steps for rounding to frames.
        EXPECT_GE(outDone[i], 0.3f - Step);
        EXPECT_LE(outDone[i], 0.8f + 2 * Step);
        EXPECT_GE(inDone[i], 0.3f - Step);
        EXPECT_LE(inDone[i], 0.6f + 2 * Step);
        earliest = std::min(earliest, outDone[i]);
        latest = std::max(latest, outDone[i]);
    }
    // Equal delays would finish together and give 0, so a spread above 0.1 s shows that each item
    // drew its own.
    EXPECT_GT(latest - earliest, 0.1f) << "out of step";
}

TEST_F(RandomDelaysTest, RecipesThatReadTheColourFailOnATargetWithoutOne) {
    // A plain scene node offers a transform but no colour. No frame is stepped here, so FadeIn has
    // to throw from the call itself, while recipes that only turn or scale must accept the node.
    platform::SceneObject& node = platform::SceneObject::Create("Node");
    auto bare = std::make_shared<ActionTransformTarget>(node.transform());
    EXPECT_THROW(Animations::FadeIn(*bare, 0), platform::NotSupportedError);
    EXPECT_NO_THROW(Animations::Shake(*bare));
    EXPECT_NO_THROW(Animations::HorizontalFlip(*bare));
}

}  // namespace
}  // namespace Alpha::test
