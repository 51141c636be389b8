#include "map/MapContent.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_asset.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "tests/map/MapRenderScene.hpp"
#include "tests/support/image_compare.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::Color32;

// The map controller's colours by state, as a fixed picture of a game under way: the home
// and one more region owned, one owned region in trouble, their neighbours available and
// the rest of the world out of reach.
enum class State { Unavailable, Available, Owned, Warning };
constexpr std::array<State, 13> kStates{
    State::Owned,     State::Warning,     State::Available,   State::Unavailable, State::Unavailable,
    State::Available, State::Owned,       State::Unavailable, State::Available,   State::Unavailable,
    State::Unavailable, State::Unavailable, State::Unavailable,
};

Color FromBytes(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

std::pair<Color, Color> ColoursOf(State state) {
    switch (state) {
        case State::Available:
            return {FromBytes(61, 189, 217), FromBytes(62, 160, 210)};
        case State::Owned:
            return {FromBytes(102, 188, 0), FromBytes(102, 188, 0)};
        case State::Warning:
            return {FromBytes(248, 11, 39), FromBytes(176, 0, 55)};
        case State::Unavailable:
            break;
    }
    return {FromBytes(174, 180, 188), FromBytes(174, 180, 188)};
}

constexpr int kZoomedRegion = 2;

// The default map drawn headless with its regions coloured by state: centred at scale 1,
// or with one region's zoom square fitted to the screen's short side.
platform::Image DrawMap(const Aspect& aspect, bool zoomed) {
    MapRenderScene scene(aspect);
    platform::Engine& engine = scene.Engine();
    platform::SceneObject& map = engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
    const std::vector<MapRegion*> regions = map.GetComponentsInChildren<MapRegion>();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto [low, high] = ColoursOf(kStates[i]);
        regions[i]->RegionView->SetRegionColor1(low);
        regions[i]->RegionView->SetRegionColor2(high);
    }
    MapContent& content = *map.GetComponentInChildren<MapContent>();
    if (zoomed) {
        const MapRegion& region = *regions[kZoomedRegion];
        const float scale = std::min(content.ViewSize.x, content.ViewSize.y) / region.ZoomInSize;
        content.SetMaxScale({scale, scale});
        content.SnapTo(region.ZoomInCenter, scale);
    } else {
        content.SnapTo(content.ContentSize() * 0.5f, 1.0f);
    }
    scene.Frames(150);
    return scene.Picture();
}

std::optional<platform::Image> ReadGolden(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return platform::DecodePng(bytes);
}

class MapRenderTest : public ::testing::TestWithParam<Aspect> {};

// The names are text and stay out of the pictures (their labels have no font here). Set
// REGIME_UPDATE_GOLDEN=1 to write new goldens after an intended change of the map.
TEST_P(MapRenderTest, TheColouredMapMatchesItsGoldens) {
    const Aspect aspect = GetParam();
    for (const bool zoomed : {false, true}) {
        platform::LogCapture log;
        const platform::Image image = DrawMap(aspect, zoomed);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
        const std::string golden = std::string(REGIME_GOLDEN_DIR) + "/map_" + aspect.name +
                                   (zoomed ? "_zoomed" : "") + ".png";
        if (std::getenv("REGIME_UPDATE_GOLDEN") != nullptr) {
            ASSERT_TRUE(platform::WritePng(image, golden));
            continue;
        }
        const std::optional<platform::Image> expected = ReadGolden(golden);
        ASSERT_TRUE(expected) << "no golden image " << golden;
        const int different = platform::CountDifferentPixels(image, *expected, 3 * 6 * 6);
        EXPECT_GE(different, 0) << "size differs from the golden";
        EXPECT_LE(different, aspect.width * aspect.height / 500) << golden;
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, MapRenderTest,
                         ::testing::Values(Aspect{"phone", 640, 1387}, Aspect{"tablet", 852, 1136}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha::test
