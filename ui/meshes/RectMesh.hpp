#pragma once

#include "game/root/SceneComponent.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// A flat rectangle centred on its object, built once: a plain coloured quad (on the shared
// white texture), or a textured quad over a material of the caller's. Backgrounds, bars,
// splashes and shades; the mesh control wraps one.
class RectMesh : public SceneComponent {
public:
    virtual int SortingOrder() const { return _sortingOrder; }
    // Stored, and applied to the renderer when there is one (an order set before Build is
    // applied by Build).
    virtual void SetSortingOrder(int order);

    // A new "Sprites/Default" material tinted `color`.
    virtual void Build(platform::Vector2 size, platform::Color color);
    // Without a colour the material draws as given (its own texture and colour).
    virtual void Build(std::shared_ptr<platform::Material> material, platform::Vector2 size,
                       std::optional<platform::Color> color = std::nullopt);

    platform::Vector2 Size() const { return _size; }
    void SetSize(platform::Vector2 size);
    // The renderer's own material's colour: white and ignored before Build.
    platform::Color Color() const;
    void SetColor(platform::Color color);

    platform::MeshRenderer* Renderer() const { return _renderer; }
    const std::shared_ptr<platform::Mesh>& Mesh() const { return _mesh; }

private:
    std::vector<platform::Vector3> Corners() const;

    platform::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<platform::Mesh> _mesh;
    int _sortingOrder = 0;
    platform::Vector2 _size;
};

}  // namespace Alpha
