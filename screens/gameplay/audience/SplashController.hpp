#pragma once

#include "game/root/SceneComponent.hpp"

#include <functional>
#include <memory>

namespace platform {
class MeshRenderer;
class Resources;
}  // namespace platform

namespace Alpha {

class IActionTarget;

// The four stripes of the audience splash ("Prefabs/Splash"): they slide in from beyond the
// left and right edges and below, and turn away about the screen axis. Each stripe's object
// also carries a PolygonMesh whose size gives the stripe's width.
class SplashController : public SceneComponent {
public:
    static constexpr const char* ASSET_PATH = "Prefabs/Splash";

    // The stripes, set by the asset.
    platform::MeshRenderer* BackLeft = nullptr;
    platform::MeshRenderer* BackRight = nullptr;
    platform::MeshRenderer* FrontLeft = nullptr;
    platform::MeshRenderer* FrontRight = nullptr;

    // In by 0.7 s, out by 0.6 s; `callBack` runs when the last stripe has finished.
    void AnimateIn(std::function<void()> callBack);
    void AnimateOut(std::function<void()> callBack);

private:
    std::shared_ptr<IActionTarget> _backLeftTarget;
    std::shared_ptr<IActionTarget> _backRightTarget;
    std::shared_ptr<IActionTarget> _frontLeftTarget;
    std::shared_ptr<IActionTarget> _frontRightTarget;
};

// Registers "Prefabs/Splash": the controller with its four slanted red stripes.
void RegisterSplashAsset(platform::Resources& resources);

}  // namespace Alpha
