/*
 * Draws a map dialog at a chosen screen shape and compares the picture with a stored image.
 * Cases() pairs two dialog names with two shapes; the shape goes to the fixture's constructor,
 * while the name both picks the branch in the test body and is passed to ExpectGolden as the image
 * name.
 */
#include "map/dialogs/InvadeRegionDialog.hpp"
#include "tests/map/dialogs/MapDialogsFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Alpha::test {
namespace {

struct GoldenCase {
    const char* name;
    Testing::ScreenShape shape;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name << "_" << c.shape.name;
}

// The home region's information over the mid-game map, and the invasion question for a
// foreign neighbour, at phone and tablet shapes; texts left out.
class MapDialogsGoldenTest : public MapDialogsFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    MapDialogsGoldenTest() : MapDialogsFixture(GetParam().shape) {}
};

TEST_P(MapDialogsGoldenTest, MatchesTheGoldenImage) {
    PrepareWorld({0, 1, 6});
    OpenMap();
    map->SnapToRegion(*map->RegionAt(0), 1.0f, false);
    Frames(2);
    // Any name but this one lands in the invasion branch, so a new case needs its own branch here.
    if (std::string(GetParam().name) == "region_info_home") {
        ShowInfo(0);
    } else {
        // The power is set before the dialog is built from region 2, which PrepareWorld left
        // foreign.
        RegionAt(2).TotalPower = 1850;
        DialogsPool::Current()->ShowDialog(InvadeRegionDialog::Show(RegionAt(2), {}));
    }
    Seconds(1.2f);
    HideTexts();
    Frames(1);
    ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    for (const Testing::ScreenShape& shape : {Testing::PhoneShape, Testing::TabletShape}) {
        cases.push_back({"region_info_home", shape});
        cases.push_back({"invade_confirmation", shape});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MapDialogsGoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

}  // namespace
}  // namespace Alpha::test
