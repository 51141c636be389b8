#pragma once

#include "battle/rules/UnitRef.hpp"

namespace Alpha {

class KGUI;

// Finds the view of an attack target (a card's view or a hero's portrait) for the attack
// animations; the battle screen implements it over its armies.
class IUnitViews {
public:
    virtual ~IUnitViews() = default;

    // Null when the unit has no view.
    virtual KGUI* Find(UnitRef unit) = 0;
};

}  // namespace Alpha
