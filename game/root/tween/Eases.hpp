#pragma once

#include "game/root/actions/EaseOf.hpp"
#include "game/root/actions/ease_functions.hpp"
#include "game/root/tween/TweenEase.hpp"

namespace Tween {

// The eighteen formula eases of the tween library, on the action library's formulas.
template <auto Formula, const float* Default = &Alpha::NoEaseParameter,
          const float* ZeroAtStart = &Alpha::NoEaseParameter>
using TweenEaseOf = Alpha::EaseOf<TweenEase, Formula, Default, ZeroAtStart>;

namespace E = Alpha::Ease;

using EaseSinIn = TweenEaseOf<&E::SinIn>;
using EaseSinOut = TweenEaseOf<&E::SinOut>;
using EaseSinInOut = TweenEaseOf<&E::SinInOut>;
using EaseRateIn = TweenEaseOf<&E::RateIn, &E::DefaultRate>;
using EaseRateOut = TweenEaseOf<&E::RateOut, &E::DefaultRate>;
using EaseRateInOut = TweenEaseOf<&E::RateInOut, &E::DefaultRate>;
using EaseExponentialIn = TweenEaseOf<&E::ExponentialIn>;
using EaseExponentialOut = TweenEaseOf<&E::ExponentialOut>;
using EaseExponentialInOut = TweenEaseOf<&E::ExponentialInOut>;
using EaseBackIn = TweenEaseOf<&E::BackIn, &E::DefaultOvershoot>;
using EaseBackOut = TweenEaseOf<&E::BackOut, &E::DefaultOvershoot>;
using EaseBackInOut = TweenEaseOf<&E::BackInOut, &E::DefaultInOutOvershoot>;
using EaseElasticIn = TweenEaseOf<&E::ElasticIn, &E::DefaultElasticInPeriod>;
using EaseElasticOut = TweenEaseOf<&E::ElasticOut, &E::DefaultElasticPeriod>;
// A period of 0 becomes 0.45000002 at Start (the action library's ease uses 0.45).
inline constexpr float ElasticInOutZeroPeriod = 0.45000002f;
using EaseElasticInOut = TweenEaseOf<&E::ElasticInOut, &E::DefaultElasticPeriod, &ElasticInOutZeroPeriod>;
using EaseBounceIn = TweenEaseOf<&E::BounceIn>;
using EaseBounceOut = TweenEaseOf<&E::BounceOut>;
using EaseBounceInOut = TweenEaseOf<&E::BounceInOut>;

}  // namespace Tween
