#include "platform/particles/ParticleEmission.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleEmission::SetRateOverTime(float rate) {
    _rateOverTime = std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f;
}

int ParticleEmission::TakeRate(float seconds) {
    // A span too long for a float count is owed as the cap: the system's particle limit
    // cuts it far below anyway.
    constexpr float cap = 1e9f;
    const float owed = std::min(_carry + _rateOverTime * seconds, cap);
    const float whole = std::floor(owed);
    _carry = owed - whole;
    return static_cast<int>(whole);
}

}  // namespace platform
