#pragma once

#include <functional>

namespace Alpha {

class ArmyHall;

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

    ArmyHall& _hall;
};

}  // namespace Alpha
