#include "map/MapIconCycle.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

#include <utility>

namespace Alpha {

void MapIconCycle::Run(std::function<void()> callback) {
    _callback = std::move(callback);
    _inAction = true;
    PlayCycle();
}

void MapIconCycle::EndCycle() {
    _inAction = false;
    if (_destroying) {
        DestroyNow();
    }
    // The holder starts the next icon from here; take the callback first, as that may run
    // this icon again.
    if (std::function<void()> callback = std::exchange(_callback, {})) {
        callback();
    }
}

std::function<void()> MapIconCycle::EndOfCycle() {
    return [self = platform::WeakHandle<MapIconCycle>(this)] {
        if (MapIconCycle* icon = self.Get()) {
            icon->EndCycle();
        }
    };
}

void MapIconCycle::Destroy() {
    if (_inAction) {
        _destroying = true;
        return;
    }
    DestroyNow();
}

void MapIconCycle::DestroyNow() {
    OnIconDestroyed();
    platform::Destroy(&Object());
}

}  // namespace Alpha
