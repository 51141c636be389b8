#pragma once

#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace platform {

// Of a quad whose copy is not opaque as a whole (a panel's edge whose outer texels fade, a bar
// with a rounded rim and a shadow below it, a card's round corners), the pixels it still
// paints over opaquely, if large (at least `large` pixels). Worked out once for each picture's
// opaque blocks, part of it and size it is copied at, wherever the copy lies: a list that
// changes every frame has its covers found again every frame, its cards and panels as they were.
class OpaqueMiddles {
public:
    RectInt Find(const AxisQuad& quad, const QuadCopy& copy, const SdlUploads::Upload* upload, double large);

private:
    struct Key {
        std::uint64_t blocks = 0;
        RectInt source;
        int width = 0;
        int height = 0;
        double large = 0.0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Where the copy's opaque part lies from its upper left corner, and its size.
    std::unordered_map<Key, RectInt, KeyHash> _known;
};

}  // namespace platform
