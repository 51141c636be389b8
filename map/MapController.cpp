/*
 * Shows the session's regions and missiles on the map and moves the map to a region. Region i of
 * the world belongs to entry i of Regions, and PairedRegions bounds the loops that rely on this.
 * UpdateGameplayData walks the pairs, refreshes pins, icons and colours, and brings _missiles into
 * line with the session. PrepareMissiles fills that list from the start, ProcessMissiles finds the
 * missile of the next valid hit, and RemoveMissile fades one out. Scene parts are held by weak
 * handles, so their users test for null first.
 */
#include "map/MapController.hpp"

#include "core/session/GameSession.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapBirds.hpp"
#include "map/MapClouds.hpp"
#include "map/MapContent.hpp"
#include "map/MapDots.hpp"
#include "map/MapIcons.hpp"
#include "map/MapMissile.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/ActionMapRegionColorTo.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/Log.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/meshes/CurveMesh.hpp"
#include "ui/meshes/RadialGradient.hpp"
#include "ui/text/TextLabel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Alpha {

using namespace MapActions;

namespace {

using platform::Vector2;

// Components must lie between 0 and 255; the cast to a byte would turn 256 into 0.
platform::Color Rgb(int r, int g, int b) {
    return platform::Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255)
        .ToColor();
}

// The result is relative to the node's parent. For regions it is used as a point in content units,
// which holds only while nothing between region and content adds an offset or a scale.
Vector2 LocalXY(const platform::Transform& node) {
    const platform::Vector3 p = node.LocalPosition();
    return {p.x, p.y};
}

// A null list counts as having no warning, so a colour can be chosen from a state alone.
bool IsWarning(const std::vector<RegionEvent>* events) {
    if (events == nullptr) {
        return false;
    }
    return std::any_of(events->begin(), events->end(), [](const RegionEvent& e) {
        return e.Type == RegionEvent::Types::PlotWarning || e.Type == RegionEvent::Types::OverflowWarning;
    });
}

void SetActive(platform::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// An expired handle gives null, which SetActive ignores, so a map may lack some of its scene
// parts.
template <class T>
platform::SceneObject* ObjectOf(const platform::WeakHandle<T>& handle) {
    T* node = handle.Get();
    return node != nullptr ? &node->Object() : nullptr;
}

}  // namespace

MapController::ActionMapPositionTo::ActionMapPositionTo(MapContent& map, Vector2 position, float duration)
    : ActionInterval(duration), _map(&map), _position(position) {}

// SnapTo makes the destination the anchor without moving the content, and lifts the limits where
// LockSnapInViewRect is off. SetPosition then replaces the snap target it left, so the content's
// own easing does not compete with this action. What remains is to bring the anchor to the middle
// of the view: from 300 to 500 in a view 1000 wide, passing 400 at f = 0.5.
void MapController::ActionMapPositionTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    MapContent* map = _map.Get();
    if (map == nullptr) {
        return;
    }
    map->SnapTo(_position);
    _start = map->Position();
    map->SetPosition(_start);
    _end = map->ViewSize * 0.5f;
}

void MapController::ActionMapPositionTo::Update(float f) {
    if (MapContent* map = _map.Get()) {
        map->SetPosition(_start + (_end - _start) * f);
    }
}

MapController::ActionMapScaleTo::ActionMapScaleTo(MapContent& map, float scale, float duration)
    : ActionInterval(duration), _map(&map), _scale(scale) {}

void MapController::ActionMapScaleTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    if (MapContent* map = _map.Get()) {
        // Read at the start, not in the constructor, so an action that waits its turn begins from
        // the scale the map has by then.
        _start = map->Scale();
    }
}

void MapController::ActionMapScaleTo::Update(float f) {
    if (MapContent* map = _map.Get()) {
        // SetScale does not clamp, so the target may lie outside the content's bounds;
        // ActionZoomIntoRegion sets the upper bound to its target beforehand.
        map->SetScale(_start + (Vector2{_scale, _scale} - _start) * f);
    }
}

// Gives the number of indices valid in both lists, so 12 map regions and 10 world regions give 10.
// Without a session it is 0 and the loops do nothing. A mismatch is logged once per controller,
// since this runs on every update.
int MapController::PairedRegions() {
    const GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return 0;
    }
    const std::size_t world = session->World().Regions.size();
    if (world != Regions.size() && !_reportedPairing) {
        _reportedPairing = true;
        platform::Log::Error("MapController: the map has " + std::to_string(Regions.size()) + " regions and the world " +
                             std::to_string(world) + "; only the first " + std::to_string(std::min(world, Regions.size())) +
                             " are paired");
    }
    return static_cast<int>(std::min(world, Regions.size()));
}

// Null means either an index out of range or a region object that is gone; callers treat both
// alike.
MapRegion* MapController::RegionAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Regions.size())) {
        return nullptr;
    }
    return Regions[static_cast<std::size_t>(index)].Get();
}

void MapController::PrepareRegion(MapRegion& region, const Region& data) {
    if (TextLabel* name = region.Name.Get()) {
        name->SetText(data.Name());
    }
    // A duration of 0 sets the colours directly, without an action.
    SetRegionColor(region, data, 0.0f);
}

void MapController::SetRegionColor(MapRegion& region, const Region& data, float duration) {
    SetRegionColor(region, data.State, &data.Events, duration);
}

// Chooses two colours from the state, then sets or animates them. Warnings matter only for an
// owned region. The state is examined before the view, so an unknown state throws even when the
// region has no view.
void MapController::SetRegionColor(MapRegion& region, Region::States state, const std::vector<RegionEvent>* events,
                                   float duration) {
    platform::Color color1;
    platform::Color color2;
    switch (state) {
        case Region::States::Unavailable:
            color1 = color2 = Rgb(174, 180, 188);
            break;
        case Region::States::Available:
            color1 = Rgb(61, 189, 217);
            color2 = Rgb(62, 160, 210);
            break;
        case Region::States::Owned:
            if (IsWarning(events)) {
                color1 = Rgb(248, 11, 39);
                color2 = Rgb(176, 0, 55);
            } else {
                color1 = color2 = Rgb(102, 188, 0);
            }
            break;
        default:
            throw platform::NotSupportedError("Unknown state");
    }
    MapRegionView* view = region.RegionView.Get();
    if (view == nullptr) {
        return;
    }
    if (duration <= 0.0f) {
        view->SetRegionColor1(color1);
        view->SetRegionColor2(color2);
        return;
    }
    // No action is started when both colours already match, which spares the unchanged regions one
    // on every update.
    if (view->RegionColor1() == color1 && view->RegionColor2() == color2) {
        return;
    }
    RunAction(std::make_shared<ActionMapRegionColorTo>(*view, color1, color2, duration));
}

// An owned region starts with the Info pin, and its events may raise it to Notification or Danger.
// The result does not depend on the order of the events: Sabotage after WarStarted leaves Danger,
// and WarStarted after Sabotage replaces Notification. Icons are flags, so a war and a plague can
// show together. Any other state clears the pin and the icons and hides the income.
void MapController::UpdatePinAndIcons(MapRegion& region, const Region& data) {
    MapRegionPins pin = MapRegionPins::None;
    MapRegionIcons icons = MapRegionIcons::None;
    if (data.State == Region::States::Owned) {
        pin = MapRegionPins::Info;
        for (const RegionEvent& event : data.Events) {
            switch (event.Type) {
                case RegionEvent::Types::PopularPassion:
                case RegionEvent::Types::AssassinationWarning:
                case RegionEvent::Types::WarStarted:
                    pin = MapRegionPins::Danger;
                    break;
                case RegionEvent::Types::Assassination:
                case RegionEvent::Types::Sabotage:
                case RegionEvent::Types::WarVictory:
                    if (pin != MapRegionPins::Danger) {
                        pin = MapRegionPins::Notification;
                    }
                    break;
                case RegionEvent::Types::War:
                    icons = icons | MapRegionIcons::War;
                    break;
                default:
                    break;
            }
        }
        if (const std::optional<RegionTrouble>& trouble = data.ActiveTrouble()) {
            icons = icons | (trouble->Type == RegionTrouble::Types::Plague ? MapRegionIcons::Plague
                                                                            : MapRegionIcons::Cataclysm);
        }
        if (data.LastIncome != 0) {
            region.ShowLastIncome(data.LastIncome, data.Id);
        }
    } else {
        region.HideLastIncome(true);
    }
    if (MapPin* pinObject = region.PinObject.Get()) {
        if (pinObject->Object().ActiveSelf()) {
            pinObject->SetPin(pin, true, -1.0f, false);
        } else {
            // The object is switched on and given its pin before the flip, so the flip brings in
            // the new pin and not the one it held before.
            pinObject->Object().SetActive(true);
            pinObject->SetPin(pin, false, 0.0f, false);
            Animations::VerticalFlipIn(*pinObject, std::nullopt, {}, 1.0f);
        }
    }
    if (MapIcons* iconsObject = region.IconsObject.Get()) {
        iconsObject->SetIcons(icons);
    }
}

// Missiles are matched by moving them from _missiles to kept: first those of the regions, then
// those of hits that are still valid. Whatever is left in _missiles has no counterpart in the
// session and is faded out.
void MapController::UpdateGameplayData() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return;
    }
    const std::vector<Region>& world = session->World().Regions;
    std::vector<platform::WeakHandle<MapMissile>> kept;
    kept.reserve(_missiles.size());
    // Taking the entry out of _missiles at once means that later lookups cannot match the same
    // missile again. A missile just created by UpdateRegionMissile is also in _missiles and moves
    // the same way.
    const auto keep = [&](MapMissile* missile) {
        std::erase_if(_missiles, [missile](const auto& entry) { return entry.Get() == missile; });
        kept.emplace_back(missile);
    };
    const int count = PairedRegions();
    for (int i = 0; i < count; ++i) {
        MapRegion* region = RegionAt(i);
        if (region == nullptr) {
            continue;
        }
        const Region& data = world[static_cast<std::size_t>(i)];
        UpdatePinAndIcons(*region, data);
        SetRegionColor(*region, data, 0.5f);
        if (MapMissile* missile = UpdateRegionMissile(*region, data.Missile)) {
            keep(missile);
        }
    }
    for (const Missile& hit : session->HitMissiles) {
        MapMissile* missile = FindMissile(hit);
        // A hit can become invalid while it waits, for example when its target is no longer owned;
        // its missile then goes with the leftovers.
        if (missile != nullptr && missile->MissileData && IsValidMissile(world, *missile->MissileData)) {
            keep(missile);
        }
    }
    // Loops over a copy because RemoveMissile erases from _missiles. Expired handles are skipped
    // here and disappear with the assignment below.
    for (const auto& left : std::vector(_missiles)) {
        if (MapMissile* missile = left.Get()) {
            RemoveMissile(*missile);
        }
    }
    _missiles = std::move(kept);
}

// Clears pins, icons and income but leaves region colours and missiles as they are.
// UpdateGameplayData brings the cleared parts back from the session.
void MapController::HideGameplayData() {
    for (const auto& entry : Regions) {
        if (MapRegion* region = entry.Get()) {
            if (MapPin* pin = region->PinObject.Get()) {
                pin->SetPin(MapRegionPins::None, true, 0.0f, false);
            }
            if (MapIcons* icons = region->IconsObject.Get()) {
                icons->SetIcons(MapRegionIcons::None);
            }
            region->HideLastIncome(true);
        }
    }
}

void MapController::SnapToRegion(MapRegion& region, float scale, bool animate) {
    MapContent* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    // The point is the pin where there is one, otherwise the region's own origin. The pin's offset
    // is added unscaled, so it counts as content units too.
    Vector2 point = LocalXY(region.transform());
    if (MapPin* pin = region.PinObject.Get()) {
        point = point + LocalXY(pin->transform());
    }
    // Any negative scale stands for 1.
    if (scale < 0.0f) {
        scale = 1.0f;
    }
    if (animate) {
        content->SnapTo(point, scale);
        return;
    }
    // The anchor has to move first, because MoveAnchorPoint shifts the position; after SetPosition
    // it would push the region off the centre. Unlike the animated path, SetScale does not clamp
    // the scale.
    content->MoveAnchorPoint(point);
    content->SetPosition(content->ViewSize * 0.5f);
    content->SetScale({scale, scale});
}

// Only builds the action; the caller runs it. The position action makes the region's point the
// anchor when it starts, so the scaling beside it grows the map about that point. Without content
// only the fade is left.
std::shared_ptr<ActionInterval> MapController::ActionZoomIntoRegion(MapRegion& region, float duration) {
    MapContent* content = Content.Get();
    Step fade = Eased<ActionEaseExponentialIn>(std::make_unique<ActionColorTo>(platform::Color{1, 1, 1, 0}, duration));
    if (content == nullptr) {
        return fade;
    }
    // The longer side of the view decides, so a view of 1000 by 600 and a zoom square of 250 give
    // a scale of 4.
    const float side = std::max(content->ViewSize.x, content->ViewSize.y);
    // A zoom square without a size (a damaged asset) keeps the current bound.
    const float a = region.ZoomInSize > 0.0f ? side / region.ZoomInSize : content->MaxScale().x;
    // The bound changes as soon as the action is built, not when it starts, and a current scale
    // above it is clamped at once.
    content->SetMaxScale({a, a});
    const Vector2 point = LocalXY(region.transform()) + region.ZoomInCenter;
    return AtOnce(std::move(fade),
                  Eased<ActionEaseSinInOut>(std::make_unique<ActionMapPositionTo>(*content, point, duration)),
                  Eased<ActionEaseExponentialIn>(std::make_unique<ActionMapScaleTo>(*content, a, duration)));
}

// The dots stand for the whole group, since SetEnableEnvironment switches all five together.
// Without dots the answer is false.
bool MapController::EnableEnvironment() const {
    const platform::SceneObject* dots = ObjectOf(Dots);
    return dots != nullptr && dots->ActiveSelf();
}

void MapController::SetEnableEnvironment(bool enable) {
    SetActive(ObjectOf(Dots), enable);
    SetActive(ObjectOf(Fish), enable);
    SetActive(ObjectOf(Clouds), enable);
    SetActive(ObjectOf(Birds), enable);
    SetActive(ObjectOf(Waves), enable);
    // Run is called at every enabling, after the objects are active; the clouds start only on the
    // first call.
    if (enable) {
        if (MapClouds* clouds = Clouds.Get()) {
            clouds->Run();
        }
        if (MapBirds* birds = Birds.Get()) {
            birds->Run();
        }
    }
}

bool MapController::EnableOilWells() const {
    const platform::SceneObject* wells = ObjectOf(OilWells);
    return wells != nullptr && wells->ActiveSelf();
}

void MapController::SetEnableOilWells(bool enable) {
    SetActive(ObjectOf(OilWells), enable);
}

// Builds the missiles of the regions and of the pending hits, placing each directly at its factor.
// Clearing the list drops handles, not objects, so missiles already on the map would remain there
// untracked.
void MapController::PrepareMissiles() {
    _missiles.clear();
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return;
    }
    const std::vector<Region>& world = session->World().Regions;
    const int count = PairedRegions();
    for (int i = 0; i < count; ++i) {
        if (const std::optional<Missile>& missile = world[static_cast<std::size_t>(i)].Missile) {
            CreateMissile(missile);
        }
    }
    for (const Missile& hit : session->HitMissiles) {
        if (IsValidMissile(world, hit)) {
            CreateMissile(hit);
        }
    }
}

// Changes the session: invalid hits are erased from the front until a valid one leads. That one
// stays in the list, so the next call returns the same missile until the hit is removed elsewhere.
// Null means that no valid hit is left or that no missile on the map matches it.
MapMissile* MapController::ProcessMissiles() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return nullptr;
    }
    std::vector<Missile>& hits = session->HitMissiles;
    while (!hits.empty() && !IsValidMissile(session->World().Regions, hits.front())) {
        hits.erase(hits.begin());
    }
    return hits.empty() ? nullptr : FindMissile(hits.front());
}

// Compares the full data, so a missile whose data has since changed is not found;
// FindMissileByOrigin covers that case. Missiles without data do not match.
MapMissile* MapController::FindMissile(const std::optional<Missile>& missileData) const {
    if (!missileData) {
        return nullptr;
    }
    for (const auto& entry : _missiles) {
        MapMissile* missile = entry.Get();
        if (missile != nullptr && missile->MissileData == missileData) {
            return missile;
        }
    }
    return nullptr;
}

MapMissile* MapController::FindMissileByOrigin(int id) const {
    for (const auto& entry : _missiles) {
        MapMissile* missile = entry.Get();
        if (missile != nullptr && missile->MissileData && missile->MissileData->Origin == id) {
            return missile;
        }
    }
    return nullptr;
}

// A missile counts only while its origin is not owned and its target is. The range test comes
// first because the indices come from session data and the vector access is unchecked.
bool MapController::IsValidMissile(const std::vector<Region>& regions, const Missile& missile) {
    const auto within = [&regions](int index) { return index >= 0 && index < static_cast<int>(regions.size()); };
    if (!within(missile.Origin) || !within(missile.Target)) {
        return false;
    }
    return regions[static_cast<std::size_t>(missile.Origin)].State != Region::States::Owned &&
           regions[static_cast<std::size_t>(missile.Target)].State == Region::States::Owned;
}

MapMissile* MapController::CreateMissile(const std::optional<Missile>& missileData) {
    if (!missileData) {
        return nullptr;
    }
    MapRegion* from = RegionAt(missileData->Origin);
    MapRegion* to = RegionAt(missileData->Target);
    if (from == nullptr || to == nullptr) {
        // The indices may fit the world and still exceed the map's list, so they are checked here
        // against Regions as well.
        platform::Log::Error("MapController: a missile from region " + std::to_string(missileData->Origin) + " at " +
                             std::to_string(missileData->Target) + " names a region the map does not have");
        return nullptr;
    }
    MapMissile* missile = CreateMissile(*from, *to);
    if (missile == nullptr) {
        return nullptr;
    }
    missile->Target = missileData->Target;
    // The data must be in place before UpdateMissileFactor, which returns early without it and
    // would leave the missile with neither text nor factor.
    missile->MissileData = missileData;
    _missiles.emplace_back(missile);
    UpdateMissileFactor(*missile, false);
    return missile;
}

MapMissile* MapController::CreateMissile(MapRegion& from, MapRegion& to) {
    MapContent* content = Content.Get();
    // As a child of the content, the missile moves and scales with the map, and the curve can use
    // the regions' local coordinates directly.
    MapMissile* missile = MapMissile::Create(content != nullptr ? &content->Object() : &Object());
    if (missile == nullptr) {
        return nullptr;
    }
    missile->transform().SetLocalPosition({0.0f, 0.0f, -6.6f});
    missile->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    CalcMissileCurve(*missile, from, to);
    return missile;
}

// The end that lies higher gets a vector that grows with the distance; the other keeps (0, 180),
// as do both ends at equal height. With width 2000, from (400, 300) to (1000, 1100), the distance
// is 1000 and d is 0.5, so v is (470, 450). The origin is lower and to the left, so x is negated
// and v1 becomes (-470, 450): once d exceeds 0.03, the vector leans toward the other end.
void MapController::CalcMissileCurve(MapMissile& missile, MapRegion& from, MapRegion& to) {
    CurveMesh* curve = missile.Curve();
    if (curve == nullptr) {
        return;
    }
    const Vector2 p0 = LocalXY(from.transform()) + from.RocketPlace;
    const Vector2 p1 = LocalXY(to.transform()) + to.RocketPlace;
    Vector2 v0{0.0f, 180.0f};
    Vector2 v1{0.0f, 180.0f};
    const MapContent* content = Content.Get();
    const float width = content != nullptr ? content->ContentSize().x : 0.0f;
    // Without a content width d is 0, which gives the vector (-30, 50) before any change of sign.
    const float d = width > 0.0f ? std::hypot(p1.x - p0.x, p1.y - p0.y) / width : 0.0f;
    Vector2 v{d * 1000.0f - 30.0f, d * 800.0f + 50.0f};
    if (p0.y < p1.y) {
        if (p0.x < p1.x) {
            v.x = -v.x;
        }
        v1 = v;
    } else if (p0.y > p1.y) {
        if (p0.x > p1.x) {
            v.x = -v.x;
        }
        v0 = v;
    }
    curve->SetPoint0(p0);
    curve->SetPoint1(p1);
    curve->SetVector0(v0);
    curve->SetVector1(v1);
    curve->SetSegmentsCount(30);
    missile.StartingFactor = 0.05f;
    missile.SetOpacity(DisplayedOpacity());
    // Comes last so that the view is refreshed with the points, vectors and opacity set above.
    missile.UpdateView(true);
}

// The factor is the share of the flight completed. Launched on turn 3 to hit on turn 8, a missile
// on turn 5 shows 3 turns left and 2 / 5 = 0.4.
void MapController::UpdateMissileFactor(MapMissile& missile, bool animate) {
    const GameSession* session = GameSession::Current();
    if (session == nullptr || !missile.MissileData) {
        return;
    }
    const int hit = missile.MissileData->HitTurn;
    const int launched = missile.MissileData->LaunchedTurn;
    const int turn = const_cast<GameSession*>(session)->Turns();
    const float flight = static_cast<float>(hit - launched);
    float factor = 1.0f;
    // From the hit turn on, the missile waits where it stood one turn earlier. In the example turn
    // 7 gives 4 / 5 = 0.8, and turn 8 gives (8 - 3 - 1) / 5 = 0.8 with the text still 1, so the
    // last stretch is left uncovered.
    if (hit - turn < 1) {
        missile.TurnsRemain = 1;
        missile.SetText("1");
        // A flight of no turns (a damaged save) is over, not a division by zero.
        if (flight > 0.0f) {
            factor = static_cast<float>(hit - launched - 1) / flight;
        }
    } else {
        missile.TurnsRemain = hit - turn;
        missile.SetText(std::to_string(hit - turn));
        if (flight > 0.0f) {
            factor = static_cast<float>(turn - launched) / flight;
        }
    }
    // An unchanged factor starts no action; the text and the turn count have already been
    // refreshed.
    if (factor == missile.Factor()) {
        return;
    }
    if (animate) {
        Play(missile, Eased<ActionEaseSinInOut>(std::make_unique<MapMissile::ActionFactorTo>(factor, 1.0f)));
    } else {
        missile.SetFactor(factor);
    }
}

// A missile with the same origin and target is reused, and its data is replaced before the factor
// is computed from the new turns. With a different target a new one is created, and the old one
// stays in _missiles for UpdateGameplayData to remove.
MapMissile* MapController::UpdateRegionMissile(MapRegion& region, const std::optional<Missile>& missileData) {
    (void)region;
    if (!missileData) {
        return nullptr;
    }
    MapMissile* missile = FindMissileByOrigin(missileData->Origin);
    if (missile != nullptr && missile->Target == missileData->Target) {
        missile->MissileData = missileData;
    } else {
        missile = CreateMissile(missileData);
    }
    if (missile != nullptr) {
        UpdateMissileFactor(*missile, true);
    }
    return missile;
}

// The entry goes first, so during the fade no lookup can return this missile and OnColorChanged
// does not reset its opacity. The object itself lives on until ActionDestroy runs after the half
// second.
void MapController::RemoveMissile(MapMissile& missile) {
    std::erase_if(_missiles, [&missile](const auto& entry) { return entry.Get() == &missile; });
    // Gone once faded: a removed missile is never shown again.
    Play(missile, InTurn(std::make_unique<MapMissile::ActionOpacityTo>(0.0f, 0.5f),
                         std::make_unique<ActionDestroy>(&missile.Object())));
}

void MapController::Start() {
    // The screen's extents are sure only once the first frame has shown it: the gradient is
    // laid over all of it again here.
    if (RadialGradient* background = Background.Get()) {
        const platform::Vector3 zero = Help::TargetScreenZero();
        const platform::Vector3 size = Help::TargetScreenSize();
        const float z = background->transform().Position().z;
        // The gradient reaches 20 units beyond the screen on each side: the corner moves out by 20
        // and the size grows by twice that.
        background->transform().SetPosition({zero.x - 20.0f, zero.y - 20.0f, z});
        background->SetContentSize({size.x + 40.0f, size.y + 40.0f});
    }
    if (platform::SceneObject* mask = Mask.Get()) {
        const platform::Vector3 at = mask->transform().Position();
        // The mask's vertical scale is taken as its height, so half of it above the screen's top
        // puts the mask just out of sight: a top at 600 and a scale of 200 give 700.
        mask->transform().SetPosition({Help::TargetScreenCenter().x,
                                       Help::TargetScreenMax().y + mask->transform().LocalScale().y * 0.5f, at.z});
    }
    // Called for its log entry alone, so a mismatch is reported at the start if a session exists.
    PairedRegions();
}

// Passes the displayed opacity on to the background and the listed missiles. A missile created
// later takes it in CalcMissileCurve.
void MapController::OnColorChanged() {
    if (RadialGradient* background = Background.Get()) {
        background->SetOpacity(DisplayedOpacity());
        background->UpdateView(false);
    }
    for (const auto& entry : _missiles) {
        if (MapMissile* missile = entry.Get()) {
            missile->SetOpacity(DisplayedOpacity());
            missile->UpdateView(true);
        }
    }
}

}  // namespace Alpha
