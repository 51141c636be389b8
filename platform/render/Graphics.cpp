/*
 * Gathers the meshes asked for in one frame in a single static list, and draws or copies one
 * texture into another. DrawMesh adds to the list and FrameDraws hands it out, both through
 * Current, which first drops what no longer counts. Blit keeps nothing here: it passes the work to
 * the running renderer or copies the pixels.
 */
#include "platform/render/Graphics.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MaterialPropertyBlock.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

namespace {

std::int64_t FrameNow() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Time().FrameCount() : 0;
}

}  // namespace

bool ImmediateDraw::SeenBy(const Camera& viewer) const {
    return (camera == nullptr || camera == &viewer) && viewer.SeesLayer(layer);
}

std::vector<ImmediateDraw>& Graphics::Current() {
    static std::vector<ImmediateDraw> draws;
    const std::int64_t frame = FrameNow();
    // The list is emptied before the first draw of another frame joins it, so its front draw tells
    // the frame of them all.
    if (!draws.empty() && draws.front().frame != frame) {
        draws.clear();
    }
    // A mesh destroyed since it was asked for draws nothing (its engine may have gone).
    std::erase_if(draws, [](const ImmediateDraw& draw) { return !draw.mesh->IsAlive(); });
    return draws;
}

void Graphics::DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                        std::shared_ptr<const Material> material, int layer, const Camera* camera,
                        int subMeshIndex, const MaterialPropertyBlock* properties, int sortingOrder) {
    if (!mesh || !material || subMeshIndex != 0) {
        return;
    }
    if (properties != nullptr && !properties->IsEmpty()) {
        // The block's values go into a copy, so that nothing else drawn with the shared material
        // takes them on.
        auto copy = std::make_shared<Material>(*material);
        properties->ApplyTo(*copy);
        material = std::move(copy);
    }
    Current().push_back({std::move(mesh), matrix, std::move(material), layer, camera, sortingOrder, FrameNow()});
}

// The reference is to the static list itself: a later DrawMesh or FrameDraws may move or drop its
// draws.
const std::vector<ImmediateDraw>& Graphics::FrameDraws() {
    return Current();
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, Texture& destination, const Material& material) {
    if (RenderSystem* renderer = RenderSystem::Current()) {
        renderer->Effects().Blit(source, destination, material);
    } else if (source) {
        destination.MutablePixels() = source->Pixels();
        destination.Apply();
    }
}

}  // namespace platform
