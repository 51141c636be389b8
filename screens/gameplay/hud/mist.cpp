/*
 * Covers the screen's edges with a mesh that has a hole in it and animates the size of that hole.
 * Closing in starts from a hole larger than the screen and dispelling returns to it, so the fog
 * does not pop in or out. Both run a sequence that ends in a function call: the caller's callback
 * or the removal of the object.
 */
#include "screens/gameplay/hud/mist.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <memory>
#include <utility>

namespace Alpha::Help {
namespace {

constexpr float FogSeconds = 1.5f;
constexpr float FogDepth = -9.0f;

platform::Vector3 FogCentre() {
    const platform::Vector3 centre = ScreenCenter();
    return {centre.x, centre.y, FogDepth};
}

// A hole larger than the screen: nothing is darkened.
platform::Vector3 OpenHole() {
    return TargetScreenSize() + platform::Vector3{200.0f, 200.0f, 0.0f};
}

}  // namespace

ShurikenMesh& GenerateMist(platform::SceneObject& root, platform::Color color, std::function<void()> callBack) {
    platform::SceneObject& object = platform::SceneObject::Create("Fog");
    object.SetParent(&root, false);
    ShurikenMesh& fog = object.AddComponent<ShurikenMesh>();
    const platform::Vector3 size = TargetScreenSize();
    fog.ScreenWidth = size.x + TargetScreenZero().x;
    fog.ScreenHeight = size.y;
    const platform::Vector3 open = OpenHole();
    fog.Build(FogCentre(), {open.x, open.y}, color, 100.0f);
    if (fog.Renderer() != nullptr) {
        fog.Renderer()->SetSortingOrder(3);
    }
    // On a 640 by 960 target the hole shrinks from 840 by 1160 to 540 by 710, which leaves 50
    // units outside it at each side and 125 at the top and bottom.
    fog.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ShurikenMesh::ActionMoveTo>(FogCentre(), size - platform::Vector3{100.0f, 250.0f, 0.0f},
                                                     FogSeconds, 250.0f, 0.5f),
        std::make_unique<ActionCallFunc>([callBack = std::move(callBack)](IActionTarget*) {
            // The callback defaults to an empty function, and calling one would throw.
            if (callBack) {
                callBack();
            }
        })));
    return fog;
}

void Dispel(ShurikenMesh& fog) {
    // Removal is the last step, so the caller's reference is dead once the fog has opened.
    platform::SceneObject* object = &fog.Object();
    fog.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ShurikenMesh::ActionMoveTo>(FogCentre(), OpenHole(), FogSeconds, -1.0f, 0.0f),
        std::make_unique<ActionCallFunc>([object](IActionTarget*) { platform::Destroy(object); })));
}

}  // namespace Alpha::Help
