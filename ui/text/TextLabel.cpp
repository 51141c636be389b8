#include "ui/text/TextLabel.hpp"

#include "platform/render/Material.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <algorithm>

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

bool TextLabel::ContainMaterial(const platform::Material* material) const {
    return material != nullptr && material->IsAlive() && !material->Name().empty();
}

void TextLabel::UpdateMaterial() {
    platform::MeshRenderer* r = renderer();
    if (r == nullptr) {
        return;
    }
    const std::shared_ptr<platform::Material> current = r->SharedMaterial();
    const bool shared = ContainMaterial(current.get());
    // After a font change the material in use may still sample the previous font.
    const bool ofFont = current && current->MainTex() == FontTexture();
    if (_color.a >= 1.0f) {
        if (shared && ofFont) {
            return;
        }
        if (current && !shared) {
            DestroyMaterial(current);
        }
        std::shared_ptr<platform::Material> material = FindMaterial(_font.get());
        r->SetSharedMaterial(material ? material : CreateMaterial(_font.get(), true));
        return;
    }
    if (!current || shared || !ofFont) {
        if (current && !shared) {
            DestroyMaterial(current);
        }
        r->SetSharedMaterial(CreateMaterial(_font.get(), false));
    }
    if (const std::shared_ptr<platform::Material> material = r->SharedMaterial()) {
        material->SetFloat("_AlphaColor", std::clamp(_color.a, 0.0f, 1.0f));
    }
}

}  // namespace Alpha
