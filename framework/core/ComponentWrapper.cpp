/*
 * Looks up the object's transform and layout rectangle on first use and keeps the pointers for
 * later calls. Both rectangle methods fill the same cache, but only rectTransform() adds a missing
 * rectangle.
 */
#include "framework/core/ComponentWrapper.hpp"

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Ostra {

platform::Transform& ComponentWrapper::transform() {
    if (_transform == nullptr) {
        _transform = &Object().transform();
    }
    return *_transform;
}

platform::RectTransform& ComponentWrapper::rectTransform() {
    if (!_hasRectTransform || _rectTransform == nullptr) {
        _rectTransform = Object().GetComponent<platform::RectTransform>();
        if (_rectTransform == nullptr) {
            _rectTransform = &Object().AddComponent<platform::RectTransform>();
        }
        _hasRectTransform = true;
    }
    return *_rectTransform;
}

// Only a found rectangle is remembered; after a miss the next call searches again, so one added
// later is noticed.
bool ComponentWrapper::HasRectTransform() {
    if (!_hasRectTransform) {
        _rectTransform = Object().GetComponent<platform::RectTransform>();
        _hasRectTransform = _rectTransform != nullptr;
    }
    return _hasRectTransform;
}

}  // namespace Ostra
