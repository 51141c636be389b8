/*
 * Implements the shared generator, money text, easing curves and bounces. The curves pass t
 * through one clamp, so they stop at a and b, and the bounces look up the tween library on each
 * call, so it may be installed at any time before.
 */
#include "framework/core/FrameworkHelp.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/IFrameworkTweens.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/digit_grouping.hpp"

#include <chrono>
#include <cmath>

namespace Ostra {

namespace {

// pi/2 in single precision.
constexpr float kHalfPi = 1.5707964f;
constexpr std::int32_t kMillionsFrom = 10'000'000;

std::unique_ptr<platform::RandomGenerator>& SharedRandom() {
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static std::unique_ptr<platform::RandomGenerator> random;
    return random;
}

float Progress(float t) {
    return NumericExtensions::Clamp(t, 0.0f, 1.0f);
}

IFrameworkTweens* TweensFor(const char* operation) {
    IFrameworkTweens* tweens = FrameworkGame::Tweens();
    if (tweens == nullptr) {
        platform::Log::Error(std::string("FrameworkHelp.") + operation + ": the tween library is not installed");
    }
    return tweens;
}

}  // namespace

platform::RandomGenerator& FrameworkHelp::Random() {
    std::unique_ptr<platform::RandomGenerator>& random = SharedRandom();
    if (!random) {
        const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        random = std::make_unique<platform::RandomGenerator>(seed);
    }
    return *random;
}

void FrameworkHelp::SetRandom(std::unique_ptr<platform::RandomGenerator> random) {
    // Destroys the previous generator, so a reference kept from Random() is no longer valid.
    SharedRandom() = std::move(random);
}

std::string FrameworkHelp::FormatMoney(std::int32_t money) {
    // Negative amounts take this branch whatever their size: -25000000 gives -25.000.000.
    if (money < kMillionsFrom) {
        return platform::GroupDigits(money, ".");
    }
    // The division drops the rest: 25,999,999 gives 25KK, and 1,234,567,890 gives 1.234KK.
    return platform::GroupDigits(money / 1'000'000, ".") + "KK";
}

float FrameworkHelp::LerpOut(float a, float b, float t) {
    // Fast start, slow end: from 0 to 10, t = 0.5 gives about 7.07.
    return a + (b - a) * std::sin(Progress(t) * kHalfPi);
}

float FrameworkHelp::LerpIn(float a, float b, float t) {
    // Slow start, fast end: the same half way gives about 2.93.
    return a + (b - a) * (1.0f - std::cos(Progress(t) * kHalfPi));
}

float FrameworkHelp::LerpInOut(float a, float b, float t) {
    const float s = Progress(t);
    // Zero slope at both ends: from 0 to 10, t = 0.25 gives 1.5625.
    return a + (b - a) * s * s * (3.0f - 2.0f * s);
}

float FrameworkHelp::LerpInOutSmooth(float a, float b, float t) {
    const float s = Progress(t);
    // The curvature is zero at both ends too, so it starts more gently: t = 0.25 gives about
    // 1.035.
    return a + (b - a) * s * s * s * (s * (6.0f * s - 15.0f) + 10.0f);
}

void FrameworkHelp::BounceInner(platform::Transform& transform) {
    if (IFrameworkTweens* tweens = TweensFor("BounceInner")) {
        tweens->BounceInner(transform);
    }
}

void FrameworkHelp::BounceOuter(platform::Transform& transform) {
    if (IFrameworkTweens* tweens = TweensFor("BounceOuter")) {
        tweens->BounceOuter(transform);
    }
}

}  // namespace Ostra
