#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/CachedLayer.hpp"
#include "platform/render/DrawList.hpp"
#include "tests/platform/render/PixelDevice.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::test {

// The screen the kept layer's frames are drawn on.
constexpr int Width = 640;
constexpr int Height = 480;

// One item: a box of one colour, its corners at fractions of a pixel.
struct Box {
    float x;
    float y;
    float w;
    float h;
    Color32 color;
};

// One item of the boxes, made by `producer`.
void AddItem(DrawList& list, const std::vector<Box>& boxes, std::uint64_t producer = 0);
// Each box an item made by the producer at its place in `producers` (none: 0).
DrawList ListOf(const std::vector<Box>& boxes, const std::vector<std::uint64_t>& producers = {});

// Draws the passes through the layer and checks that the picture is the whole drawing's.
void DrawAndCheckPicture(CachedLayer& layer, PixelDevice& screen, const std::vector<CachedLayer::Pass>& passes,
                         const char* what);
// So, and checks that it was drawn again only within `redrawn` (none: drawn whole).
void DrawAndCheck(CachedLayer& layer, PixelDevice& screen, const std::vector<CachedLayer::Pass>& passes,
                  const std::optional<std::vector<RectInt>>& redrawn, const char* what);

}  // namespace platform::test
