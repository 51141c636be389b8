#pragma once

#include <cstdint>

namespace Alpha {

// The outcome of an attack: bit 0 set when the target dies, bit 1 when the attacker does.
enum class HitResult : std::uint8_t { AllAlive = 0, EnemyDead = 1, UnitDead = 2, BothDead = 3 };

inline bool TargetDies(HitResult result) { return (static_cast<std::uint8_t>(result) & 1) != 0; }
inline bool AttackerDies(HitResult result) { return (static_cast<std::uint8_t>(result) & 2) != 0; }

}  // namespace Alpha
