#pragma once

#include <cstdint>

namespace Alpha {

// What the card dialog charges for the next level of a card type at stored level L with Q
// collected copies: the missing copies, max(L - Q, 1), each for 100 stars or 5,000,000
// money. At least one copy is charged, so a locked type (L 0) is never free and a damaged
// profile (Q above L) never pays the player; the sums are 64-bit, as a huge stored level
// would overflow 32 bits.
class UpgradePrice {
public:
    static std::int64_t MissingCopies(std::int64_t level, std::int64_t collected);
    static std::int64_t Stars(std::int64_t level, std::int64_t collected);
    static std::int64_t Money(std::int64_t level, std::int64_t collected);
};

}  // namespace Alpha
