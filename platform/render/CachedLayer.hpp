#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FootprintGrid.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class PictureSeams;

// The still part of the screen's picture, kept off-screen. A frame is drawn as passes, one
// per camera in order. What the frame draws first and drew alike in the last frame - whole
// passes and then the leading items of one more (same vertices, same textures at the same
// versions, same camera, area and clear) - is drawn once into an off-screen target of the
// device's size and copied back for as long as it stays alike, and the frame draws only the
// rest over it. An item among them that moves is lifted out of the target and drawn over
// the copy, before the rest, as long as nothing kept above it may paint where it may
// (FootprintGrid): blending order matters only where pixels meet, so the picture stays
// the same. The first item kept above a moving one where it may paint ends the kept part.
// What settles above the kept part is added to the target; any other change within it
// draws it afresh, as does a reset of the device, which loses what its off-screen targets
// hold (RenderDevice::Resets). A pass with an image effect ends the kept part (the effect
// reads what its camera drew).
// The whole last frame is kept off-screen too: a frame that differs from it only in places
// is drawn into it only within rectangles around what changed (where each item that moved,
// changed, came or went was and is: DamageArea; but for what later drawing paints over
// opaquely in both frames, Pass::hidden, where no change of it shows), each pass cut to them
// and only its items that may paint there, and the whole frame is then copied to the screen;
// on a device that keeps the frame it showed (a window's own surface: KeptFrame), the frame
// is drawn over that one within the rectangles instead, and nothing is copied whole.
// Each item is compared with the last frame's item of the same producer (MatchItems), so one
// that comes or goes changes only where it is or was; of two drawn in another order than
// before, at least one changes where it is and was.
// An item drawn live that a rectangle cuts, where the device would not paint it alike so
// cut, grows the rectangle to hold what the device needs held (RenderDevice::ClipMustHold);
// a change of a pass, image effects, a reset, or changes over much of the screen draw the
// frame whole. An item that lies off the screen or wholly under what later items of its own
// pass paint over opaquely (RenderDevice::ItemOccluders), in this frame and in the last,
// counts as alike however it changed, and one the target holds so stays held while it lies
// so: nothing of it shows either way; one drawn into it off the screen, of which it holds
// nothing, is lifted as it comes into view. A changed item whose triangles lie apart (a dashed line
// across the screen) damages around runs of them, not its whole box (TrianglePieces). An item
// that copies a picture whose seams it knows (KnowSeams) 1:1 and moved by whole pixels changes
// only where a seam crosses what lies under its move (ShiftedCopyChanges). The picture is the
// one drawing every pass in full gives; only the work differs.
class CachedLayer {
public:
    // One camera's share of the frame.
    struct Pass {
        // The camera's instance id.
        std::uint64_t camera = 0;
        RectInt area;
        // The colour the camera clears its area with first, if it does.
        std::optional<Color32> clear;
        const DrawList* list = nullptr;
        // Whether image effects follow the pass.
        bool effects = false;
        // What later drawing paints over opaquely (RenderDevice::SetHidden).
        std::vector<RectInt> hidden;
        friend bool operator==(const Pass& a, const Pass& b) {
            return a.camera == b.camera && a.area == b.area && a.clear == b.clear && a.effects == b.effects;
        }
    };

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
    // Without keeping anything, nor forgetting what is kept.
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
    using TextureStamp = std::pair<std::uint64_t, std::uint64_t>;

    // The textures of items at their versions, item after item.
    class Stamps {
    public:
        void Clear();
        void Add(const DrawList& list, int item);
        // Whether the list's item draws with the textures of entry `entry`, at their versions.
        bool Match(std::size_t entry, const DrawList& list, int item) const;
        void Erase(std::size_t entry);

    private:
        std::vector<TextureStamp> _stamps;
        std::vector<std::size_t> _ends;
    };
    // A pass as the target holds it.
    struct Held {
        Pass pass;
        // The leading items the target stands for: those drawn into it and those lifted.
        int covered = 0;
        // The drawn ones, by their place in the pass, and as they were drawn.
        std::vector<int> kept;
        DrawList items;
        Stamps textures;
        // Per drawn one: whether the last frame's item in its place was the same as it, vertex
        // for vertex and texture for texture. An item the same as that one is then the same
        // as it without comparing them.
        std::vector<char> matched;

        // Drawn one `entry` is lifted instead: the target holds none of its pixels.
        void Lift(std::size_t entry);
    };
    // A pass as the last frame drew it.
    struct Drawn {
        Pass pass;
        DrawList items;
        Stamps textures;
        // Where each item may paint (PaintBounds).
        std::vector<RectInt> bounds;
        // What its items paint over opaquely, if it was asked.
        std::optional<std::vector<RenderDevice::ItemCover>> covers;
        // Per item, the recent frames it changed in (_changes).
        std::vector<std::uint8_t> changes;
    };
    // The part of a frame to keep: whole passes, then `items` of pass `pass`; in each,
    // the items to lift; how many of the others paint on the screen (what keeping is worth:
    // an item off the screen is kept only on the way to others).
    struct Choice {
        std::size_t pass = 0;
        int items = 0;
        std::vector<std::vector<int>> lifted;
        int kept = 0;
    };

    // A picture's seams, by the texture's instance id and version.
    struct Known {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const PictureSeams> seams;
    };

    // Adds what of where the list's item may paint (`bounds`) shows: where its triangles lie
    // apart, around runs of them (TrianglePieces).
    void AddPainted(RectInt screen, const DrawList& list, int item, RectInt bounds, const std::vector<RectInt>& hidden);
    // Adds what of the item's change since the last frame's item `was` shows, where it is a
    // known picture's copy moved by whole pixels (ShiftedCopyChanges); false, with nothing
    // added, where it is not.
    bool AddShifted(RectInt screen, const Pass& pass, const Drawn& last, int item, int was);
    // Whether the target's passes and kept items are alike in these passes.
    bool HeldAlike(RenderDevice& device, bool black, const std::vector<Pass>& passes);
    // Whether the choice covers all the target stands for.
    bool Reaches(const Choice& choice) const;
    // Whether the items the target lifts are the ones it stands for that moved since the last
    // frame (_same), and only those: then a choice made afresh is the one made from it.
    bool LiftsWhatMoves() const;
    // Which item of the last frame each item of the passes stands for (_match: the same
    // producer's, MatchItems), and which are as the last frame drew those (_same).
    // Also finds where each item may paint (_bounds): an item alike exactly paints where it
    // did on a screen of the same size.
    void CompareWithLast(RenderDevice& device, const std::vector<Pass>& passes, RectInt screen);
    // What the items of pass `pass` paint over opaquely in this frame (asked once a frame).
    const std::vector<RenderDevice::ItemCover>& CoversOf(RenderDevice& device, const std::vector<Pass>& passes,
                                                         std::size_t pass);
    // Whether `area` lies wholly under what later passes paint over opaquely (Pass::hidden)
    // and what the items after `item` of pass `pass` do, as far as asked this frame.
    bool PaintedOver(RectInt area, const std::vector<Pass>& passes, std::size_t pass, int item);
    // Whether nothing of an item that may paint within `bounds` shows: they are empty (off the
    // screen), or lie wholly under what the items after `item` paint over opaquely (`covers`;
    // none: not known).
    bool Unseen(RectInt bounds, const std::vector<RenderDevice::ItemCover>* covers, int item);
    // Items that moved since the last frame are lifted; with `sticky`, of the items the
    // target stands for, those it lifts; with `restless`, also those that changed in several
    // of the recent frames (Restless), which would soon undo a target drawn afresh with them.
    Choice Choose(const RenderDevice& device, bool black, const std::vector<Pass>& passes, bool sticky,
                  bool restless);
    // Draws the chosen items into the target from where it ends (from scratch when `fresh`).
    void Keep(const RenderDevice& device, bool black, const std::vector<Pass>& passes, const Choice& choice,
              bool fresh);
    // Where this frame differs from the last (_damage), grown to hold the live items the
    // device would not draw alike cut; false when the frame is to be drawn whole.
    bool FindDamage(const RenderDevice& device, bool black, const std::vector<Pass>& passes);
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
    // Copies the target onto `into` within `area` but for what _liveCovers holds, which those
    // items paint over whatever lies under it; false when it cannot copy.
    bool CopyTarget(RenderDevice& into, RectInt area);
    // Whether the item is drawn over the target's copy rather than taken from it.
    bool Live(std::size_t pass, int item) const;
    bool Covered(std::size_t pass, int item) const;
    bool Lifted(std::size_t pass, int item) const;
    // Whether the item changed in several of the recent frames, though not in this one.
    bool Restless(std::size_t pass, int item) const;
    void Remember(bool black, const std::vector<Pass>& passes);

    std::unique_ptr<RenderDevice> _target;
    bool _black = false;
    // The device's RenderDevice::Resets() as the target was drawn afresh.
    std::uint64_t _resets = 0;
    std::vector<Held> _kept;
    // Where the items a choice lifts may paint.
    FootprintGrid _moving;
    std::vector<Drawn> _last;
    bool _lastBlack = false;
    RectInt _lastScreen;
    // Per pass of this frame, per item, the last frame's item it stands for (-1: none), and
    // how it compares with that one.
    std::vector<std::vector<int>> _match;
    std::vector<std::vector<char>> _same;
    // Per pass of this frame, per item, a bit for each recent frame it changed in (Unlike
    // with the one it stands for), this frame's lowest.
    std::vector<std::vector<std::uint8_t>> _changes;
    int _settling = 0;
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
    DamageArea _damage;
    // Kept to reuse their storage: the shown pieces of an item's change, a shifted copy's.
    std::vector<RectInt> _pieces;
    std::vector<RectInt> _shifted;
    std::vector<RectInt> _triangles;
    // Per item of the last frame's pass, whether none of this frame stands for it.
    std::vector<char> _gone;
    std::vector<Known> _seams;
    // Per pass of this frame, where each item may paint, and what its items paint over
    // opaquely once asked.
    std::vector<std::vector<RectInt>> _bounds;
    std::vector<std::optional<std::vector<RenderDevice::ItemCover>>> _covers;
    std::vector<RectInt> _coverAreas;
    std::vector<RectInt> _liveCovers;
    bool _drewWhole = true;
    std::vector<RectInt> _redrawn;
};

}  // namespace platform
