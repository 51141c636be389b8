#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A texture kept from drawing to drawing for copies made for one drawing alone, each in its
// upper left, rather than a texture made and let go each time (calloc, zeroing, page
// faults, a new blit map). SdlPreparedDrawing keeps one as a target (copies SDL stretches
// and tints) and one whose texels are written here (see-through meshes painted here).
class ScratchTexture {
public:
    // It grows to the widest and the tallest copy made in it, within this many pixels (a
    // flame and a strip across the screen); past them it is made again at the size of the
    // copy, and a copy larger than them has a texture of its own.
    static constexpr int MostPixels = 1 << 18;

    // Textures of `format` and `access` (SDL_TEXTUREACCESS_*).
    ScratchTexture(SDL_Renderer* renderer, std::uint32_t format, int access)
        : _renderer(renderer), _format(format), _access(access) {}
    ~ScratchTexture();
    ScratchTexture(const ScratchTexture&) = delete;
    ScratchTexture& operator=(const ScratchTexture&) = delete;

    // The texture, at least `width` x `height` (made or made larger); none for a copy larger
    // than MostPixels or where SDL cannot make it.
    SDL_Texture* Holding(int width, int height);
    // Lets it go after a frame that asked nothing of it.
    void EndFrame();

private:
    void Release();

    SDL_Renderer* _renderer;
    std::uint32_t _format;
    int _access;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
    bool _used = false;
};

}  // namespace platform
