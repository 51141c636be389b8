/*
 * Redoes the layout around a rectangle, then raises one shared signal with it.
 */
#include "platform/engine/LayoutRebuilder.hpp"

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"

namespace platform {

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    SceneObject* parent = rect.Object().Parent();
    RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    (parentRect != nullptr ? *parentRect : rect).ForceUpdate();
    RebuildRequested().Raise(rect);
}

Signal<RectTransform&>& LayoutRebuilder::RebuildRequested() {
    // Made on the first call, whoever makes it, so handlers can subscribe before any request.
    static Signal<RectTransform&> signal;
    return signal;
}

}  // namespace platform
