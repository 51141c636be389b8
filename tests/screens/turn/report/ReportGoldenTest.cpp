/*
 * Compares the turn report with stored pictures at three moments: while its rows still move, after
 * it has finished, and after a rebellion has been defended. The constructor gives six factions
 * their standings and troubles, Report() then creates the control and loads an answer over them,
 * and each test runs the clock until its moment. Expect() takes the picture last, after turning
 * the captured log entries into failures. A change to a faction has to come before Report(), as in
 * the rebellion test.
 */
#include "core/ButtonStates.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/FactionTrouble.hpp"
#include "core/world/Region.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/report/ReportControl.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "tests/screens/turn/report/ReportTestSupport.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

// The report over the gameplay scene's white back, at phone and tablet shapes, text kept
// out: a war, a gold line, a jailed faction, a plot in the danger zone and an attempt.
// REGIME_UPDATE_GOLDEN=1 rewrites them.
class ReportGoldenTest : public ReportFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    ReportGoldenTest() : ReportFixture(GetParam()) {
        Player::RealPlayer().SetAudienceTutorialStep(2);
        // Load in Report() is handed no region, so the session's active one is set to the region
        // seeded here.
        GameSession::Current()->ActiveRegion = &Home();
        FactionArray& f = Home().Factions;
        f[0]->SetReputation(8);
        f[1]->SetReputation(13);
        f[2]->SetReputation(4);
        f[2]->ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
        f[3]->SetReputation(6);
        f[3]->ActiveTrouble = FactionTrouble(FactionTrouble::Types::Attempt);
        AtWar(*f[4], 4);
        f[5]->SetJailed(2);
        platform::SceneObject& back = platform::SceneObject::Create("Back");
        // The extra 50 in z puts the back behind the report, and the mesh takes the whole target
        // size to leave no edge uncovered.
        back.transform().SetPosition(Help::ScreenCenter() + platform::Vector3{0, 0, 50});
        const platform::Vector3 size = Help::TargetScreenSize();
        back.AddComponent<RectMesh>().Build({size.x, size.y}, platform::Color::White());
        platform::SceneObject& button = platform::SceneObject::Create("CentralButton");
        // Takes the hand-over, kept out of the picture: the HUD is not part of the report.
        button.SetActive(false);
        button.AddComponent<CentralButton>().Load(CentralButton::Types::Map);
    }

    ReportControl& Report() {
        platform::SceneObject& object = platform::SceneObject::Create(ReportControl::ObjectName);
        ReportControl& report = object.AddComponent<ReportControl>();
        Answer answer;
        // Indexed like Factions: faction 0 goes from 8 to 10, for example, and faction 1 from 13
        // to 11.
        answer.Reputation = {2, -2, -2, 1, 1, 3};
        report.Load(answer, false, 0);
        return report;
    }

    void Expect(const char* name) {
        HideTexts();
        // An entry of any level fails the test, plain information included.
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }

    // Built before the constructor's body runs, so it also captures what the setup there logs.
    platform::LogCapture log;
};

TEST_P(ReportGoldenTest, MidAnimation) {
    Report();
    Seconds(1.4f);
    Expect("report_mid");
}

TEST_P(ReportGoldenTest, Finished) {
    ReportControl& report = Report();
    ASSERT_TRUE(FramesUntil([&report] { return report.Table()->ActiveUpdates == -1; }));
    // The table is done at -1, but the picture waits a little longer for anything still moving.
    Seconds(1.5f);
    Expect("report_done");
}

TEST_P(ReportGoldenTest, ADefendedRebellionBecomesAWarRow) {
    // The answer adds 2 to faction 0, so 19 gets past the 20 at which a rebellion is offered.
    Home().Factions[0]->SetReputation(19);
    ReportControl& report = Report();
    ASSERT_TRUE(FramesUntil([] { return DialogsPool::Current()->CurrentDialog() != nullptr; }));
    DialogsPool::Current()->CurrentDialog()->InvokeClosing(DialogResult::Positive);
    ASSERT_TRUE(FramesUntil([&report] { return report.Table()->ActiveUpdates == -1; }));
    Seconds(1.5f);
    Expect("report_war");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReportGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
