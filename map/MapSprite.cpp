/*
 * Gives a map node a sprite from an atlas and tints it with the node's displayed colour. Loading
 * by path ends in the overload that takes a ready atlas, and the work on the sprite goes through
 * the cached lookup in Sprite(), so a node without a sprite ignores these calls.
 */
#include "map/MapSprite.hpp"

#include "game/root/RuntimeTools.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"

namespace Alpha {

MapSprite& MapSprite::Create(platform::SceneObject& parent, std::string name, std::string_view spriteName) {
    platform::SceneObject& object = platform::SceneObject::Create(std::move(name), &parent);
    // Added before the MapSprite, because SetSprite below looks for it on the same object.
    object.AddComponent<platform::Sprite>();
    auto& sprite = object.AddComponent<MapSprite>();
    sprite.SetSprite(MapAtlas, spriteName);
    return sprite;
}

platform::Sprite* MapSprite::Sprite() {
    // Looked up again if the cached sprite has gone.
    if (!_sprite) {
        _sprite = Object().GetComponent<platform::Sprite>();
    }
    return _sprite.Get();
}

void MapSprite::SetSprite(const std::string& collection, std::string_view spriteName) {
    if (auto atlas = RuntimeTools::LoadSpriteCollectionData(collection, false)) {
        SetSprite(std::move(atlas), spriteName);
    }
}

void MapSprite::SetSprite(std::shared_ptr<platform::SpriteCollection> atlas, std::string_view spriteName) {
    if (platform::Sprite* sprite = Sprite()) {
        sprite->SetSprite(std::move(atlas), spriteName);
    }
}

void MapSprite::SetSprite(std::string_view spriteName) {
    if (platform::Sprite* sprite = Sprite()) {
        sprite->SetSprite(spriteName);
    }
}

void MapSprite::OnColorChanged() {
    if (platform::Sprite* sprite = Sprite()) {
        sprite->SetColor(DisplayedColor());
    }
}

}  // namespace Alpha
