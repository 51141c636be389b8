#pragma once

#include "game/root/tween/Sequence.hpp"

namespace Tween {

// Runs its children side by side on the same target; its duration is the longest of
// theirs (exactly 0 when all are instant). Every update gives every child its share of
// the progress, min(1, f / share), also after that child's part is over; a single-use
// invoke child is thus called once, a reusable one every frame. A child of no duration
// gets 0 at progress 0 and 1 after. A callback that stops the union ends its update.
class Union final : public TweenInterval {
public:
    explicit Union(TweenList tweens);
    template <class... Children>
        requires(sizeof...(Children) > 0 && (std::convertible_to<Children, std::unique_ptr<TweenFiniteTime>> && ...))
    explicit Union(Children&&... children)
        : Union(Alpha::OwnedList<TweenFiniteTime>(std::forward<Children>(children)...)) {}

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    static float Longest(const TweenList& tweens);

    TweenList _tweens;
};

}  // namespace Tween
