/*
 * Blends a region view's two colours linearly from the values captured in Start to the ones given
 * at construction. Start has to run before Update, since the starting colours are read from the
 * view only there.
 */
#include "map/ActionMapRegionColorTo.hpp"

#include "map/MapRegionView.hpp"
#include "platform/engine/EngineObject.hpp"

namespace Alpha {

namespace {

// f is not clamped: a channel going from 0.2 to 0.6 is 0.4 at f = 0.5 and passes 0.6 when f
// exceeds 1.
platform::Color Between(platform::Color start, platform::Color end, float f) {
    return {start.r + (end.r - start.r) * f, start.g + (end.g - start.g) * f, start.b + (end.b - start.b) * f,
            start.a + (end.a - start.a) * f};
}

}  // namespace

ActionMapRegionColorTo::ActionMapRegionColorTo(MapRegionView& view, platform::Color color1, platform::Color color2,
                                               float duration)
    : ActionInterval(duration), _view(&view), _end1(color1), _end2(color2) {}

void ActionMapRegionColorTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    if (const MapRegionView* view = _view.Get()) {
        _start1 = view->RegionColor1();
        _start2 = view->RegionColor2();
    }
}

void ActionMapRegionColorTo::Update(float f) {
    if (MapRegionView* view = _view.Get()) {
        view->SetRegionColor1(Between(_start1, _end1, f));
        view->SetRegionColor2(Between(_start2, _end2, f));
    }
}

}  // namespace Alpha
