#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How a canvas's reference layout maps onto the screen: with ScaleWithScreenSize the layout
// is authored for ReferenceResolution (pixels) and scaled by the factor the match mode picks
// from the screen's size; Expand takes the smaller of the two axis ratios, so the whole
// reference area stays visible.
class CanvasScaler : public Component {
public:
    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
    CanvasScreenMatchMode ScreenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    float ReferencePixelsPerUnit = 100.0f;
    Vector2 ReferenceResolution{800.0f, 600.0f};

    // The factor for a screen of that many pixels (1 with a constant pixel size).
    float ScaleFactor(Vector2 screen) const;
    // The same for the engine's screen.
    float ScaleFactor() const;
};

}  // namespace platform
