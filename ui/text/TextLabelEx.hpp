#pragma once

#include "platform/engine/Matrix4x4.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/MaterialPropertyBlock.hpp"
#include "ui/text/TextLabel.hpp"

#include <memory>

namespace Alpha {

// A text label drawn sheared, for slanted buttons and captions. It builds its mesh as a
// plain label does, but its renderer stays disabled: each frame it draws the mesh itself
// (Graphics::DrawMesh) with the object's world matrix in which the entry shearing x by y
// is replaced by Skew.x and the one shearing y by x by Skew.y. Those entries are not
// scaled by the object's scale, and whatever rotation they held is lost: skewed labels
// are placed without rotation.
class TextLabelEx : public TextLabel {
public:
    // x: the shear of x by y; y: the shear of y by x.
    platform::Vector2 Skew;

    // Empty, made on first use and given to every draw.
    platform::MaterialPropertyBlock& MaterialPropertyBlock();
    // The matrix the mesh is drawn with this frame.
    platform::Matrix4x4 SkewedMatrix() const;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<platform::MaterialPropertyBlock> _materialPropertyBlock;
};

}  // namespace Alpha
