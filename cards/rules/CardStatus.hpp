#pragma once

#include <cstdint>

namespace Alpha {

// What turning a dealt card over did to the collection; the numbers are saved with an open
// card splash.
enum class CardStatus : std::int32_t {
    // Still face down.
    Closed = 0,
    // The copy was collected towards the next level, or the type was already at the top.
    Opened = 1,
    // The type was locked and is now unlocked.
    NewCard = 2,
    // The copy completed a level: the type went up one level.
    LevelUp = 3,
};

}  // namespace Alpha
