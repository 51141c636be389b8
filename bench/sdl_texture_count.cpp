/*
 * Defines two SDL functions under their own names, so the program's calls land here first and are
 * then forwarded to the next definition the dynamic linker knows. A map of live textures to their
 * sizes and a running byte total are updated on the way, both under one mutex.
 */
#include "bench/sdl_texture_count.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_lock;
std::unordered_map<SDL_Texture*, double> g_held;
double g_bytes = 0.0;

template <class F>
F Next(const char* name) {
    // RTLD_NEXT starts the search after this module; an ordinary lookup could find the wrapper
    // itself and recurse without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto create = Next<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    SDL_Texture* made = create(renderer, format, access, w, h);
    if (made != nullptr) {
        const double bytes = 4.0 * w * h;
        const std::lock_guard<std::mutex> hold(g_lock);
        // A renderer destroyed frees its textures inside SDL, which may hand out their
        // addresses again.
        double& held = g_held[made];
        // A new address starts at 0 and adds its full size; a reused one adds the difference, so
        // 1,600 bytes over a stale 400 add 1,200.
        g_bytes += bytes - held;
        held = bytes;
    }
    return made;
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto destroy = Next<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    {
        // The entry goes before SDL frees the texture: afterwards another thread could be given
        // the same address, and its fresh entry would be erased.
        const std::lock_guard<std::mutex> hold(g_lock);
        if (const auto held = g_held.find(texture); held != g_held.end()) {
            g_bytes -= held->second;
            g_held.erase(held);
        }
    }
    destroy(texture);
}

namespace bench {

SdlTextureCount SdlTexturesHeld() {
    const std::lock_guard<std::mutex> hold(g_lock);
    return {g_held.size(), g_bytes};
}

}  // namespace bench
