/*
 * Joins two card input callbacks into one that gives both the same arguments.
 */
#include "battle/views/CardInputHandler.hpp"

namespace Alpha {

CardInputHandler CombineHandlers(CardInputHandler first, CardInputHandler second) {
    // Calling an empty std::function throws, so an empty handler is sorted out here.
    if (!first) {
        return second;
    }
    if (!second) {
        return first;
    }
    return [first = std::move(first), second = std::move(second)](CardView& card, platform::Vector3 delta,
                                                                  platform::Vector2 screen) {
        first(card, delta, screen);
        second(card, delta, screen);
    };
}

}  // namespace Alpha
