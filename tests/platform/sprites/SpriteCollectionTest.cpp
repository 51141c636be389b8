/*
 * Checks how a page image and a sprite list become a collection, and how the JSON index describing
 * them is written and read. The index tests cover a round trip, tolerant reading of unfamiliar
 * members, and refusal with a reason. The last test joins the two halves: the parser accepts
 * numbers that cannot fit a page, and the collection then drops those sprites, logging an error
 * for each.
 */
#include "platform/sprites/SpriteCollection.hpp"

#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/atlas_index.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// Sets the size to the bare cell, which is right only for an untrimmed sprite. Tests that add trim
// margins leave this size as it is and expect the reader to work out the larger one.
SpriteDefinition Cell(const char* name, RectInt cell) {
    SpriteDefinition sprite;
    sprite.name = name;
    sprite.cell = cell;
    sprite.size = {static_cast<float>(cell.width), static_cast<float>(cell.height)};
    return sprite;
}

TEST(SpriteCollectionTest, UnknownNamesDrawThePlaceholderAndAreLoggedOnce) {
    LogCapture log;
    const SpriteCollection atlas("Demo", Image(64, 32), {Cell("A", {0, 0, 32, 32})});
    // The given sprites are numbered from 1 in list order.
    EXPECT_EQ(atlas.GetSpriteIdByName("A"), 1);
    EXPECT_EQ(atlas.GetSpriteIdByName("Nope"), SpriteCollection::MissingSpriteId);
    EXPECT_EQ(atlas.GetSpriteIdByName("Nope"), SpriteCollection::MissingSpriteId);
    // Two lookups of the same unknown name give one warning, so a name asked for again and again
    // does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Nope"));
    const SpriteDefinition& placeholder = atlas.Definition(SpriteCollection::MissingSpriteId);
    EXPECT_EQ(placeholder.size, (Vector2{64.0f, 64.0f}));
    // Ids out of range read as the placeholder too.
    EXPECT_EQ(&atlas.Definition(99), &placeholder);
    // The placeholder's cell is drawn (magenta frame) in a strip added under the page.
    EXPECT_EQ(atlas.Texture()->Pixels().GetPixel(placeholder.cell.x, placeholder.cell.y),
              (Color32{255, 0, 255, 255}));
}

TEST(SpriteCollectionTest, DropsSpritesOutsideThePageOrNamedTwice) {
    LogCapture log;
    // Three of the four are dropped: "Out" ends at 40 + 32 = 72 on a page 64 wide, the second "A"
    // repeats a name, and "Empty" has no width and no trim margins to give it a size.
    const SpriteCollection atlas("Demo", Image(64, 32),
                                 {Cell("A", {0, 0, 32, 32}), Cell("Out", {40, 0, 32, 32}),
                                  Cell("A", {32, 0, 32, 32}), Cell("Empty", {0, 0, 0, 10})});
    // The placeholder counts as a sprite, so one kept sprite makes two.
    EXPECT_EQ(atlas.SpriteCount(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    // The first "A" wins; the repeated one started at x 32.
    EXPECT_EQ(atlas.Definition(1).cell.x, 0);
}

TEST(SpriteCollectionTest, UvsAreTheCellOnTheWholeTexture) {
    const SpriteCollection atlas("Demo", Image(100, 30), {Cell("A", {10, 0, 20, 30})});
    const SpriteDefinition& a = atlas.Definition(1);
    // Taken from the texture and not from the 30-pixel page, because the strip holding the
    // placeholder makes the texture taller.
    const float height = static_cast<float>(atlas.Texture()->Height());
    // Across, the cell runs from 10 / 100 to (10 + 20) / 100. V counts upwards while cell rows
    // count downwards, so the cell's top row 0 is at v 1 and its bottom edge lies 30 rows below
    // that.
    EXPECT_FLOAT_EQ(a.uvMin.x, 0.1f);
    EXPECT_FLOAT_EQ(a.uvMax.x, 0.3f);
    EXPECT_FLOAT_EQ(a.uvMax.y, 1.0f);
    EXPECT_FLOAT_EQ(a.uvMin.y, 1.0f - 30.0f / height);
}

TEST(AtlasIndexTest, WrittenIndexReadsBack) {
    AtlasIndex index;
    index.page = "Demo.png";
    SpriteDefinition sprite = Cell("Button", {2, 4, 60, 30});
    sprite.pivot = {0.25f, 0.75f};
    sprite.borderLeft = 0.3f;
    sprite.borderTop = 0.1f;
    sprite.attachPoints.push_back({"icon", {5.0f, -3.0f, 1.0f}, 90.0f});
    SpriteDefinition trimmed = Cell("Trimmed", {10, 40, 5, 6});
    trimmed.trimLeft = 3;
    trimmed.trimBottom = 2;
    // A fully transparent picture: nothing is left of the cell, and only the margins tell how
    // large it was painted.
    SpriteDefinition blank = Cell("Blank", {});
    blank.trimLeft = 7;
    blank.trimTop = 4;
    index.sprites = {sprite, Cell("Plain", {0, 40, 8, 8}), trimmed, blank};

    std::string error;
    const auto read = ParseAtlasIndex(WriteAtlasIndex(index), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->page, "Demo.png");
    ASSERT_EQ(read->sprites.size(), 4u);
    const SpriteDefinition& button = read->sprites[0];
    EXPECT_EQ(button.cell, (RectInt{2, 4, 60, 30}));
    EXPECT_EQ(button.size, (Vector2{60.0f, 30.0f}));
    EXPECT_EQ(button.pivot, (Vector2{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(button.borderLeft, 0.3f);
    EXPECT_FLOAT_EQ(button.borderTop, 0.1f);
    ASSERT_EQ(button.attachPoints.size(), 1u);
    EXPECT_EQ(button.attachPoints[0].name, "icon");
    EXPECT_EQ(button.attachPoints[0].position, (Vector3{5.0f, -3.0f, 1.0f}));
    EXPECT_EQ(read->sprites[1].pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(read->sprites[1].borderRight, 0.0f);
    EXPECT_FALSE(read->sprites[1].Trimmed());
    // A trimmed sprite keeps its margins, and is sized by the cell as painted.
    const SpriteDefinition& cut = read->sprites[2];
    EXPECT_EQ(cut.cell, (RectInt{10, 40, 5, 6}));
    EXPECT_EQ((std::vector{cut.trimLeft, cut.trimTop, cut.trimRight, cut.trimBottom}), (std::vector{3, 0, 0, 2}));
    // The painted size is the cell plus its margins: 5 + 3 wide and 6 + 2 high. The blank sprite
    // below gets 0 + 7 by 0 + 4 in the same way.
    EXPECT_EQ(cut.size, (Vector2{8.0f, 8.0f}));
    EXPECT_EQ(read->sprites[3].size, (Vector2{7.0f, 4.0f}));
    EXPECT_TRUE(read->sprites[3].cell.Empty());
}

// An index another tool wrote: members in any order, some unknown (skipped, however deep),
// names with escapes, fractions partly given.
TEST(AtlasIndexTest, MembersAreReadInAnyOrderAndUnknownOnesSkipped) {
    const std::string text = R"({"meta": {"tool": ["x", {"v": 2}], "scale": 1.5}, "sprites": [
        {"pivot": [0.25], "h": 8, "extra": [[]], "w": 6, "y": 2, "x": 1, "name": "Caf\u00e9 \"1\"",
         "border": [0.1, "none", 0.3, 0.4, 9], "trim": [1, 0, 0, 2]},
        {"name": "Pin", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": "centre",
         "attach": [{"angle": 45, "name": "tip", "note": true, "y": 3}]}],
        "page": "a.png"})";
    std::string error;
    const auto index = ParseAtlasIndex(text, error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->page, "a.png");
    ASSERT_EQ(index->sprites.size(), 2u);
    const SpriteDefinition& first = index->sprites[0];
    EXPECT_EQ(first.name, "Caf\xC3\xA9 \"1\"");
    EXPECT_EQ(first.cell, (RectInt{1, 2, 6, 8}));
    // Trim is listed as left, top, right, bottom, so the 6 x 8 cell grows by 1 across and by 2
    // down.
    EXPECT_EQ(first.size, (Vector2{7.0f, 10.0f}));
    // The pivot's missing second number falls back to the centre, 0.5.
    EXPECT_EQ(first.pivot, (Vector2{0.25f, 0.5f}));
    // Borders are listed as left, bottom, right, top. The entry that is not a number reads as 0
    // and the fifth is ignored, without shifting the others.
    EXPECT_EQ((std::vector{first.borderLeft, first.borderBottom, first.borderRight, first.borderTop}),
              (std::vector{0.1f, 0.0f, 0.3f, 0.4f}));
    const SpriteDefinition& pin = index->sprites[1];
    // A pivot that is not an array is ignored and leaves the default.
    EXPECT_EQ(pin.pivot, (Vector2{0.5f, 0.5f}));
    ASSERT_EQ(pin.attachPoints.size(), 1u);
    EXPECT_EQ(pin.attachPoints[0].name, "tip");
    // Coordinates an attach point does not give are 0.
    EXPECT_EQ(pin.attachPoints[0].position, (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(pin.attachPoints[0].angle, 45.0f);
}

TEST(AtlasIndexTest, BadIndexesAreRefusedWithAReason) {
    // The reader is strict where a wrong value would misplace a picture: page, name and cell
    // members must be present and of the right type, and trim must be exactly four numbers, though
    // a border may be malformed. An attach point needs a name, and its coordinates must be numbers
    // if given. Trailing text and trailing commas are refused too.
    const char* cases[] = {
        "",
        "not json",
        R"({"sprites": []})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "h": 4}]})",
        R"({"page": "a.png", "sprites": [{"name": 3, "x": 0, "y": 0, "w": 4, "h": 4}]})",
        R"({"page": "a.png", "sprites": {"name": "A"}})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": "0", "y": 0, "w": 4, "h": 4}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4,
            "attach": [{"name": "p", "x": "left"}]}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "trim": [1, 2]}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "trim": "none"}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "trim": [0, 0, "1", 0]}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "trim": [1, 2, 3, 4, 5]}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "attach": [{"x": 1}]}]})",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4, "attach": {"name": "p"}}]})",
        R"({"page": "a.png", "sprites": []} trailing)",
        R"({"page": "a.png", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4, "h": 4},]})",
        R"(["page", "a.png"])",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(ParseAtlasIndex(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Some of these would look valid if cut to 32 bits: 4294967296 is 2^32 and would become x 0, a
// cell that fits the page. Others overflow only in a sum, such as the margin 2147483640 + 16.
TEST(AtlasIndexTest, CellsBeyondTheIntRangeLeaveTheirSpriteOffThePage) {
    // Values that would overflow the page arithmetic or a float-to-int conversion.
    const std::string text = R"({"page": "a.png", "sprites": [
        {"name": "Huge", "x": 2147483647, "y": 0, "w": 16, "h": 16},
        {"name": "Wider", "x": 4294967296, "y": 0, "w": 16, "h": 16},
        {"name": "Negative", "x": -9223372036854775807, "y": 0, "w": 16, "h": 16},
        {"name": "Float", "x": 1e30, "y": 0, "w": 16, "h": 16},
        {"name": "Far", "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [1e300, 0],
         "attach": [{"name": "p", "x": -1e300}]},
        {"name": "WideMargin", "x": 0, "y": 0, "w": 16, "h": 16, "trim": [0, 0, 2147483640, 0]},
        {"name": "NegativeMargin", "x": 4, "y": 0, "w": 16, "h": 16, "trim": [-1, 0, 0, 0]},
        {"name": "HalfMargin", "x": 4, "y": 0, "w": 16, "h": 16, "trim": [0.5, 0, 0, 0]},
        {"name": "NothingKept", "x": 0, "y": 0, "w": 0, "h": 0, "trim": [0, 0, 0, 0]},
        {"name": "Fine", "x": 0, "y": 0, "w": 16, "h": 16},
        {"name": "FineTrimmed", "x": 0, "y": 0, "w": 16, "h": 16, "trim": [5, 5, 5, 5]},
        {"name": "FineBlank", "x": 0, "y": 0, "w": 0, "h": 0, "trim": [5, 5, 0, 0]}]})";
    std::string error;
    const auto index = ParseAtlasIndex(text, error);
    ASSERT_TRUE(index) << error;
    // Created after parsing, so only the collection's own messages are counted.
    LogCapture log;
    const SpriteCollection atlas("Demo", Image(32, 32), index->sprites);
    // The eight are Huge, Wider, Negative, Float, WideMargin, NegativeMargin, HalfMargin and
    // NothingKept. FineBlank has an empty cell as well, but its margins give it a size of 5 x 5,
    // so it stays.
    EXPECT_EQ(log.Count(LogLevel::Error), 8u);
    EXPECT_TRUE(atlas.HasSprite("Fine"));
    EXPECT_TRUE(atlas.HasSprite("FineTrimmed"));
    EXPECT_TRUE(atlas.HasSprite("FineBlank"));
    const SpriteDefinition& far = atlas.Definition(atlas.GetSpriteIdByName("Far"));
    // A pivot or attach point out of float range does not cost the sprite its place: the value is
    // clamped to the largest finite float, keeping its sign.
    EXPECT_EQ(far.pivot.x, std::numeric_limits<float>::max());
    EXPECT_EQ(far.attachPoints.at(0).position.x, -std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace platform
