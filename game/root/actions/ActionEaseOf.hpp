#pragma once

#include "game/root/actions/ActionEase.hpp"
#include "game/root/actions/EaseOf.hpp"
#include "game/root/actions/ease_functions.hpp"

namespace Alpha {

// The eighteen eases of the action library.
template <auto Formula, const float* Default = &NoEaseParameter,
          const float* ZeroAtStart = &NoEaseParameter>
using ActionEaseOf = EaseOf<ActionEase, Formula, Default, ZeroAtStart>;

using ActionEaseSinIn = ActionEaseOf<&Ease::SinIn>;
using ActionEaseSinOut = ActionEaseOf<&Ease::SinOut>;
using ActionEaseSinInOut = ActionEaseOf<&Ease::SinInOut>;
using ActionEaseRateIn = ActionEaseOf<&Ease::RateIn, &Ease::DefaultRate>;
using ActionEaseRateOut = ActionEaseOf<&Ease::RateOut, &Ease::DefaultRate>;
using ActionEaseRateInOut = ActionEaseOf<&Ease::RateInOut, &Ease::DefaultRate>;
using ActionEaseExponentialIn = ActionEaseOf<&Ease::ExponentialIn>;
using ActionEaseExponentialOut = ActionEaseOf<&Ease::ExponentialOut>;
using ActionEaseExponentialInOut = ActionEaseOf<&Ease::ExponentialInOut>;
using ActionEaseBackIn = ActionEaseOf<&Ease::BackIn, &Ease::DefaultOvershoot>;
using ActionEaseBackOut = ActionEaseOf<&Ease::BackOut, &Ease::DefaultOvershoot>;
using ActionEaseBackInOut = ActionEaseOf<&Ease::BackInOut, &Ease::DefaultInOutOvershoot>;
using ActionEaseElasticIn = ActionEaseOf<&Ease::ElasticIn, &Ease::DefaultElasticInPeriod>;
using ActionEaseElasticOut = ActionEaseOf<&Ease::ElasticOut, &Ease::DefaultElasticPeriod>;
// A period of 0 becomes 0.45 at Start.
inline constexpr float ActionElasticInOutZeroPeriod = 0.45f;
using ActionEaseElasticInOut = ActionEaseOf<&Ease::ElasticInOut, &Ease::DefaultElasticPeriod, &ActionElasticInOutZeroPeriod>;
using ActionEaseBounceIn = ActionEaseOf<&Ease::BounceIn>;
using ActionEaseBounceOut = ActionEaseOf<&Ease::BounceOut>;
using ActionEaseBounceInOut = ActionEaseOf<&Ease::BounceInOut>;

}  // namespace Alpha
