#pragma once

#include "game/root/actions/ActionChildren.hpp"
#include "game/root/actions/ActionInterval.hpp"
#include "game/root/actions/owned_list.hpp"

namespace Alpha {

// Runs its children one after another on the same target; its duration is the sum of
// theirs (0 when all are instantaneous: then its first step runs every child in order and
// it is done). One long frame finishes every child it jumps over (progress 1) before the
// child holding the progress is updated. An instantaneous child fires once per start of
// the sequence. A callback that stops the sequence ends its update at once. Starting a
// sequence without children raises IndexOutOfRangeError.
class ActionSequence final : public ActionInterval {
public:
    explicit ActionSequence(ActionChildren::List actions);
    template <class... Children>
        requires(sizeof...(Children) > 0 &&
                 (std::convertible_to<Children, std::unique_ptr<ActionFiniteTime>> && ...))
    explicit ActionSequence(Children&&... children)
        : ActionSequence(OwnedList<ActionFiniteTime>(std::forward<Children>(children)...)) {}

    void Start(IActionTarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    explicit ActionSequence(ActionChildren children);

    // The child whose window holds progress f, with the window in sequence progress.
    struct Window {
        int index;
        float start;
        float end;
    };
    Window Find(float f) const;
    // Moves _current to `index`, ending each child it leaves; false when a child's update
    // stopped the sequence.
    bool MoveTo(int index);

    ActionChildren _actions;
    int _current = -1;
};

}  // namespace Alpha
