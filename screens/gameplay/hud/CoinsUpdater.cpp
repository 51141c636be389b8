/*
 * Supplies the coin-specific pieces the counting base calls: the wording of a count, the first
 * value and the extra effect on a change.
 */
#include "screens/gameplay/hud/CoinsUpdater.hpp"

#include "core/profile/Player.hpp"
#include "screens/gameplay/hud/short_count.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/Counter.hpp"

namespace Alpha {

std::string CoinsUpdater::Format(std::int32_t value) {
    return ShortCount(value, LIMIT, SHORTER, "K");
}

std::int32_t CoinsUpdater::Current() {
    return Player::RealPlayer().StarCoins();
}

void CoinsUpdater::OnCounted() {
    if (Counter* counter = Object().GetComponentInParent<Counter>(true)) {
        // A bubble still running from the previous change would overlap the new one.
        counter->StopAllActions();
        Animations::Bubble(*counter);
    }
}

}  // namespace Alpha
