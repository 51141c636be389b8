/*
 * Each slot set here builds its screen as a child of the object it is handed, so apart from the
 * splash asset's registration nothing is made until a slot is called. The slots live in the
 * caller's struct, while the petition's own neighbours are set on its class and so serve a
 * petition from either slot, the usual one or the tutorial's.
 */
#include "app/audience_wiring.hpp"

#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "screens/gameplay/audience/QuestionControl.hpp"
#include "screens/gameplay/audience/SplashController.hpp"
#include "screens/turn/BuildingUpgradeDialog.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "screens/turn/build_effects.hpp"
#include "screens/turn/report/ReportControl.hpp"
#include "ui/controls/child_control.hpp"

#include <utility>

namespace app {
namespace {

template <class Screen>
Alpha::RoutedScreen Routed(Screen& screen) {
    // One object fills both members, converted to the two types a routed screen holds, so a Screen
    // must convert to both.
    return {&screen, &screen};
}

}  // namespace

void InstallAudience(Alpha::GameplayNeighbours& gameplay, platform::Resources& resources) {
    Alpha::RegisterSplashAsset(resources);
    gameplay.Audience = [](platform::SceneObject& parent) {
        return Routed(Alpha::AddChildControl<Alpha::AudienceFactions>(parent, Alpha::AudienceFactions::ObjectName, {}));
    };
    gameplay.Petition = [](platform::SceneObject& parent) {
        return Routed(Alpha::AddChildControl<Alpha::QuestionControl>(parent, Alpha::QuestionControl::ObjectName, {}));
    };
    // The petition comes back as a plain game state. The cast is on a pointer, so a state of
    // another type answers false instead of throwing.
    gameplay.PetitionIsPlot = [](const Alpha::IGameState& petition) {
        const auto* question = dynamic_cast<const Alpha::QuestionControl*>(&petition);
        return question != nullptr && question->IsPlot();
    };
    gameplay.TutorialPetition = [](platform::SceneObject& parent) {
        auto& petition = Alpha::AddChildControl<Alpha::QuestionControl>(parent, Alpha::QuestionControl::ObjectName, {});
        // The tutorial's content is loaded before the screen is handed over; the plain petition
        // slot leaves loading to its caller.
        petition.LoadTutorial();
        return Routed(petition);
    };
    gameplay.RegionManagement = [](platform::SceneObject& parent, platform::Vector3 at, Alpha::Region& region,
                                   std::function<void()> onClose) -> Alpha::KGUI* {
        auto& manage = Alpha::AddChildControl<Alpha::ManageRegion>(parent, Alpha::ManageRegion::ObjectName, {});
        manage.transform().SetPosition(at);
        // The panel is placed and loaded before the caller gets it, and the close callback is
        // moved on, so this function keeps no use of it.
        manage.Load(region, std::move(onClose));
        return &manage;
    };
    Alpha::QuestionControl::SetNeighbours({
        .OpenReport =
            [](platform::SceneObject& parent, const Alpha::Answer& answer, bool consul, int star) {
                Alpha::AddChildControl<Alpha::ReportControl>(parent, "Report", {}).Load(answer, consul, star);
            },
        .ApplyBuild = Alpha::ApplyBuild,
        .UpgradeDialog = [](Alpha::Building& building, Alpha::DialogHandler onClose) -> Alpha::Dialog& {
            return Alpha::BuildingUpgradeDialog::Show(building, true, std::move(onClose));
        },
    });
}

}  // namespace app
