#pragma once

#include "core/world/Missile.hpp"
#include "game/root/actions/ActionInterval.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/controls/KGUI.hpp"

#include <optional>
#include <string>

namespace platform {
class BaseSprite;
}  // namespace platform

namespace Alpha {

class CurveMesh;
class KText;
class MapMissilePoint;

// Eases one of a missile's values from wherever it is when the action starts. The view's
// class is a parameter as the missile uses this inside its own definition, where it is
// not yet complete.
template <class View, float (View::*Get)() const, void (View::*Set)(float)>
class ActionMissileValueTo final : public ActionInterval {
public:
    ActionMissileValueTo(float value, float duration) : ActionInterval(duration), _endValue(value) {}
    void Start(IActionTarget& target) override {
        ActionInterval::Start(target);
        _startValue = (dynamic_cast<View&>(target).*Get)();
    }
    void Update(float f) override {
        (dynamic_cast<View&>(*_target).*Set)(_startValue + (_endValue - _startValue) * f);
    }

private:
    float _endValue;
    float _startValue = 0.0f;
};

// A missile in flight drawn on the map ("Prefabs/MapMissile"): a dashed curve from the
// launch site to the target whose dashes crawl along it, the rocket sitting on the curve at
// the missile's progress, a badge above the rocket with the turns left and the pulsing
// launch point, which stands beside the missile under the same parent and goes 2.1 s after
// it. The asset's parts are the children "Curve", "Rocket" and "Badge" (with the
// number "Turns" on it). The view is rebuilt only after a change; the dashes move every
// frame.
class MapMissile : public KGUI {
public:
    static constexpr const char* Asset = "Prefabs/MapMissile";

    // A new instance of the asset; null (logged by the loader) when it cannot be made.
    static MapMissile* Create(platform::SceneObject* parent = nullptr);

    // Curve length units per second.
    float SegmentShiftSpeed = 1.0f;
    // The point of the curve that counts as progress 0.
    float StartingFactor = 0.1f;
    // The world's missile shown; none for a decorative one.
    std::optional<Missile> MissileData;
    // Map index of the target region.
    int Target = 0;
    int TurnsRemain = 0;

    CurveMesh* Curve() const { return _curve.Get(); }
    platform::BaseSprite* Sprite() const { return _sprite.Get(); }
    platform::BaseSprite* LabelSprite() const { return _labelSprite.Get(); }
    KText* TextLabel() const { return _text.Get(); }
    MapMissilePoint* Point() const { return _point.Get(); }

    // Progress from 0 (just launched) to 1 (hit), clamped.
    float Factor() const { return _factor; }
    void SetFactor(float factor);
    float Opacity() const;
    // Curve, rocket, badge, number and launch circles at once; their colours stay.
    void SetOpacity(float opacity);
    std::string Text() const;
    void SetText(const std::string& text);
    bool TurnsVisible() const { return _turnsVisible; }
    void SetTurnsVisible(bool visible);
    bool IsDirty() const { return _dirty; }

    void UpdateView(bool force);

    using ActionFactorTo = ActionMissileValueTo<MapMissile, &MapMissile::Factor, &MapMissile::SetFactor>;
    using ActionOpacityTo = ActionMissileValueTo<MapMissile, &MapMissile::Opacity, &MapMissile::SetOpacity>;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShiftDashes(float dt);

    platform::WeakHandle<CurveMesh> _curve;
    platform::WeakHandle<platform::BaseSprite> _sprite;
    platform::WeakHandle<platform::BaseSprite> _labelSprite;
    platform::WeakHandle<KText> _text;
    platform::WeakHandle<MapMissilePoint> _point;
    bool _dirty = false;
    bool _turnsVisible = true;
    float _factor = 0.0f;
    // A curve without a dash width is a broken asset: said once, the dashes then stand.
    bool _reportedDashWidth = false;
};

}  // namespace Alpha
