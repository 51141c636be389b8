#pragma once

#include <cstdint>

namespace platform {

// Rows of 32-bit pixels copied 1:1 from a texture onto a screen whose channels lie in the
// same order (the alpha, or an unused byte, in the top byte), each pixel as SDL's software
// renderer paints it; SdlScreenCopy draws with them.

// SDL's blend of straight alpha: where the texel's alpha is 0 the pixel is left as it is,
// where it is 255 the texel replaces it, else each byte becomes (t * a >> 8) + (p * (255 - a)
// >> 8), the texel's top byte counted as 255 (the screen's alpha, or unused byte, is blended
// towards opaque). Four or eight pixels at a time: SSE2, or AVX2 where the processor has it.
void BlendRow(const std::uint32_t* texels, std::uint32_t* pixels, int count);

// An opaque copy: the texels as they are, or with `keep` (0x00FFFFFF) only their colour,
// the top byte 0, as SDL copies a texture with alpha onto a screen without it. With such a
// `keep`, the texels may be the pixels themselves (cut in place).
void CopyRow(const std::uint32_t* texels, std::uint32_t* pixels, int count, std::uint32_t keep);

// SDL's blend of a texture tinted by `tint` (its colour bytes in the texels' order), as it
// blends a mirrored copy: each colour byte becomes t * m / 255, then, where the texel's alpha
// is below 255, that times a / 255; then each byte s + p * (255 - a) / 255, the top byte
// with a for s (all divisions rounded down), kept as `keep` keeps it (0x00FFFFFF: 0).
void TintBlendRow(const std::uint32_t* texels, std::uint32_t* pixels, int count, std::uint32_t tint,
                  std::uint32_t keep);

// Asks for a row of texels to come into the cache ahead of its reading.
void PrefetchRow(const std::uint32_t* texels, int count);

}  // namespace platform
