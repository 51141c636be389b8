#pragma once

#include "core/RandomGenerator.hpp"

#include <memory>

namespace Alpha::Help {

// The one shared generator of the game's rules, created on first use and seeded from the
// clock, so a run's draws differ from the last run's unless a test seeds it.
RandomGenerator& Random();

// Replaces the shared generator (tests pass a seeded or a scripted one); null makes the next
// Random() create a clock-seeded one again.
void SetRandom(std::unique_ptr<RandomGenerator> generator);

}  // namespace Alpha::Help
