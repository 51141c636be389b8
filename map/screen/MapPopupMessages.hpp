#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

class AvatarMessage;
class WorldMap;

// The rulers' popups over the open map: the first after a short delay (none while the war
// lesson runs), then one after another at long intervals, each on the map's clock, so that
// they stop with it. Owned by WorldMap.
class MapPopupMessages {
public:
    explicit MapPopupMessages(WorldMap& map) : _map(map) {}

    void Show();
    // Stops the timeline and hides the popup on the screen.
    void Hide();

    AvatarMessage* Message() const { return _message.Get(); }
    bool Running() const { return _routine.IsRunning(); }

private:
    platform::Routine Coroutine(float delay);
    void ShowPopup();

    WorldMap& _map;
    platform::WeakHandle<AvatarMessage> _message;
    platform::RoutineHandle _routine;
};

}  // namespace Alpha
