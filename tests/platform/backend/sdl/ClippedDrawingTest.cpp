#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "tests/platform/backend/sdl/clip_checks.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace platform {
namespace {

// The headless target's format, and an X window's surface (XRGB8888), onto which textures and
// targets are made in another channel order (DrawingFormat).
struct ScreenFormat {
    const char* name;
    std::uint32_t format;
};
constexpr ScreenFormat ScreenFormats[] = {{"RGBA32", SDL_PIXELFORMAT_RGBA32}, {"XRGB8888", SDL_PIXELFORMAT_RGB888}};

// Drawn through SDL's software renderer, frames drawn again only where they changed are
// byte for byte the frames drawn whole, and many of them were drawn so, the map's pass told
// what the opaque panel hides. The device's answers decide it: counting every copy as drawn
// alike cut, the copies SDL draws itself (at half a pixel, flipped, small) show as differing
// pixels where the rectangles cut them.
TEST(ClippedDrawingTest, FramesDrawnAgainOnlyWhereTheyChangedAreTheWholeDrawingsPixels) {
    SdlSession sdl;
    for (const ScreenFormat& screen : ScreenFormats) {
        SCOPED_TRACE(screen.name);
        SdlSurfaceTarget partTarget(240, 180, screen.format);
        SdlSurfaceTarget wholeTarget(240, 180, screen.format);
        const RandomFrames drawn = DrawRandomFramesBothWays(partTarget.Device(), wholeTarget.Device(), 300);
        EXPECT_GT(drawn.partial, 40) << drawn.partial;
        EXPECT_EQ(drawn.hidden, 300);
    }
}

// A picture of flat regions drifting by whole pixels over the whole screen, under the see-through
// veil and glow: the frames in which it moved are drawn again only where its pixels change (along
// the regions' borders), byte for byte the frames drawn whole; those in which its pixels change,
// or it stands between pixels, are drawn as any other change.
TEST(ClippedDrawingTest, APictureDriftingByWholePixelsIsDrawnAgainOnlyWhereItsPixelsChange) {
    SdlSession sdl;
    for (const ScreenFormat& screen : ScreenFormats) {
        SCOPED_TRACE(screen.name);
        SdlSurfaceTarget partTarget(320, 400, screen.format);
        SdlSurfaceTarget wholeTarget(320, 400, screen.format);
        const DriftFrames drawn = DrawDriftingPictureBothWays(partTarget.Device(), wholeTarget.Device(), 240);
        EXPECT_GT(drawn.moved, 100);
        EXPECT_GT(drawn.movedInPart, drawn.moved / 3) << drawn.movedInPart << " of " << drawn.moved;
        EXPECT_LT(drawn.redrawnShare / drawn.movedInPart, 0.6) << drawn.redrawnShare / drawn.movedInPart;
    }
}

// A window's surface in the other channel order shows the colours the headless target shows:
// its textures and targets, made in its order, are drawn by SDL's paths for that order,
// whose sums are those of the paths for ours. (The headless target's alpha is what blending
// leaves there, a step or two below opaque; the window has none.)
TEST(ClippedDrawingTest, AnXrgbScreenDrawsThePixelsOfTheHeadlessTarget) {
    SdlSession sdl;
    SdlSurfaceTarget window(240, 180, SDL_PIXELFORMAT_RGB888);
    SdlSurfaceTarget headless(240, 180);
    const RandomFrames drawn = DrawRandomFramesBothWays(window.Device(), headless.Device(), 300, 2);
    EXPECT_GT(drawn.partial, 40) << drawn.partial;
}

// The software renderer paints every kind alike under a clip but SDL's own copies that
// take their texels anew where cut (stretched below the size copies are made ready at,
// flipped): the device asks a clip through those to hold them whole, and so they paint alike
// too.
TEST(ClippedDrawingTest, EachKindPaintsUnderAClipWhatItPaintsWholeWhereTheClipHoldsWhatTheDeviceAsks) {
    SdlSession sdl;
    for (const ScreenFormat& screen : ScreenFormats) {
        SCOPED_TRACE(screen.name);
        SdlSurfaceTarget target(240, 180, screen.format);
        std::set<std::string> grown;
        for (const std::string& where : CheckClippedItems(target.Device())) {
            grown.insert(where.substr(0, where.find(',')));
        }
        EXPECT_EQ(grown, (std::set<std::string>{"stretched copy", "flipped copy"}));
    }
}

}  // namespace
}  // namespace platform
