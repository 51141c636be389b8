#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <vector>

namespace platform {

class DrawList;

// Where the list's item may paint, as the PaintBounds of runs of its triangles in order, each
// run as many as fit in a box of TrianglePieceSide pixels a side: an item whose triangles lie
// apart (a dashed line across the screen) paints in far less than its one box, `bounds` (its
// PaintBounds on `screen`, which the caller has). Into `pieces` (emptied first); false, with
// none, where they would be more than `most`, would cover half of `bounds` or more (little to
// gain), or a coordinate is not finite.
inline constexpr float TrianglePieceSide = 48.0f;
bool TrianglePieces(const DrawList& list, int item, RectInt screen, RectInt bounds, std::size_t most,
                    std::vector<RectInt>& pieces);

}  // namespace platform
