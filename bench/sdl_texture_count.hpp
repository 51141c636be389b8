#pragma once

#include <cstddef>

// The SDL textures the program holds, whatever made them: uploads, off-screen targets, the
// copies the software renderer keeps ready, scratch textures. SDL lists none of them, so
// the benchmark that needs the figure links this in: it stands in for SDL_CreateTexture and
// SDL_DestroyTexture and hands each call on to SDL's own.
namespace bench {

struct SdlTextureCount {
    std::size_t textures = 0;
    // Width x height x 4 bytes each: every format the program makes them in is 32-bit.
    double bytes = 0.0;
};

SdlTextureCount SdlTexturesHeld();

}  // namespace bench
