/*
 * Builds a faction row out of weapons instead of crosses. Create fills the layout and colour
 * fields, lets the base class build the row, then adds the track, the camouflage sheet and the
 * status icon. CreateCross makes both real and track weapons, but only real ones enter Items.
 * Weapons are spaced by _xSize, so that size must be known before any weapon other than number 0
 * is placed.
 */
#include "screens/turn/report/WarReport.hpp"

#include "core/GameConst.hpp"
#include "core/world/Faction.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/RectMesh.hpp"

namespace Alpha {
namespace {

constexpr const char* Weapon = "WarWeapon";
constexpr const char* CamouflageMaterial = "Materials/Camouflage";
// The pattern's repeat across and along the row, and its nudge down.
constexpr float PatternAcross = 1.35f;
constexpr float PatternAlong = 0.27f;
constexpr float PatternOffsetY = 0.02f;
// The track lies just behind the real weapons.
constexpr float TrackBehind = 0.01f;

// Measures on a temporary object that is destroyed before returning, so no stray weapon stays in
// the scene.
platform::Vector2 WeaponSize() {
    platform::SceneObject& probe = platform::SceneObject::Create(Weapon);
    KSprite& sprite = probe.AddComponent<KSprite>();
    sprite.Load(Atlases::Gameplay, Weapon);
    const platform::Vector2 size = sprite.Size();
    platform::DestroyImmediate(&probe);
    return size;
}

}  // namespace

void WarReport::Create(std::shared_ptr<Faction> faction, platform::Color color, int changes) {
    (void)color;
    maxSize = GameConst::REPUTATION_MAX_LEVEL;
    _offset = -9;
    flipColor = Palette::Millitary;
    positiveColor = Palette::Red;
    normalColor = platform::Color::Black();
    if (faction->Reputation() == 0) {
        // No weapon stands yet to give the size the panel and the counter are placed by.
        _xSize = WeaponSize();
    }
    // The faction pointer is moved from here, so its reputation has to be read above.
    FactionReport::Create(std::move(faction), Palette::Millitary, changes);
    for (int n = 0; n < GameConst::REPUTATION_MAX_LEVEL; ++n) {
        if (KSprite* track = CreateCross(n, platform::Color::White(), 0, false, false, true)) {
            platform::Transform& t = track->transform();
            t.SetLocalPosition(t.LocalPosition() + platform::Vector3{0, 0, TrackBehind});
        }
    }
    BuildCamouflage();
    CreateStatusIcon("WarIcon");
}

void WarReport::BuildCamouflage() {
    platform::SceneObject& object = platform::SceneObject::Create("Camouflage", &Object());
    object.SetLayer(Layer());
    object.transform().SetLocalPosition({0, 0, -0.05f});
    _camouflage = &object.AddComponent<RectMesh>();
    const auto shared = platform::Engine::Get().Resources().Load<platform::Material>(CamouflageMaterial);
    // The row gets its own copy, so changes to its material leave the shared resource alone; a
    // null load falls back to a material made from the name.
    auto material = shared ? std::make_shared<platform::Material>(*shared)
                            : std::make_shared<platform::Material>(CamouflageMaterial);
    _camouflage->Build(material, {Width, Height});
    // With a horizontal screen scale of 1, the corner (1, 1) becomes (1.35, 0.29), the 0.29 being
    // 0.27 plus the nudge of 0.02.
    const platform::Vector2 scale{Help::TargetScreenScale().x * PatternAcross, PatternAlong};
    std::vector<platform::Vector2> uv = _camouflage->Mesh()->Uv();
    for (platform::Vector2& point : uv) {
        point = {point.x * scale.x, point.y * scale.y + PatternOffsetY};
    }
    _camouflage->Mesh()->SetUv(std::move(uv));
}

void WarReport::ReputationWarning(const std::string& warn, bool animate) {
    (void)warn;
    (void)animate;
}

KSprite* WarReport::CreateCross(int num, platform::Color color, float destructionDelay, bool isGold, bool live,
                                bool fake) {
    (void)isGold;
    (void)live;
    if (num > GameConst::REPUTATION_MAX_LEVEL - 1) {
        return nullptr;
    }
    // Alpha is left out of the comparison, so teal of any opacity turns red.
    const bool teal = color.r == Palette::Teal.r && color.g == Palette::Teal.g && color.b == Palette::Teal.b;
    KSprite& weapon = AddChildControl<KSprite>(*_xPanel, "W", {});
    weapon.SetLayer(Layer());
    weapon.SetColor(teal ? Palette::Red : color);
    weapon.Load(Atlases::Gameplay, Weapon);
    if (!fake) {
        const std::size_t p = static_cast<std::size_t>(num);
        // With four weapons in Items, num 2 replaces the third and num 4 is appended. An appended
        // weapon lands at its own index only if numbers arrive without gaps.
        if (p < Items.size()) {
            ReplaceCross(p, weapon, destructionDelay);
        } else {
            Items.push_back(&weapon);
        }
    }
    if (num == 0) {
        _xSize = weapon.Size();
    }
    // The negative offset makes neighbours overlap: a weapon 40 wide gives a step of 31, so num 3
    // stands at 93.
    const float step = _xSize.x + static_cast<float>(_offset);
    weapon.transform().SetLocalPosition({static_cast<float>(num) * step, 0, 0});
    return &weapon;
}

}  // namespace Alpha
