#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"

#include <string>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class KSlicedButton;

// The white rounded buttons of the menu's pages and the scenario view's follow card: a
// sliced "Rect" of the gameplay atlas with a MyriadPro label, loaded and sized.
KSlicedButton& CreateRectButton(platform::SceneObject& parent, const std::string& name, const std::string& text,
                                platform::Vector2 size, platform::Color normal, platform::Color textColor);

// Moves the button's label right, off centre (the link and social buttons by 15).
void ShiftLabel(KSlicedButton& button, float by);

// The social network's mark "Icon" at the left end of a rect button.
void AddFbIcon(KSlicedButton& button);

}  // namespace Alpha
