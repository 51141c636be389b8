#pragma once

#include "platform/engine/RectInt.hpp"

#include <vector>

namespace platform {

class DrawList;
class PictureSeams;

// Tiles of this many pixels square, from the screen's upper left, are where a shifted copy
// tells its change.
inline constexpr int ShiftedCopyTile = 16;

// Where an item that shows a picture pixel for pixel over the whole screen changes the
// screen when it moves by whole pixels: only where a seam between the picture's regions of one
// colour crosses what lies under the move (a map of flat regions moved by a pixel changes only
// along their borders).
//
// `then` and `now` are the item in the last frame and in this one. Both must be one
// axis-aligned quad (two triangles sharing its diagonal) of the picture `seams` belong to,
// texels 1:1 on pixels, unflipped, its corners and its first texel on whole pixels (within a
// hair), of one colour, the same picture and colour in both frames, reaching a pixel or more
// past every edge of `screen`. A device paints each pixel of such a copy from the texel at
// the same distance from the copy's first pixel, whatever clip cuts it. A pixel shows texel q
// then and q' now; both lie in the box of texels under its tile in both frames, and where
// each row of that box is of one colour (the move is along the rows), or each column (down
// the columns), or both (aslant: along a row to the corner of q' and down its column), the
// two texels are alike and so is the pixel. Answers false when the item is not such a copy
// in both frames (then all of where it was and is changes); else adds to `changed` the runs
// of tiles (ShiftedCopyTile) within `screen` where that does not hold.
bool ShiftedCopyChanges(const DrawList& then, int thenItem, const DrawList& now, int nowItem,
                        const PictureSeams& seams, RectInt screen, std::vector<RectInt>& changed);

}  // namespace platform
