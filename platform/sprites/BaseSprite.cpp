#include "platform/sprites/BaseSprite.hpp"

#include "platform/render/Mesh.hpp"
#include "platform/sprites/SpriteCollection.hpp"

namespace platform {

void BaseSprite::Geometry::AddQuad(Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh, bool joined) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}});
    uv.insert(uv.end(), {uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
    if (joined) {
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        triangles.insert(triangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    }
}

const SpriteDefinition* BaseSprite::CurrentSprite() const {
    return _collection ? &_collection->Definition(_spriteId) : nullptr;
}

void BaseSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name) {
    const int id = collection ? collection->GetSpriteIdByName(name) : SpriteCollection::MissingSpriteId;
    SetSprite(std::move(collection), id);
}

void BaseSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, int spriteId) {
    _collection = std::move(collection);
    _spriteId = spriteId;
    Build();
}

void BaseSprite::SetSprite(std::string_view name) {
    SetSprite(_collection, name);
}

void BaseSprite::SetColor(platform::Color color) {
    _color = color;
    Build();
}

void BaseSprite::SetScale(Vector3 scale) {
    _scale = scale;
    Build();
}

Bounds BaseSprite::GetBounds() const {
    const Mesh* mesh = OwnMesh();
    return mesh != nullptr ? mesh->Bounds() : Bounds{};
}

void BaseSprite::Build() {
    Mesh* mesh = OwnMesh();
    if (mesh == nullptr) {
        return;
    }
    mesh->Clear();
    const SpriteDefinition* sprite = CurrentSprite();
    if (sprite == nullptr) {
        mesh->RecalculateBounds();
        return;
    }
    Geometry geometry;
    FillGeometry(*sprite, geometry);
    for (Vector3& v : geometry.vertices) {
        v = Vector3::Scale(v, _scale);
    }
    const std::size_t count = geometry.vertices.size();
    mesh->SetVertices(std::move(geometry.vertices));
    mesh->SetUv(std::move(geometry.uv));
    mesh->SetColors(std::vector<platform::Color>(count, _color));
    mesh->SetTriangles(std::move(geometry.triangles));
    mesh->RecalculateBounds();
    Show(_collection->Material());
}

}  // namespace platform
