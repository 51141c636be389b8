#pragma once

#include "platform/engine/Color.hpp"

#include <map>
#include <string>

namespace platform {

class Material;

// Material values given to one immediate draw (Graphics::DrawMesh) over those of its
// material, without changing the material itself.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    void SetColor(const std::string& name, platform::Color color) { _colors[name] = color; }
    bool IsEmpty() const { return _floats.empty() && _colors.empty(); }
    void Clear();
    // Writes the block's values into `material`.
    void ApplyTo(Material& material) const;

private:
    std::map<std::string, float> _floats;
    std::map<std::string, platform::Color> _colors;
};

}  // namespace platform
