#pragma once

#include <memory>
#include <vector>

namespace platform {
class DynamicFont;
class Material;
}  // namespace platform

namespace Alpha {

// The materials that full-opacity labels of one family share, one per font texture, kept
// for the life of the process (never destroyed by a label). Each label family has its own
// cache; tests empty it with Reset.
class LabelMaterialCache {
public:
    // The shader of every label material.
    static constexpr const char* Shader = "TextLabel/Alpha";

    // The first cached material over the font's glyph texture; entries destroyed elsewhere
    // are dropped on the way. Null without a font or a match.
    std::shared_ptr<platform::Material> Find(const platform::DynamicFont* font);
    // A copy of the font's material drawn with Shader and not saved with a scene. Cached
    // copies are named after the font; private ones have an empty name. Null without a
    // font.
    std::shared_ptr<platform::Material> Create(const platform::DynamicFont* font, bool addToCache);
    bool Contains(const platform::Material* material) const;
    std::size_t Size() const { return _materials.size(); }
    void Reset() { _materials.clear(); }

private:
    std::vector<std::shared_ptr<platform::Material>> _materials;
};

}  // namespace Alpha
