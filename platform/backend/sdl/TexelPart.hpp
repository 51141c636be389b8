#pragma once

#include "platform/engine/RectInt.hpp"

namespace platform {

class Image;

// Texels at hand to paint from: `texels`, those of `part` of a `width` x `height` texture.
struct TexelPart {
    const Image* texels = nullptr;
    RectInt part;
    int width = 0;
    int height = 0;
};

}  // namespace platform
