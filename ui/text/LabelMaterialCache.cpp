/*
 * Keeps label materials in a list and finds them by the texture they draw. A caller tries Find
 * first and falls back to Create, because Create adds a new entry without checking for one that
 * already fits.
 */
#include "ui/text/LabelMaterialCache.hpp"

#include "platform/render/Material.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <algorithm>

namespace Alpha {

std::shared_ptr<platform::Material> LabelMaterialCache::Find(const platform::DynamicFont* font) {
    if (font == nullptr) {
        return nullptr;
    }
    // Comparing with the font's current texture means that an entry made over a former texture no
    // longer matches.
    const std::shared_ptr<platform::Texture> texture = font->Material()->MainTex();
    std::erase_if(_materials, [](const auto& material) { return !material->IsAlive(); });
    const auto it = std::find_if(_materials.begin(), _materials.end(),
                                 [&](const auto& material) { return material->MainTex() == texture; });
    return it != _materials.end() ? *it : nullptr;
}

std::shared_ptr<platform::Material> LabelMaterialCache::Create(const platform::DynamicFont* font,
                                                               bool addToCache) {
    if (font == nullptr) {
        return nullptr;
    }
    // The copy takes over the font material's texture, which is what Find later matches on.
    auto material = std::make_shared<platform::Material>(*font->Material());
    material->SetShader(Shader);
    material->SetDontSave(true);
    // TextLabel tells shared from private materials by this name, so a private copy must keep it
    // empty.
    material->SetName(addToCache ? font->Name() : std::string());
    if (addToCache) {
        _materials.push_back(material);
    }
    return material;
}

bool LabelMaterialCache::Contains(const platform::Material* material) const {
    return std::any_of(_materials.begin(), _materials.end(),
                       [&](const auto& entry) { return entry.get() == material; });
}

}  // namespace Alpha
