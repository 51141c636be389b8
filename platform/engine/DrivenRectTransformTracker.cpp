/*
 * Registers a tracker on each rectangle it drives and withdraws those entries again, skipping
 * rectangles that no longer exist.
 */
#include "platform/engine/DrivenRectTransformTracker.hpp"

#include <algorithm>

namespace platform {

void DrivenRectTransformTracker::Add(RectTransform& rect, DrivenTransformProperties properties) {
    rect._drivenBy.emplace_back(this, properties);
    _rects.emplace_back(rect);
}

void DrivenRectTransformTracker::Clear() {
    for (const WeakHandle<RectTransform>& handle : _rects) {
        if (RectTransform* rect = handle.Get()) {
            // Entries are matched by this tracker's address, so those of other trackers on the
            // same rectangle stay.
            std::erase_if(rect->_drivenBy, [this](const auto& entry) { return entry.first == this; });
        }
    }
    _rects.clear();
}

}  // namespace platform
