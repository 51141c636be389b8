/*
 * Finds the turn for each axis of a rotation, adjusting the start angle along with it.
 */
#include "game/root/actions/action_properties.hpp"

#include <cmath>

namespace Alpha {

namespace {

float ShorterTurn(float& start, float end) {
    // Written back to the caller, whose motion begins there: 710 becomes 350, and a turn to 10 is
    // then -340 + 360 = 20.
    start = std::fmod(start, 360.0f);
    float turn = end - start;
    if (turn > 180.0f) {
        turn -= 360.0f;
    }
    if (turn < -180.0f) {
        turn += 360.0f;
    }
    return turn;
}

}  // namespace

RotationProperty::Value RotationProperty::DeltaTo(Value& start, Value end) {
    return {ShorterTurn(start.x, end.x), ShorterTurn(start.y, end.y), ShorterTurn(start.z, end.z)};
}

}  // namespace Alpha
