/*
 * Draws the same random lists of items in two ways and compares the pixels: once through a kept
 * `CachedLayer` or under a clip, once in full. Seeded random numbers give the textures, the items
 * and their moves, and `AddItem` turns an item into vertices and triangles. Two of the checks play
 * frames on a pair of devices of the same size, stop at the first frame that differs, and count
 * how often the layer got by with less than a full redraw. The third takes one device and its
 * off-screen targets, draws items under clips grown to what the device asks for, and returns the
 * cases where a clip had to grow.
 */
#include "tests/platform/backend/sdl/clip_checks.hpp"

#include "platform/render/CachedLayer.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/PictureSeams.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// A linear congruential generator with its state in one word. The numbers depend on the seed and
// on how many were drawn before, so an added or removed draw changes whatever is made after it.
class Random {
public:
    explicit Random(std::uint32_t seed) : _seed(seed) {}
    float Between(float low, float high) {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
        _seed = _seed * 1664525u + 1013904223u;
        // Takes the upper 24 bits, which a float holds exactly, as a fraction from 0 to just below
        // 1. With `low` -20 and `high` 20, a fraction of 0.25 gives -10.
        return low + (high - low) * static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
    }
    // Gives 0 to `count` - 1, the clamp holding whatever the float rounding does. `count` must be
    // at least 1, as 0 would give -1.
    int Below(int count) { return std::min(count - 1, static_cast<int>(Between(0.0f, static_cast<float>(count)))); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }

private:
    std::uint32_t _seed;
};

// A see-through texture takes four draws a pixel and an opaque one three, so changing a texture's
// size or kind also changes the items made after it.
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
// stretched, tinted, faded or flipped copies, fills, turned quads and lone triangles. Kinds 0
// and 1 copy the texture (1:1 where one is drawn from it), 2 tints it, 3 tints and fades it,
// 4 is the quad's first triangle alone, 5 flips it, 6 turns it about its first corner.
struct Item {
    int kind = 0;
    // Not owned: the texture has to outlive the item and the lists made from it. Null makes a fill
    // in `color`.
    const Texture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // Read for kind 6 alone. It is a slope, not an angle: a corner moves by this share of its
    // offset, so the quad also grows a little, by about 1.04 at 0.3.
    float turn = 0.0f;
    Color32 color;
};

// The bound handed to `Below`, so random kinds run from 0 to 6; a new kind needs it raised.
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
            // Both offsets are taken before the corner is written, since each new coordinate needs
            // both old ones. For a quad of 80 by 60 at (70.4, 20.6) with a turn of 0.3, the second
            // corner goes to (150.4, 44.6) and the fourth to (52.4, 80.6).
            const float dx = corner.x - item.x;
            const float dy = corner.y - item.y;
            corner.x = item.x + dx - dy * item.turn;
            corner.y = item.y + dy + dx * item.turn;
        }
    }
    const int base = list.AddVertices(v);
    // Corners run from the first along the top and back along the bottom. The quad is split from
    // corner 0 to corner 2, while the lone triangle takes corners 0, 1 and 3, so its slanting edge
    // lies on the other diagonal.
    const int quad[] = {0, 1, 2, 0, 2, 3};
    const int triangle[] = {0, 1, 3};
    if (item.kind == 4) {
        list.AddTriangles(item.texture, base, triangle);
    } else {
        list.AddTriangles(item.texture, base, quad);
    }
    // Closes the item here, so a list made by one call holds exactly one, at index 0;
    // `CheckClippedItems` counts on that.
    list.EndItem();
}

}  // namespace

// Gives both devices the same passes, so a difference comes from what the layer kept and left
// undrawn. Both must have the same size, as `part`'s is used to read `whole`. With `colourSteps`
// set, red, green and blue may each differ by that many steps; without it pixels must be equal.
RandomFrames DrawRandomFramesBothWays(RenderDevice& part, RenderDevice& whole, int frames, std::optional<int> colourSteps) {
    const int width = part.Width();
    const int height = part.Height();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Random random(20261220);
    // The order matters: the sea, the veil, the glow and the panels below pick theirs by index.
    // The vector also keeps the textures alive for the plain pointers in the items.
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
        item.x = random.Between(-20.0f, w);
        item.y = random.Between(-20.0f, h);
        // Half of the items are put on a whole or half pixel. The cast cuts towards zero, so -12.7
        // becomes -12 or -11.5.
        if (random.Below(2) == 0) {
            item.x = static_cast<float>(static_cast<int>(item.x)) + (random.Below(2) == 0 ? 0.0f : 0.5f);
            item.y = static_cast<float>(static_cast<int>(item.y)) + (random.Below(2) == 0 ? 0.0f : 0.5f);
        }
        // Only these kinds with a texture take its exact size, which makes them 1:1 copies; the
        // others are stretched.
        const bool oneToOne = item.kind <= 1 && texture != nullptr;
        item.w = oneToOne ? static_cast<float>(texture->Width()) : random.Between(2.0f, 90.0f);
        item.h = oneToOne ? static_cast<float>(texture->Height()) : random.Between(2.0f, 70.0f);
        item.turn = random.Between(-0.4f, 0.4f);
        const bool tinted = item.kind == 2 || item.kind == 3;
        item.color = tinted ? Color32{random.Byte(), random.Byte(), random.Byte(),
                                      item.kind == 3 ? random.Byte() : static_cast<std::uint8_t>(255)}
                            : Color32{255, 255, 255, 255};
        // A fill gets a random alpha whatever its kind, so untinted fills are white at varying
        // strength.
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
    // Small enough to stay behind the map's panel of 90 by 70 unless turned: the furthest offset
    // is 57 across and 37 down, and with 30 more that is 87 and 67.
    std::vector<Item> beneath;
    for (int i = 0; i < 4; ++i) {
        beneath.push_back(randomItem());
        beneath.back().w = random.Between(4.0f, 30.0f);
        beneath.back().h = random.Between(4.0f, 30.0f);
    }
    // The sea stretched from a small texture under everything; over the screen a faded veil
    // of one texel and a faded glow stretched past the screen's edges.
    const Item sea{2, textures[5].get(), -30.0f, -40.0f, w + 70.0f, h + 90.0f, 0.0f, {255, 255, 255, 255}};
    const Item veil{3, textures[3].get(), 0.0f, 0.0f, w, h, 0.0f, {0, 0, 0, 102}};
    const Item glow{3, textures[0].get(), -0.5f, 0.0f, w + 1.0f, h, 0.0f, {255, 255, 255, 102}};
    // Lives across the frames, since what it kept from the last one is what is being tested.
    CachedLayer layer;
    RandomFrames drawn;
    for (int frame = 0; frame < frames; ++frame) {
        // A few items move a little each frame, now and then one comes or goes.
        for (int moved = 0; moved < 1 + random.Below(3); ++moved) {
            // The loop's bound is drawn again at each test, so at least one item moves and at most
            // three, and the same one may be picked twice. The moves are fractions of a pixel, so
            // items leave the whole and half pixels they began on.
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
        // An opaque panel of the map's own that moves now and then and is faded for a while,
        // over items that move under it every frame, but the first, which now and then stays a
        // while partly out from under it.
        const int phase = frame / 45;
        // Steps through x of 110, 90 and 70, changing every 45 frames. It is see-through in one
        // phase of four, first in frames 135 to 179, when the items beneath have to show again.
        const Item panel{2, textures[1].get(), 110.0f - 20.0f * static_cast<float>(phase % 3), 70.0f, 90.0f, 70.0f, 0.0f,
                         {255, 255, 255, static_cast<std::uint8_t>(phase % 4 == 3 ? 170 : 255)}};
        for (std::size_t k = 0; k < beneath.size(); ++k) {
            Item item = beneath[k];
            // Item `k` moves `k` + 3 pixels a frame, wrapping at 55 across and 35 down. Item 1 in
            // frame 10 has a step of 40, so it sits 43 right of the panel's corner and 8 below it.
            const int step = frame * static_cast<int>(k + 3);
            // The first item stands still at the panel's right side for 20 frames, then moves
            // under it for the next 20.
            const bool out = k == 0 && frame / 20 % 2 == 0;
            item.x = panel.x + 3.0f + static_cast<float>(out ? 80 : step % 55);
            item.y = panel.y + 3.0f + static_cast<float>(out ? 20 : step % 35);
            AddItem(map, item);
        }
        AddItem(map, panel);
        DrawList cover;
        AddItem(cover, veil);
        AddItem(cover, glow);
        // An opaque panel that moves now and then.
        const float step = static_cast<float>(frame / 60);
        AddItem(cover, {2, textures[1].get(), 30.0f + 25.0f * step, 20.0f + 15.0f * step, 70.0f, 45.0f, 0.0f,
                        {255, 255, 255, 255}});
        for (const Item& item : over) {
            AddItem(cover, item);
        }
        // The map's pass told what the covers hide, as RenderSystem tells it.
        part.SetClip(RectInt{0, 0, width, height});
        // Asked of the cover alone, as it is drawn after the map and so can hide it. This has to
        // come before the passes are built, which take the rectangles over.
        std::vector<RectInt> hidden = part.Occluders(cover);
        drawn.hidden += hidden.empty() ? 0 : 1;
        // The passes point at `map` and `cover`, which must live until both devices have drawn.
        // Only the first clears; the second paints over its result.
        const std::vector<CachedLayer::Pass> passes{
            {1, {0, 0, width, height}, Color32{20, 40, 60, 255}, &map, false, std::move(hidden)},
            {2, {0, 0, width, height}, std::nullopt, &cover, false, {}}};
        layer.Draw(part, false, passes, [](std::size_t) {});
        CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
        part.SetClip(std::nullopt);
        whole.SetClip(std::nullopt);
        const Image inPart = part.ReadPixels({0, 0, width, height});
        const Image expected = whole.ReadPixels({0, 0, width, height});
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color32 a = inPart.GetPixel(x, y);
                const Color32 b = expected.GetPixel(x, y);
                // Alpha is left out when steps are allowed. The channels are subtracted as ints,
                // so a negative difference is not wrapped.
                const bool alike = colourSteps ? std::abs(a.r - b.r) <= *colourSteps &&
                                                     std::abs(a.g - b.g) <= *colourSteps &&
                                                     std::abs(a.b - b.b) <= *colourSteps
                                               : a == b;
                differing += alike ? 0 : 1;
            }
        }
        // Stops here because later frames build on what the layer kept and could repeat the same
        // fault. The counts returned then cover only the frames before.
        if (differing != 0) {
            ADD_FAILURE() << "frame " << frame << ": " << differing << " pixels differ";
            return drawn;
        }
        // Counts frames that redrew something but not everything. A full redraw, or none, says
        // nothing about how parts fit together.
        if (!layer.DrewWhole() && !layer.Redrawn().empty()) {
            ++drawn.partial;
        }
        part.Present();
        whole.Present();
    }
    return drawn;
}

namespace {

// `area` must lie within both images; an empty one gives 0.
int Differing(const Image& a, const Image& b, RectInt area) {
    int differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
        }
    }
    return differing;
}

// Clips through the box at several places: its left half, a strip a pixel wide down its
// middle, its top third, a rectangle inside it, one over its lower right corner.
std::vector<std::pair<std::string, RectInt>> ClipsThrough(RectInt box) {
    // For a box at (40, 30) of 70 by 50 the middle is (75, 55): the left half ends at column 74,
    // the strip is column 75 and the corner starts at column 76.
    const int midX = box.x + box.width / 2;
    const int midY = box.y + box.height / 2;
    // The margins of 2 take in pixels just outside the box, so paint spilling past the bounds is
    // seen too. A clip may reach off the screen, and the caller cuts it.
    return {{"left half", {box.x - 2, box.y - 2, box.width / 2 + 2, box.height + 4}},
            {"strip", {midX, box.y - 2, 1, box.height + 4}},
            {"top third", {box.x - 2, box.y - 2, box.width + 4, box.height / 3 + 2}},
            {"inside", {box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2}},
            {"corner", {midX + 1, midY + 1, box.width, box.height}}};
}

}  // namespace

// The picture of each item drawn on the screen without a clip is the reference. The off-screen
// results are copied back to the screen and read there, so all the comparisons use the same read
// back. Returns the item and clip of each case where the clip had to grow.
std::vector<std::string> CheckClippedItems(RenderDevice& screen) {
    const int width = screen.Width();
    const int height = screen.Height();
    const RectInt all{0, 0, width, height};
    Random random(7);
    const auto seeThrough = RandomTexture(random, 24, 16, true, FilterMode::Point);
    const auto opaque = RandomTexture(random, 17, 9, false, FilterMode::Point);
    const auto linear = RandomTexture(random, 31, 23, true, FilterMode::Bilinear);
    const auto texel = RandomTexture(random, 1, 1, false, FilterMode::Bilinear);
    const Color32 white{255, 255, 255, 255};
    // The 1:1 copies must have the very size of their textures (17 by 9, 24 by 16, 31 by 23), or
    // they would turn into stretched ones. Positions such as 40.3 put edges inside a pixel.
    const std::vector<std::pair<std::string, Item>> items{
        {"lone triangle", {4, nullptr, 40.3f, 30.7f, 70.6f, 50.2f, 0.0f, {200, 90, 40, 150}}},
        {"see-through fill", {0, nullptr, 40.3f, 30.7f, 70.6f, 50.2f, 0.0f, {30, 200, 90, 120}}},
        {"opaque fill", {0, nullptr, 40.5f, 30.5f, 70.0f, 50.0f, 0.0f, {30, 60, 220, 255}}},
        {"1:1 copy", {0, opaque.get(), 60.0f, 50.0f, 17.0f, 9.0f, 0.0f, white}},
        {"1:1 see-through copy at half a pixel", {0, seeThrough.get(), 60.5f, 50.5f, 24.0f, 16.0f, 0.0f, white}},
        {"1:1 linear copy at half a pixel", {0, linear.get(), 60.5f, 50.0f, 31.0f, 23.0f, 0.0f, white}},
        {"stretched copy", {0, seeThrough.get(), 33.2f, 21.9f, 101.3f, 77.7f, 0.0f, white}},
        {"stretched linear copy", {0, linear.get(), 33.2f, 21.9f, 101.3f, 77.7f, 0.0f, white}},
        {"flipped copy", {5, linear.get(), 33.5f, 22.0f, 90.0f, 60.0f, 0.0f, white}},
        {"tinted copy", {2, opaque.get(), 33.2f, 21.9f, 101.3f, 77.7f, 0.0f, {180, 220, 90, 255}}},
        {"faded copy", {3, linear.get(), 33.2f, 21.9f, 101.3f, 77.7f, 0.0f, {255, 200, 255, 110}}},
        {"turned quad", {6, linear.get(), 70.4f, 20.6f, 80.0f, 60.0f, 0.3f, white}},
        {"faded texel stretched", {3, texel.get(), 20.0f, 10.0f, 150.0f, 120.0f, 0.0f, {0, 0, 0, 102}}},
        {"quad past the screen", {2, linear.get(), -30.0f, -40.0f, width + 70.0f, height + 90.0f, 0.0f, white}}};
    const Color32 ground{20, 40, 60, 255};
    auto target = screen.CreateOffscreen(width, height);
    auto copy = screen.CreateOffscreen(width, height);
    // A plain failure and a return, as googletest's ASSERT macros cannot be used in a function
    // that returns a value.
    if (!target || !copy) {
        ADD_FAILURE() << "no off-screen target";
        return {};
    }
    std::vector<std::string> grown;
    for (const auto& [name, item] : items) {
        DrawList list;
        AddItem(list, item);
        screen.SetClip(std::nullopt);
        screen.Clear(ground, all);
        screen.Draw(list);
        const Image whole = screen.ReadPixels(all);
        // First without a clip: if the target already differs from the screen here, the clipped
        // cases below say nothing about clipping.
        target->SetClip(std::nullopt);
        target->Clear(ground, all);
        target->Draw(list);
        screen.CopyOffscreen(*target, all);
        EXPECT_EQ(Differing(screen.ReadPixels(all), whole, all), 0) << name << " drawn whole off the screen";
        for (const auto& [where, cut] : ClipsThrough(PaintBounds(list, 0, all))) {
            // Grown as a kept layer grows a part it draws again, until it holds what the
            // device needs.
            RectInt clip = Intersection(cut, all);
            // Asks again after growing, since a larger clip may need more in turn. A strip at
            // column 75 that needs columns 70 to 79 becomes those ten columns, and the loop ends
            // once the need is empty or held.
            for (RectInt need = screen.ClipMustHold(list, 0, clip); !need.Empty() && !Holds(clip, need);
                 need = screen.ClipMustHold(list, 0, clip)) {
                clip = Union(clip, need);
            }
            if (clip != Intersection(cut, all)) {
                grown.push_back(name + ", " + where);
            }
            // The clear goes over the whole target before the clip is set, so nothing of the
            // previous clip's drawing stays. Outside the clip the target is bare ground, which is
            // why only the clip's area is compared.
            target->SetClip(std::nullopt);
            target->Clear(ground, all);
            target->SetClip(clip);
            target->Draw(list);
            target->SetClip(std::nullopt);
            screen.CopyOffscreen(*target, all);
            EXPECT_EQ(Differing(screen.ReadPixels(all), whole, clip), 0) << name << " under a clip, " << where;
            // The kept frame's copy of its own pieces.
            copy->SetClip(std::nullopt);
            // Wiped for each clip, so pixels copied for the one before cannot stand in for those
            // this copy should bring.
            copy->Clear({0, 0, 0, 0}, all);
            copy->SetClip(clip);
            copy->CopyOffscreen(*target, clip);
            copy->SetClip(std::nullopt);
            screen.CopyOffscreen(*copy, all);
            EXPECT_EQ(Differing(screen.ReadPixels(all), whole, clip), 0) << name << " copied under a clip, " << where;
        }
        screen.Present();
    }
    return grown;
}

namespace {

// Flat regions of a few colours: a ground, rectangles, half-planes across it whose borders
// run aslant, and specks of one pixel.
std::vector<Color32> FlatPicture(Random& random, int width, int height) {
    const auto colour = [&] { return Color32{random.Byte(), random.Byte(), random.Byte(), 255}; };
    // `colour` is called once here, so the whole ground has one colour.
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour());
    const auto at = [&](int x, int y) -> Color32& {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    for (int plane = 0; plane < 1; ++plane) {
        // Fills the side of the line ax + by = c where the sum is greater. `c` is the value at the
        // picture's middle, moved by up to 0.3 of width plus height: at 200 by 100 with a = 1, b =
        // 0 and a shift of 30, the columns past 130 are filled.
        const float a = random.Between(-1.0f, 1.0f);
        const float b = random.Between(-1.0f, 1.0f);
        const float c = random.Between(-0.3f, 0.3f) * static_cast<float>(width + height) +
                        a * static_cast<float>(width) * 0.5f + b * static_cast<float>(height) * 0.5f;
        const Color32 fill = colour();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (a * static_cast<float>(x) + b * static_cast<float>(y) > c) {
                    at(x, y) = fill;
                }
            }
        }
    }
    // Sides are at least 4 pixels unless the picture's edge cuts them. Width and height must be 3
    // or more, so that `Below` gets a count of at least 1.
    for (int rect = 0; rect < 3; ++rect) {
        const int x0 = random.Below(width);
        const int y0 = random.Below(height);
        const int x1 = std::min(width, x0 + 4 + random.Below(width / 3));
        const int y1 = std::min(height, y0 + 4 + random.Below(height / 3));
        const Color32 fill = colour();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                at(x, y) = fill;
            }
        }
    }
    for (int speck = 0; speck < 3; ++speck) {
        at(random.Below(width), random.Below(height)) = colour();
    }
    return pixels;
}

// A dashed line along an arc across the screen, as a missile's path: small see-through quads,
// turned along it, marching along it by `phase` pixels.
void AddDashedArc(DrawList& list, float width, float height, float phase) {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    const Color32 colour{250, 240, 230, 160};
    // Runs from the lower left to the upper right, bowed upwards by an eighth of the height at the
    // middle: at t = 0.5 it is at half the width and 0.375 of the height.
    const auto at = [&](float t) {
        return std::pair{width * (0.1f + 0.8f * t), height * (0.9f - 0.8f * t) - height * 0.5f * t * (1.0f - t)};
    };
    constexpr int Steps = 400;
    float along = 0.0f;
    for (int step = 0; step < Steps; ++step) {
        const auto [x0, y0] = at(static_cast<float>(step) / Steps);
        const auto [x1, y1] = at(static_cast<float>(step + 1) / Steps);
        const float length = std::hypot(x1 - x0, y1 - y0);
        // The length up to this step's end. A dash begins where this plus `phase` has just passed
        // a multiple of 12, so the remainder is no longer than the step: with steps of 1 pixel,
        // 24.4 leaves 0.4 and begins one, 25.4 leaves 1.4 and does not. A growing phase moves the
        // dashes back towards the start.
        along += length;
        // A dash of 6 pixels every 12, 3 wide.
        if (std::fmod(along + phase, 12.0f) > length || length <= 0.0f) {
            continue;
        }
        // The unit direction of the step; a step of no length was skipped above, so this does not
        // divide by zero. Below, `a` goes along the path and `b` across it.
        const float dx = (x1 - x0) / length;
        const float dy = (y1 - y0) / length;
        const auto base = static_cast<int>(vertices.size());
        for (const auto& [a, b] : {std::pair{0.0f, -1.5f}, {6.0f, -1.5f}, {6.0f, 1.5f}, {0.0f, 1.5f}}) {
            vertices.push_back({x0 + dx * a - dy * b, y0 + dy * a + dx * b, colour, 0.0f, 0.0f});
        }
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + corner);
        }
    }
    // All the dashes go in as one item, so its bounds span much of the screen though it paints
    // little of it.
    const int first = list.AddVertices(vertices);
    list.AddTriangles(nullptr, first, indices);
    list.EndItem();
}

}  // namespace

// Like the random frames, but for a picture that covers the screen and drifts by whole pixels,
// with its seams told to the layer. The pixels must be equal, with no steps allowed, and both
// devices must have the same size.
DriftFrames DrawDriftingPictureBothWays(RenderDevice& part, RenderDevice& whole, int frames) {
    const int width = part.Width();
    const int height = part.Height();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    constexpr int Margin = 6;
    Random random(20261221);
    auto picture = std::make_shared<Texture>(width + 2 * Margin, height + 2 * Margin);
    picture->SetFilterMode(FilterMode::Point);
    picture->SetReadable(true);
    std::shared_ptr<PictureSeams> seams;
    CachedLayer layer;
    // New pixels, new seams and telling the layer belong together and come before the next draw;
    // otherwise the layer would go by the borders of the picture before.
    const auto paint = [&] {
        picture->SetPixels32(FlatPicture(random, picture->Width(), picture->Height()));
        picture->Apply();
        // Taken in bands of an odd height, as a read back hands them.
        seams = std::make_shared<PictureSeams>(picture->Width(), picture->Height());
        // The last band takes the rows left over: 212 rows make five bands of 37 and one of 27.
        // They go in from the top down, as a band carries no row of its own.
        for (int top = 0; top < picture->Height(); top += 37) {
            Image band(picture->Width(), std::min(37, picture->Height() - top));
            for (int y = 0; y < band.Height(); ++y) {
                for (int x = 0; x < band.Width(); ++x) {
                    band.SetPixel(x, y, picture->Pixels().GetPixel(x, top + y));
                }
            }
            seams->Take(band);
        }
        layer.KnowSeams(*picture, seams);
    };
    paint();
    const auto small = [&] {
        return RandomTexture(random, 5 + random.Below(20), 5 + random.Below(20), random.Below(2) == 0,
                             random.Below(2) == 0 ? FilterMode::Point : FilterMode::Bilinear);
    };
    const std::vector<std::shared_ptr<Texture>> textures{small(), small(), small()};
    const auto texel = RandomTexture(random, 1, 1, false, FilterMode::Bilinear);
    const auto glowTexture = RandomTexture(random, 24, 16, true, FilterMode::Bilinear);
    std::vector<Item> over;
    for (int i = 0; i < 3; ++i) {
        const Texture* texture = textures[static_cast<std::size_t>(i)].get();
        over.push_back({i, texture, random.Between(0.0f, w), random.Between(0.0f, h),
                        static_cast<float>(texture->Width()), static_cast<float>(texture->Height()), 0.0f,
                        {255, 255, 255, 255}});
    }
    // Drawn before the opaque picture, which covers it wholly, so it should not be seen in the
    // result.
    const Item under{2, textures[0].get(), 20.0f, 30.0f, 40.0f, 30.0f, 0.0f, {200, 100, 50, 255}};
    const Item veil{3, texel.get(), 0.0f, 0.0f, w, h, 0.0f, {0, 0, 0, 102}};
    const Item glow{3, glowTexture.get(), -0.5f, 0.0f, w + 1.0f, h, 0.0f, {255, 255, 255, 102}};
    int offsetX = 0;
    int offsetY = 0;
    DriftFrames drawn;
    for (int frame = 0; frame < frames; ++frame) {
        const int lastX = offsetX;
        const int lastY = offsetY;
        // Moves up to 2 pixels across and 1 down, held to 4 either way. The picture's left edge
        // then stays between -10 and -2, and its right edge at least 2 past the screen's, so the
        // picture covers the screen throughout.
        offsetX = std::clamp(offsetX + random.Below(5) - 2, -Margin + 2, Margin - 2);
        offsetY = std::clamp(offsetY + random.Below(3) - 1, -Margin + 2, Margin - 2);
        const bool repainted = frame % 60 == 59;
        if (repainted) {
            paint();
        }
        // One frame in 45 puts the picture half a pixel off, where it is no longer a copy at whole
        // pixels.
        const bool half = frame % 45 == 44;
        // In about a third of the frames the picture is off by up to 0.004 of a pixel. Pixel
        // centres still fall in the same texels, so the result must match the whole position's.
        const float hair = random.Below(3) == 0 ? random.Between(-4.0e-3f, 4.0e-3f) : 0.0f;
        const float x = static_cast<float>(offsetX - Margin) + hair + (half ? 0.5f : 0.0f);
        const float y = static_cast<float>(offsetY - Margin) - hair;
        Item drift{0, picture.get(), x, y, static_cast<float>(picture->Width()), static_cast<float>(picture->Height()),
                   0.0f, {255, 255, 255, 255}};
        Item& moving = over[static_cast<std::size_t>(random.Below(static_cast<int>(over.size())))];
        moving.x += static_cast<float>(random.Below(5) - 2);
        moving.y += static_cast<float>(random.Below(5) - 2);
        DrawList map;
        AddItem(map, under);
        AddItem(map, drift);
        // The first overlay is in the map's pass and the others are in the cover, so moves are
        // tried both below and above the veil.
        AddItem(map, over[0]);
        DrawList cover;
        AddItem(cover, veil);
        AddItem(cover, glow);
        for (std::size_t i = 1; i < over.size(); ++i) {
            AddItem(cover, over[i]);
        }
        // Moves the dashes 1.3 pixels a frame, so the cover changes even when the overlays in it
        // stand still.
        AddDashedArc(cover, w, h, static_cast<float>(frame) * 1.3f);
        const std::vector<CachedLayer::Pass> passes{
            {1, {0, 0, width, height}, Color32{20, 40, 60, 255}, &map, false, {}},
            {2, {0, 0, width, height}, std::nullopt, &cover, false, {}}};
        layer.Draw(part, false, passes, [](std::size_t) {});
        CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
        part.SetClip(std::nullopt);
        whole.SetClip(std::nullopt);
        const int differing = Differing(part.ReadPixels({0, 0, width, height}), whole.ReadPixels({0, 0, width, height}),
                                        {0, 0, width, height});
        if (differing != 0) {
            ADD_FAILURE() << "frame " << frame << ": " << differing << " pixels differ";
            return drawn;
        }
        // Counts only moves from one whole position to another under the same picture. Frame 44 is
        // at a half pixel and frame 45 comes back from it, so both are left out; the first frame
        // is too, having nothing kept before it.
        if ((offsetX != lastX || offsetY != lastY) && !repainted && !half && frame % 45 != 0) {
            ++drawn.moved;
            if (!layer.DrewWhole()) {
                ++drawn.movedInPart;
                std::int64_t pixels = 0;
                for (const RectInt& rect : layer.Redrawn()) {
                    pixels += static_cast<std::int64_t>(rect.width) * rect.height;
                }
                // A sum over the frames counted in `movedInPart`, so it has to be divided by that
                // for a mean. On a screen of 200 by 100, rectangles of 20 by 10 and 30 by 40 add
                // 1400 / 20000, or 0.07.
                drawn.redrawnShare += static_cast<double>(pixels) / (w * h);
            }
        }
        part.Present();
        whole.Present();
    }
    return drawn;
}

}  // namespace platform
