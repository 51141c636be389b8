#pragma once

#include "ui/meshes/GradientMesh.hpp"

namespace Alpha {

// A frame flat in the middle that shades towards its border over a band of fixed width,
// its corners rounded by the radial material: a 4 x 4 grid inset by BoundSize from the
// edges of ContentSize plus an outer ring. Its sizes are stored values of scene assets.
class ShurikenGradient : public GradientMesh {
public:
    static constexpr const char* MaterialAsset = "Materials/RadialGradient";

    // Inset of the shading band from each edge of ContentSize.
    platform::Vector2 BoundSize{50.0f, 50.0f};
    // Width (x) and height (y) of the shading band.
    platform::Vector2 GradientSize{100.0f, 100.0f};

protected:
    void RebuildMesh(bool force) override;
    // Sets the colours and the opacity; the material's own "_spread" stays.
    void UpdateMaterial(bool force) override;
};

}  // namespace Alpha
