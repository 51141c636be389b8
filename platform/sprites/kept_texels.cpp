#include "platform/sprites/kept_texels.hpp"

#include "platform/sprites/SpriteDefinition.hpp"

#include <utility>

namespace platform {

namespace {

// One axis of a quad: positions p0..p1 show uv u0..u1 of a painted cell spanning uv
// painted0..painted1 and `whole` texels, of which `kept` were kept after a cut `before`
// texels long (uv keptUv0..keptUv1). The cut edges are placed in texels rather than uv: a
// cut is a few texels of a cell far from the page's origin, where uv differences lose most
// of their bits, and a sprite drawn at its own size puts them on whole units exactly.
struct Axis {
    float painted0;
    float painted1;
    float before;
    float kept;
    float whole;
    float keptUv0;
    float keptUv1;

    // The painted cell's texel at `u`, its ends exact.
    float Texel(float u) const {
        if (u == painted0) {
            return 0.0f;
        }
        if (u == painted1) {
            return whole;
        }
        return (u - painted0) / (painted1 - painted0) * whole;
    }

    // Narrows the span to the kept texels; false when nothing of it is kept.
    bool Clip(float& p0, float& p1, float& u0, float& u1) const {
        if (u0 > u1) {
            std::swap(p0, p1);
            std::swap(u0, u1);
            const bool shown = Clip(p0, p1, u0, u1);
            std::swap(p0, p1);
            std::swap(u0, u1);
            return shown;
        }
        const float t0 = Texel(u0);
        const float t1 = Texel(u1);
        const float first = before;
        const float end = before + kept;
        if (kept <= 0.0f || t1 <= first || t0 >= end) {
            return false;
        }
        const float start = p0;
        const float span = p1 - p0;
        if (t0 < first) {
            p0 = start + span * (first - t0) / (t1 - t0);
            u0 = keptUv0;
        }
        if (t1 > end) {
            p1 = start + span * (end - t0) / (t1 - t0);
            u1 = keptUv1;
        }
        return true;
    }
};

}  // namespace

std::optional<SpriteQuad> KeptPart(const SpriteDefinition& sprite, const SpriteQuad& quad) {
    if (!sprite.Trimmed()) {
        return quad;
    }
    const RectInt painted = sprite.PaintedCell();
    const auto along = [](float painted0, float painted1, int before, int kept, int whole, float keptUv0,
                          float keptUv1) {
        return Axis{painted0, painted1, static_cast<float>(before), static_cast<float>(kept),
                    static_cast<float>(whole), keptUv0, keptUv1};
    };
    // v grows upwards: the bottom margin comes first along it.
    const Axis x = along(sprite.uvMin.x, sprite.uvMax.x, sprite.trimLeft, sprite.cell.width, painted.width,
                         sprite.keptUvMin.x, sprite.keptUvMax.x);
    const Axis y = along(sprite.uvMin.y, sprite.uvMax.y, sprite.trimBottom, sprite.cell.height, painted.height,
                         sprite.keptUvMin.y, sprite.keptUvMax.y);
    SpriteQuad part = quad;
    if (!x.Clip(part.low.x, part.high.x, part.uvLow.x, part.uvHigh.x) ||
        !y.Clip(part.low.y, part.high.y, part.uvLow.y, part.uvHigh.y)) {
        return std::nullopt;
    }
    return part;
}

}  // namespace platform
