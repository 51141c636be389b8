#pragma once

#include "platform/render/Image.hpp"

namespace platform {

// Compares a drawn picture with a reference: the number of pixels whose squared RGB distance
// ((r - r')² + (g - g')² + (b - b')², alpha not compared) exceeds `allowedSquaredError`.
// Pictures of different sizes answer -1. Nothing is written: a test that wants to show a
// difference saves the pictures itself.
int CountDifferentPixels(const Image& actual, const Image& reference, int allowedSquaredError);

}  // namespace platform
