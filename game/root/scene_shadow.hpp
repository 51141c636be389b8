#pragma once

namespace platform {
class Resources;
}  // namespace platform

namespace Alpha {

// The shadow strip the vertical scene switch lays along the old scene's top edge: a dark
// band 1 unit wide (centred on x) and VerticalSceneTranslator::ShadowHeight units high
// above y = 0, fading out upwards; the translator scales it to the visible width.
inline constexpr const char* SceneShadowAsset = "SceneShadow";

void RegisterSceneShadow(platform::Resources& resources);

}  // namespace Alpha
