#pragma once

#include "platform/engine/Matrix4x4.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;

// A mesh to draw in the current frame only, as if a renderer drew it (Graphics::DrawMesh).
struct ImmediateDraw {
    std::shared_ptr<const Mesh> mesh;
    // From the mesh's space to the world.
    Matrix4x4 matrix;
    std::shared_ptr<const Material> material;
    int layer = 0;
    // Null: every camera that sees the layer.
    const Camera* camera = nullptr;
    int sortingOrder = 0;
    std::int64_t frame = 0;

    bool SeenBy(const Camera& viewer) const;
    // The world z the draw sorts by, as a renderer sorts by its object's.
    float Z() const { return matrix(2, 3); }
};

// Immediate drawing: meshes drawn in the frame they are asked for without a renderer, for
// components that place their mesh with a matrix of their own (a sheared label). Ask
// before the frame is drawn (in Update or LateUpdate); each camera that sees the draw's
// layer sorts it with the frame's renderers. Draws of earlier frames are dropped.
class Graphics {
public:
    // Meshes have a single sub-mesh here: any other index draws nothing. A non-empty
    // property block draws through a copy of the material carrying its values.
    static void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                         std::shared_ptr<const Material> material, int layer, const Camera* camera = nullptr,
                         int subMeshIndex = 0, const MaterialPropertyBlock* properties = nullptr,
                         int sortingOrder = 0);
    // Draws `source` through `material` (as its main texture) into the whole of
    // `destination`: an image effect's copy of the camera's image. Without a renderer that
    // can draw off-screen the pixels are copied unchanged. Materials have one pass here.
    static void Blit(const std::shared_ptr<Texture>& source, Texture& destination, const Material& material);
    // The draws asked for in the running engine's current frame, in the order asked.
    static const std::vector<ImmediateDraw>& FrameDraws();

private:
    static std::vector<ImmediateDraw>& Current();
};

}  // namespace platform
