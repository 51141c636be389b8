#pragma once

#include "game/root/actions/ActionChildren.hpp"
#include "game/root/actions/ActionInterval.hpp"
#include "game/root/actions/owned_list.hpp"

namespace Alpha {

// Runs its children at once on the same target; its duration is the longest of theirs.
// Every update hands each interval child its share of the progress, min(1, f / share), so
// finished children are set to their end value again each frame; an instantaneous child
// fires on the union's first update only. A callback that stops the union ends its
// update at once. An empty union is done after its first step.
class ActionUnion final : public ActionInterval {
public:
    explicit ActionUnion(ActionChildren::List actions);
    template <class... Children>
        requires(sizeof...(Children) > 0 &&
                 (std::convertible_to<Children, std::unique_ptr<ActionFiniteTime>> && ...))
    explicit ActionUnion(Children&&... children) : ActionUnion(OwnedList<ActionFiniteTime>(std::forward<Children>(children)...)) {}

    void Start(IActionTarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    explicit ActionUnion(ActionChildren children);

    ActionChildren _actions;
};

}  // namespace Alpha
