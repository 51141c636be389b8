#pragma once

#include <string>

namespace platform {

// What the device running the engine can draw.
class SystemInfo {
public:
    // Whether cameras' image effects run: a render system is drawing on a device that can
    // also draw off-screen.
    static bool SupportsImageEffects();
    // Whether a material program exists for the shader.
    static bool IsShaderSupported(const std::string& shader);
};

}  // namespace platform
