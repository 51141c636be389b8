#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <vector>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

// Our "Prefabs/Mask": an object that hides what lies behind it within its scaled unit square
// (centred on its object, in world units). The renderer draws back to front without a depth
// buffer, so masks hide whole targets: after every frame's update each target drawn partly
// within the square of any active mask (or whose origin lies in it) has its renderers switched
// off, the others on, so that several masks over one list agree. The avatar editor masks its
// carousel's sides, the avatar message the text beyond its bubble.
class Mask : public platform::Component {
public:
    // A new object "Mask" under `parent` carrying the mask.
    static Mask& Create(platform::SceneObject& parent);

    void SetTargets(const std::vector<platform::SceneObject*>& targets);
    // True when the point lies in the square and the mask is active.
    bool Covers(platform::Vector3 world) const;
    // Applies the masks at once (they also apply after every update).
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The world rectangle from `min` to `max` (x and y) overlaps the square.
    bool Overlaps(const platform::Vector3& min, const platform::Vector3& max) const;
    static bool AnyCovers(const platform::SceneObject& target);
    static std::vector<Mask*>& Masks();

    std::vector<platform::WeakHandle<platform::SceneObject>> _targets;
};

}  // namespace Alpha
