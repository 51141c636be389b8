#pragma once

#include "ui/text/LabelMaterialCache.hpp"
#include "ui/text/TextLabelBase.hpp"

namespace Alpha {

// The component that draws the game's text: one mesh of glyph quads (with optional eight
// outline copies and a drop shadow under the text) in a dynamic font, wrapped and aligned
// by its settings (TextLabelBase). Text controls (KText) and the skewed label sit on it,
// and screens add it to their own objects.
//
// Materials: every label of a font at full opacity (an alpha of 1 or more) shares one
// material, named after the font and kept for the life of the process; a label with a
// lower alpha owns a private copy (empty name) whose "_AlphaColor" carries the alpha,
// clamped to 0..1, and destroys it when it returns to full opacity or is destroyed.
class TextLabel : public TextLabelBase {
public:
    static constexpr const char* SHADER = LabelMaterialCache::Shader;

    TextLabel();

    // The shared materials of this family; tests empty it between cases.
    static LabelMaterialCache& CachedMaterials();

    std::shared_ptr<platform::Material> FindMaterial(const platform::DynamicFont* font);
    std::shared_ptr<platform::Material> CreateMaterial(const platform::DynamicFont* font, bool addToCache);
    // Shared materials are known by their name: they carry their font's.
    bool ContainMaterial(const platform::Material* material) const override;

protected:
    void UpdateMaterial() override;
};

}  // namespace Alpha
