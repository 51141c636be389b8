#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::test {

// What the tests of the SDL device's software drawing share: quads and pictures to draw, and
// SDL's own drawing of the same to hold the device's pictures against.

inline constexpr Color32 White{255, 255, 255, 255};

// The four corners of a rectangle with uvs (u0, v0) at its upper left and (u1, v1) at its
// lower right: upper left, upper right, lower right, lower left.
inline std::array<RenderVertex, 4> Corners(float x0, float y0, float x1, float y1, float u0 = 0.0f, float v0 = 0.0f,
                                           float u1 = 1.0f, float v1 = 1.0f, Color32 c = White) {
    return {RenderVertex{x0, y0, c, u0, v0}, RenderVertex{x1, y0, c, u1, v0}, RenderVertex{x1, y1, c, u1, v1},
            RenderVertex{x0, y1, c, u0, v1}};
}

// The corners as two triangles sharing the upper-left to lower-right diagonal.
inline void AddQuad(DrawList& list, const Texture* texture, const std::array<RenderVertex, 4>& corners) {
    const int indices[] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(texture, list.AddVertices(corners), indices);
}

// Draws the texture over the whole of the device, as the ground the drawing under test lies on.
inline void DrawGround(RenderDevice& device, const Texture& ground) {
    DrawList under;
    AddQuad(under, &ground, Corners(0.0f, 0.0f, static_cast<float>(device.Width()), static_cast<float>(device.Height())));
    device.Draw(under);
}

// A picture of `width` x `height` texels that differ from their neighbours; see-through
// ones run through every alpha, wholly clear and wholly opaque among them.
inline std::vector<Color32> Pattern(int width, int height, bool seeThrough, int seed) {
    std::vector<Color32> texels;
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(seed + 1);
    for (int i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        const auto alpha = static_cast<std::uint8_t>(seeThrough ? (i * 37) % 256 : 255);
        texels.push_back({static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), alpha});
    }
    return texels;
}

// The largest difference of one channel between two pictures of one size.
inline int LargestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.Bytes().size(); ++i) {
        largest = std::max(largest, std::abs(int{a.Bytes()[i]} - int{b.Bytes()[i]}));
    }
    return largest;
}

// SDL's software renderer alone, drawing over a copy of `ground` what a test then draws with
// it: the picture the device's drawing is held against. Owns the textures it makes.
class SdlReference {
public:
    explicit SdlReference(const Image& ground)
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, ground.Width(), ground.Height(), 32, SDL_PIXELFORMAT_RGBA32)),
          _width(ground.Width()), _height(ground.Height()) {
        std::memcpy(_surface->pixels, ground.Data(), ground.Bytes().size());
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    ~SdlReference() {
        for (SDL_Texture* texture : _textures) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    SdlReference(const SdlReference&) = delete;
    SdlReference& operator=(const SdlReference&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    // A texture of the texels (width x height, RGBA), sampled as `filter` says and blended;
    // none when SDL cannot make it.
    SDL_Texture* MakeTexture(int width, int height, const void* texels, FilterMode filter) {
        SDL_Texture* texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture != nullptr) {
            _textures.push_back(texture);
            SDL_UpdateTexture(texture, nullptr, texels, width * 4);
            SDL_SetTextureScaleMode(texture, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        return texture;
    }
    void SetClip(const std::optional<RectInt>& clip) {
        if (clip) {
            const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
            SDL_RenderSetClipRect(_renderer, &rect);
        }
    }
    // What SDL painted.
    Image Picture() {
        SDL_RenderPresent(_renderer);
        Image picture(_width, _height);
        std::memcpy(picture.Data(), _surface->pixels, picture.Bytes().size());
        return picture;
    }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer = nullptr;
    int _width;
    int _height;
    std::vector<SDL_Texture*> _textures;
};

}  // namespace platform::test
