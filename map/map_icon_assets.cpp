/*
 * Builds the scene objects of the three map event icons and registers a builder for each under its
 * asset path. A builder gets the icon's object, hangs named MapSprite children under it through
 * Part, and adds the icon's own component after them, so that the children are in place when that
 * component is created.
 */
#include "map/map_icon_assets.hpp"

#include "map/MapIconCataclysm.hpp"
#include "map/MapIconPlague.hpp"
#include "map/MapIconWar.hpp"
#include "map/MapSprite.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace Alpha {

namespace {

// A part made before its icon, so that the icon takes it over when created. Nearer parts
// get a smaller z.
MapSprite& Part(platform::SceneObject& icon, std::string name, const char* sprite, platform::Vector3 at,
                float opacity = 1.0f) {
    MapSprite& part = MapSprite::Create(icon, std::move(name), sprite);
    part.transform().SetLocalPosition(at);
    part.SetOpacity(opacity);
    return part;
}

void BuildWar(platform::SceneObject& icon) {
    Part(icon, "Explosion", "fx_war_explosion", {0, 0, 0});
    constexpr std::array<platform::Vector3, 3> bombs{{{-16, 34, -0.2f}, {10, 46, -0.3f}, {26, 22, -0.4f}}};
    // Read with the same index as bombs, so the two arrays must keep the same length. The nearer
    // bombs are the fainter ones: z -0.2 goes with 1.0, z -0.4 with 0.7.
    constexpr std::array<float, 3> opacity{1.0f, 0.85f, 0.7f};
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        Part(icon, "Bomb" + std::to_string(i), "fx_war_bomb", bombs[i], opacity[i]);
    }
    icon.AddComponent<MapIconWar>();
}

void BuildCataclysm(platform::SceneObject& icon) {
    Part(icon, "Flash", "fx_cataclysm_flash", {2, 8, -0.05f});
    Part(icon, "Cloud1", "fx_cataclysm_cloud", {-16, 30, -0.4f});
    Part(icon, "Cloud2", "fx_cataclysm_cloud", {14, 20, -0.5f});
    icon.AddComponent<MapIconCataclysm>();
}

void BuildPlague(platform::SceneObject& icon) {
    Part(icon, "Icon2", "fx_plague_ring", {0, 0, -0.1f});
    Part(icon, "Icon1", "fx_plague_icon", {0, 0, -0.3f});
    constexpr int spots = 5;
    for (int i = 0; i < spots; ++i) {
        // Spots stand a fifth of a turn apart, the whole ring turned by 0.4 rad: spot 0 at 0.4,
        // spot 1 at about 1.66.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / spots + 0.4f;
        // Five is odd, so spots 4 and 0, neighbours where the ring closes, both stand at 34.
        const float radius = i % 2 == 0 ? 34.0f : 26.0f;
        Part(icon, "Spot" + std::to_string(i), "fx_plague_spot",
             {radius * std::cos(angle), radius * std::sin(angle), -0.2f});
    }
    icon.AddComponent<MapIconPlague>();
}

}  // namespace

void RegisterMapIconAssets(platform::Resources& resources) {
    resources.RegisterSceneAsset("Prefabs/MapIconWar", BuildWar);
    resources.RegisterSceneAsset("Prefabs/MapIconCataclysm", BuildCataclysm);
    resources.RegisterSceneAsset("Prefabs/MapIconPlague", BuildPlague);
}

}  // namespace Alpha
