#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/CachedLayer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int Width = 240;
constexpr int Height = 180;

class Random {
public:
    explicit Random(std::uint32_t seed) : _seed(seed) {}
    float Between(float low, float high) {
        _seed = _seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
    }
    int Below(int count) { return std::min(count - 1, static_cast<int>(Between(0.0f, static_cast<float>(count)))); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }

private:
    std::uint32_t _seed;
};

std::shared_ptr<Texture> RandomTexture(Random& random, int width, int height, bool seeThrough, FilterMode filter) {
    auto texture = std::make_shared<Texture>(width, height);
    std::vector<Color32> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back({random.Byte(), random.Byte(), random.Byte(),
                          seeThrough ? random.Byte() : static_cast<std::uint8_t>(255)});
    }
    texture->SetPixels32(pixels);
    texture->SetFilterMode(filter);
    // Both devices upload it.
    texture->SetReadable(true);
    texture->Apply();
    return texture;
}

// An item as a game's renderers make them: quads copied 1:1 at whole and half pixels,
// stretched, tinted, faded or flipped copies, fills, turned quads and lone triangles.
struct Item {
    int kind = 0;
    const Texture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float turn = 0.0f;
    Color32 color;
};

constexpr int Kinds = 7;

void AddItem(DrawList& list, const Item& item) {
    const float u0 = item.kind == 5 ? FarTextureEdge : 0.0f;
    const float u1 = item.kind == 5 ? 0.0f : FarTextureEdge;
    std::vector<RenderVertex> v{{item.x, item.y, item.color, u0, 0.0f},
                                {item.x + item.w, item.y, item.color, u1, 0.0f},
                                {item.x + item.w, item.y + item.h, item.color, u1, FarTextureEdge},
                                {item.x, item.y + item.h, item.color, u0, FarTextureEdge}};
    if (item.kind == 6) {
        // Turned about its first corner.
        for (RenderVertex& corner : v) {
            const float dx = corner.x - item.x;
            const float dy = corner.y - item.y;
            corner.x = item.x + dx - dy * item.turn;
            corner.y = item.y + dy + dx * item.turn;
        }
    }
    const int base = list.AddVertices(v);
    const int quad[] = {0, 1, 2, 0, 2, 3};
    const int triangle[] = {0, 1, 3};
    if (item.kind == 4) {
        list.AddTriangles(item.texture, base, triangle);
    } else {
        list.AddTriangles(item.texture, base, quad);
    }
    list.EndItem();
}

// Frames of random items moving, coming and going under see-through covers (a faded veil of
// one texel, a faded glow stretched over the screen) and an opaque panel that moves now and
// then (the map's pass told what it hides, as RenderSystem tells it), drawn through SDL's software renderer
// over the whole last frame only where they changed, are byte for byte the frames drawn
// whole, and many of them were drawn so. The device's answers decide it: counting every copy
// as drawn alike cut, the copies SDL draws itself (at half a pixel, flipped, small) show as
// differing pixels where the rectangles cut them.
TEST(ClippedDrawingTest, FramesDrawnAgainOnlyWhereTheyChangedAreTheWholeDrawingsPixels) {
    SdlSession sdl;
    SdlSurfaceTarget partTarget(Width, Height);
    SdlSurfaceTarget wholeTarget(Width, Height);
    SdlRenderDevice& part = partTarget.Device();
    SdlRenderDevice& whole = wholeTarget.Device();
    Random random(20261220);
    const std::vector<std::shared_ptr<Texture>> textures{
        RandomTexture(random, 24, 16, true, FilterMode::Bilinear),
        RandomTexture(random, 17, 9, false, FilterMode::Point),
        RandomTexture(random, 40, 30, true, FilterMode::Point),
        RandomTexture(random, 1, 1, true, FilterMode::Bilinear),
        RandomTexture(random, 1, 1, false, FilterMode::Bilinear),
        RandomTexture(random, 31, 23, false, FilterMode::Bilinear)};
    const auto randomItem = [&] {
        Item item;
        item.kind = random.Below(Kinds);
        const Texture* texture =
            random.Below(5) == 0 ? nullptr : textures[static_cast<std::size_t>(random.Below(6))].get();
        item.texture = texture;
        item.x = random.Between(-20.0f, static_cast<float>(Width));
        item.y = random.Between(-20.0f, static_cast<float>(Height));
        if (random.Below(2) == 0) {
            item.x = static_cast<float>(static_cast<int>(item.x)) + (random.Below(2) == 0 ? 0.0f : 0.5f);
            item.y = static_cast<float>(static_cast<int>(item.y)) + (random.Below(2) == 0 ? 0.0f : 0.5f);
        }
        const bool oneToOne = item.kind <= 1 && texture != nullptr;
        item.w = oneToOne ? static_cast<float>(texture->Width()) : random.Between(2.0f, 90.0f);
        item.h = oneToOne ? static_cast<float>(texture->Height()) : random.Between(2.0f, 70.0f);
        item.turn = random.Between(-0.4f, 0.4f);
        const bool tinted = item.kind == 2 || item.kind == 3;
        item.color = tinted ? Color32{random.Byte(), random.Byte(), random.Byte(),
                                      item.kind == 3 ? random.Byte() : static_cast<std::uint8_t>(255)}
                            : Color32{255, 255, 255, 255};
        if (texture == nullptr) {
            item.color.a = random.Byte();
        }
        return item;
    };
    std::vector<Item> under;
    std::vector<Item> over;
    for (int i = 0; i < 40; ++i) {
        under.push_back(randomItem());
    }
    for (int i = 0; i < 12; ++i) {
        over.push_back(randomItem());
    }
    // The sea stretched from a small texture under everything; over the screen a faded veil
    // of one texel and a faded glow stretched past the screen's edges.
    const Item sea{2, textures[5].get(), -30.0f, -40.0f, Width + 70.0f, Height + 90.0f, 0.0f, {255, 255, 255, 255}};
    const Item veil{3, textures[3].get(), 0.0f, 0.0f, Width, Height, 0.0f, {0, 0, 0, 102}};
    const Item glow{3, textures[0].get(), -0.5f, 0.0f, Width + 1.0f, Height, 0.0f, {255, 255, 255, 102}};
    CachedLayer layer;
    int partial = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // A few items move a little each frame, now and then one comes or goes.
        for (int moved = 0; moved < 1 + random.Below(3); ++moved) {
            Item& item = under[static_cast<std::size_t>(random.Below(static_cast<int>(under.size())))];
            item.x += random.Between(-3.0f, 3.0f);
            item.y += random.Between(-3.0f, 3.0f);
        }
        if (random.Below(10) == 0) {
            under[static_cast<std::size_t>(random.Below(static_cast<int>(under.size())))] = randomItem();
        }
        if (random.Below(25) == 0) {
            over[static_cast<std::size_t>(random.Below(static_cast<int>(over.size())))] = randomItem();
        }
        DrawList map;
        AddItem(map, sea);
        for (const Item& item : under) {
            AddItem(map, item);
        }
        DrawList cover;
        AddItem(cover, veil);
        AddItem(cover, glow);
        const float step = static_cast<float>(frame / 60);
        AddItem(cover, {2, textures[1].get(), 30.0f + 25.0f * step, 20.0f + 15.0f * step, 70.0f, 45.0f, 0.0f,
                        {255, 255, 255, 255}});
        for (const Item& item : over) {
            AddItem(cover, item);
        }
        part.SetClip(RectInt{0, 0, Width, Height});
        std::vector<RectInt> hidden = part.Occluders(cover);
        ASSERT_FALSE(hidden.empty());
        const std::vector<CachedLayer::Pass> passes{
            {1, {0, 0, Width, Height}, Color32{20, 40, 60, 255}, &map, false, std::move(hidden)},
            {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        layer.Draw(part, false, passes, [](std::size_t) {});
        CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
        part.SetClip(std::nullopt);
        whole.SetClip(std::nullopt);
        const Image drawn = part.ReadPixels({0, 0, Width, Height});
        const Image expected = whole.ReadPixels({0, 0, Width, Height});

        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                differing += drawn.GetPixel(x, y) == expected.GetPixel(x, y) ? 0 : 1;
            }
        }
        ASSERT_EQ(differing, 0) << "frame " << frame;
        if (!layer.DrewWhole() && !layer.Redrawn().empty()) {
            ++partial;
        }
        part.Present();
        whole.Present();
    }
    EXPECT_GT(partial, 40) << partial;
}

}  // namespace
}  // namespace platform
