#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {
class RectTransform;
class SlicedSprite;
}  // namespace platform

namespace Ostra {

// Keeps a sliced sprite the size of a layout rectangle: when the rectangle's size changes the
// sprite's dimensions become its size divided by the sprite's scale.
class SlicedScaler : public platform::Component {
public:
    platform::WeakHandle<platform::RectTransform> Transform;
    platform::WeakHandle<platform::SlicedSprite> Sprite;

    // The authoring defaults: the object's rectangle and sliced sprite.
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fit();

    platform::Signal<platform::RectTransform&>::Token _sizeToken = 0;
};

}  // namespace Ostra
