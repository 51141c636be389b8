#pragma once

#include "platform/render/RenderDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::test {

// A device with real pixels, where the order of drawing shows: each see-through item paints
// the pixels whose centres each of its quads' boxes holds by mixing its colour into them, so a pixel painted
// twice, out of order or not at all differs; an opaque one paints its colour over them. An
// item whose green is 1 stands for a copy the device samples anew when cut: under a clip
// that cuts it, it paints other values.
class PixelDevice : public RenderDevice {
public:
    PixelDevice(int width, int height, std::uint32_t fill = 0)
        : pixels(static_cast<std::size_t>(width) * height, fill), _width(width), _height(height) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color32 color, RectInt area) override {
        const RectInt cut = Intersection(area, {0, 0, _width, _height});
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            for (int x = cut.x; x < cut.x + cut.width; ++x) {
                At(x, y) = Value(color);
            }
        }
        clearedPixels += static_cast<std::int64_t>(cut.width) * cut.height;
    }
    void SetClip(std::optional<RectInt> area) override { _clip = area; }
    void Draw(const DrawList& list) override {
        for (int item = 0; item < list.ItemCount(); ++item) {
            const std::span<const int> indices = list.ItemIndices(item);
            const Color32 color = list.Vertices()[static_cast<std::size_t>(indices[0])].color;
            const RectInt clip = Clip();
            const bool cut = !Holds(clip, Box(list, item));
            ++itemsDrawn;
            // Each of its quads paints its own box.
            for (std::size_t quad = 0; quad + 6 <= indices.size(); quad += 6) {
                const RectInt painted = Intersection(Box(list.Vertices(), indices.subspan(quad, 6)), clip);
                for (int y = painted.y; y < painted.y + painted.height; ++y) {
                    for (int x = painted.x; x < painted.x + painted.width; ++x) {
                        std::uint32_t& p = At(x, y);
                        p = (color.a == 255 ? 0u : p * 31u) + Value(color) +
                            (cut && color.g == 1 ? static_cast<std::uint32_t>(clip.x + 7) : 0u);
                        ++paints;
                        if (owner != nullptr) {
                            ++owner->offscreenPaints;
                        }
                    }
                }
            }
        }
    }
    RectInt ClipMustHold(const DrawList& list, int item, RectInt clip) const override {
        if (!tells) {
            return RenderDevice::ClipMustHold(list, item, clip);
        }
        const RectInt box = Box(list, item);
        const bool unlike = list.Vertices()[static_cast<std::size_t>(list.ItemIndices(item)[0])].color.g == 1;
        return unlike && !Holds(clip, box) ? RectInt{box.x - 1, box.y - 1, box.width + 2, box.height + 2} : RectInt{};
    }
    // An opaque item paints over its box.
    std::vector<ItemCover> ItemOccluders(const DrawList& list) override {
        std::vector<ItemCover> covers;
        for (int item = list.ItemCount() - 1; item >= 0; --item) {
            if (list.Vertices()[static_cast<std::size_t>(list.ItemIndices(item)[0])].color.a == 255) {
                covers.push_back({item, Intersection(Box(list, item), Clip())});
            }
        }
        return covers;
    }
    Image ReadPixels(RectInt area) override { return Image(area.width, area.height); }
    void Present() override {}
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override {
        auto made = std::make_unique<PixelDevice>(width, height, 0x5EEDu);
        made->tells = tells;
        made->owner = this;
        return made;
    }
    bool CanCopyOffscreen() const override { return true; }
    bool CopyOffscreen(RenderDevice& offscreen, RectInt area) override {
        auto* from = dynamic_cast<PixelDevice*>(&offscreen);
        if (from == nullptr) {
            return false;
        }
        const RectInt cut = Intersection(area, Clip());
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            for (int x = cut.x; x < cut.x + cut.width; ++x) {
                At(x, y) = from->At(x, y);
            }
        }
        copiedPixels += static_cast<std::int64_t>(cut.width) * cut.height;
        if (owner != nullptr) {
            owner->copiedPixels += static_cast<std::int64_t>(cut.width) * cut.height;
        }
        return true;
    }
    std::uint64_t Resets() const override { return resets; }
    std::optional<std::uint64_t> KeptFrame() const override { return kept; }

    // The pixels whose centres the item's triangles' box holds.
    static RectInt Box(const DrawList& list, int item) { return Box(list.Vertices(), list.ItemIndices(item)); }
    static RectInt Box(const std::vector<RenderVertex>& vertices, std::span<const int> indices) {
        float left = 1e9f;
        float top = 1e9f;
        float right = -1e9f;
        float bottom = -1e9f;
        for (const int index : indices) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
        }
        const auto x0 = static_cast<int>(std::ceil(left - 0.5f));
        const auto y0 = static_cast<int>(std::ceil(top - 0.5f));
        const auto x1 = static_cast<int>(std::ceil(right - 0.5f));
        const auto y1 = static_cast<int>(std::ceil(bottom - 0.5f));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    bool tells = true;
    std::uint64_t resets = 0;
    // Set: the device keeps the frame drawn on it, until this changes.
    std::optional<std::uint64_t> kept;
    std::vector<std::uint32_t> pixels;
    std::int64_t paints = 0;
    std::int64_t clearedPixels = 0;
    // The items handed to Draw.
    std::int64_t itemsDrawn = 0;
    // The pixels copied from off-screen targets, here and into those this device made.
    std::int64_t copiedPixels = 0;
    // What the off-screen targets made by this device painted, and the device that made this one.
    std::int64_t offscreenPaints = 0;
    PixelDevice* owner = nullptr;

private:
    static std::uint32_t Value(Color32 c) {
        return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
               (static_cast<std::uint32_t>(c.b) << 8) | c.a;
    }
    RectInt Clip() const { return Intersection(_clip.value_or(RectInt{0, 0, _width, _height}), {0, 0, _width, _height}); }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * _width + x]; }

    int _width;
    int _height;
    std::optional<RectInt> _clip;
};

}  // namespace platform::test
