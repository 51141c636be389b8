#include "platform/backend/sdl/SdlRenderDevice.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlWindow.hpp"
#include "platform/io/errors.hpp"
#include "tests/platform/backend/sdl/clip_checks.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr SdlWindow::Size WindowSize{240, 180};

// Windows drawn by SDL's GL renderer (OpenGL or OpenGL ES 2), as the game's window is where
// the system has a graphics chip (asked for by name, SDL_RENDER_DRIVER, where a GL driver
// that draws in software stands in for one); the tests are skipped, saying why, where there is
// none (no display, or only the software renderer).
// SDL and the windows are kept for the whole suite: an X server left by its last client
// resets, and a display opened again meanwhile is refused.
class GlClippedDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            s_sdl.emplace(SdlSession::Video::On);
        } catch (const IOError& error) {
            s_skip = std::string("no GL renderer: no display (") + error.what() + ")";
            return;
        }
        for (int i = 0; i < 2; ++i) {
            try {
                s_windows.push_back(std::make_unique<SdlWindow>("clipped drawing", WindowSize, WindowSize));
            } catch (const IOError& error) {
                s_skip = std::string("no GL renderer: no window (") + error.what() + ")";
                return;
            }
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(s_windows[0]->Handle()), &info);
        const std::string name = info.name != nullptr ? info.name : "";
        if (name != "opengl" && name != "opengles2") {
            s_skip = "no GL renderer: SDL draws the window with '" + name + "'";
        }
    }
    static void TearDownTestSuite() {
        s_windows.clear();
        s_sdl.reset();
    }
    void SetUp() override {
        if (!s_skip.empty()) {
            GTEST_SKIP() << s_skip;
        }
    }
    static SdlRenderDevice& Device(std::size_t window) { return s_windows[window]->Device(); }

private:
    static inline std::optional<SdlSession> s_sdl;
    static inline std::vector<std::unique_ptr<SdlWindow>> s_windows;
    static inline std::string s_skip;
};

// Drawn through the GL renderer, frames drawn again only where they changed, under clips
// into the frame kept off the screen, are byte for byte the frames drawn whole on the
// window, and most of them were drawn so.
TEST_F(GlClippedDrawingTest, FramesDrawnAgainOnlyWhereTheyChangedAreTheWholeDrawingsPixels) {
    const int partial = DrawRandomFramesBothWays(Device(0), Device(1), 300).partial;
    EXPECT_GT(partial, 40) << partial;
}

// A picture drifting by whole pixels under see-through covers is drawn again only where its
// pixels change, byte for byte the frames drawn whole on the window.
TEST_F(GlClippedDrawingTest, APictureDriftingByWholePixelsIsDrawnAgainOnlyWhereItsPixelsChange) {
    const DriftFrames drawn = DrawDriftingPictureBothWays(Device(0), Device(1), 240);
    EXPECT_GT(drawn.moved, 100);
    EXPECT_GT(drawn.movedInPart, drawn.moved / 3) << drawn.movedInPart << " of " << drawn.moved;
}

// The GL renderer cuts by scissor, fragment by fragment: every kind paints under any clip,
// on the window or off it, what it paints whole, and the device asks no clip to grow.
TEST_F(GlClippedDrawingTest, EachKindPaintsUnderAnyClipWhatItPaintsWhole) {
    EXPECT_EQ(CheckClippedItems(Device(0)), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
