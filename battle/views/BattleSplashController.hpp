#pragma once

#include "platform/engine/Component.hpp"

#include <functional>
#include <memory>

namespace platform {
class MeshRenderer;
class Resources;
}  // namespace platform

namespace Alpha {

class IActionTarget;

// The intro splash of every battle, the scene asset "Prefabs/BattleSplash": two coloured
// rays slide in from the sides and two swords swing up and cross in the middle; after the
// battle's title the rays turn away and the swords leave the screen. The asset fills the
// four renderers; the rays carry PolygonMesh outlines whose width is the ray's.
class BattleSplashController final : public platform::Component {
public:
    static constexpr const char* Asset = "Prefabs/BattleSplash";

    // Registers the asset: a root with the rays and swords drawn as flat polygons.
    static void Register(platform::Resources& resources);

    platform::MeshRenderer* LeftRay = nullptr;
    platform::MeshRenderer* RightRay = nullptr;
    platform::MeshRenderer* LeftSword = nullptr;
    platform::MeshRenderer* RightSword = nullptr;

    // `callBack` comes when the right sword has arrived (0.8 s).
    void AnimateIn(std::function<void()> callBack);
    // After `delay`; `callBack` comes when the right sword has left (delay + 1 s).
    void AnimateOut(float delay, std::function<void()> callBack);

private:
    std::shared_ptr<IActionTarget> _leftSwordTarget;
    std::shared_ptr<IActionTarget> _rightSwordTarget;
    std::shared_ptr<IActionTarget> _leftRayTarget;
    std::shared_ptr<IActionTarget> _rightRayTarget;
    float _halfScreenWidth = 0.0f;
    float _swordsOffset = 0.0f;
};

}  // namespace Alpha
