#pragma once

#include "platform/backend/sdl/texel_shading.hpp"
#include "platform/engine/Color32.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class Image;

// Texels of one colour but for their alpha (a dot, a ramp) shade by their alpha alone: the
// triangle painter looks each pixel's shade up in a table made once for each particle's
// colour instead of working it out.
class FlatShades {
public:
    explicit FlatShades(const Image& texels);

    // Whether the texels are of one colour but for their alpha.
    bool Flat() const { return _flat; }
    // The shade of each texel alpha under one modulation (of the alphas the texels hold),
    // for flat texels. Inline where the table is made already: it is asked for every triangle.
    const std::array<ShadeKeep, 256>& By(Color32 modulation) {
        if (!_shadesMade || modulation != _shadesFor) {
            Make(modulation);
        }
        return _shades;
    }

private:
    void Make(Color32 modulation);

    const Image& _texels;
    bool _flat = false;
    std::vector<std::uint8_t> _alphas;
    std::array<ShadeKeep, 256> _shades{};
    Color32 _shadesFor;
    bool _shadesMade = false;
};

}  // namespace platform
