#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/KeptTarget.hpp"
#include "platform/render/LastFrame.hpp"
#include "platform/render/LayerPass.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class PictureSeams;
class Texture;

// Where a frame differs from the last one a kept layer drew: rectangles around where each
// item that moved, changed, came or went was and is (DamageArea), but for what later drawing
// paints over opaquely in both frames (LayerPass::hidden), where no change of it shows. A
// changed item whose triangles lie apart (a dashed line across the screen) damages around
// runs of them, not its whole box (TrianglePieces). An item that copies a picture whose seams
// it knows (KnowSeams) 1:1 and moved by whole pixels changes only where a seam crosses what
// lies under its move (ShiftedCopyChanges). An item drawn live that a rectangle cuts, where
// the device would not paint it alike so cut, grows the rectangle to hold what the device
// needs held (RenderDevice::ClipMustHold).
class FrameDamage {
public:
    // Finds where this frame differs from the last, grown to hold the live items the device
    // would not draw alike cut; false when the frame is to be drawn whole: a change of a pass,
    // image effects, `lost` (the frame kept whole was lost), or changes over much of the screen.
    bool Find(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes, LastFrame& frame,
              const KeptTarget& kept, bool lost);
    // Where a picture's regions of one colour meet, at the version it has now (not kept alive).
    void KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams);

    const std::vector<RectInt>& Rects() const { return _damage.Rects(); }
    std::int64_t Pixels() const { return _damage.Pixels(); }

private:
    // A picture's seams, by the texture's instance id and version.
    struct Known {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const PictureSeams> seams;
    };

    // Adds what of where an item may paint (`bounds`) shows: where its triangles lie apart,
    // around the runs of them (LastFrame::PaintRuns).
    void AddPainted(RectInt bounds, std::optional<std::span<const RectInt>> runs, const std::vector<RectInt>& hidden);
    // Adds what of the item's change since the last frame's item `was` shows, where it is a
    // known picture's copy moved by whole pixels (ShiftedCopyChanges); false, with nothing
    // added, where it is not.
    bool AddShifted(RectInt screen, const LayerPass& pass, const LastFrame::Drawn& last, int item, int was);
    // What of an item's change shows: nothing of it does where later drawing paints over it
    // opaquely in both frames (`hidden`, each frame's for the bounds it had then).
    void AddShown(RectInt bounds, const std::vector<RectInt>& hidden);
    // After a rectangle grew, keeps what each of the frame's `items` was asked of by the
    // rectangles that stand as they were (_before), in their new places.
    void KeepAsked(std::size_t items);

    DamageArea _damage;
    std::vector<Known> _seams;
    // Kept to reuse their storage: per item of the last frame's pass, whether none of this
    // frame stands for it; the shown pieces of an item's change, a shifted copy's.
    std::vector<char> _gone;
    std::vector<RectInt> _pieces;
    std::vector<RectInt> _shifted;
    // Per item of this frame's passes, one after another, per rectangle of the damage, whether
    // it needs nothing held of it; kept to reuse their storage: the rectangles before one grew,
    // where each rectangle after stood among them, and what was asked so renumbered.
    std::vector<char> _asked;
    std::vector<RectInt> _before;
    std::vector<std::size_t> _wasAt;
    std::vector<char> _keptAsked;
};

}  // namespace platform
