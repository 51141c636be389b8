#pragma once

#include "platform/engine/Vector2.hpp"

#include <array>

namespace Alpha {

// The layout shared by the shuriken gradient and the hole overlay: a 4 x 4 grid of
// vertices (row by row from the bottom, each row from the left) and four outer corners
// (bottom-left, bottom-right, top-right, top-left) as vertices 16 to 19. The grid's uvs
// step 0, 0.5, 0.5, 1 along each axis, so the middle cell is flat at the uv centre, the
// side cells shade across their band and the corner cells radially; the ring carries the
// edge uvs outwards.
inline constexpr int ShurikenVertexCount = 20;
inline constexpr int ShurikenIndexCount = 78;

const std::array<platform::Vector2, ShurikenVertexCount>& ShurikenUvs();
// The nine grid cells in row order, two triangles each, then the ring's eight.
const std::array<int, ShurikenIndexCount>& ShurikenTriangles();

}  // namespace Alpha
