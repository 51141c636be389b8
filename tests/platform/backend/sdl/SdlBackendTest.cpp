#include "tests/platform/backend/sdl/SdlBackendTestSupport.hpp"

#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/render/CachedLayer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Four texels of their own colour, one per quadrant of whatever they are stretched over.
Image QuadrantTexels() {
    Image texels(2, 2);
    texels.SetPixel(0, 0, {255, 0, 0, 255});
    texels.SetPixel(1, 0, {0, 255, 0, 255});
    texels.SetPixel(0, 1, {0, 0, 255, 255});
    texels.SetPixel(1, 1, {255, 255, 0, 255});
    return texels;
}

using test::SdlBackendTest;

// The colour of the window surface's pixel.
Color32 SurfacePixel(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Color32 color{0, 0, 0, 255};
    SDL_GetRGB(pixel, surface->format, &color.r, &color.g, &color.b);
    return color;
}

TEST_F(SdlBackendTest, DrawsBlendedTrianglesAndReadsThemBack) {
    RenderDevice& device = target.Device();
    EXPECT_EQ(device.Width(), 40);
    device.Clear({255, 255, 255, 255}, {0, 0, 40, 20});
    DrawList list;
    AddRect(list, nullptr, 0.0f, 0.0f, 20.0f, 20.0f, {255, 0, 0, 255});
    AddRect(list, nullptr, 20.0f, 0.0f, 40.0f, 20.0f, {0, 0, 0, 128});
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(frame.GetPixel(5, 10), (Color32{255, 0, 0, 255}));
    const Color32 veiled = frame.GetPixel(30, 10);
    EXPECT_NEAR(veiled.r, 127, 2);
    EXPECT_EQ(veiled.r, veiled.b);
    // Reads outside the target are clipped to it.
    EXPECT_EQ(device.ReadPixels({30, 10, 50, 50}).Width(), 10);
}

// A reset of the renderer's targets or of its whole device, as the window's events bring it,
// counts as a loss of what off-screen devices hold; other events do not. A reset, a resize
// or the window uncovered takes its picture away: the next frame is to be drawn even if
// still. Every event goes on to the window's handler as well.
TEST_F(SdlBackendTest, ARenderTargetOrDeviceResetAmongTheWindowsEventsLosesTheTargets) {
    SdlWindow window("Targets", {64, 64}, SdlWindow::Size{64, 64});
    const RenderDevice& device = window.Device();
    window.PumpEvents([](const SDL_Event&) {});
    window.TakeRedraw();
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        std::uint64_t lost;
        bool redraw;
    };
    const Case cases[] = {{SDL_RENDER_TARGETS_RESET, 0, 1, true},
                          {SDL_USEREVENT, 0, 0, false},
                          {SDL_RENDER_DEVICE_RESET, 0, 1, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 0, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 0, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << static_cast<int>(c.windowEvent));
        const std::uint64_t before = device.Resets();
        SDL_Event event{};
        event.type = c.type;
        event.window.event = c.windowEvent;
        event.window.windowID = SDL_GetWindowID(window.Handle());
        event.window.data1 = 64;
        event.window.data2 = 64;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<Uint32> handled;
        window.PumpEvents([&](const SDL_Event& e) { handled.push_back(e.type); });
        EXPECT_EQ(device.Resets() - before, c.lost);
        EXPECT_NE(std::find(handled.begin(), handled.end(), c.type), handled.end());
        EXPECT_EQ(window.TakeRedraw(), c.redraw);
        EXPECT_FALSE(window.TakeRedraw()) << "once";
    }
}

// SDL's renderer losing its device loses every texture it made: each is made again before
// it is drawn, from what its texture keeps. An atlas page whose memory copy went comes from
// its source, a texture kept in memory from its pixels as they stand, an off-screen device
// draws into a target of its own made anew, and so does a window drawn through a picture of
// its screen's size. A loss of the targets alone keeps the uploads.
TEST_F(SdlBackendTest, ALossOfTheDeviceMakesEveryTextureAgainFromWhatItsTextureKeeps) {
    SdlWindow window("Lost", {40, 20}, SdlWindow::Size{40, 20});
    window.Resize({80, 40});
    window.PumpEvents([](const SDL_Event&) {});
    SdlRenderDevice& device = window.Device();
    const auto lose = [&window](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window.PumpEvents([](const SDL_Event&) {});
    };
    Image picture(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 90, 255));
        }
    }
    int reloads = 0;
    Texture page(4, 4, [&picture] { return picture; });
    page.SetReloadSource([&](PixelRegion into) {
        ++reloads;
        for (int y = 0; y < into.height; ++y) {
            std::copy_n(picture.Data() + y * into.width * 4, into.width * 4, into.data + y * into.stride);
        }
    });
    page.SetFilterMode(FilterMode::Point);
    Texture kept(2, 2);
    kept.Fill({1.0f, 0.0f, 0.0f, 1.0f});
    kept.SetFilterMode(FilterMode::Point);
    DrawList list;
    AddRect(list, &page, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    AddRect(list, &kept, 20.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    const auto draw = [&](RenderDevice& on) {
        on.SetClip(std::nullopt);
        on.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
        on.Draw(list);
        return on.ReadPixels({0, 0, 40, 20});
    };
    const std::unique_ptr<RenderDevice> offscreen = device.CreateOffscreen(40, 20);
    ASSERT_NE(offscreen, nullptr);
    const Image before = draw(device);
    EXPECT_EQ(draw(*offscreen), before);
    ASSERT_TRUE(page.Released());
    EXPECT_EQ(device.UploadedTextureCount(), 2);

    lose(SDL_RENDER_TARGETS_RESET);
    EXPECT_EQ(device.UploadedTextureCount(), 2) << "only the targets' pixels went";
    lose(SDL_RENDER_DEVICE_RESET);
    EXPECT_EQ(device.UploadedTextureCount(), 0);
    // Written into the memory copy without Apply(): only an upload made anew shows it.
    kept.MutablePixels().SetPixel(0, 0, {0, 0, 255, 255});
    const Image after = draw(device);
    EXPECT_EQ(reloads, 1) << "the page made again from its source";
    EXPECT_EQ(after.GetPixel(10, 10), before.GetPixel(10, 10));
    EXPECT_EQ(after.GetPixel(25, 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(after.GetPixel(35, 15), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(draw(*offscreen), after);
    device.Present();
}

// A window made smaller, wider or larger than it opened keeps its screen's size and shows
// the whole screen scaled to fit between bars (and at its own size once back to it); drawn by the software renderer, a shrunk
// window showed only the screen's upper left, the rest cut away as if off the screen. The
// screen's own pixels read back as drawn, whatever the window's size.
TEST_F(SdlBackendTest, AResizedWindowShowsTheWholeScreenScaledToFit) {
    SdlWindow window("Resized", {64, 64}, SdlWindow::Size{64, 64});
    SdlRenderDevice& device = window.Device();
    // Four quadrants of their own colour: a quad over the screen, and a triangle over part of it.
    const Image texels = QuadrantTexels();
    Texture quadrants(texels);
    quadrants.SetFilterMode(FilterMode::Point);
    DrawList list;
    AddRect(list, &quadrants, 0.0f, 0.0f, 64.0f, 64.0f, {255, 255, 255, 255});
    const Color32 white{255, 255, 255, 255};
    const RenderVertex corner[] = {{40.0f, 64.0f, white, 0, 0}, {64.0f, 40.0f, white, 0, 0}, {64.0f, 64.0f, white, 0, 0}};
    const int indices[] = {0, 1, 2};
    list.AddTriangles(nullptr, list.AddVertices(corner), indices);
    struct Case {
        SdlWindow::Size size;
        SdlWindow::Area shown;
    };
    const Case cases[] = {{{32, 64}, {0, 16, 32, 32}},
                          {{64, 32}, {16, 0, 32, 32}},
                          {{128, 96}, {16, 0, 96, 96}},
                          {{64, 64}, {0, 0, 64, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        window.Resize(c.size);
        window.PumpEvents([](const SDL_Event&) {});
        ASSERT_EQ(window.WindowSize().width, c.size.width);
        EXPECT_EQ(device.Width(), 64);
        EXPECT_EQ(device.Height(), 64);
        const SdlWindow::Area area = window.ScreenArea();
        EXPECT_EQ(std::tie(area.x, area.y, area.width, area.height),
                  std::tie(c.shown.x, c.shown.y, c.shown.width, c.shown.height));
        device.SetClip(std::nullopt);
        device.Clear({0, 0, 0, 255}, {0, 0, 64, 64});
        device.Draw(list);
        const Image screen = device.ReadPixels({0, 0, 64, 64});
        EXPECT_EQ(screen.Width(), 64);
        EXPECT_EQ(screen.GetPixel(56, 8), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(screen.GetPixel(60, 60), white);
        EXPECT_TRUE(device.CanCopyOffscreen());
        device.Present();
        SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(SDL_LockSurface(surface), 0);
        // The window's pixel at a point of the screen, in screen units.
        const auto shown = [&](int x, int y) {
            return SurfacePixel(surface, c.shown.x + x * c.shown.width / 64, c.shown.y + y * c.shown.height / 64);
        };
        EXPECT_EQ(shown(8, 8), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(shown(56, 8), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(shown(8, 56), (Color32{0, 0, 255, 255}));
        EXPECT_EQ(shown(40, 40), (Color32{255, 255, 0, 255}));
        EXPECT_EQ(shown(60, 60), white);
        SDL_UnlockSurface(surface);
    }
}

// A window on the software renderer keeps the frame drawn on it: a frame drawn over it only
// where it changed is that frame drawn whole, on the surface the window shows as well. A
// resize makes the window's surface anew (or the picture a scaled screen is drawn through),
// and the next frame is drawn whole.
TEST_F(SdlBackendTest, AFrameDrawnInPartOverTheWindowsKeptFrameIsTheFrameDrawnWhole) {
    SdlWindow window("Kept", {64, 64}, SdlWindow::Size{64, 64});
    SdlRenderDevice& device = window.Device();
    const Image texels = QuadrantTexels();
    Texture ground(texels);
    struct Case {
        const char* what;
        float x;
        SdlWindow::Size size;
        bool whole;
    };
    const Case cases[] = {{"the first frame is drawn whole", 4.0f, {64, 64}, true},
                          {"a see-through square that moves is drawn again where it was and is", 13.5f, {64, 64}, false},
                          {"a frame alike draws nothing", 13.5f, {64, 64}, false},
                          {"a resize draws the frame whole", 13.5f, {32, 64}, true},
                          {"a scaled screen is drawn in part in its picture", 22.0f, {32, 64}, false},
                          {"back at its own size, the frame is drawn whole", 22.0f, {64, 64}, true},
                          {"and then in part", 30.5f, {64, 64}, false}};
    CachedLayer layer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (window.WindowSize().width != c.size.width) {
            window.Resize(c.size);
        }
        window.PumpEvents([](const SDL_Event&) {});
        ASSERT_TRUE(device.KeptFrame().has_value());
        DrawList list;
        AddRect(list, &ground, 0.0f, 0.0f, 64.0f, 64.0f, {255, 255, 255, 255});
        list.EndItem(1);
        AddRect(list, nullptr, c.x, 20.0f, c.x + 16.0f, 36.0f, {255, 255, 255, 120});
        list.EndItem(2);
        EXPECT_EQ(DrawnAsInFull(layer, device, list), c.whole);
        const Image frame = device.ReadPixels({0, 0, 64, 64});
        device.Present();
        if (c.size.width == 64) {
            SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
            ASSERT_NE(surface, nullptr);
            ASSERT_EQ(SDL_LockSurface(surface), 0);
            for (const auto& [x, y] : {std::pair{2, 2}, std::pair{60, 2}, std::pair{20, 28}, std::pair{40, 28},
                                       std::pair{60, 60}}) {
                EXPECT_EQ(SurfacePixel(surface, x, y), frame.GetPixel(x, y)) << x << "," << y;
            }
            SDL_UnlockSurface(surface);
        }
    }
}

// The headless surface keeps its frame as a window's does: the layer draws over it only
// where the frame changed, with no whole frame kept beside it, and the picture is the frame
// drawn whole. A loss of the targets, or a frame drawn on it without the layer, makes the
// next one drawn whole.
TEST_F(SdlBackendTest, AFrameDrawnInPartOverTheSurfacesKeptFrameIsTheFrameDrawnWhole) {
    SdlSurfaceTarget surface(64, 64);
    SdlRenderDevice& device = surface.Device();
    const Image texels = QuadrantTexels();
    Texture ground(texels);
    CachedLayer layer;
    float x = 4.0f;
    struct Case {
        const char* what;
        std::function<void()> before;
        bool whole;
    };
    const Case cases[] = {
        {"the first frame is drawn whole", [] {}, true},
        {"a see-through square that moves is drawn again where it was and is", [&] { x = 13.5f; }, false},
        {"a frame alike draws nothing", [] {}, false},
        {"a loss of the targets draws the frame whole", [&] { device.NoteReset(SdlRenderDevice::Loss::Targets); },
         true},
        {"and then in part", [&] { x = 22.0f; }, false},
        {"a frame drawn without the layer draws the next whole",
         [&] {
             DrawList other;
             AddRect(other, nullptr, 0.0f, 0.0f, 64.0f, 64.0f, {255, 0, 0, 255});
             other.EndItem(3);
             CachedLayer::DrawInFull(device, false, {{1, {0, 0, 64, 64}, std::nullopt, &other, false, {}}},
                                     [](std::size_t) {});
             layer.ForgetShown();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_TRUE(device.KeptFrame().has_value());
        DrawList list;
        AddRect(list, &ground, 0.0f, 0.0f, 64.0f, 64.0f, {255, 255, 255, 255});
        list.EndItem(1);
        AddRect(list, nullptr, x, 20.0f, x + 16.0f, 36.0f, {255, 255, 255, 120});
        list.EndItem(2);
        EXPECT_EQ(DrawnAsInFull(layer, device, list), c.whole);
        device.Present();
    }
}

TEST_F(SdlBackendTest, ClipLimitsDrawingButNotClearing) {
    RenderDevice& device = target.Device();
    device.SetClip(RectInt{0, 0, 10, 20});
    device.Clear({0, 0, 255, 255}, {0, 0, 40, 20});
    DrawList list;
    AddRect(list, nullptr, 0.0f, 0.0f, 40.0f, 20.0f, {0, 255, 0, 255});
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(frame.GetPixel(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(frame.GetPixel(30, 5), (Color32{0, 0, 255, 255}));
}

TEST_F(SdlBackendTest, TexturesAreUploadedAgainWhenApplied) {
    RenderDevice& device = target.Device();
    Texture texture(1, 1);
    texture.Fill({1.0f, 0.0f, 0.0f, 1.0f});
    DrawList list;
    AddRect(list, &texture, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Draw(list);
    EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    texture.Fill({0.0f, 0.0f, 1.0f, 1.0f});
    texture.Apply();
    device.Draw(list);
    EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(target.Device().UploadedTextureCount(), 1);
    texture.Destroy();
    device.Present();
    EXPECT_EQ(target.Device().UploadedTextureCount(), 0);
}

// The memory benchmark's account: every texture held, by name and size, and which of them
// the lists drawn since the last reset used.
TEST_F(SdlBackendTest, TheUploadedTexturesAreListedWithTheOnesTheLastFrameUsed) {
    SdlRenderDevice& device = target.Device();
    Texture map(Image(4, 2, {0, 0, 255, 255}));
    map.SetName("Map");
    Texture cards(Image(2, 3, {255, 0, 0, 255}));
    cards.SetName("Cards");
    const auto used = [&device] {
        std::vector<std::string> names;
        for (const SdlRenderDevice::UploadedTexture& texture : device.UploadedTextures()) {
            names.push_back(texture.name + " " + std::to_string(texture.width) + "x" +
                            std::to_string(texture.height) + (texture.used ? " used" : ""));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    DrawList both;
    AddRect(both, &map, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    AddRect(both, &cards, 20.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Draw(both);
    EXPECT_EQ(used(), (std::vector<std::string>{"Cards 2x3 used", "Map 4x2 used"}));
    device.ResetFill();
    DrawList mapOnly;
    AddRect(mapOnly, &map, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Draw(mapOnly);
    EXPECT_EQ(used(), (std::vector<std::string>{"Cards 2x3", "Map 4x2 used"}));
    cards.Destroy();
    device.Present();
    EXPECT_EQ(used(), (std::vector<std::string>{"Map 4x2 used"}));
}

// The software rasteriser's texel interpolation overflows for a screen-sized triangle over
// the far rows of a tall texture: it read outside the texture (stray colours, or a crash).
// (Its rectangles are copied, not rasterised, so this takes a lone triangle.)
TEST_F(SdlBackendTest, AScreenSizedTriangleOverATallTexturesFarRowsDrawsItsOwnTexels) {
    SdlSurfaceTarget screen(640, 1136);
    RenderDevice& device = screen.Device();
    device.Clear({0, 0, 0, 255}, {0, 0, 640, 1136});
    // Blue where the triangle's coordinates reach (from either end, whichever way rows run),
    // red between, where a wrong interpolation lands.
    Texture texture(4, 2400);
    std::vector<Color32> texels(4 * 2400, Color32{255, 0, 0, 255});
    for (int row = 0; row < 2400; ++row) {
        if (row < 300 || row >= 2100) {
            std::fill_n(texels.begin() + row * 4, 4, Color32{0, 0, 255, 255});
        }
    }
    texture.SetPixels32(texels);
    DrawList list;
    const Color32 white{255, 255, 255, 255};
    const RenderVertex vertices[] = {
        {0.0f, 0.0f, white, 0.0f, 0.9f}, {640.0f, 0.0f, white, 0.99f, 0.9f}, {0.0f, 1136.0f, white, 0.0f, 0.99f}};
    const int indices[] = {0, 1, 2};
    list.AddTriangles(&texture, list.AddVertices(vertices), indices);
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 640, 1136});
    int stray = 0;
    for (int y = 4; y < 1136; y += 8) {
        for (int x = 4; x < 640; x += 8) {
            const bool inside = x / 640.0f + y / 1136.0f < 0.95f;
            stray += inside && frame.GetPixel(x, y) != Color32{0, 0, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace platform
