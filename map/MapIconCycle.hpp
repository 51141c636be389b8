#pragma once

#include "map/IMapIcon.hpp"
#include "map/MapObject.hpp"

namespace Alpha {

// The bookkeeping the three event icons share: one cycle at a time, and a removal asked
// for during a cycle waits for its end, so an icon never vanishes mid-animation.
class MapIconCycle : public MapObject, public IMapIcon {
public:
    platform::Transform& IconTransform() const override { return transform(); }
    void Run(std::function<void()> callback) final;
    void Destroy() final;

    bool InAction() const { return _inAction; }

protected:
    // Starts the animations of one cycle; the one that ends last calls EndCycle.
    virtual void PlayCycle() = 0;
    // Before the icon's object is destroyed.
    virtual void OnIconDestroyed() {}
    void EndCycle();
    // EndCycle as a callback that does nothing once the icon is gone.
    std::function<void()> EndOfCycle();

private:
    void DestroyNow();

    bool _inAction = false;
    bool _destroying = false;
    std::function<void()> _callback;
};

}  // namespace Alpha
