/*
 * Turns a cubic Bezier curve into a ribbon of triangles and keeps its mesh and material up to
 * date. Setters store a value and set a bit in _dirty; Update goes through UpdateView, which
 * rebuilds, uploads and paints in that order, because a rebuild marks the two later steps.
 * RebuildMesh gets its geometry from BuildCurve, whose two callbacks fill the vertex, colour and
 * texture arrays in step. The mesh and the material copy belong to the component and are destroyed
 * with it.
 */
#include "ui/meshes/CurveMesh.hpp"

#include "game/root/MathEx.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace Alpha {

namespace {

platform::Vector2 Lerp(platform::Vector2 a, platform::Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The direction of the line, or `fallback` where the line has no length.
float AngleOr(platform::Vector2 from, platform::Vector2 to, float fallback) {
    // NaN here means a line without direction; let through, it would reach the joint angles and
    // from there the vertices.
    const float angle = MathEx::AngleForLine(from, to);
    return std::isnan(angle) ? fallback : angle;
}

template <class T>
void SetMarking(T& field, T value, std::uint8_t& dirty, std::uint8_t flag) {
    if (!(value == field)) {
        field = value;
        dirty |= flag;
    }
}

}  // namespace

void CurveMesh::Awake() {
    // The platform's renderers know no probes or shadows, so there is nothing to switch off.
    Filter();
    Renderer();
}

void CurveMesh::Start() {
    // Uploads the arrays as they stand; a pending rebuild stays marked for the next UpdateView.
    UpdateMesh(true);
    UpdateMaterial(true);
}

void CurveMesh::Update() {
    UpdateView();
}

void CurveMesh::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
        _mesh.reset();
    }
    if (_material) {
        _material->Destroy();
        _material.reset();
    }
}

void CurveMesh::SetPoint0(platform::Vector2 point) { SetMarking(_point0, point, _dirty, RebuildMeshFlag); }
void CurveMesh::SetPoint1(platform::Vector2 point) { SetMarking(_point1, point, _dirty, RebuildMeshFlag); }
void CurveMesh::SetVector0(platform::Vector2 handle) { SetMarking(_vector0, handle, _dirty, RebuildMeshFlag); }
void CurveMesh::SetVector1(platform::Vector2 handle) { SetMarking(_vector1, handle, _dirty, RebuildMeshFlag); }
void CurveMesh::SetSegmentWidth(float width) { SetMarking(_segmentWidth, width, _dirty, RebuildMeshFlag); }
void CurveMesh::SetSegmentHeight(float height) { SetMarking(_segmentHeight, height, _dirty, RebuildMeshFlag); }
void CurveMesh::SetSegmentsCount(int count) {
    // The clamp keeps 1 / _segmentsCount finite. It comes before the comparison, so passing 0 when
    // the count is already 1 marks nothing.
    SetMarking(_segmentsCount, std::max(1, count), _dirty, RebuildMeshFlag);
}

void CurveMesh::SetColor1(platform::Color color) { SetMarking(_color1, color, _dirty, UpdateMaterialFlag); }
void CurveMesh::SetColor2(platform::Color color) { SetMarking(_color2, color, _dirty, UpdateMaterialFlag); }
void CurveMesh::SetColorFactor(float factor) { SetMarking(_colorFactor, factor, _dirty, UpdateMaterialFlag); }
void CurveMesh::SetOpacity(float opacity) { SetMarking(_opacity, opacity, _dirty, UpdateMaterialFlag); }
void CurveMesh::SetSegmentShift(float shift) { SetMarking(_segmentShift, shift, _dirty, UpdateMaterialFlag); }
void CurveMesh::SetSegmentSpread(float spread) { SetMarking(_segmentSpread, spread, _dirty, UpdateMaterialFlag); }

void CurveMesh::SetMaterial(const std::shared_ptr<platform::Material>& material) {
    if (_material) {
        _material->Destroy();
    }
    // A null leaves no copy, so the next UpdateMaterial makes one from MaterialAsset; the mark
    // gets either copy painted and handed to the renderer.
    _material = material ? std::make_shared<platform::Material>(*material) : nullptr;
    if (_material) {
        _material->SetDontSave(true);
    }
    Mark(UpdateMaterialFlag);
}

platform::Vector2 CurveMesh::Interpolate(float factor) const {
    // De Casteljau's scheme: three rounds of Lerp narrow four control points to one. With the
    // default points and handles, factor 0.5 gives q1 (-50, 25), q2 (0, 25) and q3 (50, 0), then
    // (-25, 25) and (25, 12.5), and finally (0, 18.75).
    const platform::Vector2 c0 = _point0 + _vector0;
    const platform::Vector2 c1 = _point1 + _vector1;
    const platform::Vector2 q1 = Lerp(_point0, c0, factor);
    const platform::Vector2 q2 = Lerp(c0, c1, factor);
    const platform::Vector2 q3 = Lerp(c1, _point1, factor);
    return Lerp(Lerp(q1, q2, factor), Lerp(q2, q3, factor), factor);
}

float CurveMesh::ChordAngle() const {
    return AngleOr(_point0, _point1, 0.0f);
}

void CurveMesh::Interpolate(float factor, platform::Vector2& point, float& angle) const {
    factor = std::clamp(factor, 0.0f, 1.0f);
    point = Interpolate(factor);
    // At the ends the handles give the direction: Vector0 points away from Point0, but Vector1
    // points back from Point1 and is read from its tip to the origin. The clamp makes the exact
    // comparisons reliable.
    if (factor == 0.0f) {
        angle = AngleOr({0, 0}, _vector0, ChordAngle());
    } else if (factor == 1.0f) {
        angle = AngleOr(_vector1, {0, 0}, ChordAngle());
    } else {
        const float step = 1.0f / static_cast<float>(_segmentsCount);
        // The line between the neighbours one step away approximates the tangent: with 20
        // segments, factor 0.5 looks from 0.45 to 0.55.
        angle = AngleOr(Interpolate(std::max(0.0f, factor - step)), Interpolate(std::min(1.0f, factor + step)),
                        ChordAngle());
    }
}

// `quant` must be above 0, or the loop never ends. Each line is reported before the joint it leads
// to, an order RebuildMesh needs. A step of 0.5 gives three joints and two lines; a step of 1
// skips the loop and leaves the two end joints and one line.
void CurveMesh::BuildCurve(float quant, const DrawJointDelegate& drawJoint, const DrawLineDelegate& drawLine) const {
    const float half = _segmentHeight * 0.5f;
    const float chord = ChordAngle();
    float previousAngle = AngleOr({0, 0}, _vector0, chord);
    platform::Vector2 previous = _point0;
    drawJoint(_point0, previousAngle + MathEx::M_PI_2, half);
    // Accumulated in single precision as the ribbon always was: 50 steps end just below 1
    // and give a fiftieth inner joint next to the end.
    float t = quant;
    while (t < 1.0f) {
        const platform::Vector2 current = Interpolate(t);
        t += quant;
        const platform::Vector2 next = Interpolate(std::min(t, 1.0f));
        const float angle = AngleOr(current, next, previousAngle);
        drawLine(previous, current);
        float jointAngle = (previousAngle + angle) * 0.5f + MathEx::M_PI_2;
        // Keeps the normal on the left of the travel across the wrap at 2π.
        if (jointAngle > previousAngle + MathEx::M_PI || jointAngle < previousAngle) {
            // With directions 6.2 and 0.1 the average plus π/2 is about 4.72, right of the travel;
            // less π it is 1.58, the left normal.
            jointAngle -= MathEx::M_PI;
        }
        drawJoint(current, jointAngle, half);
        previous = current;
        previousAngle = angle;
    }
    drawLine(previous, _point1);
    // Vector1 points against the travel, so the left normal lies a quarter turn back from it; the
    // chord fallback is turned by π to match.
    const float endAngle = AngleOr({0, 0}, _vector1, chord + MathEx::M_PI);
    drawJoint(_point1, endAngle - MathEx::M_PI_2, half);
}

void CurveMesh::UpdateView() {
    if (_dirty != None) {
        RebuildMesh(false);
        UpdateMesh(false);
        UpdateMaterial(false);
    }
}

void CurveMesh::RebuildMesh(bool force) {
    if (!force && (_dirty & RebuildMeshFlag) == 0) {
        return;
    }
    const float quant = 1.0f / static_cast<float>(_segmentsCount);
    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
    float alpha = 0.0f;
    float length = 0.0f;
    // The first joint has no line before it, so its texture pair goes in here; each later pair
    // comes from the line leading to its joint, which keeps _uvs as long as _vertices.
    _uvs.insert(_uvs.end(), {{0, 0}, {0, 1}});
    BuildCurve(
        quant,
        [&](platform::Vector2 p, float angle, float halfWidth) {
            const platform::Vector2 o{std::cos(angle) * halfWidth, std::sin(angle) * halfWidth};
            _vertices.push_back({p.x + o.x, p.y + o.y, 0});
            _vertices.push_back({p.x - o.x, p.y - o.y, 0});
            _colors.insert(_colors.end(), 2, platform::Color{1, 1, 1, alpha});
            alpha += quant;
        },
        [&](platform::Vector2 from, platform::Vector2 to) {
            length += (to - from).Magnitude();
            // The summed piece lengths keep dashes even however the joints are spaced: 30 units
            // along, a width of 20 gives u = 1.5.
            const float u = length / _segmentWidth;
            _uvs.insert(_uvs.end(), {{u, 0}, {u, 1}});
        });
    const int count = static_cast<int>(_vertices.size());
    _triangles.reserve(static_cast<std::size_t>(std::max(0, count - 2) * 3));
    for (int i = 0; i < count - 2; i += 2) {
        // Even indices lie on the left edge and odd ones on the right. Four segments of 0.25 make
        // 10 vertices, so i takes 0, 2, 4 and 6 and 24 indices result.
        _triangles.insert(_triangles.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
    _dirty &= static_cast<std::uint8_t>(~RebuildMeshFlag);
    Mark(UpdateMeshFlag);
    Mark(UpdateMaterialFlag);
    UpdateMesh(false);
}

void CurveMesh::UpdateMesh(bool force) {
    if (!force && (_dirty & UpdateMeshFlag) == 0) {
        return;
    }
    if (!_mesh) {
        _mesh = MakeDynamicMesh(Object().Name());
    }
    _mesh->Clear();
    _mesh->SetVertices(_vertices);
    _mesh->SetTriangles(_triangles);
    _mesh->SetColors(_colors);
    _mesh->SetUv(_uvs);
    _mesh->RecalculateBounds();
    if (Filter()->SharedMesh() != _mesh) {
        Filter()->SetSharedMesh(_mesh);
    }
    _dirty &= static_cast<std::uint8_t>(~UpdateMeshFlag);
}

void CurveMesh::UpdateMaterial(bool force) {
    if (!force && (_dirty & UpdateMaterialFlag) == 0) {
        return;
    }
    if (!_material) {
        _material = CopyMaterialAsset(MaterialAsset);
    }
    _material->SetColor("_color1", _color1);
    _material->SetColor("_color2", _color2);
    _material->SetFloat("_colorFactor", _colorFactor);
    _material->SetFloat("_shift", _segmentShift);
    _material->SetFloat("_spread", _segmentSpread);
    _material->SetFloat("_opacity", _opacity);
    if (Renderer()->SharedMaterial() != _material) {
        Renderer()->SetSharedMaterial(_material);
    }
    _dirty &= static_cast<std::uint8_t>(~UpdateMaterialFlag);
}

platform::MeshFilter* CurveMesh::Filter() {
    return CachedComponent(_filter, Object());
}

platform::MeshRenderer* CurveMesh::Renderer() {
    return CachedComponent(_renderer, Object());
}

}  // namespace Alpha
