/*
 * Gives the label base its white starting colour, one material cache for all labels of this class,
 * and the rule that separates shared materials from private ones.
 */
#include "ui/text/TextLabel.hpp"

#include "platform/render/Material.hpp"
#include "platform/sprites/DynamicFont.hpp"


namespace Alpha {

TextLabel::TextLabel() : TextLabelBase(Rules{platform::Color::White()}) {}

LabelMaterialCache& TextLabel::CachedMaterials() {
    static LabelMaterialCache cache;
    return cache;
}

std::shared_ptr<platform::Material> TextLabel::FindMaterial(const platform::DynamicFont* font) {
    return CachedMaterials().Find(font);
}

std::shared_ptr<platform::Material> TextLabel::CreateMaterial(const platform::DynamicFont* font,
                                                              bool addToCache) {
    return CachedMaterials().Create(font, addToCache);
}

// A null, destroyed or unnamed material counts as private, and the base may then destroy it.
bool TextLabel::ContainMaterial(const platform::Material* material) const {
    return material != nullptr && material->IsAlive() && !material->Name().empty();
}

void TextLabel::UpdateMaterial() {
    const std::shared_ptr<platform::Material> material = SelectMaterial(CachedMaterials());
    // Below full alpha SelectMaterial returns a private copy, so this value never reaches a shared
    // material.
    if (material && _color.a < 1.0f) {
        material->SetFloat("_AlphaColor", DrawnAlpha());
    }
}

}  // namespace Alpha
