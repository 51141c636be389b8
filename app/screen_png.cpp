#include "app/screen_png.hpp"

#include "platform/backend/sdl/PngRowWriter.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

namespace app {

namespace {

// 160 KB a band on a phone's screen.
constexpr int BandRows = 64;

}  // namespace

bool WriteScreenPng(platform::RenderSystem& renderer, const std::string& path) {
    const int width = renderer.Device().Width();
    const int height = renderer.Device().Height();
    platform::PngRowWriter writer(path, width, height);
    for (int top = 0; top < height; top += BandRows) {
        const int rows = std::min(BandRows, height - top);
        // The renderer counts rows from the bottom, the file from the top.
        if (!writer.Write(renderer.ReadScreenPixels({0, height - top - rows, width, rows}))) {
            return false;
        }
    }
    return writer.Finish();
}

}  // namespace app
