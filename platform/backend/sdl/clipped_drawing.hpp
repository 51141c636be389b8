#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <functional>

namespace platform {

struct AxisQuad;

// Whether SDL's software renderer, given the list's item as SdlRenderDevice hands it over,
// paints inside `clip` the pixels it paints under the whole `screen`. Triangles are filled
// pixel by pixel from their corners wherever the clip cuts them; a quad the device copies
// as a rectangle (software_quads.hpp) is cut by the device itself, and `copyAlike` tells
// whether the device draws such a copy of the texture alike, cut (`inside` false) or drawn
// whole within the clip among other items than in the whole frame (`inside` true).
bool SoftwareDrawsAlikeClipped(const DrawList& list, int item, RectInt clip, RectInt screen,
                               const std::function<bool(const AxisQuad&, const Texture&, bool inside)>& copyAlike);

}  // namespace platform
