#pragma once

#include "tests/support/golden_image.hpp"

#include <functional>
#include <string>

namespace Alpha::test {

// Draws what `build` makes in a fresh headless engine through the root camera, two frames
// of 1/60 s in, at `width` x `height` pixels. With REGIME_GALLERY_OUT set the picture is
// also written there as "<prefix>_<width>x<height>.png".
platform::WorldFrame DrawGallery(int width, int height, const std::function<void()>& build,
                                 const std::string& prefix, int frames = 2);

}  // namespace Alpha::test
