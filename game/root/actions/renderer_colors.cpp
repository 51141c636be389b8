/*
 * Gives sprite renderers and material-based renderers the same pair of colour calls, chosen by
 * overload on the static type of the argument.
 */
#include "game/root/actions/renderer_colors.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sprites/SpriteRenderer.hpp"

namespace Alpha {

platform::Color RendererColor(const platform::SpriteRenderer& renderer) {
    return renderer.Color();
}

void SetRendererColor(platform::SpriteRenderer& renderer, platform::Color color) {
    renderer.SetColor(color);
}

platform::Color RendererColor(const platform::Renderer& renderer) {
    const auto material = renderer.SharedMaterial();
    // White gives a colour action a defined start value even when there is no material to write
    // to.
    return material ? material->Color() : platform::Color::White();
}

void SetRendererColor(platform::Renderer& renderer, platform::Color color) {
    if (const auto material = renderer.SharedMaterial()) {
        material->SetColor(color);
    }
}

}  // namespace Alpha
