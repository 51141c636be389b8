#pragma once

#include "platform/engine/Vector2.hpp"

namespace Alpha {

class SocialButton;

// Dresses and loads `button` as the "Share" button of the end-of-game screens, at `size`;
// the owner adds what a press does and where the button stands.
void LoadShareButton(SocialButton& button, platform::Vector2 size);

}  // namespace Alpha
