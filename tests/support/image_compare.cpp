#include "tests/support/image_compare.hpp"

#include <SDL.h>
#include <SDL_test_compare.h>

namespace platform {

int CountDifferentPixels(const Image& actual, const Image& reference, int allowedSquaredError) {
    if (actual.Width() != reference.Width() || actual.Height() != reference.Height()) {
        return -1;
    }
    auto surfaceOver = [](const Image& image) {
        return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()), image.Width(),
                                                  image.Height(), 32, image.Width() * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    };
    SDL_Surface* a = surfaceOver(actual);
    SDL_Surface* b = surfaceOver(reference);
    const int result = SDLTest_CompareSurfaces(a, b, allowedSquaredError);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

}  // namespace platform
