/*
 * Empties the block for reuse, or writes its values through the material's setters, so each value
 * written also raises that material's version.
 */
#include "platform/render/MaterialPropertyBlock.hpp"

#include "platform/render/Material.hpp"

namespace platform {

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
}

void MaterialPropertyBlock::ApplyTo(Material& material) const {
    for (const auto& [name, value] : _floats) {
        material.SetFloat(name, value);
    }
    for (const auto& [name, color] : _colors) {
        material.SetColor(name, color);
    }
}

}  // namespace platform
