#pragma once

#include "core/buildings/Building.hpp"

namespace Alpha {

// Brings money every turn: 50,000 per level.
class OilDerrick : public Building {
public:
    OilDerrick();

    // This turn's money; saturates at the int range.
    int Mine() const;
    // Money per turn now and after the next upgrade; INFO_AMOUNT.
    int GetInfo(int& count, std::string& info) const override;
};

}  // namespace Alpha
