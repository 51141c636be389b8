/*
 * Turns one atlas sprite into a mesh and a material for preview. Both SetSprite overloads compare
 * the request with the remembered names and hand real changes to Build, which drops the old mesh
 * before making the new one. The remembered names decide whether work is skipped, so they must
 * match what was last built.
 */
#include "game/root/GizmosSprite.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/kept_texels.hpp"

namespace Alpha {

GizmosSprite::~GizmosSprite() {
    Release();
}

void GizmosSprite::SetSprite(const std::string& atlasPath, const std::string& spriteName) {
    if (atlasPath == _atlasPath && spriteName == _spriteName) {
        return;
    }
    const auto atlas = platform::Engine::Get().Resources().Load<platform::SpriteCollection>(atlasPath);
    if (!atlas || !Build(*atlas, spriteName)) {
        _previewMaterial.reset();
        // With the names forgotten, asking for the same sprite again makes a new attempt instead
        // of returning early.
        _atlasPath.clear();
        _spriteName.clear();
        return;
    }
    _atlasPath = atlasPath;
    _spriteName = spriteName;
}

void GizmosSprite::SetSprite(const std::shared_ptr<platform::SpriteCollection>& atlas, const std::string& spriteName) {
    if (!atlas || (atlas->Name() == _atlasPath && spriteName == _spriteName)) {
        return;
    }
    _atlasPath = atlas->Name();
    if (Build(*atlas, spriteName)) {
        _spriteName = spriteName;
    } else {
        _previewMaterial.reset();
        _spriteName.clear();
    }
}

void GizmosSprite::Release() {
    if (_previewMesh) {
        _previewMesh->Destroy();
        _previewMesh.reset();
    }
}

bool GizmosSprite::Build(const platform::SpriteCollection& atlas, const std::string& spriteName) {
    Release();
    if (!atlas.HasSprite(spriteName)) {
        return false;
    }
    const platform::SpriteDefinition& sprite = atlas.Definition(atlas.GetSpriteIdByName(spriteName));
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size (4, 2) lays the sprite from
    // (-2, -1) to (2, 1).
    const platform::Vector2 laidLow{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y};
    const platform::Vector2 laidHigh = laidLow + sprite.size;
    _previewMesh = std::make_shared<platform::Mesh>("GizmosSprite");
    // The bounds cover the whole sprite, not just the kept part, and are set even when no part is
    // kept and the mesh stays without vertices.
    _previewMesh->SetBounds(
        platform::Bounds::FromMinMax({laidLow.x, laidLow.y, 0.0f}, {laidHigh.x, laidHigh.y, 0.0f}));
    if (const auto kept = platform::KeptPart(sprite, {laidLow, laidHigh, sprite.uvMin, sprite.uvMax})) {
        const auto [low, high, uvLow, uvHigh] = *kept;
        _previewMesh->SetVertices(
            {{low.x, low.y, 0.0f}, {low.x, high.y, 0.0f}, {high.x, high.y, 0.0f}, {high.x, low.y, 0.0f}});
        _previewMesh->SetUv({uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
        // The two triangles share the edge from the top-left corner (1) to the bottom-right one
        // (3).
        _previewMesh->SetTriangles({0, 1, 3, 1, 2, 3});
    }
    _previewMaterial = atlas.Material();
    return true;
}

}  // namespace Alpha
