#include "platform/render/FootprintGrid.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int Side = 48;

struct Corner {
    float x;
    float y;
};

// One item of shapes, each a triangle (three corners) or a quad (four, as two triangles).
void AddShapes(DrawList& list, const Texture* texture, const std::vector<std::vector<Corner>>& shapes) {
    const float uv[4][2] = {{0.0f, 0.0f}, {FarTextureEdge, 0.0f}, {FarTextureEdge, FarTextureEdge}, {0.0f, FarTextureEdge}};
    const int triangle[] = {0, 1, 2};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    for (const std::vector<Corner>& corners : shapes) {
        std::vector<RenderVertex> vertices;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            vertices.push_back({corners[i].x, corners[i].y, {255, 255, 255, 255}, uv[i][0], uv[i][1]});
        }
        const int base = list.AddVertices(vertices);
        if (corners.size() == 4) {
            list.AddTriangles(texture, base, quad);
        } else {
            list.AddTriangles(texture, base, triangle);
        }
    }
    list.EndItem();
}

void AddItem(DrawList& list, const Texture* texture, const std::vector<Corner>& corners) {
    AddShapes(list, texture, {corners});
}

// Whether the list's item meets the grid's marks, its corners' box found as a frame finds it.
bool Meets(FootprintGrid& grid, const DrawList& list, int item) {
    return grid.Meets(list, item, VertexBox::Of(list, item));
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

// Whether the triangles' projections on (nx, ny) lie more than two pixels apart.
bool ApartAlong(const std::vector<Corner>& a, const std::vector<Corner>& b, float nx, float ny) {
    const float length = std::sqrt(nx * nx + ny * ny);
    if (!(length > 0.0f)) {
        return false;
    }
    const auto span = [&](const std::vector<Corner>& t) {
        float low = t[0].x * nx + t[0].y * ny;
        float high = low;
        for (const Corner& c : t) {
            low = std::min(low, c.x * nx + c.y * ny);
            high = std::max(high, c.x * nx + c.y * ny);
        }
        return std::pair{low, high};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 > b1 + 2.0f * length || b0 > a1 + 2.0f * length;
}

bool Finite(const std::vector<Corner>& t) {
    return std::all_of(t.begin(), t.end(), [](Corner c) { return std::isfinite(c.x) && std::isfinite(c.y); });
}

// The grid's rule, one marked triangle at a time: two shapes meet unless an axis (or with
// `edges`, a triangle's edge's normal) holds them more than two pixels apart, or one lies more
// than two pixels off the device; a triangle with a corner not finite meets every other
// that reaches the device.
bool Meet(const std::vector<Corner>& a, const std::vector<Corner>& b, int width, int height, bool edges) {
    const auto onDevice = [&](const std::vector<Corner>& t) {
        if (!Finite(t)) {
            return width > 0 && height > 0;
        }
        float left = t[0].x;
        float right = t[0].x;
        float top = t[0].y;
        float bottom = t[0].y;
        for (const Corner& c : t) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        return std::ceil(right + 2.0f) >= 0.0f && std::ceil(bottom + 2.0f) >= 0.0f &&
               std::floor(left - 2.0f) < static_cast<float>(width) && std::floor(top - 2.0f) < static_cast<float>(height);
    };
    if (!onDevice(a) || !onDevice(b)) {
        return false;
    }
    if (!Finite(a) || !Finite(b)) {
        return true;
    }
    if (ApartAlong(a, b, 1.0f, 0.0f) || ApartAlong(a, b, 0.0f, 1.0f)) {
        return false;
    }
    if (!edges) {
        return true;
    }
    for (const std::vector<Corner>* t : {&a, &b}) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Corner p = (*t)[i];
            const Corner q = (*t)[(i + 1) % 3];
            if (ApartAlong(a, b, q.y - p.y, p.x - q.x)) {
                return false;
            }
        }
    }
    return true;
}

// An item's triangles.
std::vector<std::vector<Corner>> Triangles(const std::vector<Corner>& corners) {
    if (corners.size() == 4) {
        return {{corners[0], corners[1], corners[2]}, {corners[0], corners[2], corners[3]}};
    }
    return {corners};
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
        grid.Mark(list, 0, VertexBox::Of(list, 0));
        if (Meets(grid, list, 1)) {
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
        grid.Mark(list, 0, VertexBox::Of(list, 0));
        EXPECT_EQ(Meets(grid, list, 1), c.meets) << c.what;
    }
    // An area counts as filled whole.
    EXPECT_TRUE(grid.Meets(RectInt{0, 0, 12, 12}));
    EXPECT_FALSE(grid.Meets(RectInt{0, 30, 12, 12}));
}

// However many items are marked, small or spanning the device, on it or partly off it, an
// item meets them exactly where it meets one of them by the rule, and an area exactly where
// its rectangle meets one's bounds.
TEST(FootprintGridTest, MarkedItemsOfEverySizeAreMetExactlyWhereOneOfThemIsMetByItself) {
    constexpr int Width = 300;
    constexpr int Height = 230;
    std::uint32_t seed = 777;
    const auto next = [&seed](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const auto randomCorners = [&]() {
        // From a few pixels to well past the device.
        const float reach = std::vector<float>{3.0f, 12.0f, 60.0f, 400.0f}[static_cast<std::size_t>(next(0.0f, 4.0f))];
        const float x = next(-40.0f, Width + 40.0f);
        const float y = next(-40.0f, Height + 40.0f);
        std::vector<Corner> corners;
        if (next(0.0f, 1.0f) < 0.4f) {
            const float w = next(1.0f, reach);
            const float h = next(1.0f, reach);
            corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        } else {
            corners = {{x, y}, {x + next(-reach, reach), y + next(-reach, reach)},
                       {x + next(-reach, reach), y + next(-reach, reach)}};
        }
        if (next(0.0f, 1.0f) < 0.01f) {
            corners[1].y = std::nanf("");
        }
        return corners;
    };
    FootprintGrid grid;
    for (int round = 0; round < 300; ++round) {
        DrawList list;
        std::vector<std::vector<Corner>> marked;
        const int markedItems = static_cast<int>(next(0.0f, 12.0f));
        for (int i = 0; i < markedItems; ++i) {
            const std::vector<Corner> corners = randomCorners();
            AddItem(list, nullptr, corners);
            for (const std::vector<Corner>& t : Triangles(corners)) {
                marked.push_back(t);
            }
        }
        grid.Reset(Width, Height);
        for (int i = 0; i < markedItems; ++i) {
            grid.Mark(list, i, VertexBox::Of(list, i));
        }
        const auto meetsAny = [&](const std::vector<std::vector<Corner>>& shapes, bool edges) {
            for (const std::vector<Corner>& t : shapes) {
                for (const std::vector<Corner>& m : marked) {
                    if (Meet(t, m, Width, Height, edges)) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (int query = 0; query < 40; ++query) {
            // One shape, or a run of several like a line of text.
            std::vector<std::vector<Corner>> shapes{randomCorners()};
            while (query % 3 == 0 && shapes.size() < 6) {
                shapes.push_back(randomCorners());
            }
            AddShapes(list, nullptr, shapes);
            std::vector<std::vector<Corner>> triangles;
            for (const std::vector<Corner>& shape : shapes) {
                for (const std::vector<Corner>& t : Triangles(shape)) {
                    triangles.push_back(t);
                }
            }
            ASSERT_EQ(Meets(grid, list, list.ItemCount() - 1), meetsAny(triangles, true))
                << "round " << round << ", item " << query;
            const int x = static_cast<int>(next(-30.0f, Width + 30.0f));
            const int y = static_cast<int>(next(-30.0f, Height + 30.0f));
            const RectInt area{x, y, static_cast<int>(next(0.0f, 80.0f)), static_cast<int>(next(0.0f, 80.0f))};
            const auto left = static_cast<float>(area.x);
            const auto top = static_cast<float>(area.y);
            const auto right = static_cast<float>(area.x + area.width);
            const auto bottom = static_cast<float>(area.y + area.height);
            ASSERT_EQ(grid.Meets(area), meetsAny({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, false))
                << "round " << round << ", area " << query;
        }
    }
}

// Marks are forgotten on every reset, whether the device keeps its size or takes another:
// the small items marked all over one frame's device meet nothing after it.
TEST(FootprintGridTest, ResetForgetsEveryMarkAtTheSameSizeOrAnother) {
    const std::vector<std::pair<int, int>> sizes{{300, 230}, {300, 230}, {48, 48}, {48, 48}, {0, 0}, {300, 230}};
    FootprintGrid grid;
    for (std::size_t step = 0; step < sizes.size(); ++step) {
        const auto [width, height] = sizes[step];
        grid.Reset(width, height);
        DrawList list;
        for (int y = 2; y < 300; y += 9) {
            for (int x = 2; x < 300; x += 9) {
                const auto fx = static_cast<float>(x);
                const auto fy = static_cast<float>(y);
                AddItem(list, nullptr, {{fx, fy}, {fx + 2, fy}, {fx + 2, fy + 2}, {fx, fy + 2}});
            }
        }
        for (int item = 0; item < list.ItemCount(); ++item) {
            ASSERT_FALSE(Meets(grid, list, item)) << "step " << step << ", item " << item;
        }
        ASSERT_FALSE(grid.Meets(RectInt{0, 0, width, height})) << "step " << step;
        for (int item = 0; item < list.ItemCount(); ++item) {
            grid.Mark(list, item, VertexBox::Of(list, item));
        }
        if (width > 0) {
            ASSERT_TRUE(Meets(grid, list, 0)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace platform
