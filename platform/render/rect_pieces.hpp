#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// The parts of `area` outside every one of `covers`, as rectangles apart from one another,
// into `pieces` (emptied first): for each cover, what of a piece lies above and below it
// across the piece, and beside it between those. False, with `pieces` empty, when more than
// `most` would be left; true with none left where the covers hold all of it.
bool PiecesOutside(RectInt area, std::span<const RectInt> covers, std::size_t most, std::vector<RectInt>& pieces);

}  // namespace platform
