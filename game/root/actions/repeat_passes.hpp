#pragma once

#include <optional>

namespace Alpha {

// The pass arithmetic shared by the action and tween repeats. Moves `current` (the running
// pass) to the pass that holds the repeat's progress f: each pass left forwards is ended
// with restart(1), each left backwards (under an undershooting ease) with restart(0);
// restart answers false when that update stopped the repeat, which ends this too (empty
// answer). Otherwise answers the running pass's own progress: f itself at exactly 0 and 1,
// else f / step - current. Whole passes are clamped to [-1, times] before the conversion,
// so any progress an ease passes is defined.
template <class Restart>
std::optional<float> RepeatPass(float f, float step, int times, int& current, const Restart& restart) {
    const float done = f / step;
    const int k = !(done > -1.0f)                    ? -1
                  : done >= static_cast<float>(times) ? times
                                                      : static_cast<int>(done);
    while (current < k && current < times - 1) {
        if (!restart(1.0f)) {
            return std::nullopt;
        }
        ++current;
    }
    while (k < current && current > 0) {
        if (!restart(0.0f)) {
            return std::nullopt;
        }
        --current;
    }
    return f == 0.0f || f == 1.0f ? f : done - static_cast<float>(current);
}

}  // namespace Alpha
