#include "platform/sprites/SpriteRenderer.hpp"

#include "platform/render/Mesh.hpp"
#include "platform/sprites/SpriteCollection.hpp"

namespace platform {

void SpriteRenderer::SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name) {
    _spriteId = collection ? collection->GetSpriteIdByName(name) : SpriteCollection::MissingSpriteId;
    _collection = std::move(collection);
    SetSharedMaterial(_collection ? _collection->Material() : nullptr);
    Build();
}

const SpriteDefinition* SpriteRenderer::Sprite() const {
    return _collection ? &_collection->Definition(_spriteId) : nullptr;
}

void SpriteRenderer::SetColor(platform::Color color) {
    _color = color;
    Build();
}

const Mesh* SpriteRenderer::DrawnMesh() const {
    return _mesh && _mesh->IsAlive() ? _mesh.get() : nullptr;
}

void SpriteRenderer::Build() {
    const SpriteDefinition* sprite = Sprite();
    if (sprite == nullptr) {
        _mesh.reset();
        return;
    }
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>("SpriteRenderer");
        _mesh->SetDontSave(true);
    }
    const Vector2 low{-sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
    const Vector2 high = low + sprite->size;
    _mesh->Clear();
    _mesh->SetVertices({{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}});
    _mesh->SetUv({sprite->uvMin, {sprite->uvMin.x, sprite->uvMax.y}, sprite->uvMax, {sprite->uvMax.x, sprite->uvMin.y}});
    _mesh->SetColors(std::vector<platform::Color>(4, _color));
    // The sprite kit's corner order and diagonal (BaseSprite.hpp).
    _mesh->SetTriangles({0, 1, 3, 1, 2, 3});
    _mesh->RecalculateBounds();
}

void SpriteRenderer::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
    }
    Renderer::OnDestroy();
}

}  // namespace platform
