#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <map>

namespace platform {

// Base of the components that turn a device's reports into touches of the current touch
// manager. Its enabled flag is the device's switch: while the component is disabled (or
// its object inactive) reports are ignored, and disabling it cancels the touches it has
// under way, so their gestures let go at once. The root controller's TouchEnabled is
// this flag on the mobile and the mouse source together.
class InputSource : public Component {
public:
    // How many of its touches are down.
    std::size_t ActiveCount() const { return _touches.size(); }

protected:
    // Reports by the device's own key for a touch (a finger id, a mouse button). A key
    // that comes down again while down first cancels its old touch.
    void Begin(std::int64_t key, Vector2 position);
    void Move(std::int64_t key, Vector2 position);
    void End(std::int64_t key, Vector2 position);
    void Cancel(std::int64_t key);
    bool IsDown(std::int64_t key) const { return _touches.contains(key); }

    void OnDisable() override;

private:
    // Device key -> the touch manager's id.
    std::map<std::int64_t, int> _touches;
};

}  // namespace platform
