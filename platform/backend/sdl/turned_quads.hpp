#pragma once

#include "platform/backend/sdl/OpaqueBlocks.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

namespace platform {

// A card or a sprite drawn at an angle is two triangles that share an edge, not a rectangle
// SDL copies: what lies under its opaque middle is painted over all the same. The rectangle
// of whole pixels that the triangles (a, b, c) and (d, e, f), filled by SDL's software
// renderer with a `texWidth` x `texHeight` texture whose opaque texels `opaque` tells (none:
// untextured), paint over with opaque pixels whatever lies under them: every corner opaque,
// the pixels two and more within their quad, the texels those may take opaque (the rectangle
// drawn in from the quad's corners, a round corner's texels being see-through, until they
// are). Empty where there is none (not a convex quad, see-through corners or texels, too
// small, too large for SDL's texture interpolation).
RectInt OpaqueInterior(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                       const RenderVertex& e, const RenderVertex& f, int texWidth, int texHeight,
                       const OpaqueBlocks* opaque);

}  // namespace platform
