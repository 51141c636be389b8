#pragma once

// What a script reads of a control's state, as the UI toolkit keeps it.

#include <optional>
#include <string>

namespace platform {
class SceneObject;
}  // namespace platform

namespace app {

// A button's state is enabled unless it is Disabled; none when the object holds no button.
std::optional<bool> ButtonEnabled(const platform::SceneObject& object);

// The name of the atlas sprite the object draws (a sprite, a control's sprite, a sprite
// button in its current look); none when it draws no atlas sprite.
std::optional<std::string> ShownSprite(const platform::SceneObject& object);

struct ShownNumber {
    double value = 0.0;
    // Where a count under way is going; none at rest.
    std::optional<double> countingTo;
};

// The number a progress bar, a counting text, a counter (its number) or a badge counter
// shows; none when the object is none of these.
std::optional<ShownNumber> ShownValue(const platform::SceneObject& object);

}  // namespace app
