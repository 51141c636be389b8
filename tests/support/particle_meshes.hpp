#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"

#include <vector>

namespace support {

// Particles as the software painter's tests and benchmark draw them: a white dot fading to
// clear at its rim (one colour but for its alpha), and squares of it turned by any angle.

// A `size` x `size` dot.
platform::Image SoftDot(int size);

// A square of side `2 * half` centred on (x, y), turned by `angle` radians, of one colour,
// taking the whole texture: its four corners and two triangles added to `vertices` and
// `indices`.
void AddTurnedSquare(std::vector<platform::RenderVertex>& vertices, std::vector<int>& indices, float x, float y,
                     float half, float angle, platform::Color32 color);

}  // namespace support
