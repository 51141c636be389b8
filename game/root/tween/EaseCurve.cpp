/*
 * Resolves the curve while the ease is being constructed, so a missing one raises there and not
 * during playback.
 */
#include "game/root/tween/EaseCurve.hpp"

#include "game/root/tween/TweenCurvesCollection.hpp"
#include "platform/io/errors.hpp"

#include <string>

namespace Tween {

namespace {

// Returns its argument so that the check fits in the initialiser list.
std::shared_ptr<platform::AnimationCurve> Required(std::shared_ptr<platform::AnimationCurve> curve) {
    if (!curve) {
        throw platform::ArgumentNullError("curve");
    }
    return curve;
}

std::shared_ptr<platform::AnimationCurve> Tagged(std::string_view tag) {
    const auto item = TweenCurvesCollection::Instance()->FindItem(tag);
    if (!item) {
        throw platform::MissingMemberError("There is no tween curve with tag '" + std::string(tag) + "'");
    }
    return item->Curve();
}

}  // namespace

// The base takes the tween before the curve is checked, so when the check throws, the tween is
// destroyed with the base.
EaseCurve::EaseCurve(std::shared_ptr<platform::AnimationCurve> curve, std::unique_ptr<TweenInterval> tween)
    : TweenEase(std::move(tween)), _curve(Required(std::move(curve))) {}

EaseCurve::EaseCurve(std::string_view curveTag, std::unique_ptr<TweenInterval> tween)
    : TweenEase(std::move(tween)), _curve(Tagged(curveTag)) {}

}  // namespace Tween
