#pragma once

#include "map/MapObject.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
class Sprite;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

// A map node that shows one sprite of the sprite kit (on its own scene object) in its
// displayed colour.
class MapSprite : public MapObject {
public:
    static constexpr const char* MapAtlas = "Atlases/Map/Map";

    // A new object `name` under `parent` with a sprite of the map atlas; the caller makes
    // it a map child where its parent is a map node.
    static MapSprite& Create(platform::SceneObject& parent, std::string name, std::string_view spriteName);

    // Loads the atlas by resource path through the runtime tools; an atlas that cannot be
    // loaded leaves the sprite as it was (the loader logs it).
    void SetSprite(const std::string& collection, std::string_view spriteName);
    void SetSprite(std::shared_ptr<platform::SpriteCollection> atlas, std::string_view spriteName);
    // Another sprite of the current atlas.
    void SetSprite(std::string_view spriteName);

    // Null when the scene object carries no sprite.
    platform::Sprite* Sprite();

protected:
    void OnColorChanged() override;

private:
    platform::WeakHandle<platform::Sprite> _sprite;
};

}  // namespace Alpha
