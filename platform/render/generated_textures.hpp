#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/Image.hpp"

#include <functional>
#include <memory>

namespace platform {

class Texture;

// Small pictures that stand in for shaders: material programs draw a mesh's uvs over them.
// Every one depends only on its arguments, so frames are the same on every machine.

// Square ramp, `size` texels wide: `inner` at the centre, shading to `outer` at distance
// 0.5 (in uv) and beyond. `spread` narrows the inner part: the blend factor is the
// distance times (1 + spread), clamped to [0, 1].
Image RadialRamp(int size, Color inner, Color outer, float spread);

// Square white picture whose alpha is 0 at the centre and grows smoothly to 1 at distance
// 0.5 (in uv) and beyond: the clear hole of a darkening overlay.
Image SoftHole(int size);

// Square white disc, opaque within distance 0.5 (in uv) of the centre, clear beyond.
Image Disc(int size);

// Square, seamless camouflage of four muted tones in soft blobs.
Image Camouflage(int size);

// Square, seamless flow field for a water film: red and green carry a direction (0.5 is
// none), smooth ripples in two sizes.
Image WaterFlows(int size);

// Square, seamless mask of where the film distorts: red from 0 (dry) to 1, wet patches and
// running streaks over a faint base.
Image WaterMask(int size);

// A texture of such a picture, `width` x `height`, made by `make` when first drawn or read,
// and released after its upload like any picture; `make` makes it again wherever a device
// lost its copy (a renderer's reset) or dropped it while unused.
std::shared_ptr<Texture> GeneratedTexture(int width, int height, const std::function<Image()>& make);

}  // namespace platform
