#pragma once

#include "platform/engine/Signal.hpp"

namespace platform {

class RectTransform;

// The layout system's rebuild request: a component that changed what a rectangle's
// layout depends on (a label that resized its rectangle to its text) asks for the layout
// around it to be made again.
class LayoutRebuilder {
public:
    // Lays out the rectangle's parent rectangle, and so its siblings and itself, again
    // (the rectangle itself when its parent has none), then tells the layout controllers.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Raised with the rectangle of every request, after it has been laid out.
    static Signal<RectTransform&>& RebuildRequested();
};

}  // namespace platform
