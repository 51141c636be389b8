#pragma once

namespace Alpha {

class ArmyHall;

// The hall's parts for army management and building: the card picker, the rest panel with
// the hidden hand it fills, and the building's hand with the attack button that starts the
// battle. Used by the hall's openings (and so by a restored army building).
class BuildingLayout {
public:
    explicit BuildingLayout(ArmyHall& hall) : _hall(hall) {}

    void LoadCardsPicker();
    void LoadArmyRest();
    // The building's hand bound to the picker, with the attack button and the auto-build.
    void LoadDeckModeStuff();

private:
    void LoadAttackButton();

    ArmyHall& _hall;
};

}  // namespace Alpha
