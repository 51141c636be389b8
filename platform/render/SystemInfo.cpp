/*
 * Answers what can be drawn by asking the current render system or the material programs at each
 * call; nothing is cached here.
 */
#include "platform/render/SystemInfo.hpp"

#include "platform/render/RenderSystem.hpp"
#include "platform/render/material_programs.hpp"

namespace platform {

bool SystemInfo::SupportsImageEffects() {
    RenderSystem* renderer = RenderSystem::Current();
    return renderer != nullptr && renderer->Effects().Supported();
}

bool SystemInfo::IsShaderSupported(const std::string& shader) {
    return HasMaterialProgram(shader);
}

}  // namespace platform
