/*
 * Checks the default map's source file and the scene built from it. The first tests parse the
 * built file and measure its geometry against the world's neighbour lists and its colours for
 * contrast; a further one feeds damaged JSON text to the same reader. The scene tests load the
 * registered asset instead, and cover the objects made for each region, a reading made ahead of
 * time and a missing file. The helpers at the top supply bytes, polygon distances and luminance.
 */
#include "core/world/Multiverse.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_asset.hpp"
#include "map/map_source.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/io/Log.hpp"
#include "tests/map/MapSceneTest.hpp"
#include "tests/support/built_assets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

namespace Alpha::test {
namespace {

using platform::Vector3;
using Outline = std::vector<Vector3>;

// A file that can't be opened gives an empty vector rather than an exception, so it is up to the
// caller to assert that a map came out of it.
std::vector<std::uint8_t> ReadBuiltSource() {
    std::ifstream file(::Testing::BuiltAssetDirectory() / DefaultMapSource, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Projects p on the line through a and b, and clamps the result to the segment. For p (5, 3) and a
// segment from (0, 0) to (4, 0), t is 20 / 16 = 1.25, clamped to 1, so the distance is measured to
// b: hypot(1, 3), about 3.16. Z plays no part.
float PointToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // This is the squared length, which is what the projection divides by. When a and b coincide
    // it is 0, and t becomes 0 so that the distance to a is returned without a division.
    const float length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Even-odd, as the tap colliders decide.
bool Inside(Vector3 p, const Outline& outline) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector3 a = outline[i];
        const Vector3 b = outline[j];
        // Counts the edges that a ray from p to the right crosses. The first comparison is true
        // just when the edge's ends lie on different sides of p.y, so horizontal edges are skipped
        // and the division can't be by zero. In a square from 0 to 10, the point (5, 5) crosses
        // the side at x = 10 but not the one at x = 0: one flip, so it is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// 0 when the outlines cross or one holds a corner of the other.
float Distance(const Outline& a, const Outline& b) {
    // Both outlines need at least one point, as front() is read from each.
    if (Inside(a.front(), b) || Inside(b.front(), a)) {
        return 0.0f;
    }
    float best = INFINITY;
    // Between outlines that don't meet, the shortest distance always starts at a corner of one of
    // them, but it can be either one. If a corner at (50, 5) points at an edge from (0, 0) to
    // (100, 0), measuring that corner gives 5, while the ends of the edge are much further off;
    // hence both directions.
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (const Vector3& p : *from) {
            for (std::size_t i = 0, j = to->size() - 1; i < to->size(); j = i++) {
                best = std::min(best, PointToSegment(p, (*to)[j], (*to)[i]));
            }
        }
    }
    return best;
}

// Takes the nearest pair of outlines, since a region may consist of several. A region without
// outlines gives infinity, which counts as far from everything.
float Distance(const MapRegionSource& a, const MapRegionSource& b) {
    float best = INFINITY;
    for (const Outline& x : a.Outlines) {
        for (const Outline& y : b.Outlines) {
            best = std::min(best, Distance(x, y));
        }
    }
    return best;
}

TEST(MapAssetTest, TheDefaultMapHoldsTheWorldsRegionsWithTheirBordersAndNoWarning) {
    std::vector<std::string> problems;
    const std::optional<MapSource> map = ReadMapSource(ReadBuiltSource(), DefaultMapSource, problems);
    ASSERT_TRUE(map.has_value());
    // The streamed message is evaluated on failure alone, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const World world = Multiverse::CreateDefaultWorld(0);
    // The sizes must agree before the loop, because one index is used for both the map's and the
    // world's regions.
    ASSERT_EQ(map->Regions.size(), world.Regions.size());
    ASSERT_EQ(map->Regions.size(), 13u);
    for (std::size_t i = 0; i < map->Regions.size(); ++i) {
        const MapRegionSource& region = map->Regions[i];
        // Neighbour lists name regions by number and are compared with the index below, so the ids
        // have to run from 0 in file order.
        EXPECT_EQ(region.Id, static_cast<int>(i));
        ASSERT_FALSE(region.Outlines.empty()) << i;
        // Low and high grow into the bounding box around all the region's outlines, starting from
        // its first point.
        Vector3 low = region.Outlines.front().front();
        Vector3 high = low;
        for (const Outline& outline : region.Outlines) {
            EXPECT_GE(outline.size(), 4u);
            EXPECT_TRUE(IsSimplePolygon(outline)) << i;
            for (const Vector3& p : outline) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
                EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= map->ContentSize.x && p.y <= map->ContentSize.y) << i;
            }
        }
        // The zoom square reaches half its size to each side of its centre; a size of 80 around
        // 140 covers 100 to 180. It has to stay within the bounding box, which is a looser demand
        // than staying within the outline.
        const float half = region.ZoomInSize / 2;
        EXPECT_GT(region.ZoomInSize, 0.0f);
        EXPECT_TRUE(region.ZoomInCenter.x - half >= low.x && region.ZoomInCenter.x + half <= high.x &&
                    region.ZoomInCenter.y - half >= low.y && region.ZoomInCenter.y + half <= high.y)
            << "zoom square of region " << i;
        // A finger on the name reaches the region, not its pin: the pins stand on their
        // point, 64 tall, and half a name's line is 14.
        EXPECT_GE(region.Name.y - region.Pin.y, 64.0f + 14.0f) << "the name of region " << i << " lies on its pin";
        const auto& neighbours = world.Regions[i].Neighbours;
        // Starting at i + 1 measures each pair once, using the neighbour list of the
        // lower-numbered region.
        for (std::size_t j = i + 1; j < map->Regions.size(); ++j) {
            const float distance = Distance(region, map->Regions[j]);
            if (std::find(neighbours.begin(), neighbours.end(), static_cast<int>(j)) != neighbours.end()) {
                // Neighbours must come within 40 units of each other yet keep a gap: a distance of
                // 0 would mean that they touch or overlap.
                EXPECT_TRUE(distance > 0.0f && distance <= 40.0f) << i << " and " << j << ": " << distance;
            } else {
                EXPECT_GT(distance, 40.0f) << i << " and " << j << " are not neighbours";
            }
        }
    }
}

// Relative luminance of an sRGB colour.
float Luminance(platform::Color c) {
    // Undoes the sRGB encoding, which is linear near black and a power curve above that. The
    // weights below apply to linear light, so they can't be used on the raw channels.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Contrast ratio that doesn't depend on the order of the arguments. Equal colours give 1, and
// white on black gives 1.05 / 0.05 = 21. The 0.05 also keeps the division valid for pure black.
float Contrast(platform::Color a, platform::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A neighbour the player may invade is drawn light blue (the map controller's colours for an
// available region); on the map's sea it must read as land, not as a lake: the sea, even
// where it glows, is much darker than the region's face, and the region's raised edge is
// darker than the darkest sea, so every coast shows a rim.
TEST(MapAssetTest, AnAvailableRegionReadsAsLandOnTheSea) {
    std::vector<std::string> problems;
    const std::optional<MapSource> map = ReadMapSource(ReadBuiltSource(), DefaultMapSource, problems);
    ASSERT_TRUE(map.has_value());
    ASSERT_TRUE(map->Background.has_value());
    ASSERT_TRUE(map->EdgeColor.has_value());
    const platform::Color faces[] = {platform::Color(61 / 255.0f, 189 / 255.0f, 217 / 255.0f),
                                     platform::Color(62 / 255.0f, 160 / 255.0f, 210 / 255.0f)};
    // Both faces are checked against both sea colours. The second face is the harder one: its
    // luminance is about 0.31, so a darker sea passes up to about (0.31 + 0.05) / 2 - 0.05 = 0.13.
    for (const platform::Color face : faces) {
        for (const platform::Color sea : {map->Background->Color1, map->Background->Color2}) {
            EXPECT_GE(Contrast(face, sea), 2.0f);
        }
    }
    // The edge has to stay below 70% of the luminance of the darker sea colour, so that the rim
    // stands out everywhere.
    EXPECT_LT(Luminance(*map->EdgeColor),
              0.7f * std::min(Luminance(map->Background->Color1), Luminance(map->Background->Color2)));
}

TEST(MapAssetTest, DamagedSourcesNameTheFileAndTheRegionAndLoseOnlyThatMesh) {
    const std::string square = "[[0, 0], [10, 0], [10, 10], [0, 10]]";
    // Pastes the outline and the size into the JSON as they are, so a case can pass malformed
    // values. All other fields stay valid, which leaves one cause for each reported problem.
    const auto region = [&](const std::string& outline, const std::string& size) {
        return R"({"ContentSize": [100, 100], "Regions": [{"Id": 0, "Label": "Tyrania", "Outlines": [)" + outline +
               R"(], "ZoomInCenter": [5, 5], "ZoomInSize": )" + size +
               R"(, "RocketPlace": [5, 5], "Name": [5, 5], "Pin": [5, 5], "Icons": [5, 5]}]})";
    };
    // The flag says whether a map is still returned, and the problem is a part of the expected
    // message, not the whole of it.
    struct Case {
        std::string text;
        bool map;
        const char* problem;
    };
    // The first two cases lose the whole map, the others keep it. The outline that isn't simple is
    // a bow tie: its sides (0, 0)-(10, 10) and (10, 0)-(0, 10) cross at (5, 5).
    const Case cases[] = {
        {"{ not json", false, "Map 'x.json' is not a JSON object"},
        {R"({"ContentSize": [0, 100], "Regions": []})", false, "\"ContentSize\""},
        {region("[[0, 0], [10, 0], [0, 10]]", "5"), true, "region 0 (Tyrania): outline 0 has fewer than 4 points"},
        {region("[[0, 0], [10, 10], [10, 0], [0, 10]]", "5"), true, "region 0 (Tyrania): outline 0 is not a simple"},
        {region(square, "0"), true, "region 0 (Tyrania): \"ZoomInSize\" is not above 0"},
        {region("[[0, 0], [10, \"a\"]]", "5"), true, "is not a list of [x, y] points"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const std::optional<MapSource> map = ReadMapSource(Bytes(c.text), "x.json", problems);
        EXPECT_EQ(map.has_value(), c.map) << c.text;
        // One damaged value must give exactly one message. The assertion also guards the calls to
        // front() below.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_NE(problems.front().find("x.json"), std::string::npos);
        if (map) {
            ASSERT_EQ(map->Regions.size(), 1u);
            // The region survives without its outlines, even when the outline was good and the
            // zoom size was at fault.
            EXPECT_TRUE(map->Regions.front().Outlines.empty());
        }
    }
    std::vector<std::string> problems;
    // The same text with good values passes without a message, which shows that the problems above
    // come from the damage and not from the template.
    EXPECT_TRUE(ReadMapSource(Bytes(region(square, "5")), "x.json", problems).has_value());
    EXPECT_TRUE(problems.empty());
}

class MapAssetSceneTest : public MapSceneTest {
protected:
    MapAssetSceneTest() {
        // The asset root points at the built files; tests that need a missing source change it
        // before they load.
        engine.Resources().SetAssetRoot(::Testing::BuiltAssetDirectory().string());
        RegisterMapAssets(engine.Resources());
    }
};

TEST_F(MapAssetSceneTest, TheAssetBuildsOneTappableRegionWithAMeshPerWorldRegion) {
    // The capture has to exist before the asset is loaded, or messages from the loading would be
    // missed.
    platform::LogCapture log;
    platform::SceneObject& map = engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0u);
    const std::vector<MapRegion*> regions = map.GetComponentsInChildren<MapRegion>();
    // Stops the test on a wrong count, since front() and back() below need regions to be there.
    ASSERT_EQ(regions.size(), 13u);
    EXPECT_EQ(regions.front()->Object().Name(), "Tyrania");
    EXPECT_EQ(regions.back()->Object().Name(), "Mapleland");
    for (MapRegion* region : regions) {
        ASSERT_NE(region->RegionView.Get(), nullptr);
        EXPECT_NE(region->RegionView->OwnMesh(), nullptr) << region->Object().Name();
        EXPECT_FALSE(region->Object().GetComponents<platform::PolygonCollider2D>().empty());
        EXPECT_NE(region->Tap.Get(), nullptr);
        EXPECT_NE(region->Name.Get(), nullptr);
        EXPECT_NE(region->PinObject.Get(), nullptr);
        EXPECT_NE(region->LastIncomeText(), nullptr);
    }
}

// A reading made ahead is what the next map is built from, though the file went missing
// since; the map after it reads the file again.
TEST_F(MapAssetSceneTest, TheNextMapIsBuiltFromTheReadingMadeAheadAndTheOneAfterReadsTheFileAgain) {
    const std::function<void()> readAhead = RegisterMapAssets(engine.Resources());
    // Reading ahead twice must still serve just one map: the second map below has to go back to
    // the file.
    readAhead();
    readAhead();
    // From here on a read of the file fails and logs an error, so a first map without errors can
    // only have come from the reading made ahead.
    engine.Resources().SetAssetRoot("/nowhere");
    platform::LogCapture log;
    platform::SceneObject& first = engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(first.GetComponentsInChildren<MapRegion>().size(), 13u);
    platform::SceneObject& second = engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "maps/Default.json"));
    EXPECT_TRUE(second.GetComponentsInChildren<MapRegion>().empty());
}

TEST_F(MapAssetSceneTest, AMissingSourceIsLoggedAndGivesAnEmptyMap) {
    // No reading was made ahead here, so the load has to go to the missing file. It must still
    // return an object, just one without regions.
    engine.Resources().SetAssetRoot("/nowhere");
    platform::LogCapture log;
    platform::SceneObject& map = engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "maps/Default.json"));
    EXPECT_TRUE(map.GetComponentsInChildren<MapRegion>().empty());
}

}  // namespace
}  // namespace Alpha::test
