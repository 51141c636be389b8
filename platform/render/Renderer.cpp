/*
 * Tracks which material a renderer draws with and, through one flag, whether the renderer must
 * destroy it when it is replaced or the component is destroyed.
 */
#include "platform/render/Renderer.hpp"

#include "platform/render/Material.hpp"

#include <utility>

namespace platform {

std::shared_ptr<platform::Material> Renderer::SharedMaterial() const {
    return _material && _material->IsAlive() ? _material : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<platform::Material> material) {
    // Setting the material already held keeps the ownership flag, so the renderer's own material
    // is not destroyed and then kept.
    if (material == _material) {
        return;
    }
    if (_ownsMaterial && _material) {
        _material->Destroy();
    }
    _material = std::move(material);
    _ownsMaterial = false;
}

std::shared_ptr<platform::Material> Renderer::Material() {
    // An owned material that was destroyed elsewhere counts as none, so a default one replaces it.
    if (!_ownsMaterial || !SharedMaterial()) {
        const std::shared_ptr<platform::Material> shared = SharedMaterial();
        _material =
            shared ? std::make_shared<platform::Material>(*shared) : std::make_shared<platform::Material>();
        _ownsMaterial = true;
    }
    return _material;
}

void Renderer::SetMaterial(std::shared_ptr<platform::Material> material) {
    SetSharedMaterial(std::move(material));
    _ownsMaterial = _material != nullptr;
}

void Renderer::OnDestroy() {
    if (_ownsMaterial && _material) {
        _material->Destroy();
    }
    _material.reset();
}

}  // namespace platform
