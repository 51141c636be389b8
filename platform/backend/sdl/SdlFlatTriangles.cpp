#include "platform/backend/sdl/SdlFlatTriangles.hpp"

#include "platform/backend/sdl/TriangleRows.hpp"
#include "platform/backend/sdl/sdl_screen.hpp"
#include "platform/backend/sdl/sdl_triangle_rules.hpp"
#include "platform/render/DamageArea.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

bool SdlFlatTriangles::Draw(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (indices.empty() || indices.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (indices[i + k] < 0 || static_cast<std::size_t>(indices[i + k]) >= vertices.size()) {
                return false;
            }
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[i + k])];
            if (v.color != vertices[static_cast<std::size_t>(indices[i])].color || v.color.a != 255 ||
                !(std::abs(v.x) < MaxCoordinate && std::abs(v.y) < MaxCoordinate)) {
                return false;
            }
        }
    }
    SDL_Surface* surface = StraightSurface(_renderer, _screen);
    if (surface == nullptr) {
        return false;
    }
    RectInt within{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        within = Intersection(within, {clip.x, clip.y, clip.w, clip.h});
    }
    // What SDL was given before lands first, beneath the triangles.
    SDL_RenderFlush(_renderer);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const RenderVertex& v0 = vertices[static_cast<std::size_t>(indices[i])];
        TriangleSetup setup;
        if (!SetUpTriangle(v0, vertices[static_cast<std::size_t>(indices[i + 1])],
                           vertices[static_cast<std::size_t>(indices[i + 2])], within, setup)) {
            continue;
        }
        const std::uint32_t color = SDL_MapRGBA(surface->format, v0.color.r, v0.color.g, v0.color.b, v0.color.a);
        TriangleRows rows(setup);
        for (int y = 0; y < setup.box.height; ++y, rows.NextRow()) {
            const std::int64_t first = rows.First();
            const std::int64_t last = rows.Last();
            if (first > last) {
                continue;
            }
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         static_cast<std::ptrdiff_t>(setup.box.y + y) * surface->pitch) +
                        setup.box.x;
            std::fill(row + first, row + last + 1, color);
        }
    }
    return true;
}

}  // namespace platform
