#pragma once

#include "game/root/tween/TweenEase.hpp"
#include "platform/engine/AnimationCurve.hpp"

#include <memory>
#include <string_view>

namespace Tween {

// An ease that follows an animation curve: the wrapped tween gets the curve's value at
// the ease's progress. The curve is given, or found by tag in TweenCurvesCollection (the
// first item with that tag; its curve object is kept, so later edits are seen). A null
// curve raises ArgumentNullError naming "curve"; an unknown tag raises MissingMemberError
// "There is no tween curve with tag '{tag}'" — both in the constructor.
class EaseCurve final : public TweenEase {
public:
    EaseCurve(std::shared_ptr<platform::AnimationCurve> curve, std::unique_ptr<TweenInterval> tween);
    EaseCurve(std::string_view curveTag, std::unique_ptr<TweenInterval> tween);

    void Update(float f) override { _tween->Update(_curve->Evaluate(f)); }

private:
    std::shared_ptr<platform::AnimationCurve> _curve;
};

}  // namespace Tween
