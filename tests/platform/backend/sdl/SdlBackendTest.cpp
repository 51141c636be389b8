#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"
#include "tests/support/image_compare.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {
namespace {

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
    Image texels(2, 2);
    texels.SetPixel(0, 0, {255, 0, 0, 255});
    texels.SetPixel(1, 0, {0, 255, 0, 255});
    texels.SetPixel(0, 1, {0, 0, 255, 255});
    texels.SetPixel(1, 1, {255, 255, 0, 255});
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
            const int wx = c.shown.x + x * c.shown.width / 64;
            const int wy = c.shown.y + y * c.shown.height / 64;
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + wy * surface->pitch + wx * 4, 4);
            Color32 color{0, 0, 0, 255};
            SDL_GetRGB(pixel, surface->format, &color.r, &color.g, &color.b);
            return color;
        };
        EXPECT_EQ(shown(8, 8), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(shown(56, 8), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(shown(8, 56), (Color32{0, 0, 255, 255}));
        EXPECT_EQ(shown(40, 40), (Color32{255, 255, 0, 255}));
        EXPECT_EQ(shown(60, 60), white);
        SDL_UnlockSurface(surface);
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

// An atlas page that no list has drawn for a while is dropped, the page made again at its
// next draw (on the drawing thread, so a scripted run's frames stay fixed), the same pixels
// on the screen; a picture that cannot be made again stays, and so does a page in use.
TEST_F(SdlBackendTest, AnAtlasPageNoListDrewForAWhileIsUnloadedAndDrawsTheSamePixelsWhenBack) {
    SdlRenderDevice& device = target.Device();
    RampSource ramp;
    const Image& picture = ramp.picture;
    const int& reloads = ramp.reloads;
    const Texture::ReloadSource reload = ramp.Source();
    Texture page(4, 4, [&picture] { return picture; });
    page.SetName("Page");
    page.SetReloadSource(reload);
    page.SetFilterMode(FilterMode::Point);
    Texture plain(Image(2, 2, {255, 0, 0, 255}));
    plain.SetName("Plain");
    Texture inUse(4, 4, [&picture] { return picture; });
    inUse.SetName("InUse");
    inUse.SetReloadSource(reload);
    const auto held = [&device] {
        std::vector<std::string> names;
        for (const SdlRenderDevice::UploadedTexture& texture : device.UploadedTextures()) {
            names.push_back(texture.name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    DrawList all;
    AddRect(all, &page, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    AddRect(all, &plain, 20.0f, 0.0f, 30.0f, 20.0f, {255, 255, 255, 255});
    AddRect(all, &inUse, 30.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    DrawList inUseOnly;
    AddRect(inUseOnly, &inUse, 30.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
    device.Draw(all);
    const Image before = device.ReadPixels({0, 0, 40, 20});
    device.Present();
    for (std::uint64_t frame = 1; frame < SdlRenderDevice::UnloadAfterIdleFrames; ++frame) {
        device.Draw(inUseOnly);
        device.Present();
    }
    EXPECT_EQ(held(), (std::vector<std::string>{"InUse", "Page", "Plain"})) << "not idle long enough yet";
    device.Draw(inUseOnly);
    device.Present();
    EXPECT_EQ(held(), (std::vector<std::string>{"InUse", "Plain"}));
    EXPECT_EQ(reloads, 0) << "made again only when drawn";

    device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
    device.Draw(all);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(page.Released()) << "written into the device's memory, no copy of its own";
    EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}), before);
}

// A page a screen is about to draw is brought back ahead of its draw: its source runs
// wherever the page was told to run it (a fake queue here, run by hand), straight into the
// device's memory, and the first draw waits for what is left, drawing the same pixels. A
// page dropped again before it was drawn waits for its job before its memory goes. A page
// with nowhere else to run its source, or one not unloaded, is left to its draw.
TEST_F(SdlBackendTest, AnUnloadedPageBroughtBackAheadOfItsDrawIsWrittenWhereItWasToldAndDrawnTheSame) {
    SdlRenderDevice& device = target.Device();
    RampSource ramp;
    const Image& picture = ramp.picture;
    const int& reloads = ramp.reloads;
    const Texture::ReloadSource reload = ramp.Source();
    std::vector<std::function<void()>> queued;
    const Texture::Elsewhere elsewhere = QueuedIn(queued);
    Texture page(4, 4, [&picture] { return picture; });
    page.SetName("Page");
    page.SetReloadSource(reload, elsewhere);
    page.SetFilterMode(FilterMode::Point);
    Texture nowhere(4, 4, [&picture] { return picture; });
    nowhere.SetName("Nowhere");
    nowhere.SetReloadSource(reload);
    DrawList list;
    AddRect(list, &page, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    AddRect(list, &nowhere, 20.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    const auto draw = [&] {
        device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
        device.Draw(list);
        return device.ReadPixels({0, 0, 40, 20});
    };
    const Image before = draw();
    device.Present();
    device.InView(page);
    EXPECT_TRUE(queued.empty()) << "not unloaded: nothing to bring back";

    const auto unload = [&] {
        device.Present();
        device.UnloadUnusedBut({});
        ASSERT_TRUE(page.Unloaded());
        ASSERT_TRUE(nowhere.Unloaded());
    };
    unload();
    device.InView(page);
    device.InView(nowhere);
    ASSERT_EQ(queued.size(), 1u) << "only the page with somewhere else to run its source";
    EXPECT_EQ(reloads, 0) << "written only where the job runs";
    EXPECT_FALSE(page.Unloaded());
    EXPECT_TRUE(nowhere.Unloaded()) << "left to its draw";
    EXPECT_EQ(draw(), before);
    EXPECT_EQ(reloads, 2) << "the draw waited for the page and made the other itself";
    EXPECT_TRUE(page.Released()) << "no memory copy";

    unload();
    device.InView(page);
    ASSERT_EQ(queued.size(), 2u);
    device.Present();
    device.UnloadUnusedBut({});
    EXPECT_EQ(reloads, 3) << "its job ran before the memory it writes into went";
    EXPECT_TRUE(page.Unloaded());
    EXPECT_EQ(draw(), before) << "made again at its draw";
}

// On a window's XRGB8888 surface textures are made in its channel order, not our images':
// a page drawn from its memory copy, made again by its draw and made again ahead of it
// (written into the device's memory, then turned to that order) shows the colours the
// headless target shows.
TEST_F(SdlBackendTest, APageOnAnXrgbScreenShowsTheHeadlessColoursHoweverItIsMadeAgain) {
    RampSource ramp;
    const Image& picture = ramp.picture;
    std::vector<std::function<void()>> queued;
    const Texture::Elsewhere elsewhere = QueuedIn(queued);
    Texture page(4, 4, [&picture] { return picture; });
    page.SetReloadSource(ramp.Source(), elsewhere);
    page.SetFilterMode(FilterMode::Point);
    DrawList list;
    AddRect(list, &page, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    // Drawn from a texture of its own: a texture lets its memory copy go once uploaded.
    Texture same(Ramp());
    same.SetFilterMode(FilterMode::Point);
    DrawList sameList;
    AddRect(sameList, &same, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    target.Device().Draw(sameList);
    const Image headless = target.Device().ReadPixels({0, 0, 40, 20});

    SdlSurfaceTarget window(40, 20, SDL_PIXELFORMAT_RGB888);
    SdlRenderDevice& device = window.Device();
    const auto drawn = [&] {
        device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
        device.Draw(list);
        return device.ReadPixels({0, 0, 40, 20});
    };
    const auto unload = [&] {
        device.Present();
        device.UnloadUnusedBut({});
        ASSERT_TRUE(page.Unloaded());
    };
    EXPECT_EQ(drawn(), headless) << "uploaded from its memory copy";
    unload();
    EXPECT_EQ(drawn(), headless) << "made again by its draw";
    unload();
    device.InView(page);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(drawn(), headless) << "made again ahead of its draw";
    EXPECT_EQ(ramp.reloads, 2);
}

// A still screen is copied from an off-screen target rather than drawn: the pages it was
// drawn with stay in use while copies show them (and are listed as shown), and go idle once
// the target is cleared.
TEST_F(SdlBackendTest, APageShownByCopiesOfAnOffscreenTargetIsNotUnloaded) {
    SdlRenderDevice& device = target.Device();
    Texture page(4, 4, [] { return Image(4, 4, {0, 200, 90, 255}); });
    page.SetName("Page");
    page.SetReloadSource([](PixelRegion) {});
    const std::unique_ptr<RenderDevice> kept = device.CreateOffscreen(40, 20);
    ASSERT_NE(kept, nullptr);
    DrawList list;
    AddRect(list, &page, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    kept->Clear({0, 0, 0, 255}, {0, 0, 40, 20});
    kept->Draw(list);
    const auto idle = [&](std::uint64_t presents) {
        for (std::uint64_t frame = 0; frame < presents; ++frame) {
            ASSERT_TRUE(device.CopyOffscreen(*kept, {0, 0, 40, 20}));
            device.Present();
        }
    };
    device.ResetFill();
    idle(2 * SdlRenderDevice::UnloadAfterIdleFrames);
    EXPECT_FALSE(page.Unloaded());
    const auto listed = [&device] {
        for (const SdlRenderDevice::UploadedTexture& texture : device.UploadedTextures()) {
            if (texture.name == "Page") {
                return texture;
            }
        }
        return SdlRenderDevice::UploadedTexture{};
    };
    EXPECT_TRUE(listed().shown) << "shown through the copies";
    EXPECT_FALSE(listed().used) << "though no list drew it since";
    device.ResetFill();
    EXPECT_FALSE(listed().shown);
    EXPECT_EQ(device.ReadPixels({5, 5, 1, 1}).GetPixel(0, 0), (Color32{0, 200, 90, 255}));

    kept->Clear({0, 0, 0, 255}, {0, 0, 40, 20});
    idle(SdlRenderDevice::UnloadAfterIdleFrames + 1);
    EXPECT_TRUE(page.Unloaded());
}

// A picture's memory copy is only a cache of the upload: it goes once drawn (its size
// stays), later draws and a filter change still show it; readable textures keep theirs.
TEST_F(SdlBackendTest, APicturesMemoryCopyIsReleasedOnceDrawnUnlessReadable) {
    struct Case {
        const char* name;
        Texture texture;
        bool released;
    };
    Case cases[] = {{"picture", Texture(Image(2, 2, {255, 0, 0, 255})), true},
                    {"readable picture", Texture(Image(2, 2, {255, 0, 0, 255})), false},
                    {"blank to draw into", Texture(2, 2), false}};
    cases[1].texture.SetReadable(true);
    cases[2].texture.Fill({1.0f, 0.0f, 0.0f, 1.0f});
    RenderDevice& device = target.Device();
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        AddRect(list, &c.texture, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
        device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
        device.Draw(list);
        EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(c.texture.Released(), c.released);
        EXPECT_EQ(c.texture.Pixels().Empty(), c.released);
        EXPECT_EQ(c.texture.Width(), 2);
        EXPECT_EQ(c.texture.Height(), 2);
        c.texture.SetFilterMode(FilterMode::Point);
        device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
        device.Draw(list);
        EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    }
}

// Cameras that draw into textures and image effects draw through the screen's renderer:
// an atlas drawn (and released) on the screen draws there too, and the screen's own
// pixels and clip are left as they were.
TEST_F(SdlBackendTest, AnOffscreenTargetDrawsAPictureAlreadyReleasedOnTheScreen) {
    RenderDevice& device = target.Device();
    Texture atlas(Image(2, 2, {0, 0, 255, 255}));
    DrawList onScreen;
    AddRect(onScreen, &atlas, 0.0f, 0.0f, 10.0f, 20.0f, {255, 255, 255, 255});
    device.Clear({255, 255, 255, 255}, {0, 0, 40, 20});
    device.SetClip(RectInt{0, 0, 20, 20});
    device.Draw(onScreen);
    ASSERT_TRUE(atlas.Released());

    const std::unique_ptr<RenderDevice> offscreen = device.CreateOffscreen(8, 8);
    ASSERT_NE(offscreen, nullptr);
    offscreen->Clear({0, 0, 0, 255}, {0, 0, 8, 8});
    DrawList intoTarget;
    AddRect(intoTarget, &atlas, 0.0f, 0.0f, 8.0f, 8.0f, {255, 255, 255, 255});
    offscreen->Draw(intoTarget);
    EXPECT_EQ(offscreen->ReadPixels({0, 0, 8, 8}).GetPixel(4, 4), (Color32{0, 0, 255, 255}));

    DrawList green;
    AddRect(green, nullptr, 0.0f, 0.0f, 40.0f, 20.0f, {0, 255, 0, 255});
    device.Draw(green);
    const Image screen = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(screen.GetPixel(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(screen.GetPixel(30, 5), (Color32{255, 255, 255, 255}));
}

// A texture drawn into on the device (a picture drawn off-screen to be shown) is drawn with
// what was drawn there, and never made in memory; at its next version it is drawn into
// afresh. One to be shown opaque paints over what lies under it (and hides it); after a loss
// of the device, until drawn into again, it is made from its memory copy.
TEST_F(SdlBackendTest, ATextureDrawnIntoOnTheDeviceIsDrawnWithWhatWasDrawnThereAndNeverMadeInMemory) {
    SdlRenderDevice& device = target.Device();
    int made = 0;
    Texture picture(8, 4, [&made] {
        ++made;
        return Image(8, 4);
    });
    const auto drawInto = [&](Color32 left, Color32 right) {
        picture.Apply();
        const std::unique_ptr<RenderDevice> into = device.DrawIntoTexture(picture, true);
        ASSERT_NE(into, nullptr);
        into->Clear(left, {0, 0, 8, 4});
        DrawList half;
        AddRect(half, nullptr, 4.0f, 0.0f, 8.0f, 4.0f, right);
        into->Draw(half);
    };
    DrawList shown;
    AddRect(shown, &picture, 10.0f, 0.0f, 30.0f, 20.0f, {255, 255, 255, 255});
    const auto screen = [&] {
        device.SetClip(std::nullopt);
        device.Clear({255, 255, 255, 255}, {0, 0, 40, 20});
        device.Draw(shown);
        return device.ReadPixels({0, 0, 40, 20});
    };

    drawInto({0, 0, 255, 255}, {255, 0, 0, 255});
    Image drawn = screen();
    EXPECT_EQ(drawn.GetPixel(5, 10), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(drawn.GetPixel(12, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(drawn.GetPixel(28, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(made, 0);
    const std::vector<SdlRenderDevice::UploadedTexture> held = device.UploadedTextures();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const auto& t) { return t.width == 8 && t.height == 4; }));
    const std::vector<RectInt> covers = device.Occluders(shown);
    EXPECT_NE(std::find(covers.begin(), covers.end(), RectInt{10, 0, 20, 20}), covers.end()) << "opaque";

    drawInto({0, 255, 0, 255}, {0, 255, 0, 255});
    device.Present();
    drawn = screen();
    EXPECT_EQ(drawn.GetPixel(12, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(drawn.GetPixel(28, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(made, 0);

    device.NoteReset(SdlRenderDevice::Loss::Device);
    drawn = screen();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(drawn.GetPixel(20, 10), (Color32{255, 255, 255, 255})) << "blank, as its memory copy";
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

TEST(SoftwareTrianglesTest, OnlyUnsafeTrianglesAreCutAndThePiecesCoverThemExactly) {
    const Color32 c{10, 20, 30, 255};
    const std::vector<RenderVertex> vertices{{0, 0, c, 0, 0.95f}, {600, 0, c, 1, 0.95f}, {0, 1000, c, 0, 1}};
    const auto area = [](const RenderVertex& a, const RenderVertex& b, const RenderVertex& d) {
        return std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2.0;
    };
    std::vector<RenderVertex> pieces;
    std::vector<int> indices;
    const std::vector<int> triangle{0, 1, 2};
    // A small texture is safe at any size; nothing is cut.
    EXPECT_FALSE(SplitForSoftwareRaster(vertices, triangle, 4, 64, pieces, indices));
    EXPECT_TRUE(pieces.empty());
    ASSERT_TRUE(SplitForSoftwareRaster(vertices, triangle, 2048, 2400, pieces, indices));
    double covered = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const RenderVertex& a = pieces[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = pieces[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& d = pieces[static_cast<std::size_t>(indices[i + 2])];
        EXPECT_TRUE(SafeForSoftwareRaster(a, b, d, 2048, 2400));
        EXPECT_EQ(a.color, c);
        covered += area(a, b, d);
    }
    EXPECT_GT(indices.size(), 3u);
    EXPECT_NEAR(covered, area(vertices[0], vertices[1], vertices[2]), 1e-3);
}

TEST_F(SdlBackendTest, PngFilesRoundTripAndBadBytesAreRefused) {
    Image picture(3, 2, {10, 20, 30, 255});
    picture.SetPixel(2, 1, {200, 100, 0, 128});
    const std::string path = (std::filesystem::temp_directory_path() / "regime_png_round_trip.png").string();
    ASSERT_TRUE(WritePng(picture, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const auto read = DecodePng(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, picture);
    EXPECT_EQ(CountDifferentPixels(*read, picture, 0), 0);
    std::filesystem::remove(path);

    LogCapture log;
    const std::vector<std::uint8_t> junk{1, 2, 3, 4};
    EXPECT_FALSE(DecodePng(junk));
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    EXPECT_FALSE(WritePng(Image(), path));
    EXPECT_GE(log.Count(LogLevel::Error), 3u);
}

TEST_F(SdlBackendTest, ComparisonCountsPixelsBeyondTheTolerance) {
    Image a(4, 4, {100, 100, 100, 255});
    Image b = a;
    b.SetPixel(0, 0, {103, 100, 100, 255});  // squared distance 9
    b.SetPixel(1, 0, {110, 100, 100, 255});  // 100
    EXPECT_EQ(CountDifferentPixels(a, b, 9), 1);
    EXPECT_EQ(CountDifferentPixels(a, Image(2, 2), 0), -1);
}

// One face set to each size in turn draws, glyph for glyph, what SDL_ttf draws from a face
// opened at that size.
TEST_F(SdlBackendTest, AFaceSetToEachSizeDrawsWhatAFaceOpenedAtThatSizeDraws) {
    for (const char* path : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
        const std::string file = FontFileFor(path);
        ASSERT_FALSE(file.empty()) << path;
        SdlGlyphSource source(file);
        for (const int size : {40, 16, 24, 40, 7, 30, 24}) {
            TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
            ASSERT_NE(opened, nullptr);
            TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
            const FaceMetrics metrics = source.Metrics(size);
            EXPECT_EQ(metrics.lineHeight, TTF_FontLineSkip(opened)) << path << " " << size;
            EXPECT_EQ(metrics.ascent, TTF_FontAscent(opened)) << path << " " << size;
            for (const char32_t character : {U'L', U'g', U'\u0416', U'.', U' '}) {
                SCOPED_TRACE(std::string(path) + " " + std::to_string(size) + " U+" +
                             std::to_string(static_cast<unsigned>(character)));
                const std::optional<GlyphBitmap> glyph = source.Render(character, size);
                ASSERT_TRUE(glyph);
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(opened, character, &minX, &maxX, &minY, &maxY, &advance), 0);
                EXPECT_EQ((std::vector{glyph->minX, glyph->maxX, glyph->minY, glyph->maxY, glyph->advance}),
                          (std::vector{minX, maxX, minY, maxY, advance}));
                if (maxX <= minX || maxY <= minY) {
                    continue;
                }
                SDL_Surface* drawn = TTF_RenderGlyph32_Blended(opened, character, SDL_Color{255, 255, 255, 255});
                ASSERT_NE(drawn, nullptr);
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(drawn);
                ASSERT_NE(rgba, nullptr);
                // The glyph's box inside the drawn cell, as the source cuts it.
                const int left = minX + std::max(0, -minX);
                const int top = TTF_FontAscent(opened) - maxY;
                int different = 0;
                for (int y = 0; y < glyph->image.Height(); ++y) {
                    for (int x = 0; x < glyph->image.Width(); ++x) {
                        const int sx = left + x;
                        const int sy = top + y;
                        const bool inside = sx >= 0 && sy >= 0 && sx < rgba->w && sy < rgba->h;
                        const std::uint8_t alpha =
                            inside ? static_cast<const std::uint8_t*>(rgba->pixels)[sy * rgba->pitch + sx * 4 + 3] : 0;
                        different += glyph->image.GetPixel(x, y).a != alpha;
                    }
                }
                SDL_FreeSurface(rgba);
                EXPECT_EQ(different, 0);
            }
            TTF_CloseFont(opened);
        }
    }
}

TEST_F(SdlBackendTest, GameFontsCoverCyrillic) {
    for (const char* path : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
        const std::string file = FontFileFor(path);
        ASSERT_FALSE(file.empty()) << path;
        SdlGlyphSource face(file);
        const auto glyph = face.Render(U'Ж', 24);
        ASSERT_TRUE(glyph) << path;
        EXPECT_GT(glyph->advance, 0);
        EXPECT_EQ(glyph->image.Width(), glyph->maxX - glyph->minX);
        EXPECT_GT(face.Metrics(24).lineHeight, face.Metrics(24).ascent);
    }
    EXPECT_TRUE(FontFileFor("Fonts/Unknown").empty());
    EXPECT_THROW(SdlGlyphSource("/nonexistent/font.ttf"), IOError);
}

}  // namespace
}  // namespace platform
