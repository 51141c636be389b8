#include "platform/io/Log.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/turn/BuildingUpgradeDialog.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

struct GoldenCase {
    const char* name;
    int level;
    Testing::ScreenShape shape;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name << "_" << c.shape.name;
}

// The oil derricks' upgrade dialog with its offer, and the jail's information-only form at the
// top level, at phone and tablet shapes, text kept out. REGIME_UPDATE_GOLDEN=1 rewrites them.
class BuildingUpgradeGoldenTest : public TurnFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    BuildingUpgradeGoldenTest() : TurnFixture(GetParam().shape) {}
};

TEST_P(BuildingUpgradeGoldenTest, MatchesTheGoldenImage) {
    platform::LogCapture log;
    Building& building = GetParam().level < BuildingUpgradeDialog::MAX_LEVEL ? Of(Home(), Building::OIL_DERRICKS) : Of(Home(), Building::JAIL);
    building.SetLevel(GetParam().level);
    DialogsPool::Current()->ShowDialog(BuildingUpgradeDialog::Show(building, true, {}));
    Seconds(1.5f);
    HideTexts();
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, BuildingUpgradeGoldenTest,
                         ::testing::Values(GoldenCase{"upgrade", 3, Testing::PhoneShape},
                                           GoldenCase{"upgrade", 3, Testing::TabletShape},
                                           GoldenCase{"information", 10, Testing::PhoneShape},
                                           GoldenCase{"information", 10, Testing::TabletShape}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

// The management overlay of a region away from home, two buildings built, with the pager,
// as the audience screen places it.
class ManageRegionGoldenTest : public TurnFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    ManageRegionGoldenTest() : TurnFixture(GetParam()) {}
};

TEST_P(ManageRegionGoldenTest, MatchesTheGoldenImage) {
    platform::LogCapture log;
    Player& player = Player::RealPlayer();
    player.SetManageHints(true);
    player.SetConstructionTutorialEnabled(false);
    player.SetMayorTutorialEnabled(false);
    Outer().Bank->SetLevel(2);
    Outer().OilDerrick->SetLevel(1);
    platform::SceneObject& audience = platform::SceneObject::Create("Audience");
    audience.transform().SetPosition({320, 960, 0});
    platform::SceneObject::Create(ManageRegion::ObjectName, &audience).AddComponent<ManageRegion>().Load(Outer(), {});
    Seconds(2.5f);
    HideTexts();
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    ExpectGolden(REGIME_GOLDEN_DIR, "manage");
}

INSTANTIATE_TEST_SUITE_P(Overlay, ManageRegionGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
