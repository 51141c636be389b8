#pragma once

#include <memory>

namespace platform {
class Texture;
}

namespace Alpha::Help {

// A 1 x 1 opaque white ARGB texture, made on first use and kept (made again once the kept
// one is destroyed): the main texture of the procedural meshes' materials.
std::shared_ptr<platform::Texture> GetTexture();

}  // namespace Alpha::Help
