#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "map/MapDriftPicture.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/Vector2.hpp"
#include "screens/shell/IMenuBackground.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

class MapController;

// The world map in reds, without any game data, as a living backdrop behind the main menu
// and the card battle: it drifts on an ellipse 300 units wide and 60 high over a radial
// gradient from deep blue to red, cannot be touched, and every two seconds a missile arcs
// between two distant regions and fades away. While it drifts, the map is drawn once into a
// picture (MapDriftPicture) and moves by whole pixels, the missiles with it.
class MapAsBackground : public KGUI, public IMenuBackground {
public:
    // Glides the backdrop's offset (the menu runs it, eased, when it switches pages).
    class ActionMapZeroPositionOffestTo final : public ActionInterval {
    public:
        ActionMapZeroPositionOffestTo(MapAsBackground& background, platform::Vector2 to, float duration);
        void Start(IActionTarget& target) override;
        void Update(float f) override;

    private:
        platform::WeakHandle<MapAsBackground> _mm;
        platform::Vector2 _to;
        platform::Vector2 _startValue;
        platform::Vector2 _delta;
    };

    static constexpr float DriftSpeed = 0.08f;
    static constexpr float DriftWidth = 300.0f;
    static constexpr float DriftHeight = 60.0f;
    // A missile joins two regions whose pins are farther apart than this, horizontally.
    static constexpr float MissileReach = 300.0f;

    MapController* Map = nullptr;
    bool MoveAround = true;
    std::string MapAsset = "Prefabs/Maps/Default";

    // Builds the map, its gradient and the drift (once; the first frame does it otherwise).
    void StartBackground() override;
    platform::Vector2 BackgroundOffset() const override { return _mapZeroPositionOffest; }
    void SetBackgroundOffset(platform::Vector2 offset) override;
    std::shared_ptr<ActionInterval> ActionBackgroundOffsetTo(platform::Vector2 to, float duration) override;

    float OffsetAngle() const { return _mapOffsetAngle; }
    void UpdateMapPosition();
    // One decorative missile from a random region to a random far one; none when no region
    // is far enough. Answers whether one was launched.
    bool LaunchOneMissile();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine LaunchMissile();
    // The drifting map drawn once into a picture and shown where the drift takes it.
    void KeepInPicture();
    // The sea, one colour here, under the drifting content and wider than the screen by the
    // drift's reach: it shows the same wherever the content stands, and the picture holds it.
    void LaySeaUnderDrift();

    platform::Vector2 _mapZeroPositionOffest;
    platform::Vector2 _mapZeroPosition;
    float _mapOffsetAngle = 0.0f;
    platform::RoutineHandle _missileRoutine;
    platform::WeakHandle<MapDriftPicture> _picture;
    // The drift's centre the sea was laid for.
    platform::Vector2 _seaCentre;
    bool _started = false;
};

}  // namespace Alpha
