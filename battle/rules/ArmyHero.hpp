#pragma once

#include "battle/rules/IArmyView.hpp"
#include "battle/rules/IUnit.hpp"
#include "battle/rules/ViewLink.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

class GameSession;

// An army's hero: the unit whose HP decides the battle. HP is not clamped (an overkill
// leaves it below 0); a hero never hits back and never has a shield.
class ArmyHero final : public IUnit {
public:
    ArmyHero() = default;
    ArmyHero(bool player, std::int32_t hp) : IsPlayer(player), _hp(hp) {}

    std::int32_t HP() const override { return _hp; }
    void SetHP(std::int32_t value) override;
    std::int32_t ATK() const override { return 0; }
    bool HaveShield() const override { return false; }

    bool Active() const { return _active; }
    void SetActive(bool value);

    // The HP under prefix + "HeroHP"; a missing or malformed value reads as false.
    void SaveState(GameSession& session, const std::string& prefix) const;
    bool LoadState(const GameSession& session, const std::string& prefix);

    bool IsPlayer = false;
    // The portrait of the hero's army, or none.
    ViewLink<IArmyView> View;

private:
    std::int32_t _hp = 0;
    bool _active = false;
};

}  // namespace Alpha
