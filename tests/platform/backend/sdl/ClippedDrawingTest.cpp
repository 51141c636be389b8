#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "tests/platform/backend/sdl/clip_checks.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

// Drawn through SDL's software renderer, frames drawn again only where they changed are
// byte for byte the frames drawn whole, and many of them were drawn so, the map's pass told
// what the opaque panel hides. The device's answers decide it: counting every copy as drawn
// alike cut, the copies SDL draws itself (at half a pixel, flipped, small) show as differing
// pixels where the rectangles cut them.
TEST(ClippedDrawingTest, FramesDrawnAgainOnlyWhereTheyChangedAreTheWholeDrawingsPixels) {
    SdlSession sdl;
    SdlSurfaceTarget partTarget(240, 180);
    SdlSurfaceTarget wholeTarget(240, 180);
    const RandomFrames drawn = DrawRandomFramesBothWays(partTarget.Device(), wholeTarget.Device(), 300);
    EXPECT_GT(drawn.partial, 40) << drawn.partial;
    EXPECT_EQ(drawn.hidden, 300);
}

// The software renderer paints every kind alike under a clip but SDL's own copies that
// take their texels anew where cut (stretched below the size copies are made ready at,
// flipped): the device asks a clip through those to hold them whole, and so they paint alike
// too.
TEST(ClippedDrawingTest, EachKindPaintsUnderAClipWhatItPaintsWholeWhereTheClipHoldsWhatTheDeviceAsks) {
    SdlSession sdl;
    SdlSurfaceTarget target(240, 180);
    std::set<std::string> grown;
    for (const std::string& where : CheckClippedItems(target.Device())) {
        grown.insert(where.substr(0, where.find(',')));
    }
    EXPECT_EQ(grown, (std::set<std::string>{"stretched copy", "flipped copy"}));
}

}  // namespace
}  // namespace platform
