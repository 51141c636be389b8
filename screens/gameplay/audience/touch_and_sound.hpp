#pragma once

#include <string>

namespace Alpha {

// Switches the root controller's touch input; nothing without a root controller.
void SetTouch(bool enabled);
// Plays a clip once on the sound manager (on its duck source when `duck`); nothing without
// one.
void PlayOnce(const std::string& path, bool duck = false);

}  // namespace Alpha
