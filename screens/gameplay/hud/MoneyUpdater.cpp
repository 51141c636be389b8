/*
 * Supplies the money counter's wording and its first value.
 */
#include "screens/gameplay/hud/MoneyUpdater.hpp"

#include "core/session/GameSession.hpp"
#include "screens/gameplay/hud/short_count.hpp"

namespace Alpha {

std::string MoneyUpdater::Format(std::int32_t value) {
    // 99999999 is still written in full, while 123456789 reads 123KK.
    return ShortCount(value, LIMIT, SHORTER, "KK");
}

std::int32_t MoneyUpdater::Current() {
    GameSession* session = GameSession::Current();
    return session != nullptr ? session->Money() : 0;
}

}  // namespace Alpha
