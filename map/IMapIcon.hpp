#pragma once

#include <functional>

namespace platform {
class Transform;
}  // namespace platform

namespace Alpha {

// One looping event animation over a region (a war, a cataclysm, a plague), played by the
// region's icon holder one cycle at a time.
class IMapIcon {
public:
    virtual ~IMapIcon() = default;

    virtual platform::Transform& IconTransform() const = 0;
    // Plays one cycle, then calls `callback` once.
    virtual void Run(std::function<void()> callback) = 0;
    // Removes the icon: at once when idle, else at the end of the cycle in progress.
    virtual void Destroy() = 0;
};

}  // namespace Alpha
