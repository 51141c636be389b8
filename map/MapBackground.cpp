/*
 * Keeps a picture covering the map's view by scaling and shifting it whenever the content signals
 * a change. Start finds the content, subscribes and lays the picture out once, without waiting for
 * the first signal; OnDestroy removes the subscription, whose callback holds a raw this.
 */
#include "map/MapBackground.hpp"

#include "map/MapContent.hpp"
#include "platform/engine/SceneObject.hpp"

#include <algorithm>

namespace Alpha {

void MapBackground::Start() {
    for (platform::Transform* node = transform().Parent(); !Map && node != nullptr; node = node->Parent()) {
        Map = node->Object().GetComponent<MapContent>();
    }
    if (MapContent* content = Map.Get()) {
        _token = content->Changed.Add([this](MapContent& changed) { Follow(changed); });
        Follow(*content);
    }
}

void MapBackground::OnDestroy() {
    if (MapContent* content = Map.Get(); content != nullptr && _token != 0) {
        content->Changed.Remove(_token);
    }
    MapObject::OnDestroy();
}

void MapBackground::Follow(MapContent& content) {
    const platform::Rect r = content.GetViewRect();
    const platform::Vector2 size = content.ContentSize();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes, before the divisions below.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return;
    }
    float a = 1.0f;
    if (r.height > size.y) {
        a = r.height / size.y;
    }
    if (r.width > size.x) {
        a = std::max(a, r.width / size.x);
    }
    // Content 1000 wide in a view 1200 wide gives a = 1.2 and x = -100, so the picture spans -100
    // to 1100. If that view starts at -150, the lock below moves x to -150.
    float x = (1.0f - a) * size.x / 2.0f;
    float y = (1.0f - a) * size.y / 2.0f;
    if (LockInViewRect) {
        const float width = size.x * a;
        const float height = size.y * a;
        if (y > r.y) {
            y = r.y;
        } else if (y + height < r.y + r.height) {
            y = r.y + r.height - height;
        }
        if (x > r.x) {
            x = r.x;
        } else if (x + width < r.x + r.width) {
            x = r.x + r.width - width;
        }
    }
    const platform::Vector3 at = transform().LocalPosition();
    transform().SetLocalPosition({x, y, at.z});
    transform().SetLocalScale({a, a, 1.0f});
}

}  // namespace Alpha
