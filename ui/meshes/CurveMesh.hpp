#pragma once

#include "game/root/SceneComponent.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// A ribbon of constant width along a cubic Bezier curve, textured in dashes along its
// length: a missile's path on the world map and a dragged card's aiming line. The material
// ("Materials/MapRocketCurve" unless another is given) shows only the part of the curve
// below ColorFactor (the vertex alpha carries the curve fraction), scrolls the dashes by
// SegmentShift and blends two colours across the ribbon, so those animate without a
// rebuild; the geometry is rebuilt only when a point, handle, width, height or step count
// changes. Setters mark pending steps served once in the next frame.
//
// Handles of zero length (Vector1's default) have no direction: such an end takes the
// direction of the chord from Point0 to Point1, and a zero-length piece of the walk keeps
// the direction before it, so no vertex is ever NaN.
class CurveMesh : public SceneComponent {
public:
    enum DirtyFlags : std::uint8_t { None = 0, RebuildMeshFlag = 1, UpdateMeshFlag = 2, UpdateMaterialFlag = 4 };

    static constexpr const char* MaterialAsset = "Materials/MapRocketCurve";

    // A joint of the walk: its point, the direction of its normal (radians) and the half
    // width of the ribbon.
    using DrawJointDelegate = std::function<void(platform::Vector2 p, float angle, float halfWidth)>;
    using DrawLineDelegate = std::function<void(platform::Vector2 from, platform::Vector2 to)>;

    platform::Vector2 Point0() const { return _point0; }
    void SetPoint0(platform::Vector2 point);
    platform::Vector2 Point1() const { return _point1; }
    void SetPoint1(platform::Vector2 point);
    // The first inner control point is Point0 + Vector0, the second Point1 + Vector1.
    platform::Vector2 Vector0() const { return _vector0; }
    void SetVector0(platform::Vector2 handle);
    platform::Vector2 Vector1() const { return _vector1; }
    void SetVector1(platform::Vector2 handle);

    platform::Color Color1() const { return _color1; }
    void SetColor1(platform::Color color);
    platform::Color Color2() const { return _color2; }
    void SetColor2(platform::Color color);
    // How much of the curve is shown (0 none, 1 all).
    float ColorFactor() const { return _colorFactor; }
    void SetColorFactor(float factor);
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity);
    // The dashes' scroll, in dash periods.
    float SegmentShift() const { return _segmentShift; }
    void SetSegmentShift(float shift);
    float SegmentSpread() const { return _segmentSpread; }
    void SetSegmentSpread(float spread);
    // Length of one dash period along the ribbon, in world units.
    float SegmentWidth() const { return _segmentWidth; }
    void SetSegmentWidth(float width);
    // The ribbon's full width.
    float SegmentHeight() const { return _segmentHeight; }
    void SetSegmentHeight(float height);
    int SegmentsCount() const { return _segmentsCount; }
    // Values below 1 are stored as 1.
    void SetSegmentsCount(int count);

    // The material drawn with: a copy of the given one replaces any earlier copy.
    const std::shared_ptr<platform::Material>& Material() const { return _material; }
    void SetMaterial(const std::shared_ptr<platform::Material>& material);

    // The point at `factor` of the curve (0 at Point0, 1 at Point1; outside values act as
    // the nearer end).
    platform::Vector2 Interpolate(float factor) const;
    // The point at the clamped factor and the curve's direction there, in [0, 2π).
    void Interpolate(float factor, platform::Vector2& point, float& angle) const;

    // Walks the curve in steps of `quant`, reporting each joint and each straight piece.
    void BuildCurve(float quant, const DrawJointDelegate& drawJoint, const DrawLineDelegate& drawLine) const;

    void UpdateView();
    void RebuildMesh(bool force);
    void UpdateMesh(bool force);
    void UpdateMaterial(bool force);

    // The last built geometry.
    const std::vector<platform::Vector3>& Vertices() const { return _vertices; }
    const std::vector<platform::Vector2>& Uvs() const { return _uvs; }
    const std::vector<platform::Color>& Colors() const { return _colors; }
    const std::vector<int>& Triangles() const { return _triangles; }

    platform::MeshFilter* Filter();
    platform::MeshRenderer* Renderer();
    std::uint8_t Dirty() const { return _dirty; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Mark(DirtyFlags flag) { _dirty |= flag; }
    // The chord's direction, used where a handle has none.
    float ChordAngle() const;

    std::vector<platform::Vector3> _vertices;
    std::vector<platform::Vector2> _uvs;
    std::vector<platform::Color> _colors;
    std::vector<int> _triangles;
    platform::Vector2 _point0{-50.0f, 0.0f};
    platform::Vector2 _point1{50.0f, 0.0f};
    platform::Vector2 _vector0{0.0f, 50.0f};
    platform::Vector2 _vector1{0.0f, 0.0f};
    platform::Color _color1 = platform::Color::White();
    platform::Color _color2 = platform::Color::White();
    float _colorFactor = 0.0f;
    float _opacity = 1.0f;
    float _segmentShift = 0.0f;
    float _segmentSpread = 1.0f;
    float _segmentWidth = 20.0f;
    float _segmentHeight = 4.0f;
    int _segmentsCount = 20;
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<platform::Material> _material;
    platform::MeshFilter* _filter = nullptr;
    platform::MeshRenderer* _renderer = nullptr;
    std::uint8_t _dirty = None;
};

}  // namespace Alpha
