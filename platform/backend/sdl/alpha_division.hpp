#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Divides the colours of RGBA pixels by their alpha again, rounded (what a see-through pixel
// blended over clear pixels keeps is its colour multiplied by its alpha): pixels that blend
// over others as those blended over clear ones did.
void DivideByAlpha(std::span<std::uint8_t> pixels);

}  // namespace platform
