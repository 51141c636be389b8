#pragma once

#include <string>

namespace platform {
class Animator;
}

namespace Ostra {

class RootObject;

// The root's animation controller, taken from the root's object when none is set; null when
// it has none.
platform::Animator* RootAnimator(RootObject& root);

// Plays the clip on the root's controller; false when the root has none.
bool PlayOnRoot(RootObject* root, const std::string& clip);

}  // namespace Ostra
