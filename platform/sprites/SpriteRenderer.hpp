#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/Renderer.hpp"

#include <memory>
#include <string_view>

namespace platform {

class Mesh;
class SpriteCollection;
struct SpriteDefinition;

// The engine's plain sprite renderer: one sprite of an atlas drawn as a single quad placed
// by its pivot, tinted by a colour, with the atlas's shared material. Disabling the
// component hides it alone (the object's children stay). No sprite draws nothing.
class SpriteRenderer : public Renderer {
public:
    // The named sprite of the collection (its placeholder when missing); null clears it.
    void SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name);
    // Null before a sprite is set.
    const SpriteDefinition* Sprite() const;

    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);

    const Mesh* DrawnMesh() const override;

protected:
    void OnDestroy() override;

private:
    void Build();

    std::shared_ptr<SpriteCollection> _collection;
    int _spriteId = 0;
    platform::Color _color = platform::Color::White();
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace platform
