#pragma once

#include "game/root/actions/ActionEase.hpp"
#include "game/root/actions/ease_functions.hpp"

#include <type_traits>

namespace Alpha {

// One ease class per formula of ease_functions.hpp. A formula with a parameter takes it as
// the constructor's second argument (default `Default`); when `ZeroAtStart` is not 0, a
// parameter of exactly 0 is replaced by it at Start, for good.
template <auto Formula, float Default = 0.0f, float ZeroAtStart = 0.0f>
class ActionEaseOf final : public ActionEase {
    static constexpr bool HasParameter = std::is_invocable_v<decltype(Formula), float, float>;

public:
    explicit ActionEaseOf(std::unique_ptr<ActionInterval> action)
        requires(!HasParameter)
        : ActionEase(std::move(action)) {}
    explicit ActionEaseOf(std::unique_ptr<ActionInterval> action, float parameter = Default)
        requires HasParameter
        : ActionEase(std::move(action)), _parameter(parameter) {}

    float Parameter() const
        requires HasParameter
    {
        return _parameter;
    }

    void Start(IActionTarget& target) override {
        if constexpr (ZeroAtStart != 0.0f) {
            if (_parameter == 0.0f) {
                _parameter = ZeroAtStart;
            }
        }
        ActionEase::Start(target);
    }

    void Update(float f) override {
        if constexpr (HasParameter) {
            _action->Update(Formula(f, _parameter));
        } else {
            _action->Update(Formula(f));
        }
    }

private:
    float _parameter = 0.0f;
};

using ActionEaseSinIn = ActionEaseOf<&Ease::SinIn>;
using ActionEaseSinOut = ActionEaseOf<&Ease::SinOut>;
using ActionEaseSinInOut = ActionEaseOf<&Ease::SinInOut>;
using ActionEaseRateIn = ActionEaseOf<&Ease::RateIn, Ease::DefaultRate>;
using ActionEaseRateOut = ActionEaseOf<&Ease::RateOut, Ease::DefaultRate>;
using ActionEaseRateInOut = ActionEaseOf<&Ease::RateInOut, Ease::DefaultRate>;
using ActionEaseExponentialIn = ActionEaseOf<&Ease::ExponentialIn>;
using ActionEaseExponentialOut = ActionEaseOf<&Ease::ExponentialOut>;
using ActionEaseExponentialInOut = ActionEaseOf<&Ease::ExponentialInOut>;
using ActionEaseBackIn = ActionEaseOf<&Ease::BackIn, Ease::DefaultOvershoot>;
using ActionEaseBackOut = ActionEaseOf<&Ease::BackOut, Ease::DefaultOvershoot>;
using ActionEaseBackInOut = ActionEaseOf<&Ease::BackInOut, Ease::DefaultInOutOvershoot>;
using ActionEaseElasticIn = ActionEaseOf<&Ease::ElasticIn, Ease::DefaultElasticInPeriod>;
using ActionEaseElasticOut = ActionEaseOf<&Ease::ElasticOut, Ease::DefaultElasticPeriod>;
// A period of 0 becomes 0.45 at Start.
using ActionEaseElasticInOut = ActionEaseOf<&Ease::ElasticInOut, Ease::DefaultElasticPeriod, 0.45f>;
using ActionEaseBounceIn = ActionEaseOf<&Ease::BounceIn>;
using ActionEaseBounceOut = ActionEaseOf<&Ease::BounceOut>;
using ActionEaseBounceInOut = ActionEaseOf<&Ease::BounceInOut>;

}  // namespace Alpha
