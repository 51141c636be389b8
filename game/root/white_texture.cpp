/*
 * Hands callers one shared texture from a function-local static, testing IsAlive because the
 * pointer can outlast the engine's own texture.
 */
#include "game/root/white_texture.hpp"

#include "platform/render/Texture.hpp"

namespace Alpha::Help {

std::shared_ptr<platform::Texture> GetTexture() {
    static std::shared_ptr<platform::Texture> kept;
    if (!kept || !kept->IsAlive()) {
        kept = std::make_shared<platform::Texture>(1, 1, platform::TextureFormat::ARGB32);
        kept->SetPixel(0, 0, platform::Color::White());
        kept->Apply();
    }
    return kept;
}

}  // namespace Alpha::Help
