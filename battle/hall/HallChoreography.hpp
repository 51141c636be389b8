#pragma once

#include <functional>

namespace Alpha {

class ArmyHall;
class IActionTarget;

// The order in which the hall's parts fly in and out: picker, rest panel, parties, heroes,
// bar and hands one after another, whichever of them the mode has. Once in, the mode's
// first lessons and offers are due.
class HallChoreography {
public:
    explicit HallChoreography(ArmyHall& hall) : _hall(hall) {}

    void In();
    // `callback` once the last part has gone.
    void Out(std::function<void()> callback);

private:
    void OnTranslatorFinished();
    // The delay after the last of them.
    float FlipHeroes(float d, const std::function<void(IActionTarget&, float)>& flip) const;

    ArmyHall& _hall;
};

}  // namespace Alpha
