#pragma once

#include "platform/engine/Color.hpp"

namespace platform {
class MeshRenderer;
class SpriteRenderer;
}  // namespace platform

// The colour a renderer target animates. A mesh renderer's is the main colour of its
// shared material, so every renderer sharing that material changes with it; without a
// material it reads as white and writes go nowhere.
namespace Alpha {

platform::Color RendererColor(const platform::SpriteRenderer& renderer);
void SetRendererColor(platform::SpriteRenderer& renderer, platform::Color color);
platform::Color RendererColor(const platform::MeshRenderer& renderer);
void SetRendererColor(platform::MeshRenderer& renderer, platform::Color color);

}  // namespace Alpha
