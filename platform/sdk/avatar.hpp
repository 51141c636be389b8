#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Texture;
}

namespace platform::sdk {

// A stand-in profile picture: the initials of `name` (up to two, A-Z, others as a block) in
// white on a square whose colour comes from the name, so each person looks the same every
// run. Sizes below 8 pixels are raised to 8.
std::shared_ptr<Texture> MakeAvatar(std::string_view name, int width, int height);

}  // namespace platform::sdk
