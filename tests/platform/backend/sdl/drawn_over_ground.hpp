#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <optional>

namespace platform::test {

// A patterned ground as it was, and with one quad drawn over it.
struct DrawnOverGround {
    Image ground;
    Image drawn;
};

// A quad of the texture's `source` texels drawn through the device at `destination` with
// `tint`, under `clip`, over a patterned ground of `width` x `height`: what the tests of
// copies SDL's own copies are held against start from.
DrawnOverGround DrawOverGround(const Texture& texture, int width, int height, Color32 tint, const SDL_Rect& source,
                               const SDL_Rect& destination, const std::optional<RectInt>& clip = std::nullopt);

}  // namespace platform::test
