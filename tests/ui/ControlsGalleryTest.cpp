#include "tests/ui/ControlsGallery.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Camera.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/ui/gallery_draw.hpp"
#include "tests/support/image_compare.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using namespace platform;

struct Aspect {
    const char* name;
    int width;
    int height;
};

// The gallery drawn headless through the root camera, two frames in.
WorldFrame Draw(int width, int height, bool showText) {
    return DrawGallery(width, height, [showText] { BuildControlsGallery(showText); },
                       showText ? "controls_text" : "controls");
}

class ControlsGalleryTest : public ::testing::TestWithParam<Aspect> {};

// Text stays out of the goldens (glyph shapes change between font library versions). Set
// REGIME_UPDATE_GOLDEN=1 to write new goldens after an intended change.
TEST_P(ControlsGalleryTest, MatchesTheGoldenImage) {
    const Aspect aspect = GetParam();
    LogCapture log;
    const WorldFrame frame = Draw(aspect.width, aspect.height, false);
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    const std::string golden = std::string(REGIME_GOLDEN_DIR) + "/controls_" + aspect.name + ".png";
    ExpectMatchesGolden(frame.image, golden);
}

TEST_P(ControlsGalleryTest, LooksFollowTheStatesAndThePalette) {
    const Aspect aspect = GetParam();
    const WorldFrame frame = Draw(aspect.width, aspect.height, false);
    // The default simple button is the palette's red; pressed it is lighter; disabled it
    // looks normal.
    const Color32 normal = frame.At(115, 1010);
    EXPECT_NEAR(normal.r, 244, 3);
    EXPECT_NEAR(normal.g, 47, 3);
    EXPECT_NEAR(normal.b, 27, 3);
    const Color32 pressed = frame.At(320, 1010);
    EXPECT_GT(pressed.g, normal.g + 15);
    EXPECT_EQ(frame.At(525, 1010), normal);
    // The bar is filled on its left and empty on its right.
    EXPECT_GT(frame.At(220, 480).g, frame.At(220, 480).r);
    EXPECT_NEAR(frame.At(500, 480).g, 171, 4);
    // The rectangle control and the triangle's colours, the icon in front of its square.
    EXPECT_NEAR(frame.At(115, 380).r, 255, 3);
    EXPECT_NEAR(frame.At(525, 400).r, 244, 3);
    EXPECT_NE(frame.At(320, 380), frame.At(290, 350));
}

TEST_P(ControlsGalleryTest, LabelsDraw) {
    const Aspect aspect = GetParam();
    LogCapture log;
    const WorldFrame plain = Draw(aspect.width, aspect.height, false);
    const WorldFrame text = Draw(aspect.width, aspect.height, true);
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    auto changedIn = [&](float x0, float y0, float x1, float y1) {
        int changed = 0;
        for (float y = y0; y < y1; y += 4.0f) {
            for (float x = x0; x < x1; x += 4.0f) {
                changed += plain.At(x, y) == text.At(x, y) ? 0 : 1;
            }
        }
        return changed;
    };
    EXPECT_GT(changedIn(40, 990, 600, 1030), 5) << "the simple buttons' labels";
    EXPECT_GT(changedIn(200, 1080, 440, 1120), 5) << "the title";
    EXPECT_GT(changedIn(200, 180, 440, 220), 5) << "the counter";
    EXPECT_EQ(changedIn(40, 700, 600, 780), 0) << "the unlabelled sprite buttons";
}

INSTANTIATE_TEST_SUITE_P(Aspects, ControlsGalleryTest,
                         ::testing::Values(Aspect{"design", 180, 320}, Aspect{"phone", 180, 390},
                                           Aspect{"tablet", 240, 320}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha::test
