/*
 * Turns a screen size into one layout scale by dividing it per axis by the reference size and
 * letting the match mode choose between the two ratios.
 */
#include "platform/render/CanvasScaler.hpp"

#include "platform/engine/Engine.hpp"

#include <algorithm>

namespace platform {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    if (ScaleMode != CanvasScaleMode::ScaleWithScreenSize || ReferenceResolution.x <= 0.0f ||
        ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screen.x / ReferenceResolution.x;
    const float byHeight = screen.y / ReferenceResolution.y;
    // With an 800x600 reference, a 1600x900 screen gives 2 by width and 1.5 by height: Expand
    // returns 1.5, Shrink 2, MatchWidthOrHeight the width's 2.
    switch (ScreenMatchMode) {
        case CanvasScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case CanvasScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case CanvasScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    return byWidth;
}

float CanvasScaler::ScaleFactor() const {
    const Screen& screen = Engine::Get().Screen();
    return ScaleFactor({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

}  // namespace platform
