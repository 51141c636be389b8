#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class KText;

// A loaded label `name` under `parent` at `at`: the board's and its dialog's texts.
KText& AddBrokersLabel(platform::SceneObject& parent, const char* name, platform::Vector3 at, const char* font, int size,
                       platform::Color color, const std::string& text);

}  // namespace Alpha
