/*
 * Checks that packing pictures into one atlas page, with their transparent margins cut away,
 * changes nothing on screen. The fixture renders into a small offscreen target and reads the frame
 * back. Each picture is drawn once from the packed page and once from a collection that holds it
 * whole, and the two frames must be equal for several kinds of sprite. A second test draws nothing
 * and looks at the page itself: the gaps between cells, the rim, and the refusal of a picture that
 * is too big.
 */
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sprites/ClippedSprite.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/SpriteRenderer.hpp"
#include "platform/sprites/TiledSprite.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"
#include "tools/atlas_page.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tools {
namespace {

using namespace platform;

// A picture of `width` x `height` transparent texels but for `painted`, each of its texels
// a colour of its own, half transparent along the painted edge.
Image Picture(int width, int height, RectInt painted) {
    Image picture(width, height);
    for (int y = painted.y; y < painted.y + painted.height; ++y) {
        for (int x = painted.x; x < painted.x + painted.width; ++x) {
            const bool edge = x == painted.x || y == painted.y || x == painted.x + painted.width - 1 ||
                              y == painted.y + painted.height - 1;
            // The casts wrap past 255, as at x = 13, where 40 + 221 becomes 5. Since 17 and 19 are
            // odd, a value does not come back within 256 columns or rows, so a shifted texel shows
            // up as a wrong colour.
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(40 + x * 17), static_cast<std::uint8_t>(30 + y * 19), 200,
                              static_cast<std::uint8_t>(edge ? 128 : 255)});
        }
    }
    return picture;
}

// A sprite with the same border on its four sides. Cell and size are left unset: LayAtlasPage
// returns definitions with them, and the reference sprite below gets them by hand. A border marks
// a nine-slice, which is not trimmed.
SpriteDefinition Layout(const std::string& name, float border = 0.0f) {
    SpriteDefinition layout;
    layout.name = name;
    layout.borderLeft = layout.borderBottom = layout.borderRight = layout.borderTop = border;
    return layout;
}

// One case of the trimming test: a picture, its layout and the part expected to survive.
struct Cell {
    const char* name;
    Image picture;
    SpriteDefinition layout;
    // The texels the page keeps, in the picture: the painted ones and a transparent texel
    // around them.
    RectInt kept;
};

// Built once and handed out by reference. The kept rectangle is the painted one grown by a texel
// on each side and clamped to the picture: {3, 2, 6, 5} becomes {2, 1, 8, 7}, while {0, 0, 7, 6}
// has no room to the left or top and becomes {0, 0, 8, 7}.
const std::vector<Cell>& Cells() {
    static const std::vector<Cell> cells{
        {"margins on every side", Picture(12, 10, {3, 2, 6, 5}), Layout("Middle"), {2, 1, 8, 7}},
        {"painted to the left and top", Picture(12, 10, {0, 0, 7, 6}), Layout("UpperLeft"), {0, 0, 8, 7}},
        {"painted to the right and bottom", Picture(12, 10, {5, 4, 7, 6}), Layout("LowerRight"), {4, 3, 8, 7}},
        {"nothing painted", Picture(9, 7, {}), Layout("Blank"), {}},
        {"one texel", Picture(1, 1, {0, 0, 1, 1}), Layout("Dot"), {0, 0, 1, 1}},
        // Cut by margins that are no binary fractions of the cell.
        {"margins of a 74th and a 37th", Picture(46, 12, {2, 3, 42, 6}), Layout("Wide"), {1, 2, 44, 8}},
        {"nine-slice, kept whole", Picture(12, 12, {2, 2, 8, 8}), Layout("Panel", 0.25f), {0, 0, 12, 12}},
    };
    return cells;
}

// A 64 x 64 target under a camera showing world x and y 0..64, one unit a pixel, on black.
class TrimmedAtlasTest : public test::EngineTest {
protected:
    TrimmedAtlasTest() : target(64, 64), renderer(engine, target.Device()) {
        engine.Scenes().CreateScene("Test");
        SceneObject& eye = SceneObject::Create("Camera");
        eye.transform().SetPosition({32.0f, 32.0f, -10.0f});
        auto& camera = eye.AddComponent<Camera>();
        // The orthographic size is half the height of the view: 32 gives 64 units over 64 pixels.
        // With another value the sprites would be resampled.
        camera.SetOrthographicSize(32.0f);
        camera.SetBackgroundColor(Color::Black());
    }

    // The frame with one object at the middle that `show` gives a sprite of `atlas`.
    using Show = std::function<void(SceneObject&, const std::shared_ptr<SpriteCollection>&, const std::string&)>;
    // Steps the engine once to render the object, then reads the frame back. The object is
    // switched off afterwards, not destroyed, so that it is missing from the next frame drawn on
    // the same target.
    Image Draw(const Show& show, const std::shared_ptr<SpriteCollection>& atlas, const std::string& name) {
        SceneObject& object = SceneObject::Create("Drawn");
        object.transform().SetPosition({32.0f, 32.0f, 0.0f});
        show(object, atlas, name);
        engine.Step();
        Image frame = renderer.ReadScreenPixels({0, 0, 64, 64});
        object.SetActive(false);
        return frame;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The session is there before the target and outlives it, and the renderer is built
    // on the target's device.
    SdlSession sdl;
    SdlSurfaceTarget target;
    RenderSystem renderer;
};

// Puts a sprite component of the given kind on the object and returns it, so that a caller can go
// on to set its scale, clip or dimensions.
template <class Kind>
Kind& Shown(SceneObject& object, const std::shared_ptr<SpriteCollection>& atlas, const std::string& name) {
    Kind& sprite = object.AddComponent<Kind>();
    sprite.SetSprite(atlas, name);
    return sprite;
}

TEST_F(TrimmedAtlasTest, ATrimmedCellDrawsTheSamePixelsAtTheSamePlaceAsTheWholeCell) {
    std::vector<SpriteDefinition> layouts;
    std::vector<Image> pictures;
    for (const Cell& cell : Cells()) {
        layouts.push_back(cell.layout);
        pictures.push_back(cell.picture);
    }
    const std::optional<AtlasPage> laid = LayAtlasPage(layouts, pictures, 4096);
    ASSERT_TRUE(laid);
    const auto trimmed = std::make_shared<SpriteCollection>("Trimmed", laid->page, laid->sprites);

    // One way of showing a sprite, run for each picture against both collections.
    struct Kind {
        const char* name;
        Show show;
    };
    const std::vector<Kind> kinds{
        {"sprite", [](auto& o, auto& a, auto& n) { Shown<Sprite>(o, a, n); }},
        {"sprite scaled and flipped", [](auto& o, auto& a, auto& n) { Shown<Sprite>(o, a, n).SetScale({2, -3, 1}); }},
        {"clipped sprite",
         [](auto& o, auto& a, auto& n) { Shown<ClippedSprite>(o, a, n).SetClipRect({0.25f, 0.2f, 0.5f, 0.7f}); }},
        // At its own size: a stretched slice is filtered, and the filter's weights follow the
        // page's size in their last bits.
        {"sliced sprite",
         [](auto& o, auto& a, auto& n) {
             auto& sliced = Shown<SlicedSprite>(o, a, n);
             sliced.SetBorder(0.25f, 0.2f, 0.25f, 0.2f);
             sliced.SetDimensions(sliced.CurrentSprite()->size);
         }},
        {"tiled sprite", [](auto& o, auto& a, auto& n) { Shown<TiledSprite>(o, a, n).SetDimensions({30.0f, 25.0f}); }},
        {"sprite renderer", [](auto& o, auto& a, auto& n) { Shown<SpriteRenderer>(o, a, n); }},
    };
    for (std::size_t i = 0; i < Cells().size(); ++i) {
        const Cell& cell = Cells()[i];
        SCOPED_TRACE(cell.name);
        const SpriteDefinition& sprite = trimmed->Definition(trimmed->GetSpriteIdByName(cell.layout.name));
        // The size stays that of the whole picture even where the cell is smaller: the first case
        // is 12 x 10 with a cell of 8 x 7. Layout and placement rest on this size.
        EXPECT_EQ(sprite.size, (Vector2{static_cast<float>(cell.picture.Width()),
                                        static_cast<float>(cell.picture.Height())}));
        EXPECT_EQ(sprite.cell.width, cell.kept.width);
        EXPECT_EQ(sprite.cell.height, cell.kept.height);
        // The texels are copied unchanged, only moved: the offset in the page is matched with the
        // offset in the picture. The blank picture has a 0 x 0 cell, so the loops do nothing for
        // it.
        for (int y = 0; y < cell.kept.height; ++y) {
            for (int x = 0; x < cell.kept.width; ++x) {
                ASSERT_EQ(laid->page.GetPixel(sprite.cell.x + x, sprite.cell.y + y),
                          cell.picture.GetPixel(cell.kept.x + x, cell.kept.y + y));
            }
        }
        // The reference: the same layout, but its page is the picture itself and its cell covers
        // the whole of it.
        SpriteDefinition whole = cell.layout;
        whole.cell = {0, 0, cell.picture.Width(), cell.picture.Height()};
        whole.size = sprite.size;
        const auto untrimmed = std::make_shared<SpriteCollection>("Whole", cell.picture, std::vector{whole});
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.name);
            // Whole frames are compared, so a sprite that is right but a pixel out of place fails
            // as well.
            EXPECT_EQ(Draw(kind.show, trimmed, cell.layout.name), Draw(kind.show, untrimmed, cell.layout.name));
        }
        // Laid out by the whole cell: a control sized by its sprite stays the same size.
        Sprite& shown = Shown<Sprite>(SceneObject::Create("Trimmed"), trimmed, cell.layout.name);
        // Neither of these two objects is switched off, so they are present in both frames that a
        // later case compares.
        Sprite& reference = Shown<Sprite>(SceneObject::Create("Whole"), untrimmed, cell.layout.name);
        EXPECT_EQ(shown.GetBounds(), reference.GetBounds());
    }
}

TEST(AtlasPageTest, CellsNeverOverlapAndKeepATransparentTexelBetweenThem) {
    std::vector<SpriteDefinition> layouts;
    std::vector<Image> pictures;
    // Sizes and margins of every kind, some cells painted to their edges.
    for (int i = 0; i < 40; ++i) {
        // Widths run from 1 to 23 and heights from 1 to 17. For i = 5 the picture is 13 x 5 and
        // painted from (2, 0) over 10 x 4 texels. Picture 23 is one texel wide and loses that one
        // to i % 2, so nothing in it is painted.
        const int width = 1 + (i * 7) % 23;
        const int height = 1 + (i * 11) % 17;
        const int left = i % 3 == 0 ? 0 : (i % width) / 2;
        const int top = i % 4 == 0 ? 0 : (i % height) / 2;
        layouts.push_back(Layout("S" + std::to_string(i), i % 9 == 0 ? 0.3f : 0.0f));
        pictures.push_back(Picture(width, height, {left, top, width - left - (i % 2), height - top - (i % 5 == 0)}));
    }
    const std::optional<AtlasPage> laid = LayAtlasPage(layouts, pictures, 4096);
    ASSERT_TRUE(laid);
    const Image& page = laid->page;
    std::vector<RectInt> cells;
    for (const SpriteDefinition& sprite : laid->sprites) {
        // A picture with nothing painted takes no room on the page and has no place to compare.
        if (!sprite.cell.Empty()) {
            cells.push_back(sprite.cell);
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const RectInt& a = cells[i];
        // The gap is kept towards the rim of the page too, not just between cells.
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.width, page.Width() - 1);
        EXPECT_LE(a.y + a.height, page.Height() - 1);
        for (std::size_t j = 0; j < i; ++j) {
            const RectInt& b = cells[j];
            // Two cells are apart if at least one free texel separates them on either axis. A cell
            // at x = 1 of width 8 covers 1 to 8, so its neighbour to the right may start at 10,
            // leaving 9 free.
            const bool apart = a.x >= b.x + b.width + 1 || b.x >= a.x + a.width + 1 || a.y >= b.y + b.height + 1 ||
                               b.y >= a.y + a.height + 1;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Every texel outside the cells is transparent.
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            bool inside = false;
            for (const RectInt& c : cells) {
                inside = inside || (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height);
            }
            if (!inside) {
                // ASSERT stops at the first bad texel; a misplaced cell would otherwise report
                // each of its texels.
                ASSERT_EQ(page.GetPixel(x, y).a, 0) << x << ", " << y;
            }
        }
    }
    // Cells that cannot fit a page of the largest side are refused.
    EXPECT_FALSE(LayAtlasPage({Layout("Wide")}, {Picture(70, 5, {0, 0, 70, 5})}, 64));
}

}  // namespace
}  // namespace tools
