#pragma once

#include "ui/controls/KGUI.hpp"

#include <algorithm>
#include <memory>

namespace platform {
class Mesh;
}

namespace Alpha {

// A burst of light rays around the control's centre: equal wedges fading from the full
// colour at the centre through half opacity to clear at their tips, behind an unlocked
// card. The colour lives in the vertex colours (over the shared "Materials/PolygonMesh"),
// so colour and opacity actions recolour the rays without a rebuild; only the centre
// follows the action's alpha, the half and clear rings keep 0.5 and 0.
class RadialRaysMesh : public KGUI {
public:
    enum UpdateLevel { Nothing = 0, Recolor = 1, Rebuild = 2 };

    static constexpr const char* MaterialAsset = "Materials/PolygonMesh";

    // A new object "RadialRaysMesh" with the component; parent, place, set and Load it.
    static RadialRaysMesh& Create();

    // Builds the rays at once.
    void Load() override;
    void UpdateView();

    void SetColor(platform::Color color) override;

    int RaysCount() const { return _raysCount; }
    // Values below 2 are stored as 2.
    void SetRaysCount(int count);
    // Angular width of one ray, in degrees.
    float RayAngle() const { return _rayAngle; }
    void SetRayAngle(float degrees);
    // Length of a ray from the centre, in world units.
    float RayLenght() const { return _rayLenght; }
    void SetRayLenght(float length);
    // Fraction of the length at which the half-opacity ring lies.
    float GradientShift() const { return _gradientShift; }
    void SetGradientShift(float shift);

    int VerticesCount() const;
    int Level() const { return _level; }
    const std::shared_ptr<platform::Mesh>& Mesh() const { return _mesh; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildMesh();
    void UpdateColors();
    void Raise(UpdateLevel level) { _level = std::max(_level, static_cast<int>(level)); }

    int _level = Nothing;
    std::shared_ptr<platform::Mesh> _mesh;
    int _raysCount = 8;
    float _rayAngle = 30.0f;
    float _rayLenght = 250.0f;
    float _gradientShift = 0.5f;
};

}  // namespace Alpha
