#pragma once

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/CachedLayer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::test {

// An SDL session with a small headless target, and what the SDL device's tests build on.
class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() : target(40, 20) {}

    // Two triangles covering the device rectangle, with uvs over the whole texture.
    static void AddRect(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1,
                        Color32 c) {
        const RenderVertex vertices[] = {{x0, y1, c, 0.0f, 1.0f},
                                         {x0, y0, c, 0.0f, 0.0f},
                                         {x1, y0, c, 1.0f, 0.0f},
                                         {x1, y1, c, 1.0f, 1.0f}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(texture, list.AddVertices(vertices), indices);
    }

    // Draws `list` through `layer` as one pass over the whole device, which keeps its frame:
    // the picture there must be the list's drawn in full off-screen. Whether the layer drew
    // the frame whole.
    static bool DrawnAsInFull(CachedLayer& layer, SdlRenderDevice& device, const DrawList& list) {
        const RectInt screen{0, 0, device.Width(), device.Height()};
        const std::vector<CachedLayer::Pass> passes{{1, screen, Color32{0, 0, 0, 255}, &list, false, {}}};
        layer.Draw(device, false, passes, [](std::size_t) {});
        device.SetClip(std::nullopt);
        const std::unique_ptr<RenderDevice> whole = device.CreateOffscreen(screen.width, screen.height);
        EXPECT_NE(whole, nullptr);
        if (whole != nullptr) {
            CachedLayer::DrawInFull(*whole, false, passes, [](std::size_t) {});
            EXPECT_EQ(device.ReadPixels(screen), whole->ReadPixels(screen));
        }
        return layer.DrewWhole();
    }

    // A 4x4 page whose texels all differ, as an atlas page to unload and make again.
    static Image Ramp() {
        Image picture(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                picture.SetPixel(x, y,
                                 Color32(static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 90, 255));
            }
        }
        return picture;
    }
    // A page's source writing the ramp where it is given, counting how often.
    struct RampSource {
        Image picture = Ramp();
        int reloads = 0;
        Texture::ReloadSource Source() {
            return [this](PixelRegion into) {
                ++reloads;
                for (int y = 0; y < into.height; ++y) {
                    std::copy_n(picture.Data() + y * into.width * 4, into.width * 4, into.data + y * into.stride);
                }
            };
        }
    };

    // Where a page's source runs elsewhere: jobs queued, each run when its wait is called
    // (if not yet run by hand).
    static Texture::Elsewhere QueuedIn(std::vector<std::function<void()>>& queued) {
        return [&queued](std::function<void()> job) -> Texture::Wait {
            queued.push_back(std::move(job));
            return [&queued, index = queued.size() - 1] {
                if (queued[index]) {
                    std::exchange(queued[index], nullptr)();
                }
            };
        };
    }

    SdlSession sdl;
    SdlSurfaceTarget target;
};

}  // namespace platform::test
