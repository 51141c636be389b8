#pragma once

#include "core/buildings/Building.hpp"

namespace Alpha {

// Adds 5 % per level to a region's positive income of the turn.
class Bank : public Building {
public:
    Bank();

    // `value` × (Level × 0.05 + 1), computed in single precision and rounded half to even;
    // unchanged at level 0. Saturates at the int range.
    int Income(int value) const;
    // Percent now and after the next upgrade; INFO_AMOUNT.
    int GetInfo(int& count, std::string& info) const override;
};

}  // namespace Alpha
