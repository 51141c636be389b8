#pragma once

#include <cstdint>

namespace Alpha {

// Anything that can be attacked: a card or an army's hero. Destroying a unit needs its
// board (its army, the death handlers), so that lives with the battle's rules (Combat).
class IUnit {
public:
    virtual ~IUnit() = default;

    virtual std::int32_t HP() const = 0;
    // The HP setter of the unit: a card clamps at 0 and lets a shield absorb a loss, a
    // hero stores the value as it is.
    virtual void SetHP(std::int32_t value) = 0;
    virtual std::int32_t ATK() const = 0;
    virtual bool HaveShield() const = 0;

protected:
    IUnit() = default;
    IUnit(const IUnit&) = default;
    IUnit& operator=(const IUnit&) = default;
    IUnit(IUnit&&) = default;
    IUnit& operator=(IUnit&&) = default;
};

}  // namespace Alpha
