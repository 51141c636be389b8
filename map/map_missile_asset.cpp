/*
 * Builds the scene object of the map missile and registers its builder under MapMissile::Asset.
 * The builder makes the children Curve, Rocket and Badge, with Turns below Badge, and adds the
 * MapMissile component once they exist.
 */
#include "map/map_missile_asset.hpp"

#include "game/root/RuntimeTools.hpp"
#include "map/MapMissile.hpp"
#include "map/MapSprite.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/Sprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/CurveMesh.hpp"

namespace Alpha {

namespace {

void SpritePart(platform::SceneObject& object, const char* sprite) {
    // Both sprite parts draw from the same collection as the map's other sprites, so the name must
    // be one of that atlas.
    object.AddComponent<platform::Sprite>().SetSprite(RuntimeTools::LoadSpriteCollectionData(MapSprite::MapAtlas, false),
                                                      sprite);
}

void BuildMissile(platform::SceneObject& object) {
    auto& curve = platform::SceneObject::Create("Curve", &object).AddComponent<CurveMesh>();
    curve.SetSegmentWidth(16.0f);
    curve.SetSegmentHeight(5.0f);
    curve.SetSegmentSpread(0.55f);
    SpritePart(platform::SceneObject::Create("Rocket", &object), "missile_rocket");
    platform::SceneObject& badge = platform::SceneObject::Create("Badge", &object);
    SpritePart(badge, "missile_badge");
    // The number is a child of the badge, not of the missile, so its position is relative to the
    // badge and it moves along with it.
    auto& turns = platform::SceneObject::Create("Turns", &badge).AddComponent<KText>();
    turns.FontPath = "Fonts/Stavrel";
    turns.SetFontSize(20);
    turns.transform().SetLocalPosition({0.0f, 1.0f, -0.05f});
    turns.Load();
    object.AddComponent<MapMissile>();
}

}  // namespace

void RegisterMapMissileAsset(platform::Resources& resources) {
    resources.RegisterSceneAsset(MapMissile::Asset, BuildMissile);
}

}  // namespace Alpha
