#include "platform/backend/sdl/ScratchTexture.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform {

ScratchTexture::~ScratchTexture() {
    Release();
}

SDL_Texture* ScratchTexture::Holding(int width, int height) {
    if (static_cast<std::int64_t>(width) * height > MostPixels) {
        return nullptr;
    }
    // Grown to hold this copy beside the widest and the tallest, or else (a wide strip after
    // a tall flame) made at this one's size.
    const bool grows =
        static_cast<std::int64_t>(std::max(width, _width)) * std::max(height, _height) <= MostPixels;
    const int wide = grows ? std::max(width, _width) : width;
    const int tall = grows ? std::max(height, _height) : height;
    if (_texture == nullptr || width > _width || height > _height) {
        Release();
        _texture = SDL_CreateTexture(_renderer, _format, _access, wide, tall);
        _width = _texture != nullptr ? wide : 0;
        _height = _texture != nullptr ? tall : 0;
    }
    _used = _texture != nullptr;
    return _texture;
}

void ScratchTexture::EndFrame() {
    if (!_used) {
        Release();
    }
    _used = false;
}

void ScratchTexture::Release() {
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
    _texture = nullptr;
    _width = 0;
    _height = 0;
}

}  // namespace platform
