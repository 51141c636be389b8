#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class ActionObject;
class KText;

// Small build steps the quest panel's parts share.

// A loaded text `name` under `parent` at `at`, in `font` at `size`, coloured.
KText& AddLabel(platform::SceneObject& parent, const std::string& name, platform::Vector3 at, const char* font,
                int size, platform::Color color);
// Keeps the colour, changes the opacity.
void SetAlpha(ActionObject& control, float alpha);

}  // namespace Alpha
