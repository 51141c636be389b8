#pragma once

#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::test {

// A device that keeps what it was asked to do, for tests of the frame walk.
class FakeRenderDevice : public RenderDevice {
public:
    struct Clear {
        Color32 color;
        RectInt area;
    };

    FakeRenderDevice(int width, int height) : _width(width), _height(height) {}
    FakeRenderDevice(const FakeRenderDevice&) = delete;
    FakeRenderDevice& operator=(const FakeRenderDevice&) = delete;
    ~FakeRenderDevice() override {
        if (_offscreenOf != nullptr) {
            --_offscreenOf->offscreensHeld;
        }
    }

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color32 color, RectInt area) override {
        if (_maker != nullptr) {
            _maker->offscreenClears.push_back({color, area});
        }
        clears.push_back({color, area});
    }
    void SetClip(std::optional<RectInt> area) override { clips.push_back(area); }
    void Draw(const DrawList& list) override {
        if (_maker != nullptr) {
            _maker->offscreenItems += list.ItemCount();
        }
        lists.push_back(list);
        hiddenAtDraw.push_back(hidden);
    }
    Image ReadPixels(RectInt area) override {
        reads.push_back(area);
        return Image(area.width, area.height);
    }
    void Present() override {}
    // A list whose first vertex is coloured `coverColor` covers the screen; one whose first
    // vertex is coloured as a key of `occluders` paints over its rectangles.
    std::vector<RectInt> Occluders(const DrawList& list) override {
        if (list.Vertices().empty()) {
            return {};
        }
        const Color32 color = list.Vertices().front().color;
        if (coverColor && color == *coverColor) {
            return {{0, 0, _width, _height}};
        }
        for (const auto& [key, areas] : occluders) {
            if (key == color) {
                return areas;
            }
        }
        return {};
    }
    void SetHidden(std::vector<RectInt> areas) override { hidden = std::move(areas); }
    // With `copies` set, it makes off-screen devices of its kind (counting the items drawn
    // into them in `offscreenItems`) and copies them back, noting the areas in `copied`.
    // They must not outlive it.
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override {
        if (!copies) {
            return nullptr;
        }
        auto offscreen = std::make_unique<FakeRenderDevice>(width, height);
        offscreen->_maker = this;
        offscreen->_offscreenOf = this;
        ++offscreensHeld;
        return offscreen;
    }
    // With `holds` set, it draws into copies of textures of its own (noting their ids and
    // whether they are to be opaque in `held`), as into its off-screen devices.
    std::unique_ptr<RenderDevice> DrawIntoTexture(const Texture& texture, bool opaque) override {
        if (!holds) {
            return nullptr;
        }
        held.emplace_back(texture.InstanceId(), opaque);
        auto into = std::make_unique<FakeRenderDevice>(texture.Width(), texture.Height());
        into->_maker = this;
        return into;
    }
    bool CanCopyOffscreen() const override { return copies; }
    std::uint64_t Resets() const override { return resets; }
    std::optional<std::uint64_t> KeptFrame() const override { return kept; }
    bool CopyOffscreen(RenderDevice& /*offscreen*/, RectInt area) override {
        if (copies) {
            copied.push_back(area);
        }
        return copies;
    }

    // The vertices of every list drawn, in order.
    std::vector<RenderVertex> AllVertices() const {
        std::vector<RenderVertex> all;
        for (const DrawList& list : lists) {
            all.insert(all.end(), list.Vertices().begin(), list.Vertices().end());
        }
        return all;
    }

    std::vector<struct Clear> clears;
    std::vector<std::optional<RectInt>> clips;
    std::vector<DrawList> lists;
    std::vector<RectInt> reads;
    std::optional<Color32> coverColor;
    std::vector<std::pair<Color32, std::vector<RectInt>>> occluders;
    std::vector<RectInt> hidden;
    // The hidden areas as each list was drawn.
    std::vector<std::vector<RectInt>> hiddenAtDraw;
    bool copies = false;
    int offscreenItems = 0;
    // The off-screen devices it made that are held.
    int offscreensHeld = 0;
    std::vector<struct Clear> offscreenClears;
    bool holds = false;
    std::vector<std::pair<std::uint64_t, bool>> held;
    std::uint64_t resets = 0;
    // Set: the device keeps the frame drawn on it, until this changes.
    std::optional<std::uint64_t> kept;
    std::vector<RectInt> copied;

private:
    int _width;
    int _height;
    FakeRenderDevice* _maker = nullptr;
    // Set on an off-screen device made by CreateOffscreen.
    FakeRenderDevice* _offscreenOf = nullptr;
};

}  // namespace platform::test
