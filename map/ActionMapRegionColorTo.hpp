#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

class MapRegionView;

// Eases a region view's two region colours to new ones over the duration; the edge colour
// is left alone. It drives the view it was made with, whatever target runs it (the map
// controller runs it on itself), and does nothing once that view is gone.
class ActionMapRegionColorTo final : public ActionInterval {
public:
    ActionMapRegionColorTo(MapRegionView& view, platform::Color color1, platform::Color color2, float duration);

    void Start(IActionTarget& target) override;
    void Update(float f) override;

private:
    platform::WeakHandle<MapRegionView> _view;
    platform::Color _end1;
    platform::Color _end2;
    platform::Color _start1;
    platform::Color _start2;
};

}  // namespace Alpha
