/*
 * Keeps the shared generator in a function-local static, built on first call, so static
 * initialisation order cannot matter; Random() fills an empty slot.
 */
#include "core/random.hpp"

#include <chrono>

namespace Alpha::Help {

namespace {

std::unique_ptr<RandomGenerator>& Shared() {
    static std::unique_ptr<RandomGenerator> generator;
    return generator;
}

}  // namespace

RandomGenerator& Random() {
    auto& generator = Shared();
    if (!generator) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        generator = std::make_unique<RandomGenerator>(
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
    return *generator;
}

// Destroys the previous generator, so references kept from earlier Random() calls dangle.
void SetRandom(std::unique_ptr<RandomGenerator> generator) {
    Shared() = std::move(generator);
}

}  // namespace Alpha::Help
