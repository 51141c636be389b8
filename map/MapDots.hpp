#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <memory>

namespace platform {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// The grid of dots over the sea: one quad over its content size drawn with its own copy of
// "Materials/MapDots", whose program draws the dots. Mesh and material are rebuilt only
// when flagged.
class MapDots : public MapObject {
public:
    enum DirtyFlags : std::uint8_t { None = 0, Mesh = 1, Material = 2 };

    static constexpr const char* MaterialAsset = "Materials/MapDots";

    platform::Vector2 ContentSize() const { return _contentSize; }
    void SetContentSize(platform::Vector2 size);
    float DotSize() const { return _dotSize; }
    void SetDotSize(float size);
    platform::Vector2 Space() const { return _space; }
    void SetSpace(platform::Vector2 space);
    std::uint8_t Dirty() const { return _dirty; }

    void RebuildMesh(bool force);
    void UpdateMaterial(bool force);

    const std::shared_ptr<platform::Mesh>& OwnMesh() const { return _mesh; }
    const std::shared_ptr<platform::Material>& OwnMaterial() const { return _material; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnColorChanged() override { _dirty |= Material; }

private:
    platform::Vector2 _contentSize{100.0f, 100.0f};
    float _dotSize = 10.0f;
    platform::Vector2 _space{20.0f, 20.0f};
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<platform::Material> _material;
    platform::WeakHandle<platform::MeshFilter> _meshFilter;
    platform::WeakHandle<platform::MeshRenderer> _meshRenderer;
    std::uint8_t _dirty = None;
};

}  // namespace Alpha
