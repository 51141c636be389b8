/*
 * Stores a material's shader name, keywords and named values, and raises a version number when
 * they are set. DerivedTexture compares that number with the one its kept texture was made at to
 * decide whether to make it again, so a new setter must raise it too.
 */
#include "platform/render/Material.hpp"

#include "platform/render/Texture.hpp"

#include <utility>

namespace platform {

Material::Material(std::string shader) : _shader(std::move(shader)) {}

// The version and derived texture are not copied, so the copy makes its own; the property textures
// themselves are shared.
Material::Material(const Material& source)
    : RenderAsset(source.Name()),
      _shader(source._shader),
      _colors(source._colors),
      _floats(source._floats),
      _textures(source._textures),
      _keywords(source._keywords) {}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

void Material::SetColor(const std::string& name, platform::Color color) {
    _colors[name] = color;
    ++_version;
}

platform::Color Material::GetColor(const std::string& name) const {
    const auto it = _colors.find(name);
    return it != _colors.end() ? it->second : platform::Color::White();
}

void Material::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
    ++_version;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const auto it = _floats.find(name);
    return it != _floats.end() ? it->second : fallback;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    _textures[name] = std::move(texture);
    ++_version;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const auto it = _textures.find(name);
    // A destroyed texture keeps its entry, so HasProperty still reports the name.
    if (it == _textures.end() || !it->second || !it->second->IsAlive()) {
        return nullptr;
    }
    return it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return _colors.contains(name) || _floats.contains(name) || _textures.contains(name);
}

void Material::EnableKeyword(const std::string& keyword) {
    // Only a keyword that was not yet set raises the version, whereas the value setters raise it
    // even for an equal value.
    if (_keywords.insert(keyword).second) {
        ++_version;
    }
}

void Material::DisableKeyword(const std::string& keyword) {
    if (_keywords.erase(keyword) != 0) {
        ++_version;
    }
}

const Texture* Material::DerivedTexture(
    const std::function<std::shared_ptr<Texture>(const Material&)>& make) const {
    // A null result from `make` is not remembered, so the next call tries again.
    if (!_derived || _derivedVersion != _version) {
        _derived = make(*this);
        _derivedVersion = _version;
    }
    return _derived.get();
}

void Material::ReleaseData() {
    _textures.clear();
    _derived.reset();
}

}  // namespace platform
