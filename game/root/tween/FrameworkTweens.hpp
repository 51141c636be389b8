#pragma once

#include "framework/core/IFrameworkTweens.hpp"

namespace Tween {

// The tween library's side of the framework's hooks: the framework's application object
// steps the manager through it once a frame, and the framework's bounce helpers run their
// sequences and its scroll view's jumps through it. The framework sits below this library, so the library installs it.
class FrameworkTweens final : public Ostra::IFrameworkTweens {
public:
    // Hands the one instance to Ostra::FrameworkGame; the start-up calls it once.
    static void Install();

    void Step() override;
    void BounceInner(platform::Transform& transform) override;
    void BounceOuter(platform::Transform& transform) override;
    bool StopAll(platform::Transform& transform) override;
    bool MoveLocalTo(platform::Transform& transform, platform::Vector3 target, float seconds) override;

    // The bounce sequences' tags: each bounce stops both before it runs.
    static constexpr int InnerTag = 96;
    static constexpr int OuterTag = 69;
};

}  // namespace Tween
