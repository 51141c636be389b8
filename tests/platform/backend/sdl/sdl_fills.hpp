#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <optional>
#include <span>
#include <vector>

namespace platform {

// Which pixels of a clear `width` x `height` target SDL's software renderer fills with the
// untextured triangles (in one call, unblended as opaque ones are drawn), under `clip` where
// given: row after row, what the tests of our own triangle rules hold theirs against.
std::vector<bool> SdlFills(int width, int height, std::span<const RenderVertex> vertices, std::span<const int> indices,
                           std::optional<RectInt> clip = std::nullopt);

}  // namespace platform
