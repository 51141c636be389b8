#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// Where a polygon's fill colour goes: into every vertex over the shared material, or onto a
// material copy of the polygon's own.
enum class PolygonColorMode { Mesh = 0, Material = 1 };

// A filled polygon of one colour drawn from its outline, triangulated when the outline is
// set. The skewed button's face and the splash screens' shapes. The object gets a mesh
// holder and a renderer with the component; changes are drawn on the next frame.
class PolygonMesh : public platform::Component {
public:
    enum DirtyFlags : std::uint8_t { None = 0, UpdateMeshFlag = 1, UpdateMaterialFlag = 2 };

    static constexpr const char* MaterialAsset = "Materials/PolygonMesh";

    std::optional<std::vector<platform::Vector3>> Vertices() const { return _vertices; }
    // Replaces the triangles with the outline's triangulation.
    void SetVertices(std::vector<platform::Vector3> vertices);
    const std::vector<int>& Triangles() const { return _triangles; }

    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);
    PolygonColorMode ColorMode() const { return _colorMode; }
    void SetColorMode(PolygonColorMode mode);

    // The size of the mesh's bounds.
    platform::Vector2 Size() const;

    void UpdateView();
    void UpdateMesh(bool force);
    void UpdateMaterial(bool force);

    platform::MeshFilter* Filter();
    platform::MeshRenderer* Renderer();
    const std::shared_ptr<platform::Mesh>& Mesh() const { return _mesh; }
    const std::shared_ptr<platform::Material>& Material() const { return _material; }
    std::uint8_t Dirty() const { return _dirty; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<std::vector<platform::Vector3>> _vertices;
    std::vector<int> _triangles;
    platform::Color _color = platform::Color::White();
    PolygonColorMode _colorMode = PolygonColorMode::Mesh;
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<platform::Material> _material;
    platform::MeshFilter* _filter = nullptr;
    platform::MeshRenderer* _renderer = nullptr;
    std::uint8_t _dirty = None;
};

}  // namespace Alpha
