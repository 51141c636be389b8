#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/PointPlacement.hpp"
#include "platform/render/material_programs.hpp"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform {

// What the dearer material programs (KeepsItsDrawing) drew for each renderer in each camera,
// kept while the renderer's mesh and material stay at the versions they had and its
// placement stays as it was: the program's triangles depend on nothing else, so they are
// copied rather than drawn again, and a kept one costs no placing of its points either.
class KeptDrawings {
public:
    // Puts the renderer's item as item `at` of `list` (DrawList::PutItem), ended with the
    // renderer as its producer: the kept one when it still stands, else drawn by `program`
    // from the mesh's points so placed, and kept.
    void Draw(std::uint64_t camera, std::uint64_t renderer, const Mesh& mesh, const Material& material,
              const PointPlacement& placement, MaterialProgram program, DrawList& list, int at);
    // Forgets what the camera's renderers not drawn since the last call had drawn.
    void EndList(std::uint64_t camera);

private:
    struct Kept {
        std::uint64_t mesh = 0;
        std::uint64_t meshVersion = 0;
        std::uint64_t material = 0;
        std::uint64_t materialVersion = 0;
        PointPlacement placement;
        DrawList drawn;
        bool used = false;
    };

    // By camera and renderer.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Kept> _kept;
    // Kept to reuse its storage.
    std::vector<Vector2> _points;
};

}  // namespace platform
