#pragma once

#include "game/root/actions/ActionInterval.hpp"

#include <limits>
#include <memory>

namespace Alpha {

// Runs its child `times` times in a row; its duration is times x the child's (a child of
// no duration counting as the smallest positive float). A frame that jumps past a
// repetition boundary finishes the running repetition (progress 1) and restarts the child
// before applying the rest. An instantaneous child fires `times` times: once on the
// repeat's first step, the rest on the step that completes it.
//
// times below 1 raises NotSupportedError "times value must be an integer greater than
// zero. Maybe you want to use ActionRepeatForever.".
class ActionRepeat final : public ActionInterval {
public:
    explicit ActionRepeat(std::unique_ptr<ActionFiniteTime> action, int times = std::numeric_limits<int>::max());

    void Start(IActionTarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    void UpdateInstant(float f);
    // Ends the running repetition with `f` and starts the child again; false when that
    // update stopped the repeat.
    bool Restart(float f);

    std::unique_ptr<ActionFiniteTime> _action;
    bool _isInstant;
    int _times;
    // The share of the repeat's progress that one repetition takes: 1 / times.
    float _step;
    int _current = 0;
};

}  // namespace Alpha
