/*
 * Builds a curve item and swaps its curve so that the stored pointer is never null after
 * construction, whichever constructor ran.
 */
#include "game/root/tween/TweenCurvesCollectionItem.hpp"

#include "platform/io/errors.hpp"

namespace Tween {

TweenCurvesCollectionItem::TweenCurvesCollectionItem() : TweenCurvesCollectionItem(std::string{}) {}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag)
    : Tag(std::move(tag)),
      _curve(std::make_shared<platform::AnimationCurve>(platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))) {}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag, std::shared_ptr<platform::AnimationCurve> curve)
    : Tag(std::move(tag)), _curve(std::move(curve)) {
    // Tests the member because the parameter has already been moved from and is null here.
    if (!_curve) {
        throw platform::ArgumentNullError("curve");
    }
}

void TweenCurvesCollectionItem::SetCurve(std::shared_ptr<platform::AnimationCurve> curve) {
    // A null leaves the previous curve in place.
    if (curve) {
        _curve = std::move(curve);
    }
}

}  // namespace Tween
