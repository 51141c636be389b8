#pragma once

#include "battle/rules/HitResult.hpp"

#include <functional>

namespace Alpha {

class CardView;
class KGUI;

// The two attack animations of a card view (CardView::Hit and CardView::Shot). Both call
// `action`, which applies the damage, exactly once at impact and `callback` exactly once.

// The attacker rises by 5, dashes to 100 units short of the target on its own side, the
// target recoils by 25 and a random turn, the damage lands, then the target settles and
// the attacker returns (the callback comes at once when the attacker died).
void PlayHit(CardView& attacker, KGUI& target, std::function<HitResult()> action, std::function<void()> callback);
// After `delay` a tracer flies from behind the shooter to the target; the callback comes
// right after a killing blow, else 0.4 s after the impact.
void PlayShot(CardView& shooter, KGUI& target, int damage, std::function<HitResult()> action, float delay,
              std::function<void()> callback);

}  // namespace Alpha
