#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "tests/ui/text/TextLabelTestSupport.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::Color32;
using platform::Image;

// A box of the pixels that pass a test, in device pixels (y down).
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    int count = 0;
    bool Empty() const { return count == 0; }
};

// Looks only at columns `fromX` to `toX`.
Box Find(const Image& image, const std::function<bool(Color32)>& test, int fromX = 0, int toX = INT_MAX) {
    Box box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = std::max(fromX, 0); x <= std::min(toX, image.Width() - 1); ++x) {
            if (test(image.GetPixel(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

bool IsWhite(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool IsRed(Color32 c) {
    return c.r > 150 && c.g < 80 && c.b < 80;
}
bool IsGreen(Color32 c) {
    return c.g > 150 && c.r < 80 && c.b < 80;
}

// SDL up before the engine and down after it: the fonts the engine's resources hold
// close their faces through it.
struct SdlFirst {
    platform::SdlSession sdl;
};

// A 400 x 160 off-screen target under a camera showing world x 0..400, y 0..160 on
// black, one world unit a pixel; the game's fonts drawn by SDL_ttf.
class LabelRenderTest : public SdlFirst, public LabelTest {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 160;

    LabelRenderTest() : target(Width, Height), renderer(engine, target.Device()) {
        platform::SceneObject& eye = platform::SceneObject::Create("Camera");
        eye.transform().SetPosition({Width / 2.0f, Height / 2.0f, -10.0f});
        auto& camera = eye.AddComponent<platform::Camera>();
        camera.SetOrthographicSize(Height / 2.0f);
        camera.SetBackgroundColor(Color::Black());
        platform::RegisterSdlAssets(engine.Resources());
    }

    std::shared_ptr<platform::DynamicFont> GameFont(const std::string& path) {
        return engine.Resources().Load<platform::DynamicFont>(path);
    }

    // The frame, also left beside the test as a PNG for a look.
    Image Frame(const std::string& name) {
        Image frame = renderer.ReadScreenPixels({0, 0, Width, Height});
        platform::WritePng(frame, "text_label_" + name + ".png");
        return frame;
    }

    platform::SdlSurfaceTarget target;
    platform::RenderSystem renderer;
};

struct LayerCase {
    const char* name;
    const char* font;
    const char* text;
};

class LabelLayersRenderTest : public LabelRenderTest, public ::testing::WithParamInterface<LayerCase> {};

const LayerCase LayerCases[] = {
    {"LatinInMyriad", "Fonts/MyriadPro", "Hello HUD"},
    {"CyrillicInMyriad", "Fonts/MyriadPro", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"LatinInStavrel", "Fonts/Stavrel", "Hello HUD"},
    {"CyrillicInStavrel", "Fonts/Stavrel", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
};

// The text in white, its outline 2 pixels out in red and its shadow in green at the
// default offset (3, -3): the shadow peeks out right of and below the outline.
TEST_P(LabelLayersRenderTest, OutlineSurroundsTheGlyphsAndTheShadowIsOffset) {
    const LayerCase& c = GetParam();
    const auto gameFont = GameFont(c.font);
    ASSERT_NE(gameFont, nullptr);
    TextLabel& label = AddLabel(c.text, gameFont);
    label.SetFontSize(48);
    label.SetEffect(TextEffect::OutlineAndShadow);
    label.SetOutlineSize(2.0f);
    label.SetOutlineColor({1.0f, 0.0f, 0.0f, 1.0f});
    label.SetShadowColor({0.0f, 1.0f, 0.0f, 1.0f});
    label.transform().SetPosition({Width / 2.0f, Height / 2.0f, 0.0f});
    Frames(1);
    const Image frame = Frame(c.name);

    const Box text = Find(frame, IsWhite);
    const Box outline = Find(frame, IsRed);
    const Box shadow = Find(frame, IsGreen);
    ASSERT_FALSE(text.Empty());
    ASSERT_FALSE(outline.Empty());
    ASSERT_FALSE(shadow.Empty());
    // Centred on the object.
    EXPECT_NEAR((text.left + text.right) / 2.0, Width / 2.0, 6.0);
    // The outline reaches 2 pixels beyond the glyphs on every side.
    EXPECT_NEAR(outline.left, text.left - 2, 1);
    EXPECT_NEAR(outline.right, text.right + 2, 1);
    EXPECT_NEAR(outline.top, text.top - 2, 1);
    EXPECT_NEAR(outline.bottom, text.bottom + 2, 1);
    // The shadow is the glyphs moved 3 right and 3 down (y up in the world).
    EXPECT_NEAR(shadow.right, text.right + 3, 1);
    EXPECT_NEAR(shadow.bottom, text.bottom + 3, 1);
    EXPECT_GT(shadow.left, outline.left);
    EXPECT_GT(shadow.top, outline.top);
    // Every glyph pixel sits inside the outline's ring: red lies beside white on the left.
    const int row = (text.top + text.bottom) / 2;
    int firstWhite = -1;
    for (int x = 0; x < Width && firstWhite < 0; ++x) {
        firstWhite = IsWhite(frame.GetPixel(x, row)) ? x : -1;
    }
    ASSERT_GT(firstWhite, 2);
    EXPECT_TRUE(IsRed(frame.GetPixel(firstWhite - 2, row)) || IsRed(frame.GetPixel(firstWhite - 1, row)));
}

INSTANTIATE_TEST_SUITE_P(Fonts, LabelLayersRenderTest, ::testing::ValuesIn(LayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelRenderTest, ASkewedLabelsInkRisesTowardsItsRightEnd) {
    TextLabelEx& label = AddLabel<TextLabelEx>("IIIIIIIIIIIIIIII", GameFont("Fonts/Stavrel"));
    label.SetFontSize(40);
    label.SetHorizontal(HorizontalAlignment::Left);
    label.Skew = {0.0f, 0.25f};
    label.transform().SetPosition({40.0f, 50.0f, 0.0f});
    Frames(1);
    const Image frame = Frame("skewed");

    const Box all = Find(frame, IsWhite);
    ASSERT_FALSE(all.Empty());
    const int third = (all.right - all.left) / 3;
    const Box left = Find(frame, IsWhite, all.left, all.left + third);
    const Box right = Find(frame, IsWhite, all.right - third, all.right);
    ASSERT_FALSE(left.Empty());
    ASSERT_FALSE(right.Empty());
    // Rows count down: higher ink has smaller rows. A rise of 0.25 per pixel over the two
    // thirds between the parts' centres.
    const double rise = (left.top + left.bottom) / 2.0 - (right.top + right.bottom) / 2.0;
    EXPECT_NEAR(rise, 0.25 * (2 * third), 6.0);
    EXPECT_FALSE(label.renderer()->Enabled());
}

}  // namespace
}  // namespace Alpha::test
