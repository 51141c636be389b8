#pragma once

#include "platform/render/ImageEffect.hpp"

#include <memory>
#include <string>

namespace platform {
class Material;
class SceneObject;
class Texture;
}  // namespace platform

namespace Alpha {

// The water film over the camera's image while it rains: a post-processing step on the
// root camera's object that distorts the image through the water shader. Rain enables it,
// drives its strength (Intens) and disables it again; it is off while no rain falls.
// Without image effects, without its shader or with a shader the device cannot draw it
// switches itself off when it starts, and from then on leaves the image as it is.
class ScreenWater : public platform::ImageEffect {
public:
    static constexpr const char* WaterShader = "ImageEffects/ScreenWater";

    // Adds a disabled ScreenWater to the camera's object with the water shader and the
    // generated flow and mask textures, as the root camera carries it.
    static ScreenWater& AddTo(platform::SceneObject& camera);

    // The water shader's name; empty: none.
    std::string shaderRGB;
    std::shared_ptr<platform::Texture> WaterFlows;
    std::shared_ptr<platform::Texture> WaterMask;
    // Scroll of the flows, in uv per second.
    float Speed = -0.17f;
    // The strength; Rain keeps it between 0 and 0.08.
    float Intens = -0.04f;

    // Made from shaderRGB on first use; never saved with the scene.
    platform::Material& material();
    const std::shared_ptr<platform::Material>& Material() const { return m_MaterialRGB; }

    void OnRenderImage(const std::shared_ptr<platform::Texture>& source, platform::Texture& destination) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<platform::Material> m_MaterialRGB;
    bool _usable = false;
};

}  // namespace Alpha
