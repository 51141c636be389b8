/*
 * Places a rocket and its badge on a curve by a progress factor, crawls the curve's dashes and
 * runs a launch point that is a separate object. Awake finds the parts by child name and makes the
 * point, Start sets it pulsing and OnDestroy stops it. SetFactor and SetTurnsVisible only mark the
 * view dirty, and Update rebuilds it once however many changes came before; opacity and text go
 * straight to the parts. The parts are held weakly and checked at use, so an asset lacking one
 * still runs without it.
 */
#include "map/MapMissile.hpp"

#include "map/MapMissilePoint.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <algorithm>
#include <cmath>

namespace Alpha {

namespace {

// Searches direct children only and returns the first match, which is why "Turns" is looked up
// from the badge and not from the missile.
platform::SceneObject* Child(platform::SceneObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.transform().ChildCount(); ++i) {
        platform::SceneObject& child = parent.transform().GetChild(i).Object();
        if (child.Name() == name) {
            return &child;
        }
    }
    return nullptr;
}

// Passes a missing child through as null, so Awake can chain both lookups without a check between
// them.
template <class T>
T* PartOf(platform::SceneObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace

MapMissile* MapMissile::Create(platform::SceneObject* parent) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(Asset);
    if (!asset) {
        return nullptr;
    }
    return asset->Instantiate(parent).GetComponent<MapMissile>();
}

void MapMissile::Awake() {
    _curve = PartOf<CurveMesh>(Child(Object(), "Curve"));
    _sprite = PartOf<platform::BaseSprite>(Child(Object(), "Rocket"));
    platform::SceneObject* badge = Child(Object(), "Badge");
    _labelSprite = PartOf<platform::BaseSprite>(badge);
    _text = badge != nullptr ? PartOf<KText>(Child(*badge, "Turns")) : nullptr;
    if (CurveMesh* curve = _curve.Get()) {
        curve->SetColor1(Palette::AlmostBlack);
        curve->SetColor2(WithAlpha(Palette::AlmostBlack, 0.3f));
    }
    // Beside the missile, not under it: the engine destroys children before their parent's
    // hooks run, and the point must outlive the missile by one last pulse.
    platform::Transform* parent = transform().Parent();
    _point = &platform::SceneObject::Create("Fx", parent != nullptr ? &parent->Object() : nullptr)
                  .AddComponent<MapMissilePoint>();
}

void MapMissile::Start() {
    KGUI::Start();
    // Run dereferences the circles that the point's own Awake creates, so it must come after that.
    if (MapMissilePoint* point = _point.Get()) {
        point->Run();
    }
}

void MapMissile::Update() {
    ShiftDashes(platform::Engine::Get().Time().DeltaTime());
    UpdateView(false);
}

void MapMissile::ShiftDashes(float dt) {
    CurveMesh* curve = _curve.Get();
    if (curve == nullptr) {
        return;
    }
    const float width = curve->SegmentWidth();
    // The negated test also catches NaN. A width of 0 would make fmod return NaN, which would then
    // stay in the shift.
    if (!(width > 0.0f)) {
        if (!_reportedDashWidth) {
            _reportedDashWidth = true;
            platform::Log::Error("MapMissile: the curve's dash width is not above 0; its dashes stand still");
        }
        return;
    }
    float shift = curve->SegmentShift() + SegmentShiftSpeed * dt;
    // With width 1, a shift of 0.98 plus 0.05 gives 1.03 and wraps to 0.03; fmod also takes off
    // several widths after a long frame.
    if (shift > width) {
        shift = std::fmod(shift, width);
    }
    curve->SetSegmentShift(shift);
}

void MapMissile::SetFactor(float factor) {
    const float clamped = std::clamp(factor, 0.0f, 1.0f);
    // Compared after clamping, so 1.2 on a missile already at 1 causes no rebuild. Since _dirty
    // starts false, a first factor of 0 places nothing either; UpdateView(true) does.
    if (clamped != _factor) {
        _factor = clamped;
        _dirty = true;
    }
}

float MapMissile::Opacity() const {
    const CurveMesh* curve = _curve.Get();
    return curve != nullptr ? curve->Opacity() : 1.0f;
}

void MapMissile::SetOpacity(float opacity) {
    if (CurveMesh* curve = _curve.Get()) {
        curve->SetOpacity(opacity);
        curve->UpdateMaterial(false);
    }
    for (platform::BaseSprite* sprite : {_sprite.Get(), _labelSprite.Get()}) {
        if (sprite != nullptr) {
            sprite->SetColor(WithAlpha(sprite->Color(), opacity));
        }
    }
    if (KText* text = _text.Get()) {
        text->SetColor(WithAlpha(text->Color(), opacity));
    }
    if (MapMissilePoint* point = _point.Get()) {
        // The circles read this only when their colour is next set.
        point->Opacity = opacity;
    }
}

std::string MapMissile::Text() const {
    const KText* text = _text.Get();
    return text != nullptr ? text->Text() : std::string();
}

void MapMissile::SetText(const std::string& text) {
    if (KText* label = _text.Get()) {
        label->SetText(text);
    }
}

void MapMissile::SetTurnsVisible(bool visible) {
    _turnsVisible = visible;
    _dirty = true;
}

void MapMissile::UpdateView(bool force) {
    CurveMesh* curve = _curve.Get();
    // Without a curve _dirty stays set, so the change is kept for a later call.
    if (curve == nullptr || (!_dirty && !force)) {
        return;
    }
    // Squeezes progress into the part of the curve after StartingFactor: with 0.1, progress 0
    // gives 0.1, 0.5 gives 0.55 and 1 gives 1.
    const float f = StartingFactor + (1.0f - StartingFactor) * std::clamp(_factor, 0.0f, 1.0f);
    platform::Vector2 point;
    float angle = 0.0f;
    curve->Interpolate(f, point, angle);
    curve->SetColorFactor(f);
    if (platform::BaseSprite* rocket = _sprite.Get()) {
        rocket->Object().transform().SetLocalPosition({point.x, point.y, -0.1f});
        // Radians to degrees: an angle of 1.5708 becomes 90.
        rocket->Object().transform().SetLocalEulerAngles({0.0f, 0.0f, angle * 57.29578f});
    }
    if (platform::BaseSprite* badge = _labelSprite.Get()) {
        badge->Object().transform().SetLocalPosition({point.x, point.y + 15.0f, -0.2f});
        badge->Object().transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        badge->Object().SetActive(_turnsVisible);
    }
    if (MapMissilePoint* launch = _point.Get()) {
        // The missile may have been moved under another parent since Awake made the point, so the
        // point follows here to remain its sibling.
        if (launch->transform().Parent() != transform().Parent()) {
            launch->transform().SetParent(transform().Parent(), false);
        }
        // The curve's start is in the missile's space, and the point is not a child of the
        // missile, so it needs the world position.
        launch->transform().SetPosition(transform().TransformPoint({curve->Point0().x, curve->Point0().y, 0.1f}));
    }
    _dirty = false;
}

void MapMissile::OnDestroy() {
    if (MapMissilePoint* point = _point.Get()) {
        point->Stop(true);
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha
