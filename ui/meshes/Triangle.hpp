#pragma once

#include "game/root/SceneComponent.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"

#include <memory>

namespace platform {
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// A plain coloured triangle with one corner at its object's origin and the others at a
// and b: the pointer of a faction button.
class Triangle : public SceneComponent {
public:
    void Build(platform::Vector2 a, platform::Vector2 b, platform::Color color);

    // The renderer's own material's colour: white and ignored before Build.
    platform::Color Color() const;
    void SetColor(platform::Color color);

    platform::MeshRenderer* Renderer() const { return _renderer; }
    const std::shared_ptr<platform::Mesh>& Mesh() const { return _mesh; }

private:
    platform::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<platform::Mesh> _mesh;
};

}  // namespace Alpha
