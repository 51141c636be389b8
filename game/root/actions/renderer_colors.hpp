#pragma once

#include "platform/engine/Color.hpp"

namespace platform {
class Renderer;
class SpriteRenderer;
}  // namespace platform

// The colour that renderer targets (of both libraries) animate. A sprite renderer has its
// own; any other renderer's is the main colour of its shared material, so every renderer
// sharing that material changes with it (without a material it reads as white and writes
// go nowhere).
namespace Alpha {

platform::Color RendererColor(const platform::SpriteRenderer& renderer);
void SetRendererColor(platform::SpriteRenderer& renderer, platform::Color color);
platform::Color RendererColor(const platform::Renderer& renderer);
void SetRendererColor(platform::Renderer& renderer, platform::Color color);

}  // namespace Alpha
