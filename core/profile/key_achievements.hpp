#pragma once

#include "core/profile/PlayerKeyStore.hpp"

namespace Alpha {

// A statistic's setter advances the achievements its key names (player_keys.hpp) before the
// new value is stored: by 1, or by the new value minus the stored one. Nothing for a key
// that advances none.
template <typename T>
void AdvanceKeyAchievements(const PlayerKeyStore& keys, const ProfileKey<T>& key, T value);

}  // namespace Alpha
