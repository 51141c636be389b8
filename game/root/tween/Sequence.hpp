#pragma once

#include "game/root/actions/owned_list.hpp"
#include "game/root/tween/TweenInterval.hpp"

#include <concepts>
#include <memory>
#include <vector>

namespace Tween {

using TweenList = std::vector<std::unique_ptr<TweenFiniteTime>>;

// Runs its children one after another on the same target. Its duration is the exact sum of
// theirs (0 when all are instant: then its one step updates every child with 1 and it is
// done). A child is started when it becomes current, so a To child starts where the
// previous one left the target; one long frame still gives each child it jumps over
// Update(1). A child of zero width gets 1; under negative progress (an overshooting ease)
// the first child gets f / (its share), below 0. A callback that stops the sequence ends
// its update at once. Starting a sequence without children raises IndexOutOfRangeError.
class Sequence final : public TweenInterval {
public:
    explicit Sequence(TweenList tweens);
    template <class... Children>
        requires(sizeof...(Children) > 0 && (std::convertible_to<Children, std::unique_ptr<TweenFiniteTime>> && ...))
    explicit Sequence(Children&&... children)
        : Sequence(Alpha::OwnedList<TweenFiniteTime>(std::forward<Children>(children)...)) {}

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    static float Total(const TweenList& tweens);

    TweenList _tweens;
    int _current = -1;
};

}  // namespace Tween
