#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/RenderAsset.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform {

class Texture;

// How a mesh is turned into pixels: the name of its shader, which picks the material
// program that draws it (material_programs.hpp), and named colour, float and texture
// properties ("_color1", "_opacity", "_AlphaColor", ...). The main colour and the main
// texture are the properties "_Color" and "_MainTex". Copies made with the copy
// constructor are new materials with the same shader and values; components copy a named
// material asset so that their settings reach them alone.
class Material : public RenderAsset {
public:
    static constexpr const char* MainColor = "_Color";
    static constexpr const char* MainTexture = "_MainTex";
    static constexpr const char* DefaultShader = "Sprites/Default";

    explicit Material(std::string shader = DefaultShader);
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader);

    platform::Color Color() const { return GetColor(MainColor); }
    void SetColor(platform::Color color) { SetColor(MainColor, color); }
    std::shared_ptr<Texture> MainTex() const { return GetTexture(MainTexture); }
    void SetMainTex(std::shared_ptr<Texture> texture) { SetTexture(MainTexture, std::move(texture)); }

    void SetColor(const std::string& name, platform::Color color);
    // Unset colours read as white (the main colour too).
    platform::Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Unset floats read as `fallback`.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // Null when unset or destroyed.
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // Shader keywords pick a variant of the material's program ("ALPHASCALEFX"); a
    // program without variants draws them all alike.
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.contains(keyword); }

    // Grows with every change, so that what a program derives from the values (a
    // generated texture) is made again only when they change.
    std::uint64_t Version() const { return _version; }

    // A texture derived from the material's values by its program, kept with the material
    // and made again by `make` whenever the values have changed since.
    const Texture* DerivedTexture(const std::function<std::shared_ptr<Texture>(const Material&)>& make) const;

protected:
    void ReleaseData() override;

private:
    std::string _shader;
    std::map<std::string, platform::Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    std::set<std::string> _keywords;
    std::uint64_t _version = 1;
    mutable std::shared_ptr<Texture> _derived;
    mutable std::uint64_t _derivedVersion = 0;
};

}  // namespace platform
