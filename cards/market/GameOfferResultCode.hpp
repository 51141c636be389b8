#pragma once

#include <cstdint>

namespace Alpha {

// How an offer of the market ended.
enum class GameOfferResultCode : std::int32_t {
    None = 0,
    // Taken and granted.
    Accepted = 1,
    // Failed or refused; nothing granted.
    Rejected = 2,
    // Its time ran out.
    Timeout = 3,
};

}  // namespace Alpha
