#pragma once

#include "game/root/actions/IActionTarget.hpp"
#include "game/root/actions/color_math.hpp"

// The target properties that the By and To actions drive, each with how its value moves
// along a delta (linear in f, so progress outside [0, 1] extrapolates) and how a To action
// finds its delta from the start value.
namespace Alpha {

struct PositionProperty {
    using Value = platform::Vector3;
    static Value Get(const IActionTarget& target) { return target.Position(); }
    static void Set(IActionTarget& target, Value value) { target.SetPosition(value); }
    static Value Along(Value start, Value delta, float f) { return start + delta * f; }
    static Value DeltaTo(const Value& start, Value end) { return end - start; }
};

// Euler degrees. A To turn goes the shorter way round on each axis, from a start kept
// within one turn.
struct RotationProperty {
    using Value = platform::Vector3;
    static Value Get(const IActionTarget& target) { return target.Rotation(); }
    static void Set(IActionTarget& target, Value value) { target.SetRotation(value); }
    static Value Along(Value start, Value delta, float f) { return start + delta * f; }
    static Value DeltaTo(Value& start, Value end);
};

// All four channels, alpha included.
struct ColorProperty {
    using Value = platform::Color;
    static Value Get(const IActionTarget& target) { return target.Color(); }
    static void Set(IActionTarget& target, Value value) { target.SetColor(value); }
    static Value Along(Value start, Value delta, float f) { return ColorAlong(start, delta, f); }
    static Value DeltaTo(const Value& start, Value end) { return ColorDelta(end, start); }
};

}  // namespace Alpha
