/*
 * Draws a label's mesh by hand under a sheared matrix. Each frame the plain label's update runs
 * first, then the draw takes its material and sorting order from a renderer that stays disabled
 * and serves only as their holder.
 */
#include "ui/text/TextLabelEx.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Mesh.hpp"

namespace Alpha {

platform::MaterialPropertyBlock& TextLabelEx::MaterialPropertyBlock() {
    if (!_materialPropertyBlock) {
        _materialPropertyBlock = std::make_unique<platform::MaterialPropertyBlock>();
    }
    return *_materialPropertyBlock;
}

platform::Matrix4x4 TextLabelEx::SkewedMatrix() const {
    platform::Matrix4x4 matrix = transform().LocalToWorldMatrix();
    matrix(0, 1) = Skew.x;
    matrix(1, 0) = Skew.y;
    return matrix;
}

// Otherwise the renderer would draw the same mesh a second time, without the shear.
void TextLabelEx::Start() {
    if (platform::MeshRenderer* r = renderer()) {
        r->SetEnabled(false);
    }
}

void TextLabelEx::Update() {
    TextLabel::Update();
    platform::MeshRenderer* r = renderer();
    // The mesh is null until the label's first build.
    if (!_mesh || r == nullptr) {
        return;
    }
    platform::Graphics::DrawMesh(_mesh, SkewedMatrix(), r->SharedMaterial(), Object().Layer(), nullptr, 0,
                                 &MaterialPropertyBlock(), r->SortingOrder());
}

}  // namespace Alpha
