#include "tests/platform/backend/sdl/SdlBackendTestSupport.hpp"

#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using test::SdlBackendTest;

// Glyphs whose texels tell the character, the size and the texel apart.
class PatternGlyphs : public GlyphSource {
public:
    FaceMetrics Metrics(int size) override { return {size, size}; }
    std::optional<GlyphBitmap> Render(char32_t c, int size) override {
        GlyphBitmap glyph;
        const int width = 4 + static_cast<int>(c % 5);
        glyph.image = Image(width, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto n = static_cast<unsigned>(c) * 7u + static_cast<unsigned>(size + x * 31 + y * 17);
                glyph.image.SetPixel(x, y, Color32(static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 3),
                                                   static_cast<std::uint8_t>(c),
                                                   static_cast<std::uint8_t>(40 + n % 200)));
            }
        }
        glyph.maxX = width;
        glyph.maxY = size;
        glyph.advance = width + 1;
        return glyph;
    }
};

// A font's page keeps no memory copy once the device holds it. Glyphs added afterwards, a
// page grown and packed again, and the page made again after the device let it go all draw
// what a page that kept its copy from the start draws.
TEST_F(SdlBackendTest, AFontPageKeepsNoCopyOnceDrawnAndDrawsAsAPageThatKeptItDraws) {
    const Color32 white{255, 255, 255, 255};
    // The page drawn 1:1 over black; then the frame ends.
    const auto draw = [&](SdlRenderDevice& device, const Texture& page) {
        const auto w = static_cast<float>(page.Width());
        const auto h = static_cast<float>(page.Height());
        DrawList list;
        AddRect(list, &page, 0.0f, 0.0f, w, h, white);
        device.Clear({0, 0, 0, 255}, {0, 0, device.Width(), device.Height()});
        device.Draw(list);
        Image drawn = device.ReadPixels({0, 0, page.Width(), page.Height()});
        device.Present();
        return drawn;
    };
    struct Request {
        std::string_view text;
        int size;
    };
    // A font given the same requests, drawn only after the last.
    const auto keptAfter = [&](const std::vector<Request>& requests) {
        DynamicFont kept("Pattern", std::make_unique<PatternGlyphs>(), 16);
        for (const Request& request : requests) {
            kept.RequestCharactersInTexture(request.text, request.size);
        }
        SdlSurfaceTarget fresh(512, 512);
        return draw(fresh.Device(), *kept.Texture());
    };
    SdlSurfaceTarget screen(512, 512);
    SdlRenderDevice& device = screen.Device();
    DynamicFont font("Pattern", std::make_unique<PatternGlyphs>(), 16);
    const Texture& page = *font.Texture();
    std::vector<Request> requests{{"abc", 16}};
    font.RequestCharactersInTexture("abc", 16);
    EXPECT_EQ(draw(device, page), keptAfter(requests));
    EXPECT_TRUE(page.Released());

    requests.push_back({"xyz", 12});
    font.RequestCharactersInTexture("xyz", 12);
    EXPECT_EQ(draw(device, page), keptAfter(requests));
    EXPECT_TRUE(page.Released());

    // More glyphs than the first page holds.
    std::string many;
    for (char c = '!'; c <= '~'; ++c) {
        many += c;
    }
    requests.push_back({many, 80});
    font.RequestCharactersInTexture(many, 80);
    ASSERT_GT(page.Width() * page.Height(), DynamicFont::InitialTextureSize * DynamicFont::InitialTextureSize);
    EXPECT_EQ(draw(device, page), keptAfter(requests));

    device.UnloadUnusedBut({});
    EXPECT_TRUE(page.Unloaded());
    EXPECT_EQ(draw(device, page), keptAfter(requests));
    EXPECT_TRUE(page.Released());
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
    const auto ahead = [&device] {
        std::vector<std::string> names;
        for (const SdlRenderDevice::UploadedTexture& texture : device.UploadedTextures()) {
            if (texture.ahead) {
                names.push_back(texture.name);
            }
        }
        return names;
    };
    EXPECT_EQ(ahead(), std::vector<std::string>{"Page"}) << "held for its draw to come";
    EXPECT_EQ(draw(), before);
    EXPECT_EQ(reloads, 2) << "the draw waited for the page and made the other itself";
    EXPECT_TRUE(ahead().empty()) << "drawn";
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

// A page just loaded (one made only by its source) starts coming back into the device's
// memory at once where that memory is small; a bigger one waits for a screen that holds it
// (InView), so a scene that loads a big page for a screen it shows later spends neither the
// making of its memory nor the memory meanwhile. Either is drawn from what its source wrote.
TEST_F(SdlBackendTest, APageJustLoadedIsMadeAheadAtOnceOnlyWhereItIsSmallABigOneOnceAScreenHoldsIt) {
    SdlRenderDevice& device = target.Device();
    std::vector<std::function<void()>> queued;
    const auto solid = [](Color32 colour) {
        return [colour](PixelRegion into) {
            for (int y = 0; y < into.height; ++y) {
                for (int x = 0; x < into.width; ++x) {
                    std::copy_n(&colour.r, 4, into.data + y * into.stride + x * 4);
                }
            }
        };
    };
    const int side = 1024;
    ASSERT_EQ(side * side, SdlUploads::MadeAtLoadTexels);
    Texture small(side, side, solid({200, 40, 10, 255}), QueuedIn(queued));
    Texture big(side + 1, side, solid({20, 90, 250, 255}), QueuedIn(queued));
    ASSERT_TRUE(small.Unloaded());
    ASSERT_TRUE(big.Unloaded());
    EXPECT_TRUE(device.MakeAhead(small));
    EXPECT_TRUE(device.MakeAhead(big)) << "made into its memory, later";
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_FALSE(small.Unloaded()) << "coming back off the drawing thread";
    EXPECT_TRUE(big.Unloaded()) << "no memory made for it yet";
    EXPECT_EQ(device.UploadedTextureCount(), 1);
    device.InView(big);
    EXPECT_EQ(queued.size(), 2u);
    EXPECT_FALSE(big.Unloaded());

    DrawList list;
    AddRect(list, &small, 0.0f, 0.0f, 20.0f, 20.0f, {255, 255, 255, 255});
    AddRect(list, &big, 20.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Clear({0, 0, 0, 255}, {0, 0, 40, 20});
    device.Draw(list);
    const Image drawn = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(drawn.GetPixel(10, 10), (Color32{200, 40, 10, 255}));
    EXPECT_EQ(drawn.GetPixel(30, 10), (Color32{20, 90, 250, 255}));
    EXPECT_TRUE(small.Released() && big.Released()) << "no memory copies";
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

}  // namespace
}  // namespace platform
