/*
 * Opens the audience screen with the neighbours that the app itself installs and checks where the
 * tutorial's hand points once the management overlay is up. The fixture installs those neighbours
 * for each test and removes them afterwards. The test runs twice, at home and abroad; each time it
 * sets the player's tutorial flags, opens the overlay through the manage button, and compares the
 * queued lessons' hands with the live positions of the overlay's parts.
 */
#include "app/audience_wiring.hpp"

#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/engine/Transform.hpp"
#include "core/LangLibrary.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "screens/gameplay/hud/ManageButton.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/BuildingsStatus.hpp"
#include "screens/turn/HireButton.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// The audience screen with the composition root's own screens in the gameplay slots.
class AudienceWiringTest : public AudienceFixture {
protected:
    AudienceWiringTest() {
        // Set before a test body opens a screen, so that the screen starts from this tutorial
        // state.
        Player& player = Player::RealPlayer();
        player.SetAudienceTutorialStep(2);
        player.SetManageHints(false);
        GameplayNeighbours neighbours;
        app::InstallAudience(neighbours, engine.Resources());
        Gameplay::SetNeighbours(std::move(neighbours));
    }
    // The neighbours are static and would otherwise carry over into the next test.
    ~AudienceWiringTest() override { Gameplay::SetNeighbours({}); }

    // The hand of the queued lesson `num`, or nothing.
    static std::optional<platform::Vector3> HandOf(int num) {
        // Queued steps carry no lesson number here, so a lesson is found by its text in the
        // current language.
        const std::string text = LangLibrary::GetText(TutorialControl::TextKey(num));
        for (const TutorialControl::Data& step : TutorialControl::Instance().Steps) {
            if (step.Text == text) {
                return step.Hand;
            }
        }
        ADD_FAILURE() << "lesson " << num << " is not queued";
        return std::nullopt;
    }
};

void ExpectNear(std::optional<platform::Vector3> hand, platform::Vector3 target) {
    // Stops only this helper when the hand is missing, which HandOf has already reported; the
    // caller goes on with the next lesson.
    ASSERT_TRUE(hand.has_value());
    // Only x and y are compared; the depth is left out.
    EXPECT_NEAR(hand->x, target.x, 0.5f);
    EXPECT_NEAR(hand->y, target.y, 0.5f);
}

// The construction, security and mayor lessons point at the overlay's parts where the
// overlay stands, beside the manage button, not where it was made.
TEST_F(AudienceWiringTest, TheManagementLessonsPointAtTheOverlaysPartsWhereItStands) {
    struct Row {
        bool home;
        std::vector<int> lessons;
    };
    for (const Row& row : {Row{true, {40, 41, 52}}, Row{false, {47}}}) {
        SCOPED_TRACE(row.home ? "home" : "abroad");
        Player& player = Player::RealPlayer();
        player.SetConstructionTutorialEnabled(row.home);
        player.SetSecurityTutorialEnabled(row.home);
        player.SetMayorTutorialEnabled(!row.home);
        if (!row.home) {
            // Abroad needs an active region other than home, so the first such region is made
            // owned and active.
            for (Region& region : GameSession::Current()->World().Regions) {
                if (region.Id != Home().Id) {
                    region.State = Region::States::Owned;
                    GameSession::Current()->ActiveRegion = &region;
                    break;
                }
            }
        }
        AudienceFactions& screen = Open();
        // The tutor is still busy, so the overlay's lessons wait in the queue with their hands.
        TutorialControl::Instance().AddStep(1);
        screen.Manage()->InvokePress();
        // The positions below are read only after this wait, when the overlay has had time to
        // reach its place.
        Seconds(2.5f);
        // Gives null if the slot holds another kind of control, which the assertion catches before
        // the pointer is used.
        auto* manage = dynamic_cast<ManageRegion*>(screen.ManageControl());
        ASSERT_NE(manage, nullptr);
        const platform::Vector3 button = screen.Manage()->transform().Position();
        EXPECT_NEAR(manage->transform().Position().y, button.y, 0.5f) << "the overlay stands at the manage button";
        const platform::Vector3 hire = manage->Hire()->transform().Position();
        for (int num : row.lessons) {
            SCOPED_TRACE(num);
            switch (num) {
                case 40:
                    // The hand is expected 40 above the building: with the derricks at y 300, from
                    // 339.5 to 340.5 passes.
                    ExpectNear(HandOf(40), manage->Buildings()->OilDerricksTransform().Position() + platform::Vector3{0, 40, 0});
                    break;
                case 41:
                    ExpectNear(HandOf(41), manage->Buildings()->BankTransform().Position() + platform::Vector3{0, 40, 0});
                    break;
                default:
                    // Lessons 52 and 47 both point at the hire button, 30 above it.
                    ExpectNear(HandOf(num), hire + platform::Vector3{0, 30, 0});
                    break;
            }
        }
        // The second row must not find the first row's lessons, screen or tutor, so all are
        // removed before it starts.
        TutorialControl::Instance().Steps.clear();
        platform::Destroy(&screen.Object());
        if (TutorialControl* tutor = TutorialControl::Current()) {
            platform::Destroy(&tutor->Object());
        }
        Frames(2);
    }
}

}  // namespace
}  // namespace Alpha::test
