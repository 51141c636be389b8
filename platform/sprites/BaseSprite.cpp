/*
 * Turns a sprite, a tint and a scale into the component's mesh. The setters store their value and
 * call Build, which empties the mesh, lets the derived class lay its quads through FillGeometry,
 * applies scale and colour, and sets the bounds and the material. While the component has no mesh,
 * Build does nothing and the stored values wait for a later Build.
 */
#include "platform/sprites/BaseSprite.hpp"

#include "platform/render/Mesh.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/kept_texels.hpp"

#include <algorithm>

namespace platform {

namespace {

// The box of the corners `min` and `max` scaled (a negative axis swaps them).
Bounds ScaledBounds(Vector2 min, Vector2 max, Vector3 scale) {
    // Scaling the corners (0, 0) and (2, 1) by (-1, 1) gives (0, 0) and (-2, 1), so they are
    // sorted again into the box from (-2, 0) to (0, 1).
    const Vector3 a = Vector3::Scale({min.x, min.y, 0.0f}, scale);
    const Vector3 b = Vector3::Scale({max.x, max.y, 0.0f}, scale);
    return Bounds::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y), 0.0f},
                              {std::max(a.x, b.x), std::max(a.y, b.y), 0.0f});
}

}  // namespace

void BaseSprite::Geometry::AddQuad(Vector2 laidLow, Vector2 laidHigh, Vector2 laidUvLow, Vector2 laidUvHigh,
                                   bool joined) {
    // The corners may come in swapped order, so they are sorted for the box only; the quad itself
    // keeps the order given.
    const Vector2 least{std::min(laidLow.x, laidHigh.x), std::min(laidLow.y, laidHigh.y)};
    const Vector2 most{std::max(laidLow.x, laidHigh.x), std::max(laidLow.y, laidHigh.y)};
    // The first quad sets the box outright; merging it with the initial corners could stretch the
    // box to a point no quad covers. This runs before the cut, so a quad that is cut away entirely
    // still counts towards the bounds.
    laidMin = laid ? Vector2{std::min(laidMin.x, least.x), std::min(laidMin.y, least.y)} : least;
    laidMax = laid ? Vector2{std::max(laidMax.x, most.x), std::max(laidMax.y, most.y)} : most;
    laid = true;
    const std::optional<SpriteQuad> kept = KeptPart(sprite, {laidLow, laidHigh, laidUvLow, laidUvHigh});
    if (!kept) {
        return;
    }
    const auto [low, high, uvLow, uvHigh] = *kept;
    // Indices continue after the quads already added: the second quad starts at 4 and, when
    // joined, has the triangles (4, 5, 6) and (4, 6, 7).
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
    // Looked up before `collection` is moved on, which leaves the pointer null.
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

// The scale is already in these bounds, since Build applies it to the vertices; do not multiply by
// it again.
Bounds BaseSprite::GetBounds() const {
    const Mesh* mesh = OwnMesh();
    return mesh != nullptr ? mesh->Bounds() : Bounds{};
}

void BaseSprite::Build() {
    Mesh* mesh = OwnMesh();
    if (mesh == nullptr) {
        return;
    }
    // Emptied before the sprite is checked, so that setting a null collection removes the old
    // picture.
    mesh->Clear();
    const SpriteDefinition* sprite = CurrentSprite();
    if (sprite == nullptr) {
        mesh->RecalculateBounds();
        return;
    }
    Geometry geometry(*sprite);
    FillGeometry(*sprite, geometry);
    for (Vector3& v : geometry.vertices) {
        v = Vector3::Scale(v, _scale);
    }
    // Counted before the vertices are moved out, as the colours need one entry per vertex.
    const std::size_t count = geometry.vertices.size();
    mesh->SetVertices(std::move(geometry.vertices));
    mesh->SetUv(std::move(geometry.uv));
    mesh->SetColors(std::vector<platform::Color>(count, _color));
    mesh->SetTriangles(std::move(geometry.triangles));
    // A trimmed sprite's vertices cover only its kept texels, so bounds computed from them would
    // come out too small. When no quad was laid there is no box to use, and the mesh computes its
    // own.
    if (sprite->Trimmed() && geometry.laid) {
        // Sized and placed by the painted cell, as a sprite whose margins were kept is.
        mesh->SetBounds(ScaledBounds(geometry.laidMin, geometry.laidMax, _scale));
    } else {
        mesh->RecalculateBounds();
    }
    // The collection cannot be null here, as CurrentSprite returned a definition from it.
    Show(_collection->Material());
}

}  // namespace platform
