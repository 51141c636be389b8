#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "ui/meshes/GradientMesh.hpp"

namespace Alpha {

// A quad of ContentSize shaded by distance from its uv centre ("Materials/RadialGradient"):
// the dimming fade behind dialogs, the tinted background behind the world map. The quad's
// origin is its lower-left corner, so users centre it by placing the object at minus half
// the size. Proportional keeps the shading round on a non-square quad; UvShift moves the
// uvs towards the centre, enlarging the shading.
class RadialGradient : public GradientMesh {
public:
    static constexpr const char* MaterialAsset = "Materials/RadialGradient";

    // Moves the target's UvShift to a value over a duration; the target must be a
    // RadialGradient (any other raises InvalidCastError at the start).
    class ActionUvShiftTo final : public ActionInterval {
    public:
        ActionUvShiftTo(float value, float duration) : ActionInterval(duration), _endValue(value) {}

        void Start(IActionTarget& target) override;
        void Update(float f) override;

    private:
        float _endValue;
        float _startValue = 0.0f;
        float _delta = 0.0f;
    };

    bool Proportional() const { return _proportional; }
    void SetProportional(bool proportional);
    float UvShift() const { return _uvShift; }
    void SetUvShift(float shift);
    // Widens or narrows the shading's transition.
    float UvSpread() const { return _uvSpread; }
    void SetUvSpread(float spread);

protected:
    void RebuildMesh(bool force) override;
    void UpdateMaterial(bool force) override;

private:
    bool _proportional = true;
    float _uvShift = 0.0f;
    float _uvSpread = 0.0f;
};

}  // namespace Alpha
