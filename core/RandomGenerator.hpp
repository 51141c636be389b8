#pragma once

#include "platform/io/RandomGenerator.hpp"

namespace Alpha {

// The rules' name for the platform's seedable generator: Help::Random and the generators
// that tests script derive from it.
using RandomGenerator = platform::RandomGenerator;

}  // namespace Alpha
