/*
 * Applies local changes to a registered achievement by finding it and writing one new value with
 * DataSource::Local. Progress and increments are first turned into an absolute value, so all four
 * shortcuts end in the item's SetValue.
 */
#include "services/gamecenter/AchievementsCollection.hpp"

#include <algorithm>
#include <limits>

namespace Ostra::GameCenter {

bool AchievementsCollection::SetValue(std::string_view identifier, std::int32_t value) {
    const Item item = Find(identifier);
    if (!item) {
        return false;
    }
    item->SetValue(DataSource::Local, value, true);
    return true;
}

bool AchievementsCollection::IncValue(std::string_view identifier, std::int32_t delta) {
    const Item item = Find(identifier);
    if (!item) {
        return false;
    }
    // The sum is taken in 64 bits because it can leave the 32-bit range: 2147483647 + 1 gives
    // 2147483648, which the clamp brings back to 2147483647 instead of overflowing.
    item->SetValue(DataSource::Local, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                std::int64_t{item->Value()} + delta,
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max())), true);
    return true;
}

bool AchievementsCollection::SetProgress(std::string_view identifier, float progress) {
    const Item item = Find(identifier);
    if (!item) {
        return false;
    }
    item->SetValue(DataSource::Local, item->ProgressToValue(progress), true);
    return true;
}

bool AchievementsCollection::IncProgress(std::string_view identifier, float delta) {
    const Item item = Find(identifier);
    if (!item) {
        return false;
    }
    // The delta is added on the progress scale and the sum converted, not the delta alone.
    item->SetValue(DataSource::Local, item->ProgressToValue(item->Progress() + delta), true);
    return true;
}

}  // namespace Ostra::GameCenter
