/*
 * Shows a map as a slowly drifting backdrop and keeps launching decorative missiles over it.
 * StartBackground loads and places the map; Start then recolours it, puts it into the drift
 * picture and begins the missile routine. While MoveAround is on, Update advances the drift angle,
 * and UpdateMapPosition turns that angle and the current offset into the content's position. The
 * glide action changes only the offset, so its effect shows at the next position update. If the
 * map cannot be loaded, Map stays null and Start ends before the picture and the missiles are set
 * up.
 */
#include "map/MapAsBackground.hpp"

#include "core/random.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapGesture.hpp"
#include "map/MapMissile.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/io/Log.hpp"
#include "ui/meshes/RadialGradient.hpp"

#include <cmath>
#include <vector>

namespace Alpha {

using namespace MapActions;

namespace {

platform::Color Rgba(int r, int g, int b, int a) {
    return platform::Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                             static_cast<std::uint8_t>(a))
        .ToColor();
}

}  // namespace

MapAsBackground::ActionMapZeroPositionOffestTo::ActionMapZeroPositionOffestTo(MapAsBackground& background,
                                                                               platform::Vector2 to, float duration)
    : ActionInterval(duration), _mm(&background), _to(to) {}

// The starting offset is read here and not in the constructor, so an action that waits in a
// sequence glides from wherever the backdrop is when its turn comes.
void MapAsBackground::ActionMapZeroPositionOffestTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    if (MapAsBackground* background = _mm.Get()) {
        _startValue = background->BackgroundOffset();
        _delta = _to - _startValue;
    }
}

void MapAsBackground::ActionMapZeroPositionOffestTo::Update(float f) {
    if (MapAsBackground* background = _mm.Get()) {
        background->SetBackgroundOffset(_startValue + _delta * f);
    }
}

void MapAsBackground::StartBackground() {
    if (_started) {
        return;
    }
    // Set before the load, so a map that failed to load is not tried again by a later call.
    _started = true;
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(MapAsset);
    Map = asset ? asset->Instantiate(&Object()).GetComponent<MapController>() : nullptr;
    if (Map == nullptr || !Map->Content) {
        platform::Log::Error("MapAsBackground: the map '" + MapAsset + "' cannot be shown");
        // A controller without content is dropped as well, which lets Start test Map alone before
        // it uses Map->Content.
        Map = nullptr;
        return;
    }
    Map->transform().SetLocalPosition({0.0f, 0.0f, 20.0f});

    platform::SceneObject& object = platform::SceneObject::Create("Background", &Map->Object());
    auto& gradient = object.AddComponent<RadialGradient>();
    const platform::Vector3 zero = Help::TargetScreenZero();
    const platform::Vector3 size = Help::TargetScreenSize();
    object.transform().SetPosition({zero.x - 20.0f, zero.y - 20.0f, zero.z});
    const platform::Vector3 at = object.transform().Position();
    object.transform().SetPosition({at.x, at.y, at.z + 11.0f});
    // The 40 extra units match the 20 taken off the corner above: a 1000-unit screen starting at 0
    // is covered from -20 to 1020.
    gradient.SetContentSize({size.x + 40.0f, size.y + 40.0f});
    gradient.SetProportional(false);
    gradient.SetColor1(Rgba(0, 0, 93, 225));
    gradient.SetColor2(Rgba(218, 0, 0, 255));
    gradient.SetOpacity(0.4f);
    gradient.SetUvShift(0.169f);
    gradient.SetUvSpread(0.153f);
    gradient.UpdateView(true);

    for (const auto& entry : Map->Regions) {
        if (MapRegion* region = entry.Get()) {
            Map->SetRegionColor(*region, Region::States::Unavailable, nullptr, 0.0f);
        }
    }
    // The drift's centre is the middle of the screen, and the content is placed there by its
    // anchor point, a little above its own middle.
    _mapZeroPosition = {size.x / 2.0f, size.y / 2.0f};
    Map->Content->SetAnchorPoint({0.5f, 0.56f});
    UpdateMapPosition();
}

// Only stores the value; UpdateMapPosition applies it, which Update calls each frame while
// MoveAround is on.
void MapAsBackground::SetBackgroundOffset(platform::Vector2 offset) {
    _mapZeroPositionOffest = offset;
}

std::shared_ptr<ActionInterval> MapAsBackground::ActionBackgroundOffsetTo(platform::Vector2 to, float duration) {
    return std::make_shared<ActionMapZeroPositionOffestTo>(*this, to, duration);
}

// Angle 0 puts the content 300 units left of the centre, and a quarter turn later it is level with
// the centre in x and 60 above it. Calling this again with the same angle and offset gives the
// same place, so extra calls do no harm.
void MapAsBackground::UpdateMapPosition() {
    if (Map == nullptr || !Map->Content) {
        return;
    }
    const platform::Vector2 centre = _mapZeroPosition + _mapZeroPositionOffest;
    platform::Vector2 p{centre.x - DriftWidth * std::cos(_mapOffsetAngle),
                        centre.y + DriftHeight * std::sin(_mapOffsetAngle)};
    if (MapDriftPicture* picture = _picture.Get()) {
        // The kept picture moves by whole pixels, and the missiles over it with the map.
        if (const platform::Vector2 scale = picture->PixelsPerUnit(); scale.x > 0.0f && scale.y > 0.0f) {
            // Rounded in pixels, then turned back into units: at 2 pixels per unit, 10.3 becomes
            // 20.6, then 21, then 10.5.
            p = {std::round(p.x * scale.x) / scale.x, std::round(p.y * scale.y) / scale.y};
        }
        // The picture takes its distance from the drift's centre, while the content below takes
        // the full position. Both come from the same rounded p, which keeps the missiles in step
        // with the picture.
        picture->SetOffset(p - centre);
    }
    Map->Content->SetPosition(p);
}

void MapAsBackground::KeepInPicture() {
    // The sea has to be a child of the content before Hold is given the content's object, so that
    // it belongs to what is held.
    LaySeaUnderDrift();
    auto& picture = platform::SceneObject::Create("DriftPicture", &Object()).AddComponent<MapDriftPicture>();
    picture.Hold(Map->Content->Object(), {DriftWidth, DriftHeight});
    _picture = &picture;
    UpdateMapPosition();
}

void MapAsBackground::LaySeaUnderDrift() {
    RadialGradient* sea = Map->Background.Get();
    if (sea == nullptr) {
        return;
    }
    // Out by the reach and a screen more, for the menu's pages, which move the centre.
    const platform::Vector3 screen = Help::TargetScreenSize();
    // With a screen 1000 wide the side margin is 20 + 300 + 1000 = 1320, and the sea becomes 1000
    // + 2 * 1320 = 3640 wide.
    const platform::Vector2 margin{20.0f + DriftWidth + screen.x, 20.0f + DriftHeight + screen.y};
    const platform::Vector2 size{screen.x + 2.0f * margin.x, screen.y + 2.0f * margin.y};
    platform::SceneObject& content = Map->Content->Object();
    const platform::Vector2 centre = _mapZeroPosition + _mapZeroPositionOffest;
    // The map lays the sea over the screen as it starts; laid again here once it has, and
    // when the centre has moved by more than the screen.
    if (sea->transform().Parent() == &content.transform() && sea->ContentSize() == size &&
        std::abs(centre.x - _seaCentre.x) <= screen.x && std::abs(centre.y - _seaCentre.y) <= screen.y) {
        return;
    }
    // Remembered so that the test above measures later offset changes from the centre this layout
    // was made for.
    _seaCentre = centre;
    // The sea's lower-left corner where the content stands at the drift's centre.
    const MapContent& drifting = *Map->Content;
    const platform::Vector3 local = content.transform().LocalPosition();
    // Worked out from the drift's centre and not from the content's present place, so the layout
    // does not depend on the drift angle. A content 2000 wide at scale 1 with its anchor at 0.5
    // and the centre at 500 starts at 500 - 1000 = -500.
    const platform::Vector3 centred{centre.x - drifting.ContentSize().x * drifting.AnchorPoint().x * drifting.Scale().x,
                                    centre.y - drifting.ContentSize().y * drifting.AnchorPoint().y * drifting.Scale().y,
                                    local.z};
    const platform::Transform* parent = content.transform().Parent();
    const platform::Vector3 origin = parent != nullptr ? parent->TransformPoint(centred) : centred;
    const platform::Vector3 zero = Help::TargetScreenZero();
    // The world depth is read before the parent changes and is then expressed relative to the
    // content's origin.
    const float z = sea->transform().Position().z;
    sea->Object().SetParent(&content, false);
    // The division by the content's scale turns world distances into the content's local units.
    sea->transform().SetLocalPosition({(zero.x - margin.x - origin.x) / drifting.Scale().x,
                                       (zero.y - margin.y - origin.y) / drifting.Scale().y, z - origin.z});
    sea->SetContentSize(size);
    sea->UpdateView(true);
}

void MapAsBackground::Start() {
    KGUI::Start();
    // Returns at once if the menu has already built the backdrop; the recolouring below runs in
    // either case.
    StartBackground();
    if (Map == nullptr) {
        return;
    }
    if (MapGesture* gesture = Map->Content->Gesture()) {
        gesture->SetEnabled(false);
    }
    const platform::Color face = Rgba(198, 0, 33, 255);
    for (const auto& entry : Map->Regions) {
        if (MapRegion* region = entry.Get(); region != nullptr && region->RegionView) {
            region->RegionView->SetRegionColor1(face);
            region->RegionView->SetRegionColor2(face);
            region->RegionView->SetEdgeColor(Rgba(255, 0, 42, 255));
        }
    }
    Map->SetEnableEnvironment(false);
    Map->SetEnableOilWells(false);
    if (RadialGradient* background = Map->Background.Get()) {
        background->SetColor1(Rgba(255, 0, 42, 255));
        background->SetColor2(Rgba(255, 0, 42, 255));
    }
    // Comes after the recolouring because the map is drawn into the picture once, and should be
    // drawn in its final colours.
    if (MoveAround) {
        KeepInPicture();
    }
    StartRoutine(LaunchMissile(), _missileRoutine);
}

void MapAsBackground::Update() {
    if (!MoveAround) {
        return;
    }
    // At 0.08 radians a second a full round takes about 78.5 seconds.
    _mapOffsetAngle += platform::Engine::Get().Time().DeltaTime() * DriftSpeed;
    // The handle is set only in KeepInPicture, after Map was found valid, so this test also guards
    // the use of Map inside LaySeaUnderDrift.
    if (_picture) {
        LaySeaUnderDrift();
    }
    UpdateMapPosition();
}

// Picks a random origin first and then a random target among the regions far enough from it. An
// origin with no far region gives up without trying another.
bool MapAsBackground::LaunchOneMissile() {
    if (Map == nullptr || Map->Regions.empty()) {
        return false;
    }
    // Measures from the pin where the region has one, otherwise from the region itself.
    const auto pinX = [](MapRegion& region) {
        MapPin* pin = region.PinObject.Get();
        return pin != nullptr ? pin->transform().Position().x : region.transform().Position().x;
    };
    const int count = static_cast<int>(Map->Regions.size());
    MapRegion* origin = Map->RegionAt(Help::Random().Next(count));
    if (origin == nullptr) {
        return false;
    }
    std::vector<MapRegion*> candidates;
    for (const auto& entry : Map->Regions) {
        // The origin rules itself out here, its distance to itself being 0.
        if (MapRegion* region = entry.Get(); region != nullptr && std::abs(pinX(*region) - pinX(*origin)) > MissileReach) {
            candidates.push_back(region);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    MapRegion* target = candidates[static_cast<std::size_t>(Help::Random().Next(static_cast<int>(candidates.size())))];
    MapMissile* missile = Map->CreateMissile(*origin, *target);
    if (missile == nullptr) {
        return false;
    }
    missile->SetTurnsVisible(false);
    missile->SetFactor(0.0f);
    missile->SetOpacity(0.0f);
    // The flight and the fading run side by side and both last 5 seconds: 1 to appear, 2 of
    // waiting and 2 to vanish. The missile is therefore destroyed just as it reaches its target;
    // change one timing and the other must follow.
    Play(*missile, std::make_unique<MapMissile::ActionFactorTo>(1.0f, 5.0f));
    Play(*missile, InTurn(std::make_unique<MapMissile::ActionOpacityTo>(1.0f, 1.0f), Wait(2.0f),
                          std::make_unique<MapMissile::ActionOpacityTo>(0.0f, 2.0f),
                          std::make_unique<ActionDestroy>(&missile->Object())));
    return true;
}

// The first launch comes without a wait, and a failed one is simply followed by the next try 2
// seconds later. The loop has no end of its own and runs until OnDestroy stops it.
platform::Routine MapAsBackground::LaunchMissile() {
    for (;;) {
        LaunchOneMissile();
        co_await platform::WaitSeconds(2.0f);
    }
}

void MapAsBackground::OnDestroy() {
    StopRoutine(_missileRoutine);
    KGUI::OnDestroy();
}

}  // namespace Alpha
