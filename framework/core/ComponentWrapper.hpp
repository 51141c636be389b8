#pragma once

#include "platform/engine/Component.hpp"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace Ostra {

// A component base that keeps its object's transform and, on demand, its layout rectangle
// (the base of the game-services module's component).
class ComponentWrapper : public platform::Component {
public:
    platform::Transform& transform();
    // The object's layout rectangle; an object that has none gets one, once.
    platform::RectTransform& rectTransform();
    bool HasRectTransform();

private:
    platform::Transform* _transform = nullptr;
    platform::RectTransform* _rectTransform = nullptr;
    bool _hasRectTransform = false;
};

}  // namespace Ostra
