#pragma once

#include "platform/backend/sdl/OcclusionSet.hpp"
#include "platform/backend/sdl/OpaqueMiddles.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/TriangleCover.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// A list cut into the parts SDL's software renderer draws, and which of them are left out:
// those nothing of which is visible, and those wholly under a later large opaque quad.
// Kept from list to list to reuse its storage.
class SdlPartPlan {
public:
    // A batch's triangles as the software renderer draws them: a pair that makes an axis
    // quad, or a lone triangle; not drawn when nothing of it is visible or it lies wholly
    // under a later opaque quad.
    struct Part {
        std::size_t batch = 0;
        // Its first index among the list's.
        std::size_t first = 0;
        bool quad = false;
        bool drawn = true;
        AxisQuad axis;
        // Where later opaque quads cover part of a large quad: the rest of it, as
        // Uncovered()[cutFirst, cutFirst + cutCount), which a fill, a copy of it kept ready
        // or a 1:1 copy (whose pixels do not depend on where they are cut) draws alone.
        bool cut = false;
        std::size_t cutFirst = 0;
        std::size_t cutCount = 0;
        // For a triangle: what drawing after it paints over opaquely, as Over() gives it.
        std::size_t over = 0;
    };

    // Cuts the list into Parts(), uploading its textures, and leaves out those under `covers`
    // or under a later large opaque quad of the list, the opaque middle of a later pair of
    // triangles drawn at an angle (OpaqueInterior), or large rectangles within what later
    // opaque untextured triangles fill (TriangleCover), which `covers` then holds too. What
    // is large is a share of what is visible, or of a part of `screen` (all that the list is
    // drawn onto) where that is more: a small part of a frame drawn alone looks for no covers
    // of a few pixels.
    void Plan(const DrawList& list, OcclusionSet& covers, RectInt visible, RectInt screen, SdlUploads& uploads);
    // The areas the list's large opaque quads cover, as Plan finds them, each with the quad's
    // first index, from the last quad to the first, into `covers`; without cutting the list
    // into parts. Of what `covers` held, those before batch `firstBatch` stay (found for a
    // list whose batches before it were the same, with the same textures), and those of a
    // later batch `same` marks (one that was the same too); the rest go.
    void FindCovers(const DrawList& list, RectInt visible, SdlUploads& uploads,
                    std::vector<std::pair<std::size_t, RectInt>>& covers, std::size_t firstBatch,
                    const std::vector<char>& same = {});
    const std::vector<Part>& Parts() const { return _parts; }
    // The upload of the list's batch, none for an untextured one or one SDL cannot take.
    const SdlUploads::Upload* BatchUpload(std::size_t batch) const { return _batchUploads[batch]; }
    const std::vector<RectInt>& Uncovered() const { return _uncovered; }
    // What `covers` and the list paint over opaquely after the triangle part: its pixels
    // there need not be painted.
    std::span<const RectInt> Over(const Part& part) const {
        const std::size_t end = part.over + 1 < _overEnds.size() ? _overEnds[part.over + 1] : _overAreas.size();
        return std::span<const RectInt>(_overAreas).subspan(_overEnds[part.over], end - _overEnds[part.over]);
    }

private:
    std::vector<Part> _parts;
    std::vector<const SdlUploads::Upload*> _batchUploads;
    std::vector<RectInt> _uncovered;
    std::vector<RectInt> _pieceAreas;
    TriangleCover _triangleCover;
    std::vector<RectInt> _triangleCovers;
    OpaqueMiddles _opaqueMiddles;
    // The covers as they stood at triangles, one set after another: set k starts at
    // _overEnds[k].
    std::vector<RectInt> _overAreas;
    std::vector<std::size_t> _overEnds;
};

}  // namespace platform
