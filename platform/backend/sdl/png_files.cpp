#include "platform/backend/sdl/png_files.hpp"

#include "platform/io/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

namespace {

// An SDL surface over the picture's own pixels (no copy); freed by the caller.
SDL_Surface* SurfaceOver(const Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()), image.Width(),
                                              image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (loaded == nullptr) {
        Log::Error(std::string("PNG: cannot read the picture: ") + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error(std::string("PNG: cannot convert the picture: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.Data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error("PNG: cannot write an empty picture to '" + path + "'");
        return false;
    }
    SDL_Surface* surface = SurfaceOver(image);
    const bool ok = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        Log::Error("PNG: cannot write '" + path + "': " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
