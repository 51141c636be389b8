#include "ui/effects/ScreenWater.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/SystemInfo.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/generated_textures.hpp"

namespace Alpha {

namespace {

// Texels of the generated flow and mask textures on each side.
constexpr int WaterTextureSize = 64;

}  // namespace

ScreenWater& ScreenWater::AddTo(platform::SceneObject& camera) {
    auto& water = camera.AddComponent<ScreenWater>();
    water.shaderRGB = WaterShader;
    // Their pixels are made when the film is first drawn: every run starts with this
    // camera, and most never see rain.
    water.WaterFlows = platform::GeneratedTexture(WaterTextureSize, WaterTextureSize,
                                                  [] { return platform::WaterFlows(WaterTextureSize); });
    water.WaterMask = platform::GeneratedTexture(WaterTextureSize, WaterTextureSize,
                                                 [] { return platform::WaterMask(WaterTextureSize); });
    water.SetEnabled(false);
    return water;
}

platform::Material& ScreenWater::material() {
    if (!m_MaterialRGB) {
        m_MaterialRGB = std::make_shared<platform::Material>(shaderRGB);
        m_MaterialRGB->SetDontSave(true);
    }
    return *m_MaterialRGB;
}

void ScreenWater::Start() {
    _usable = false;
    if (!platform::SystemInfo::SupportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    if (shaderRGB.empty()) {
        platform::Log::Error("Sat shaders are not set up! Disabling saturation effect.");
        SetEnabled(false);
        return;
    }
    if (!platform::SystemInfo::IsShaderSupported(shaderRGB)) {
        SetEnabled(false);
        return;
    }
    _usable = true;
}

void ScreenWater::OnDisable() {
    if (m_MaterialRGB) {
        m_MaterialRGB->Destroy();
        m_MaterialRGB.reset();
    }
}

void ScreenWater::OnRenderImage(const std::shared_ptr<platform::Texture>& source, platform::Texture& destination) {
    if (!_usable) {
        // Enabled again after it switched itself off: the image stays as it is.
        destination.MutablePixels() = source->Pixels();
        destination.Apply();
        return;
    }
    platform::Material& water = material();
    water.SetTexture("_Splat", WaterFlows);
    water.SetTexture("_Flow", WaterMask);
    water.SetFloat("_Speed", Speed);
    water.SetFloat("_Intens", Intens);
    platform::Graphics::Blit(source, destination, water);
}

}  // namespace Alpha
