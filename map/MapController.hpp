#pragma once

#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "game/root/actions/ActionInterval.hpp"
#include "map/MapObject.hpp"
#include "platform/engine/Vector2.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Transform;
}  // namespace platform

namespace Alpha {

class MapBirds;
class MapClouds;
class MapContent;
class MapDots;
class MapMissile;
class MapRegion;
class RadialGradient;

// The root of a map scene asset and the one object through which the game drives the map.
// Map region i belongs to world region i of the current session's world: it colours each
// by state and warnings, sets their pins, icons and income labels, keeps one map missile
// per missile in flight curved between its two regions, moves and zooms the content onto a
// region and switches the decorations. A map and a world of different region counts pair
// only the first min(map, world) regions (said once in the log).
class MapController : public MapObject {
public:
    // Drives the content's Position from where it stands to the view centre; at its start
    // the point becomes the content's anchor.
    class ActionMapPositionTo final : public ActionInterval {
    public:
        ActionMapPositionTo(MapContent& map, platform::Vector2 position, float duration);
        void Start(IActionTarget& target) override;
        void Update(float f) override;

    private:
        platform::WeakHandle<MapContent> _map;
        platform::Vector2 _position;
        platform::Vector2 _start;
        platform::Vector2 _end;
    };
    // Drives the content's Scale to (scale, scale) from where it is at the start.
    class ActionMapScaleTo final : public ActionInterval {
    public:
        ActionMapScaleTo(MapContent& map, float scale, float duration);
        void Start(IActionTarget& target) override;
        void Update(float f) override;

    private:
        platform::WeakHandle<MapContent> _map;
        float _scale;
        platform::Vector2 _start;
    };

    platform::WeakHandle<MapContent> Content;
    platform::WeakHandle<RadialGradient> Background;
    std::vector<platform::WeakHandle<MapRegion>> Regions;
    // Decorations of the asset; any may be missing.
    platform::WeakHandle<MapObject> Fish;
    platform::WeakHandle<MapDots> Dots;
    platform::WeakHandle<MapClouds> Clouds;
    platform::WeakHandle<MapBirds> Birds;
    platform::WeakHandle<MapObject> Waves;
    platform::WeakHandle<MapObject> OilWells;
    platform::WeakHandle<platform::SceneObject> Mask;

    // The number of regions paired with the current world's.
    int PairedRegions();
    MapRegion* RegionAt(int index) const;

    void PrepareRegion(MapRegion& region, const Region& data);
    void SetRegionColor(MapRegion& region, const Region& data, float duration);
    // A state outside the three raises NotSupportedError "Unknown state".
    void SetRegionColor(MapRegion& region, Region::States state, const std::vector<RegionEvent>* events,
                        float duration);
    void UpdatePinAndIcons(MapRegion& region, const Region& data);
    void UpdateGameplayData();
    void HideGameplayData();

    // A negative scale means 1.
    void SnapToRegion(MapRegion& region, float scale, bool animate);
    // Not yet run: the caller runs it on what is to fade out with the zoom.
    std::shared_ptr<ActionInterval> ActionZoomIntoRegion(MapRegion& region, float duration);

    bool EnableEnvironment() const;
    void SetEnableEnvironment(bool enable);
    bool EnableOilWells() const;
    void SetEnableOilWells(bool enable);

    const std::vector<platform::WeakHandle<MapMissile>>& Missiles() const { return _missiles; }
    void PrepareMissiles();
    // The map missile of the first valid hit of the session, dropping invalid ones before it.
    MapMissile* ProcessMissiles();
    MapMissile* FindMissile(const std::optional<Missile>& missileData) const;
    MapMissile* FindMissileByOrigin(int id) const;
    // A missile matters only while it flies from a foreign region at one of the player's.
    static bool IsValidMissile(const std::vector<Region>& regions, const Missile& missile);
    MapMissile* CreateMissile(const std::optional<Missile>& missileData);
    // Not added to the controller's missiles.
    MapMissile* CreateMissile(MapRegion& from, MapRegion& to);
    void CalcMissileCurve(MapMissile& missile, MapRegion& from, MapRegion& to);
    void UpdateMissileFactor(MapMissile& missile, bool animate);
    MapMissile* UpdateRegionMissile(MapRegion& region, const std::optional<Missile>& missileData);
    void RemoveMissile(MapMissile& missile);

protected:
    void Start() override;
    void OnColorChanged() override;

private:
    std::vector<platform::WeakHandle<MapMissile>> _missiles;
    bool _reportedPairing = false;
};

}  // namespace Alpha
