#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>

namespace Alpha {

class CardView;

// A card view's input callback: the view, the drag's movement in the view's parent's units
// (the whole drag on a drop, one step while dragging) and the touch's screen position.
using CardInputHandler = std::function<void(CardView& card, platform::Vector3 dragDelta, platform::Vector2 screen)>;

// Both handlers, `first` first; an empty one drops out.
CardInputHandler CombineHandlers(CardInputHandler first, CardInputHandler second);

}  // namespace Alpha
