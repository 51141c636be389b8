#include "platform/render/shifted_copy.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PictureSeams.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {
namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : _seed(seed) {}
    int Below(int count) {
        _seed = _seed * 1664525u + 1013904223u;
        return static_cast<int>((_seed >> 8) % static_cast<std::uint32_t>(count));
    }

private:
    std::uint32_t _seed;
};

// Flat rectangles of a few colours over a ground, some a pixel wide, some specks.
Image FlatImage(Random& random, int width, int height) {
    const auto colour = [&] {
        return Color32{static_cast<std::uint8_t>(random.Below(3) * 100), 40, static_cast<std::uint8_t>(random.Below(2) * 90),
                       255};
    };
    Image image(width, height, colour());
    for (int rect = 0; rect < 7; ++rect) {
        const int x0 = random.Below(width);
        const int y0 = random.Below(height);
        const int x1 = std::min(width, x0 + 1 + random.Below(width / 2));
        const int y1 = std::min(height, y0 + 1 + random.Below(height / 2));
        const Color32 fill = colour();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                image.SetPixel(x, y, fill);
            }
        }
    }
    return image;
}

PictureSeams SeamsOf(const Image& image, int bandRows) {
    PictureSeams seams(image.Width(), image.Height());
    for (int top = 0; top < image.Height(); top += bandRows) {
        Image band(image.Width(), std::min(bandRows, image.Height() - top));
        band.Blit(image, 0, -top);
        seams.Take(band);
    }
    return seams;
}

// Each row of the area one colour, and each column, counted pixel by pixel.
bool RowsFlatByHand(const Image& image, RectInt area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (!(image.GetPixel(x, y) == image.GetPixel(area.x, y))) {
                return false;
            }
        }
    }
    return true;
}

bool ColumnsFlatByHand(const Image& image, RectInt area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (!(image.GetPixel(x, y) == image.GetPixel(x, area.y))) {
                return false;
            }
        }
    }
    return true;
}

// Areas anywhere inside a picture wider than two words of seams, read in bands of several
// heights: the seams tell each row and each column of one colour exactly as the pixels do,
// and so do the area's rows folded into one (a band of rows asked along its length).
TEST(PictureSeamsTest, TellRowsAndColumnsOfOneColourAsThePixelsDo) {
    Random random(11);
    for (const int bandRows : {1, 7, 64}) {
        SCOPED_TRACE(bandRows);
        const Image image = FlatImage(random, 150, 40);
        const PictureSeams seams = SeamsOf(image, bandRows);
        ASSERT_TRUE(seams.Complete());
        PictureSeams::Band band;
        int flat = 0;
        for (int i = 0; i < 3000; ++i) {
            const int x = random.Below(150);
            const int y = random.Below(40);
            const RectInt area{x, y, 1 + random.Below(150 - x), 1 + random.Below(std::min(12, 40 - y))};
            ASSERT_EQ(seams.RowsFlat(area), RowsFlatByHand(image, area)) << area.x << "," << area.y << " " << area.width << "x" << area.height;
            ASSERT_EQ(seams.ColumnsFlat(area), ColumnsFlatByHand(image, area)) << area.x << "," << area.y << " " << area.width << "x" << area.height;
            seams.Fold(area.y, area.height, band);
            ASSERT_EQ(band.RowsFlat(area.x, area.width), RowsFlatByHand(image, area)) << area.x << "," << area.y << " " << area.width << "x" << area.height;
            ASSERT_EQ(band.ColumnsFlat(area.x, area.width), ColumnsFlatByHand(image, area)) << area.x << "," << area.y << " " << area.width << "x" << area.height;
            flat += seams.RowsFlat(area) ? 1 : 0;
        }
        EXPECT_GT(flat, 100);
    }
}

// What the seams cannot tell counts as not of one colour.
TEST(PictureSeamsTest, AreasOutsideThePictureOrAPictureNotTakenWholeAreNotFlat) {
    const Image image(20, 10, {9, 9, 9, 255});
    const PictureSeams whole = SeamsOf(image, 4);
    EXPECT_TRUE(whole.RowsFlat({0, 0, 20, 10}));
    PictureSeams::Band band;
    for (const RectInt area : {RectInt{-1, 0, 3, 3}, RectInt{18, 0, 3, 3}, RectInt{0, 8, 3, 3}, RectInt{2, 2, 0, 3},
                               RectInt{0, -1, 3, 3}}) {
        EXPECT_FALSE(whole.RowsFlat(area));
        EXPECT_FALSE(whole.ColumnsFlat(area));
        whole.Fold(area.y, area.height, band);
        EXPECT_FALSE(band.RowsFlat(area.x, area.width));
        EXPECT_FALSE(band.ColumnsFlat(area.x, area.width));
    }
    PictureSeams half(20, 10);
    half.Take(Image(20, 5, {9, 9, 9, 255}));
    EXPECT_FALSE(half.RowsFlat({0, 0, 3, 3}));
    half.Fold(0, 3, band);
    EXPECT_FALSE(band.RowsFlat(0, 3));
    PictureSeams narrow(20, 10);
    narrow.Take(Image(19, 10, {9, 9, 9, 255}));
    narrow.Take(Image(20, 10, {9, 9, 9, 255}));
    EXPECT_FALSE(narrow.Complete());
}

// The picture's quad as a game's renderer makes it: corners clockwise from the upper left, the
// far texture coordinates a hair inside, the diagonal from the upper left.
struct Quad {
    const Texture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    Color32 color{255, 255, 255, 255};
    float u0 = 0.0f;
    float u1 = FarTextureEdge;
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
};

DrawList ListOf(const Quad& quad) {
    DrawList list;
    const RenderVertex corners[] = {{quad.x, quad.y, quad.color, quad.u0, 0.0f},
                                    {quad.x + quad.w, quad.y, quad.color, quad.u1, 0.0f},
                                    {quad.x + quad.w, quad.y + quad.h, quad.color, quad.u1, FarTextureEdge},
                                    {quad.x, quad.y + quad.h, quad.color, quad.u0, FarTextureEdge}};
    const int base = list.AddVertices(corners);
    list.AddTriangles(quad.texture, base, quad.indices);
    list.EndItem();
    return list;
}

constexpr RectInt Screen{0, 0, 100, 70};
constexpr int Margin = 5;

// A picture of flat rectangles moved by up to two pixels either way, along an axis or
// aslant, its corners now and then a hair off whole pixels: every pixel of the screen whose
// texel differs between the frames lies in a tile the copy names, and the tiles are far
// fewer than the screen's.
TEST(ShiftedCopyTest, NamesEveryTileWhosePixelsTheMoveChanges) {
    Random random(5);
    const Image image = FlatImage(random, Screen.width + 2 * Margin, Screen.height + 2 * Margin);
    Texture picture(image.Width(), image.Height());
    const PictureSeams seams = SeamsOf(image, 16);
    std::int64_t named = 0;
    int moves = 0;
    for (int step = 0; step < 400; ++step) {
        const int fromX = random.Below(5) - 2;
        const int fromY = random.Below(5) - 2;
        const int toX = std::clamp(fromX + random.Below(5) - 2, -2, 2);
        const int toY = std::clamp(fromY + random.Below(5) - 2, -2, 2);
        const float hair = static_cast<float>(random.Below(9) - 4) * 1.0e-3f;
        const auto at = [&](int x, int y) {
            return Quad{&picture, static_cast<float>(x - Margin) + hair, static_cast<float>(y - Margin) - hair,
                        static_cast<float>(image.Width()), static_cast<float>(image.Height())};
        };
        std::vector<RectInt> changed;
        ASSERT_TRUE(ShiftedCopyChanges(ListOf(at(fromX, fromY)), 0, ListOf(at(toX, toY)), 0, seams, Screen, changed));
        for (int y = 0; y < Screen.height; ++y) {
            for (int x = 0; x < Screen.width; ++x) {
                if (image.GetPixel(x - fromX + Margin, y - fromY + Margin) ==
                    image.GetPixel(x - toX + Margin, y - toY + Margin)) {
                    continue;
                }
                ASSERT_TRUE(std::any_of(changed.begin(), changed.end(),
                                        [&](RectInt rect) { return Holds(rect, {x, y, 1, 1}); }))
                    << "pixel " << x << "," << y << " moved " << fromX << "," << fromY << " to " << toX << "," << toY;
            }
        }
        for (const RectInt& rect : changed) {
            EXPECT_TRUE(Holds(Screen, rect));
            named += static_cast<std::int64_t>(rect.width) * rect.height;
        }
        moves += fromX != toX || fromY != toY ? 1 : 0;
        if (fromX == toX && fromY == toY) {
            EXPECT_TRUE(changed.empty());
        }
    }
    EXPECT_LT(static_cast<double>(named) / moves, 0.8 * Screen.width * Screen.height);
}

// Whatever is not a 1:1 copy of the picture on whole pixels over the whole screen, the same
// in both frames but for where it stands, leaves the item's change whole.
TEST(ShiftedCopyTest, AnyOtherChangeOfTheItemIsLeftWhole) {
    const Image image(110, 80, {30, 60, 90, 255});
    Texture picture(110, 80);
    Texture other(110, 80);
    Texture smaller(100, 80);
    const PictureSeams seams = SeamsOf(image, 80);
    const Quad then{&picture, -5.0f, -5.0f, 110.0f, 80.0f};
    const auto moved = [&](auto change) {
        Quad quad = then;
        quad.x += 1.0f;
        change(quad);
        return quad;
    };
    const std::vector<std::pair<std::string, Quad>> cases{
        {"stretched", moved([](Quad& q) { q.w = 120.0f; })},
        {"at half a pixel", moved([](Quad& q) { q.x += 0.5f; })},
        {"its first texel between texels", moved([](Quad& q) { q.u0 = 0.3f / 110.0f; })},
        {"flipped", moved([](Quad& q) { std::swap(q.u0, q.u1); })},
        {"short of the screen's edge", moved([](Quad& q) { q.x += 4.0f; })},
        {"tinted otherwise", moved([](Quad& q) { q.color = {255, 255, 255, 200}; })},
        {"another picture", moved([&](Quad& q) { q.texture = &other; })},
        {"a picture of another size", moved([&](Quad& q) { q.texture = &smaller; })},
        {"untextured", moved([](Quad& q) { q.texture = nullptr; })},
        {"not sharing a diagonal", moved([](Quad& q) { q.indices = {0, 1, 2, 1, 2, 3}; })},
        {"three triangles", moved([](Quad& q) { q.indices = {0, 1, 2, 0, 2, 3, 0, 1, 3}; })}};
    std::vector<RectInt> changed;
    ASSERT_TRUE(ShiftedCopyChanges(ListOf(then), 0, ListOf(moved([](Quad&) {})), 0, seams, Screen, changed));
    EXPECT_TRUE(changed.empty());
    for (const auto& [name, now] : cases) {
        EXPECT_FALSE(ShiftedCopyChanges(ListOf(then), 0, ListOf(now), 0, seams, Screen, changed)) << name;
        EXPECT_FALSE(ShiftedCopyChanges(ListOf(now), 0, ListOf(then), 0, seams, Screen, changed)) << name;
    }
}

}  // namespace
}  // namespace platform::test
