#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Alpha {

class IActionTarget;

// The named animations that screens, dialogs, controls and cards run on their targets.
// Each returns at once: what it sets at once is set before its first frame, the rest runs
// in the action manager's frames. `action` runs at a fixed point inside the animation
// (where a flip is edge-on, or when the delay is over), `callBack` when it is over; every
// callback may be empty. Recipes never stop what already runs on the target. Those that
// read the target's colour fail at once on a target without one.
class Animations {
public:
    using Callback = std::function<void()>;

    // Flips: the vertical ones turn about the vertical axis (x scale through 0), the
    // horizontal ones about the horizontal axis.
    static void Flip(IActionTarget& target, float delay = 0, Callback callBack = {}, Callback action = {});
    // Without a delay, waits a random time up to 0.5 s (0.3 s for the flip-in).
    static void VerticalFlipOut(IActionTarget& target, std::optional<float> delay = std::nullopt,
                                std::optional<std::string> sound = std::nullopt, Callback callBack = {});
    static void VerticalFlipIn(IActionTarget& target, std::optional<float> delay = std::nullopt,
                               Callback callBack = {}, float scale = 1);
    static void VerticalFlip(IActionTarget& target, float delay = 0, Callback action = {}, Callback callback = {},
                             float scale = 1);
    static void HorizontalFlipOut(IActionTarget& target, float delay = 0, Callback callBack = {});
    static void HorizontalFlipIn(IActionTarget& target, float delay = 0, Callback callBack = {}, float scale = 1);
    static void HorizontalFlip(IActionTarget& target, float delay = 0, Callback action = {}, Callback callback = {});

    // Appearing and disappearing.
    static void Stamp(IActionTarget& target, Callback callBack = {});
    static void Void(IActionTarget& target, float delay = 0, Callback action = {}, Callback callBack = {});
    static void ShadeVoid(IActionTarget& target, float delay = 0, Callback callback = {});
    static void FadeOut(IActionTarget& target, float delay, float scaleFactor = 2, Callback callBack = {},
                        float callBackDelay = 0);
    static void FadeIn(IActionTarget& target, float delay, float scaleFactor = 2, Callback callBack = {},
                       float callBackDelay = 0);
    static void FadeOnCam(IActionTarget& target, Callback callBack = {});
    static void FastShow(IActionTarget& target, float startOffset, float delay);
    static void FastHide(IActionTarget& target, float startOffset, float delay, Callback callBack = {});
    static void DropDown(IActionTarget& target, float delay = 0, Callback action = {}, Callback callBack = {});
    static void MMFlyIn(IActionTarget& target, float width, float delay = 0);
    static void MMBubble(IActionTarget& target, float delay);
    static void Bomb(IActionTarget& target, float transparent, float delay);

    // Colour.
    static void ApplyColor(IActionTarget& target, platform::Color color, float delay = 0, Callback callback = {});
    static void ApplyColorFast(IActionTarget& target, platform::Color color, float delay = 0,
                               Callback callback = {});
    // The opacity stays.
    static void ApplyOnlyColor(IActionTarget& target, platform::Color color, float delay = 0, Callback action = {});

    // Movement and emphasis.
    static void FlyAway(IActionTarget& target, float delay = 0, Callback action = {}, Callback callBack = {});
    static void BlowRight(IActionTarget& target, float delay, float zOffset, Callback callBack = {});
    static void GoTo(IActionTarget& target, platform::Vector3 position, float delay = 0);
    // Ends transparent at (x, y + 25, z); callBack 0.6 s after the delay.
    static void FlyToBar(IActionTarget& target, platform::Vector3 position, float delay, Callback action = {},
                         Callback callBack = {});
    static void Bubble(IActionTarget& target);
    static void XBounce(IActionTarget& target, float x);
    // A wobble of 5 degrees each way that ends where it began.
    static void Shake(IActionTarget& target);
    static void MagneticBlowUp(IActionTarget& target, platform::Vector3 collapsePoint);
};

}  // namespace Alpha
