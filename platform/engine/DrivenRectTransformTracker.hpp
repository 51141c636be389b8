#pragma once

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <vector>

namespace platform {

// Records which parts of layout rectangles a component drives, so that they read as
// driven (RectTransform::DrivenProperties) for as long as it does. Clearing, or
// destroying the tracker, gives them back.
class DrivenRectTransformTracker {
public:
    DrivenRectTransformTracker() = default;
    DrivenRectTransformTracker(const DrivenRectTransformTracker&) = delete;
    DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) = delete;
    ~DrivenRectTransformTracker() { Clear(); }

    void Add(RectTransform& rect, DrivenTransformProperties properties);
    void Clear();
    bool Empty() const { return _rects.empty(); }

private:
    std::vector<WeakHandle<RectTransform>> _rects;
};

}  // namespace platform
