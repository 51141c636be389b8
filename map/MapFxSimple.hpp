#pragma once

#include "map/IMapIcon.hpp"
#include "map/MapSprite.hpp"

#include <functional>
#include <memory>

namespace Alpha {

class ActionCallFunc;

// A sprite that pops in over the map, stays 2.2 s and shrinks away: a one-shot icon
// effect. Its callback is called exactly once, whether the effect ends or is destroyed.
class MapFxSimple : public MapSprite, public IMapIcon {
public:
    platform::Transform& IconTransform() const override { return transform(); }
    void Run(std::function<void()> callback) override;
    // Stops the effect where it is, shrinks it away in 0.3 s and destroys it.
    void Destroy() override;

protected:
    void Awake() override;

private:
    std::unique_ptr<ActionCallFunc> CallOnce();

    std::function<void()> _callback;
};

}  // namespace Alpha
