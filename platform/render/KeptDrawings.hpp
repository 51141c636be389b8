#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/PointPlacement.hpp"
#include "platform/render/material_programs.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// What each renderer drew in each camera's list, told by its mesh and material at the
// versions they had and its placement, for the programs whose triangles depend on nothing
// else (DrawsFromItsInputs). While those stay as they were, an item the list still holds
// where it is put (its DrawList::ItemStamp the one put there), as a frame builds the list
// again, stands as it is: it is neither drawn nor compared, however the items before it
// changed in place; one that painted nothing is left out again. The dearer programs' drawings
// (KeepsItsDrawing) are kept besides, so that a list that no longer holds one has it copied
// rather than drawn again, at no cost of placing its points either.
class KeptDrawings {
public:
    // Puts the renderer's item as item `at` of `list` (DrawList::PutItem), ended with the
    // renderer as its producer: left as it stands where it still does, else the kept drawing
    // where `keep` asks for one and it still stands, else drawn by `program` from the mesh's
    // points so placed (and kept, with `keep`); none where it paints nothing
    // (DrawList::ItemPaints), or where its points all lie outside `within` (given where the
    // program draws within its points: DrawsWithinItsPoints), when the answer is false.
    bool Draw(std::uint64_t camera, std::uint64_t renderer, const Mesh& mesh, const Material& material,
              const PointPlacement& placement, MaterialProgram program, bool keep, const RectInt* within,
              DrawList& list, int at);
    // Ends the camera's list: forgets what its renderers not drawn since the last call had
    // drawn.
    void EndList(std::uint64_t camera);

private:
    struct Kept {
        std::uint64_t mesh = 0;
        std::uint64_t meshVersion = 0;
        std::uint64_t material = 0;
        std::uint64_t materialVersion = 0;
        PointPlacement placement;
        // The area its points were found outside of or not.
        std::optional<RectInt> within;
        // Kept drawings only.
        DrawList drawn;
        // The stamp of the item put in the list (DrawList::ItemStamp).
        std::uint64_t put = 0;
        // Whether the drawing paints anything, so that it was put there.
        bool paints = false;
        bool used = false;
    };

    using Entry = std::map<std::pair<std::uint64_t, std::uint64_t>, Kept>::value_type;
    // Per camera, the entries of its last list's renderers in the order they came, and those
    // of the list under way: a list that comes in the same order finds each without a search.
    struct Order {
        std::uint64_t camera = 0;
        std::vector<Entry*> last;
        std::vector<Entry*> now;
    };

    // The renderer's entry, noted in the camera's order.
    Kept& Find(std::uint64_t camera, std::uint64_t renderer);
    Order& OrderOf(std::uint64_t camera);

    // By camera and renderer.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Kept> _kept;
    std::vector<Order> _orders;
    // Kept to reuse their storage.
    std::vector<Vector2> _points;
    DrawList _item;
};

}  // namespace platform
