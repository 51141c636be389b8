#pragma once

#include "platform/engine/AnimationCurve.hpp"

#include <memory>
#include <string>

namespace Tween {

// One tagged curve of the TweenCurvesCollection. The curve is shared: an EaseCurve built
// from the tag keeps this curve object and sees later edits of it.
class TweenCurvesCollectionItem {
public:
    // No tag and a linear curve from (0, 0) to (1, 1).
    TweenCurvesCollectionItem();
    explicit TweenCurvesCollectionItem(std::string tag);
    // A null curve raises ArgumentNullError naming "curve".
    TweenCurvesCollectionItem(std::string tag, std::shared_ptr<platform::AnimationCurve> curve);

    std::string Tag;

    const std::shared_ptr<platform::AnimationCurve>& Curve() const { return _curve; }
    // Null is ignored.
    void SetCurve(std::shared_ptr<platform::AnimationCurve> curve);

private:
    std::shared_ptr<platform::AnimationCurve> _curve;
};

}  // namespace Tween
