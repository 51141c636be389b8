#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// A flat mesh in white vertex colours with its bounds and normals calculated.
std::shared_ptr<platform::Mesh> MakeFlatMesh(std::string name, std::vector<platform::Vector3> vertices,
                                             std::vector<platform::Vector2> uv, std::vector<int> triangles);

// Adds a mesh holder with `mesh` and a renderer with `material` to `object`.
platform::MeshRenderer& ShowMesh(platform::SceneObject& object, std::shared_ptr<platform::Mesh> mesh,
                                 std::shared_ptr<platform::Material> material);

// Tints the renderer's own material with `color` over the shared 1 x 1 white texture.
void PaintPlain(platform::MeshRenderer& renderer, platform::Color color);

// The object's component of type T, added when it has none: the drawing components require
// their mesh holder and renderer this way.
template <class T>
T& RequiredComponent(platform::SceneObject& object) {
    T* own = object.GetComponent<T>();
    return own != nullptr ? *own : object.AddComponent<T>();
}

// The required component kept in `cache` after its first look-up.
template <class T>
T* CachedComponent(T*& cache, platform::SceneObject& object) {
    if (cache == nullptr) {
        cache = &RequiredComponent<T>(object);
    }
    return cache;
}

// An empty mesh for a component that fills it often: dynamic and not saved with the scene.
std::shared_ptr<platform::Mesh> MakeDynamicMesh(std::string name);

// A copy of the named material asset (a bare material on that shader when the asset is
// missing), not saved with the scene, so the values set on it reach one component only.
std::shared_ptr<platform::Material> CopyMaterialAsset(const char* resource);

}  // namespace Alpha
