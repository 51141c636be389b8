/*
 * Shades a quad radially by choosing its uvs and handing a spread value to its own material. The
 * setters only mark the mesh or the material dirty, and only on a real change. RebuildMesh and
 * UpdateMaterial do the work when their part is pending or forced, then clear their own flag.
 * ActionUvShiftTo animates the shift through SetUvShift, so each changed step marks the mesh for a
 * rebuild.
 */
#include "ui/meshes/RadialGradient.hpp"

#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

#include <algorithm>

namespace Alpha {

void RadialGradient::SetProportional(bool proportional) {
    if (proportional != _proportional) {
        _proportional = proportional;
        MarkDirty(Mesh);
    }
}

void RadialGradient::SetUvShift(float shift) {
    if (shift != _uvShift) {
        _uvShift = shift;
        MarkDirty(Mesh);
    }
}

void RadialGradient::SetUvSpread(float spread) {
    if (spread != _uvSpread) {
        _uvSpread = spread;
        MarkDirty(Material);
    }
}

void RadialGradient::RebuildMesh(bool force) {
    if (!IsPending(force, Mesh)) {
        return;
    }
    platform::Mesh& mesh = OwnMesh();
    mesh.Clear();
    const platform::Vector2 size = ContentSize();
    mesh.SetVertices({{0, 0, 0}, {0, size.y, 0}, {size.x, size.y, 0}, {size.x, 0, 0}});
    float e = _uvShift;
    float f = _uvShift;
    // Scales the longer axis by 1 and the shorter by the aspect ratio, so both cover equal uv per
    // unit. A 200 x 100 quad with shift 0 gets u from 0 to 1 and v from 0.25 to 0.75.
    if (_proportional) {
        const float kx = std::min(1.0f, size.x / size.y);
        const float ky = std::min(1.0f, size.y / size.x);
        e = (1.0f - kx) * 0.5f + kx * _uvShift;
        f = (1.0f - ky) * 0.5f + ky * _uvShift;
    }
    mesh.SetUv({{e, f}, {e, 1.0f - f}, {1.0f - e, 1.0f - f}, {1.0f - e, f}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateBounds();
    ShowOwnMesh();
    ClearDirty(Mesh);
}

void RadialGradient::UpdateMaterial(bool force) {
    if (!IsPending(force, Material)) {
        return;
    }
    PaintOwnMaterial(MaterialAsset).SetFloat("_spread", _uvSpread);
    ShowOwnMaterial();
    ClearDirty(Material);
}

void RadialGradient::ActionUvShiftTo::Start(IActionTarget& target) {
    auto* gradient = dynamic_cast<RadialGradient*>(&target);
    if (gradient == nullptr) {
        throw platform::InvalidCastError();
    }
    ActionInterval::Start(target);
    // The start value is read here, not at construction, so the move begins from the shift current
    // at that moment.
    _startValue = gradient->UvShift();
    _delta = _endValue - _startValue;
}

void RadialGradient::ActionUvShiftTo::Update(float f) {
    // The target was checked at the start.
    static_cast<RadialGradient*>(_target)->SetUvShift(_startValue + _delta * f);
}

}  // namespace Alpha
