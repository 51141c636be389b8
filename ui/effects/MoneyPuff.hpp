#pragma once

#include "platform/engine/Vector3.hpp"

#include <functional>
#include <vector>

namespace Alpha {

class KSprite;

// A handful of coins or banknotes bursting from where the player collects them and flying
// one after another to the HUD's counter, where they vanish: the brokers board's income
// and the quest rows' rewards.
class MoneyPuff {
public:
    enum class Types { Money = 0, Coins = 1 };

    static constexpr const char* MoneyIcon = "BrokerMoney";
    static constexpr const char* CoinsIcon = "CoinsIcon";

    // `count` icons of the Gameplay atlas burst out 50 to 100 units around `source`,
    // spinning, for 0.5 s, then fly to `target` 0.05 s apart after `delay`, each a unit
    // nearer the camera than the one before, and are destroyed on arrival; `callback` runs
    // once, at the first arrival. Below one icon nothing is shown and nothing is called.
    static std::vector<KSprite*> Show(Types type, int count, platform::Vector3 source, platform::Vector3 target,
                                      float delay = 0, std::function<void()> callback = {}, int layer = 0);
};

}  // namespace Alpha
