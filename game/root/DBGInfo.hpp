#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <cstdint>

namespace platform {
class TextMesh;
}

namespace Alpha {

// A development aid placed on an object in a scene asset (no code creates it): shows the
// average frame time and the frame rate, "T: 0.020\nFPS: 50.0", in a text anchored at its
// lower left, refreshed every 10 frames.
class DBGInfo : public platform::Component {
public:
    static constexpr std::uint32_t FramesPerDisplay = 10;

    // The text it shows through; null once destroyed.
    platform::TextMesh* Text() const { return _text.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::WeakHandle<platform::TextMesh> _text;
    // Scaled seconds and frames since the last display.
    float _dt = 0.0f;
    std::uint32_t _framesCount = 0;
};

}  // namespace Alpha
