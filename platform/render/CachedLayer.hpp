#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/FrameDamage.hpp"
#include "platform/render/KeptTarget.hpp"
#include "platform/render/LastFrame.hpp"
#include "platform/render/LayerPass.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class PictureSeams;
class Texture;

// The screen's picture drawn with as little work as it takes. A frame is drawn as passes, one
// per camera in order. Its still part is kept off-screen (KeptTarget), copied back, and the
// frame draws only the rest over it: blending order matters only where pixels meet, so the
// picture stays the same.
// The whole last frame is kept off-screen too: a frame that differs from it only in places
// (FrameDamage, from how each item compares with the last frame's: LastFrame) is drawn into
// it only within rectangles around what changed, each pass cut to them and only its items
// that may paint there, and the whole frame is then copied to the screen; on a device that
// keeps the frame it showed (a window's own surface: KeptFrame), the frame is drawn over that
// one within the rectangles instead, and nothing is copied whole. The picture is the one
// drawing every pass in full gives; only the work differs.
class CachedLayer {
public:
    // One camera's share of the frame.
    using Pass = LayerPass;

    // Draws the passes in order, the whole screen black first when `black`, each clipped to
    // its area with its hidden areas set; `after(i)` runs once pass i is drawn (its image
    // effects).
    void Draw(RenderDevice& device, bool black, const std::vector<Pass>& passes,
              const std::function<void(std::size_t)>& after);
    // Where a picture's regions of one colour meet, at the version it has now: while it keeps
    // that version, an item copying it 1:1 that moved by whole pixels since the last frame
    // damages only where a seam crosses what lies under its move. The layer does not keep
    // the seams alive.
    void KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams);
    // The device's kept frame was drawn over without the layer: the next Draw draws it whole.
    void ForgetShown() { _shown.reset(); }
    // What the still part holds will not be drawn so again: it goes now, with its target,
    // rather than when the next frame is drawn.
    void LetKeptGo() { _kept.LetGo(); }
    // Without keeping anything, nor forgetting what is kept. A frame so drawn onto a device
    // that keeps it is then not the layer's last there: ForgetShown().
    static void DrawInFull(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                           const std::function<void(std::size_t)>& after);
    // Per pass of the last Draw, the items taken from the target (0: all drawn), and the
    // items lifted out of it.
    const std::vector<int>& KeptItems() const { return _keptDrawn; }
    const std::vector<int>& LiftedItems() const { return _liftedDrawn; }
    // Whether the last Draw drew the frame whole; if not, the rectangles it drew again over
    // the whole last frame (none: the frame was as the last).
    bool DrewWhole() const { return _drewWhole; }
    const std::vector<RectInt>& Redrawn() const { return _redrawn; }

private:
    // Draws the frame onto `into` over a copy of the target, if it holds anything; within
    // the rectangle only when given (and then without the passes' image effects). Whether it
    // copied the target.
    bool DrawOver(RenderDevice& into, bool black, const std::vector<Pass>& passes,
                  const std::function<void(std::size_t)>& after, std::optional<RectInt> within);
    // Draws the frame onto a device that keeps the last one (RenderDevice::KeptFrame), over
    // it only where this one differs when `partial`. Whether it copied the target.
    bool DrawOverShown(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                       const std::function<void(std::size_t)>& after, bool partial);
    // Draws the frame onto a device through the whole frame kept off-screen where it may be
    // drawn in part (`partial`), else straight onto it. Whether it copied the target.
    bool DrawThroughWhole(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                          const std::function<void(std::size_t)>& after, bool partial);
    // What the items drawn over the target's copy paint over opaquely (_liveCovers): their
    // covers in the passes the target keeps, and what the passes after those paint over.
    void FindLiveCovers(RenderDevice& device, const std::vector<Pass>& passes);
    // Per pass that clears, what its items paint over opaquely (_clearCovers).
    void FindClearCovers(RenderDevice& device, const std::vector<Pass>& passes);
    // Whether what the pass's clear leaves within `area` (a part of the frame when `part`)
    // may show: not where one of its items drawn there paints all of it opaquely, whatever
    // was drawn before.
    bool ClearShows(const std::vector<Pass>& passes, std::size_t pass, RectInt area, bool part);
    // Copies the target onto `into` within `area` but for what _liveCovers holds, which those
    // items paint over whatever lies under it; false when it cannot copy.
    bool CopyTarget(RenderDevice& into, RectInt area);

    LastFrame _frame;
    KeptTarget _kept;
    FrameDamage _damage;
    DrawList _rest;
    std::vector<int> _keptDrawn;
    std::vector<int> _liftedDrawn;
    // The whole last frame, while held, and the device's resets when it was drawn whole.
    std::unique_ptr<RenderDevice> _whole;
    bool _wholeHeld = false;
    // Whether the last frame could have been drawn in part.
    bool _partialBefore = false;
    std::uint64_t _wholeResets = 0;
    // What the device's KeptFrame() was as the last frame was drawn onto it.
    std::optional<std::uint64_t> _shown;
    // Kept to reuse their storage: the pieces of the target's copy.
    std::vector<RectInt> _pieces;
    std::vector<RectInt> _liveCovers;
    std::vector<std::vector<RenderDevice::ItemCover>> _clearCovers;
    bool _drewWhole = true;
    std::vector<RectInt> _redrawn;
};

}  // namespace platform
