/*
 * Converts screen positions to world positions on request, through the layer the touch landed on.
 */
#include "platform/gestures/Touch.hpp"

#include "platform/gestures/TouchLayer.hpp"

namespace platform {

namespace {

Vector3 ToWorld(const TouchHit& hit, Vector2 screen) {
    TouchLayer* layer = hit.Layer.Get();
    // Without a layer both positions are the same Vector3(), so their difference adds no world
    // movement.
    return layer ? layer->ScreenToWorld(screen) : Vector3();
}

}  // namespace

Vector3 Touch::WorldPosition() const {
    return ToWorld(Hit, Position);
}

Vector3 Touch::PreviousWorldPosition() const {
    return ToWorld(Hit, PreviousPosition);
}

}  // namespace platform
