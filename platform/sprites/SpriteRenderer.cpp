/*
 * Turns one atlas sprite and a tint into a single-quad mesh. The setters store their value and
 * call Build straight away, so there is no dirty flag and no later commit. Build makes the mesh on
 * first need, refills it on later calls, and drops it once the collection is null; DrawnMesh hands
 * out the result.
 */
#include "platform/sprites/SpriteRenderer.hpp"

#include "platform/render/Mesh.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/kept_texels.hpp"

namespace platform {

void SpriteRenderer::SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name) {
    // The id is looked up before the collection is moved into the member; the other way round the
    // test would see an emptied pointer.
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
    // OnDestroy destroys the mesh but keeps the pointer, hence the check that it is alive.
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
    // The pivot lands on the object's origin: a 64 x 32 sprite with pivot (0.5, 0.5) spans (-32,
    // -16) to (32, 16).
    const Vector2 laidLow{-sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
    const Vector2 laidHigh = laidLow + sprite->size;
    _mesh->Clear();
    // Sized and placed by the painted cell, whatever was kept of it.
    _mesh->SetBounds(Bounds::FromMinMax({laidLow.x, laidLow.y, 0.0f}, {laidHigh.x, laidHigh.y, 0.0f}));
    const std::optional<SpriteQuad> kept = KeptPart(*sprite, {laidLow, laidHigh, sprite->uvMin, sprite->uvMax});
    // With no texels kept the mesh stays without a quad, though its bounds still cover the painted
    // cell.
    if (!kept) {
        return;
    }
    const auto [low, high, uvLow, uvHigh] = *kept;
    _mesh->SetVertices({{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}});
    _mesh->SetUv({uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
    _mesh->SetColors(std::vector<platform::Color>(4, _color));
    // The sprite kit's corner order and diagonal (BaseSprite.hpp).
    _mesh->SetTriangles({0, 1, 3, 1, 2, 3});
}

void SpriteRenderer::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
    }
    Renderer::OnDestroy();
}

}  // namespace platform
