#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <functional>

namespace platform {

struct AxisQuad;

// What of the list's item `clip` must hold for SDL's software renderer, given the item as
// SdlRenderDevice hands it over, to paint inside `clip` the pixels it paints under the whole
// `screen` (empty: it does so anyway). Triangles are filled pixel by pixel from their corners
// wherever the clip cuts them, and a quad the clip does not cut is drawn alike; a quad the
// device copies as a rectangle (software_quads.hpp) is cut by the device itself, and
// `copyAlike` tells whether the device draws such a copy of the texture alike cut: where not,
// the clip must hold the quad.
RectInt SoftwareClipMustHold(const DrawList& list, int item, RectInt clip, RectInt screen,
                             const std::function<bool(const AxisQuad&, const Texture&)>& copyAlike);

}  // namespace platform
