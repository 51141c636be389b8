/*
 * Compares every texel's colour with the first one's at construction and, if they agree, lists the
 * alphas that occur. Make shades just those alphas, so table entries for other alphas hold nothing
 * useful.
 */
#include "platform/backend/sdl/FlatShades.hpp"

#include "platform/render/Image.hpp"

#include <cstddef>

namespace platform {

FlatShades::FlatShades(const Image& texels) : _texels(texels) {
    const std::uint8_t* t = _texels.Data();
    const std::size_t size = static_cast<std::size_t>(_texels.Width()) * _texels.Height() * 4;
    _flat = true;
    // A single texel or none passes as flat; with none, _alphas stays empty and Make never reads
    // t[0].
    for (std::size_t i = 4; i < size && _flat; i += 4) {
        _flat = t[i] == t[0] && t[i + 1] == t[1] && t[i + 2] == t[2];
    }
    if (_flat) {
        std::array<bool, 256> seen{};
        for (std::size_t i = 3; i < size; i += 4) {
            seen[t[i]] = true;
        }
        for (int alpha = 0; alpha < 256; ++alpha) {
            if (seen[static_cast<std::size_t>(alpha)]) {
                _alphas.push_back(static_cast<std::uint8_t>(alpha));
            }
        }
    }
}

void FlatShades::Make(Color32 modulation) {
    const std::uint8_t* t = _texels.Data();
    const Lanes by{modulation.r, modulation.g, modulation.b, modulation.a};
    for (const std::uint8_t alpha : _alphas) {
        const Lanes shade = Shade(Lanes{t[0], t[1], t[2], alpha}, by);
        // A shade alpha of 200 puts 55 in every lane of the second member.
        _shades[alpha] = {shade, Lanes{} + static_cast<std::uint16_t>(255 - shade[3])};
    }
    _shadesFor = modulation;
    _shadesMade = true;
}

}  // namespace platform
