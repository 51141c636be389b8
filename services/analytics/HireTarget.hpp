#pragma once

namespace Alpha {

// Whom a hiring dialog offers.
enum class HireTarget {
    Mayor = 0,
    Security = 1,
};

}  // namespace Alpha
