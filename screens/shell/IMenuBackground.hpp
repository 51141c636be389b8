#pragma once

#include "platform/engine/Vector2.hpp"

#include <memory>

namespace Alpha {

class ActionInterval;

// The living backdrop behind the main menu (the drifting world map). The menu starts it
// once its own first page is built, and slides it aside with the page it switches to by
// running the offset action for the switch's duration.
class IMenuBackground {
public:
    virtual ~IMenuBackground() = default;

    // Builds the backdrop under the menu and starts its drift; a second call does nothing.
    virtual void StartBackground() = 0;
    // Added to the centre of the drift, world units.
    virtual platform::Vector2 BackgroundOffset() const = 0;
    virtual void SetBackgroundOffset(platform::Vector2 offset) = 0;
    // An action, not yet run, that glides the offset from wherever it is when it starts to
    // `to` over `duration` seconds; the caller eases it and runs it on any target.
    virtual std::shared_ptr<ActionInterval> ActionBackgroundOffsetTo(platform::Vector2 to, float duration) = 0;
};

}  // namespace Alpha
