#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Signal.hpp"

namespace Alpha {

class MapContent;

// The sea picture under the map: laid out over the content from (0, 0) to its size at
// scale 1, it grows about the content's centre when the view is larger than the content,
// and with LockInViewRect it is held over the view, so it always covers what the view
// shows.
class MapBackground : public MapObject {
public:
    // The first map content among the ancestors unless set.
    platform::WeakHandle<MapContent> Map;
    bool LockInViewRect = true;

    // Lays the picture out for the content's current view.
    void Follow(MapContent& content);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Signal<MapContent&>::Token _token = 0;
};

}  // namespace Alpha
