#include "platform/render/FootprintGrid.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr int Side = 48;

struct Corner {
    float x;
    float y;
};

// One item: a triangle (three corners) or a quad (four, as two triangles).
void AddItem(DrawList& list, const Texture* texture, const std::vector<Corner>& corners) {
    std::vector<RenderVertex> vertices;
    const float uv[4][2] = {{0.0f, 0.0f}, {FarTextureEdge, 0.0f}, {FarTextureEdge, FarTextureEdge}, {0.0f, FarTextureEdge}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertices.push_back({corners[i].x, corners[i].y, {255, 255, 255, 255}, uv[i][0], uv[i][1]});
    }
    const int triangle[] = {0, 1, 2};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    const int base = list.AddVertices(vertices);
    if (corners.size() == 4) {
        list.AddTriangles(texture, base, quad);
    } else {
        list.AddTriangles(texture, base, triangle);
    }
    list.EndItem();
}

// Which pixels the device paints for the list's item alone.
std::vector<bool> Painted(RenderDevice& device, const DrawList& list, int item) {
    DrawList one;
    one.AppendItems(list, item, item + 1);
    device.SetClip(std::nullopt);
    device.Clear({0, 0, 0, 255}, {0, 0, Side, Side});
    device.Draw(one);
    const Image picture = device.ReadPixels({0, 0, Side, Side});
    std::vector<bool> painted;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            painted.push_back(picture.GetPixel(x, y).r > 0);
        }
    }
    return painted;
}

// Two items the grid tells apart paint no pixel in common on SDL's software renderer, through
// every path the device takes: whole-pixel and fractional quads copied as rectangles (scaled
// or not), rotated quads and slivers filled as triangles, textured or not. And items close
// along a diagonal whose bounding boxes overlap are told apart.
TEST(FootprintGridTest, ItemsToldApartPaintNoPixelInCommon) {
    SdlSession sdl;
    SdlSurfaceTarget target(Side, Side);
    RenderDevice& device = target.Device();
    Texture texture(3, 3);
    texture.Fill({1.0f, 1.0f, 1.0f, 1.0f});
    texture.Apply();
    std::uint32_t seed = 12345;
    const auto next = [&seed](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Near (x, y).
    const auto randomItem = [&](DrawList& list, float nearX, float nearY) {
        const float x = nearX + next(-9.0f, 9.0f);
        const float y = nearY + next(-9.0f, 9.0f);
        const Texture* used = next(0.0f, 1.0f) < 0.5f ? &texture : nullptr;
        switch (static_cast<int>(next(0.0f, 3.0f))) {
        case 0: {
            // Upright, at whole pixels or not.
            const bool whole = next(0.0f, 1.0f) < 0.5f;
            const float x0 = whole ? static_cast<float>(static_cast<int>(x)) : x;
            const float y0 = whole ? static_cast<float>(static_cast<int>(y)) : y;
            const float w = whole ? static_cast<float>(static_cast<int>(next(1.0f, 8.0f))) : next(0.5f, 8.0f);
            const float h = whole ? static_cast<float>(static_cast<int>(next(1.0f, 8.0f))) : next(0.5f, 8.0f);
            AddItem(list, used, {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}});
            break;
        }
        case 1: {
            const float dx = next(-6.0f, 6.0f);
            const float dy = next(-6.0f, 6.0f);
            AddItem(list, used, {{x, y}, {x + dx, y + dy}, {x + dx - dy, y + dy + dx}, {x - dy, y + dx}});
            break;
        }
        default:
            AddItem(list, used, {{x, y}, {x + next(-9.0f, 9.0f), y + next(-9.0f, 9.0f)},
                                 {x + next(-9.0f, 9.0f), y + next(-9.0f, 9.0f)}});
        }
    };
    FootprintGrid grid;
    for (int pair = 0; pair < 2000; ++pair) {
        DrawList list;
        const float x = next(12.0f, 30.0f);
        const float y = next(12.0f, 30.0f);
        randomItem(list, x, y);
        randomItem(list, x, y);
        grid.Reset(Side, Side);
        grid.Mark(list, 0);
        if (grid.Meets(list, 1)) {
            continue;
        }
        const std::vector<bool> first = Painted(device, list, 0);
        const std::vector<bool> second = Painted(device, list, 1);
        for (std::size_t pixel = 0; pixel < first.size(); ++pixel) {
            ASSERT_FALSE(first[pixel] && second[pixel])
                << "pair " << pair << " shares pixel " << pixel % Side << ", " << pixel / Side;
        }
    }

    struct Case {
        const char* what;
        std::vector<Corner> marked;
        std::vector<Corner> other;
        bool meets;
    };
    const std::vector<Case> cases{
        {"overlapping", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{15, 15}, {30, 15}, {30, 30}}, true},
        {"two pixels apart", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{22, 10}, {30, 10}, {30, 20}}, true},
        {"three pixels apart", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{23, 10}, {30, 10}, {30, 20}}, false},
        {"slivers along a diagonal, boxes overlapping", {{0, 0}, {40, 40}, {40, 44}}, {{4, 0}, {44, 40}, {44, 36}},
         false},
        {"off the device on both sides", {{-100, -100}, {-90, -100}, {-90, -90}}, {{-95, -95}, {-80, -95}, {-80, -80}},
         false},
        {"a corner not finite", {{10, 10}, {20, 10}, {20, 20}}, {{40, 40}, {44, 40}, {44, std::nanf("")}}, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        AddItem(list, nullptr, c.marked);
        AddItem(list, nullptr, c.other);
        grid.Reset(Side, Side);
        grid.Mark(list, 0);
        EXPECT_EQ(grid.Meets(list, 1), c.meets) << c.what;
    }
    // An area counts as filled whole.
    EXPECT_TRUE(grid.Meets(RectInt{0, 0, 12, 12}));
    EXPECT_FALSE(grid.Meets(RectInt{0, 30, 12, 12}));
}

}  // namespace
}  // namespace platform
