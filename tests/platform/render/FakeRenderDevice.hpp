#pragma once

#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"

#include <optional>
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

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color32 color, RectInt area) override { clears.push_back({color, area}); }
    void SetClip(std::optional<RectInt> area) override { clips.push_back(area); }
    void Draw(const DrawList& list) override { lists.push_back(list); }
    Image ReadPixels(RectInt area) override {
        reads.push_back(area);
        return Image(area.width, area.height);
    }
    void Present() override {}
    // A list whose first vertex is coloured `coverColor` covers the screen.
    std::optional<std::size_t> CoverIndex(const DrawList& list) override {
        if (coverColor && !list.Vertices().empty() && list.Vertices().front().color == *coverColor) {
            return 0;
        }
        return std::nullopt;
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

private:
    int _width;
    int _height;
};

}  // namespace platform::test
