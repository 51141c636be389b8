/*
 * Turns the coming value of a statistic into progress for the achievements its key names.
 * ByIncrease measures against the value the store still holds, so calling this after the store
 * would give an increase of 0.
 */
#include "core/profile/key_achievements.hpp"

#include "core/profile/AchievementProgress.hpp"
#include "core/saturate.hpp"

namespace Alpha {

template <typename T>
void AdvanceKeyAchievements(const PlayerKeyStore& keys, const ProfileKey<T>& key, T value) {
    if (key.Advance == AchievementAdvance::None) {
        return;
    }
    // Widened before subtracting: going from -2000000000 to 2000000000 is 4000000000, held at
    // 2147483647 rather than wrapping.
    const int by =
        key.Advance == AchievementAdvance::ByOne
            ? 1
            : SaturateToInt32(static_cast<std::int64_t>(value) - static_cast<std::int64_t>(keys.Get(key)));
    for (const std::string_view achievement : key.Achievements) {
        // A key naming one achievement leaves the second slot empty.
        if (!achievement.empty()) {
            AchievementProgress::IncreaseBy(achievement, by);
        }
    }
}

template void AdvanceKeyAchievements(const PlayerKeyStore&, const ProfileKey<bool>&, bool);
template void AdvanceKeyAchievements(const PlayerKeyStore&, const ProfileKey<std::int32_t>&, std::int32_t);
template void AdvanceKeyAchievements(const PlayerKeyStore&, const ProfileKey<std::int64_t>&, std::int64_t);

}  // namespace Alpha
