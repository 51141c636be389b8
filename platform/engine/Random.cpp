/*
 * Serves both Range overloads from one generator made on demand, so an extra draw of either kind
 * shifts the draws that follow.
 */
#include "platform/engine/Random.hpp"

#include "platform/io/RandomGenerator.hpp"

#include <chrono>
#include <memory>

namespace platform {

namespace {

std::unique_ptr<RandomGenerator>& Source() {
    static std::unique_ptr<RandomGenerator> generator;
    return generator;
}

// 2^24: a float holds every step k / 2^24 of [0, 1] exactly.
constexpr int Steps = 1 << 24;

}  // namespace

RandomGenerator& Random::Generator() {
    std::unique_ptr<RandomGenerator>& generator = Source();
    if (!generator) {
        generator = std::make_unique<RandomGenerator>(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    return *generator;
}

float Random::Range(float min, float max) {
    const int step = Generator().Next(0, Steps + 1);
    // The top step returns max itself, because the formula below could miss it by rounding.
    if (step == Steps) {
        return max;
    }
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(Steps));
}

int Random::Range(int min, int max) {
    return Generator().Next(min, max);
}

void Random::InitState(std::uint64_t seed) {
    // This destroys the previous generator, so a reference from Generator must not be kept across
    // the call.
    Source() = std::make_unique<RandomGenerator>(seed);
}

}  // namespace platform
