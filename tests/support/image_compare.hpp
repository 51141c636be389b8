#pragma once

#include "platform/render/Image.hpp"

namespace platform {

// Compares a drawn picture with a reference through SDL's test library
// (SDLTest_CompareSurfaces): the number of pixels whose squared RGB distance
// ((r - r')² + (g - g')² + (b - b')², alpha not compared) exceeds `allowedSquaredError`.
// Pictures of different sizes answer -1. On a difference SDL's test library also saves
// both pictures as BMP files in the working folder, for a look.
int CountDifferentPixels(const Image& actual, const Image& reference, int allowedSquaredError);

}  // namespace platform
