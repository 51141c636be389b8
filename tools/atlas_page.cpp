#include "tools/atlas_page.hpp"

#include "tools/atlas_painting.hpp"

#include <algorithm>
#include <utility>

namespace tools {

namespace {

// One transparent texel between cells: a sprite drawn scaled samples no neighbour's edge.
constexpr int Padding = 1;

// Page widths tried, in steps of 64 up to `maxSide`.
std::vector<int> PageWidths(int maxSide) {
    std::vector<int> widths;
    for (int width = 64; width <= maxSide; width += 64) {
        widths.push_back(width);
    }
    return widths;
}

// The painted texels' bounds and one transparent texel around them where the picture has
// it: a sprite drawn larger is filtered across its edge into that texel as it was into its
// margin; without it the edge texel would be drawn harder, stretched to the cut.
platform::RectInt KeptTexels(const platform::SpriteDefinition& layout, const platform::Image& picture) {
    const platform::RectInt whole{0, 0, picture.Width(), picture.Height()};
    const bool sliced = layout.borderLeft != 0.0f || layout.borderBottom != 0.0f || layout.borderRight != 0.0f ||
                        layout.borderTop != 0.0f;
    const platform::RectInt painted = PaintedBounds(picture);
    if (sliced || painted.Empty()) {
        return sliced ? whole : painted;
    }
    const int left = std::max(painted.x - 1, 0);
    const int top = std::max(painted.y - 1, 0);
    const int right = std::min(painted.x + painted.width + 1, whole.width);
    const int bottom = std::min(painted.y + painted.height + 1, whole.height);
    return {left, top, right - left, bottom - top};
}

void CopyTexels(const platform::Image& from, const platform::RectInt& texels, platform::Image& to, int x, int y) {
    for (int row = 0; row < texels.height; ++row) {
        for (int column = 0; column < texels.width; ++column) {
            to.SetPixel(x + column, y + row, from.GetPixel(texels.x + column, texels.y + row));
        }
    }
}

}  // namespace

std::optional<AtlasPage> LayAtlasPage(const std::vector<platform::SpriteDefinition>& layouts,
                                      const std::vector<platform::Image>& pictures, int maxSide) {
    std::vector<platform::RectInt> kept;
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        kept.push_back(KeptTexels(layouts[i], pictures[i]));
        sizes.emplace_back(kept.back().width, kept.back().height);
    }
    const std::optional<Page> packed = PackPage(sizes, PageWidths(maxSide), maxSide, Padding);
    if (!packed) {
        return std::nullopt;
    }
    AtlasPage atlas{platform::Image(packed->width, std::max(packed->packing.height, 1)), {}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const platform::RectInt& texels = kept[i];
        platform::SpriteDefinition sprite = layouts[i];
        const int width = pictures[i].Width();
        const int height = pictures[i].Height();
        if (texels.Empty()) {
            // Nothing painted: no texels kept, and no place on the page.
            sprite.cell = {};
            sprite.trimLeft = width;
            sprite.trimTop = height;
        } else {
            const auto [x, y] = packed->packing.corners[i];
            CopyTexels(pictures[i], texels, atlas.page, x, y);
            sprite.cell = {x, y, texels.width, texels.height};
            sprite.trimLeft = texels.x;
            sprite.trimTop = texels.y;
            sprite.trimRight = width - texels.x - texels.width;
            sprite.trimBottom = height - texels.y - texels.height;
        }
        sprite.size = {static_cast<float>(width), static_cast<float>(height)};
        atlas.sprites.push_back(std::move(sprite));
    }
    return atlas;
}

}  // namespace tools
