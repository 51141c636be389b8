/*
 * Links the brokers screens to the gameplay HUD and to the balances behind it. The targets are
 * looked up on each call, so they follow whether a gameplay scene exists at that moment.
 */
#include "screens/turn/brokers/hud_targets.hpp"

#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/screen_metrics.hpp"
#include "screens/gameplay/Gameplay.hpp"

#include <cstdint>

namespace Alpha::BrokersHud {

platform::Vector3 MoneyTarget() {
    if (const Gameplay* root = Gameplay::Instance()) {
        return root->MoneyPositon();
    }
    return Help::TargetScreenMax();
}

platform::Vector3 CoinsTarget() {
    if (const Gameplay* root = Gameplay::Instance()) {
        return root->CoinsPosition();
    }
    return Help::TargetScreenMax();
}

void AddMoney(int amount) {
    if (GameSession* session = GameSession::Current()) {
        // The sum is made in 64 bits, so a large balance sticks at the 32-bit limit instead of
        // wrapping.
        session->SetMoney(SaturateToInt32(std::int64_t{session->Money()} + amount));
    }
}

void AddStars(int amount) {
    Player& player = Player::RealPlayer();
    player.SetStarCoins(SaturateToInt32(std::int64_t{player.StarCoins()} + amount));
}

}  // namespace Alpha::BrokersHud
