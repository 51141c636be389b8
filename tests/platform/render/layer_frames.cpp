/*
 * Builds draw lists out of plain boxes and checks a layer's frame against the same passes drawn in
 * full. AddItem and ListOf make the input; DrawAndCheck runs DrawAndCheckPicture first and then
 * asks the layer what that very draw repainted, so the order of its checks matters.
 */
#include "tests/platform/render/layer_frames.hpp"

#include <gtest/gtest.h>

namespace platform::test {

void AddItem(DrawList& list, const std::vector<Box>& boxes, std::uint64_t producer) {
    for (const Box& b : boxes) {
        const RenderVertex corners[] = {{b.x, b.y, b.color, 0, 0},
                                        {b.x + b.w, b.y, b.color, 1, 0},
                                        {b.x + b.w, b.y + b.h, b.color, 1, 1},
                                        {b.x, b.y + b.h, b.color, 0, 1}};
        const int first = list.AddVertices(corners);
        // Corners 0 and 2 are the diagonal the two triangles share; `first` moves these indices on
        // to this box's own four vertices.
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(nullptr, first, indices);
    }
    list.EndItem(producer);
}

DrawList ListOf(const std::vector<Box>& boxes, const std::vector<std::uint64_t>& producers) {
    DrawList list;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        AddItem(list, {boxes[i]}, i < producers.size() ? producers[i] : 0);
    }
    return list;
}

void DrawAndCheckPicture(CachedLayer& layer, PixelDevice& screen, const std::vector<CachedLayer::Pass>& passes,
                         const char* what) {
    layer.Draw(screen, false, passes, [](std::size_t) {});
    // A new device for each check, whereas `screen` is the caller's and carries the earlier frames
    // into this one.
    PixelDevice whole(Width, Height, 0xFEEDu);
    CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
    EXPECT_EQ(screen.pixels, whole.pixels) << what;
}

void DrawAndCheck(CachedLayer& layer, PixelDevice& screen, const std::vector<CachedLayer::Pass>& passes,
                  const std::optional<std::vector<RectInt>>& redrawn, const char* what) {
    DrawAndCheckPicture(layer, screen, passes, what);
    EXPECT_EQ(layer.DrewWhole(), !redrawn.has_value()) << what;
    if (redrawn) {
        EXPECT_EQ(layer.Redrawn(), *redrawn) << what;
    }
}

}  // namespace platform::test
