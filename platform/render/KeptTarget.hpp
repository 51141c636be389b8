#pragma once

#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FootprintGrid.hpp"
#include "platform/render/LastFrame.hpp"
#include "platform/render/LayerPass.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/TextureStamps.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The still part of the screen's picture, held in an off-screen target of the device's size:
// what a frame draws first and drew alike in the last frame - whole passes and then the
// leading items of one more - drawn once, for as long as it stays alike. An item among them
// that moves is lifted out of it, as long as nothing kept above it may paint where it may
// (FootprintGrid); the first item kept above a moving one where it may paint ends the kept
// part. What settles above the kept part is added to the target. An item of it that comes to
// move is lifted, and one lifted that settles is kept, each by drawing the target again only
// around where it paints (a wave that rolls in, rests and rolls out again costs no more than
// its own pixels); any other change within it, or such changes over much of the screen, draw
// it afresh, as does a reset of the device, which loses what its off-screen targets hold
// (RenderDevice::Resets). A pass with an image effect ends the kept part. One the target
// holds while nothing of it shows stays held while it lies so; one drawn into it off the
// screen, of which it holds nothing, is lifted as it comes into view. Items that come or go
// among those it stands for (a missile launched beyond the map's edge, a label that comes
// up) leave it held: one that comes in view is lifted, and where one that goes painted the
// target is drawn again around it.
class KeptTarget {
public:
    // A pass as the target holds it.
    struct Held {
        LayerPass pass;
        // The leading items the target stands for: those drawn into it and those lifted.
        int covered = 0;
        // The drawn ones, by their place in the pass, and as they were drawn.
        std::vector<int> kept;
        DrawList items;
        TextureStamps textures;
        // Per drawn one: whether the last frame's item in its place was the same as it, vertex
        // for vertex and texture for texture. An item the same as that one is then the same
        // as it without comparing them.
        std::vector<char> matched;

        // Drawn one `entry` is lifted instead: the target holds none of its pixels.
        void Lift(std::size_t entry);
        // The list's item `item`, lifted so far, is drawn into it as drawn one `entry`.
        void Settle(std::size_t entry, const DrawList& list, int item);
    };

    // Holds, grows or draws afresh the target for this frame, compared with the last.
    void Update(RenderDevice& device, bool black, const std::vector<LayerPass>& passes, LastFrame& frame);

    // The passes the target holds (none: it holds nothing), and the target.
    const std::vector<Held>& Passes() const { return _kept; }
    RenderDevice& Target() const { return *_target; }
    // Whether the item is drawn over the target's copy rather than taken from it.
    bool Live(std::size_t pass, int item) const;
    // Holds nothing from now on, and lets the target go.
    void LetGo();

private:
    // The part of a frame to keep: whole passes, then `items` of pass `pass`; in each,
    // the items to lift; how many of the others paint on the screen (what keeping is worth:
    // an item off the screen is kept only on the way to others).
    struct Choice {
        std::size_t pass = 0;
        int items = 0;
        std::vector<std::vector<int>> lifted;
        int kept = 0;
    };

    // Whether the target's passes and kept items are alike in these passes.
    bool HeldAlike(RenderDevice& device, bool black, const std::vector<LayerPass>& passes, LastFrame& frame);
    // Renumbers held pass `pass` by this frame's items where items came or went among those it
    // stands for (LastFrame::Matches): one that comes showing nothing (off the screen) is
    // taken as kept, of which the target holds nothing, and one that comes in view as lifted;
    // where one that goes painted, the target is drawn again (_repairs). `whole`: it stands
    // for all of the pass. False where it cannot be so renumbered.
    bool Renumber(std::size_t pass, const DrawList& list, bool whole, const LastFrame& frame, RectInt screen);
    // Whether the choice covers all the target stands for.
    bool Reaches(const Choice& choice) const;
    // Whether the items the target lifts are the ones it stands for that moved since the last
    // frame, and only those: then a choice made afresh is the one made from it.
    bool LiftsWhatMoves(const std::vector<LayerPass>& passes, const LastFrame& frame) const;
    // Items that moved since the last frame are lifted; with `sticky`, of the items the
    // target stands for, those it lifts; with `restless`, also those that changed in several
    // of the recent frames (LastFrame::Restless), which would soon undo a target drawn afresh
    // with them.
    Choice Choose(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes,
                  const LastFrame& frame, bool sticky, bool restless);
    // Lifts, in place, the item the target keeps, noting where to draw the target again;
    // false, with nothing changed, where it keeps no such item.
    bool LiftInPlace(std::size_t pass, int item);
    // Keeps, in place, what the target lifts and the choice made afresh keeps, noting where
    // to draw the target again; false, with nothing changed, when that choice differs from
    // the target's otherwise (it lifts an item the target keeps, or stands for less).
    bool SettleInPlace(const std::vector<LayerPass>& passes, const Choice& fresh, const LastFrame& frame);
    // Draws the target again where it changed in place (_repairs), each rectangle grown to
    // hold what the device would not draw alike cut (RenderDevice::ClipMustHold); false, with
    // nothing drawn, where that reaches much of the screen.
    bool Repair(const RenderDevice& device);
    // Draws the chosen items into the target from where it ends (from scratch when `fresh`).
    void Keep(const RenderDevice& device, bool black, const std::vector<LayerPass>& passes, const Choice& choice,
              bool fresh);
    bool Covered(std::size_t pass, int item) const;
    bool Lifted(std::size_t pass, int item) const;

    std::unique_ptr<RenderDevice> _target;
    bool _black = false;
    // The device's RenderDevice::Resets() as the target was drawn afresh.
    std::uint64_t _resets = 0;
    std::vector<Held> _kept;
    // Where the items a choice lifts may paint.
    FootprintGrid _moving;
    int _settling = 0;
    // Where what the target holds changed in place this frame, and, kept to reuse their
    // storage, the rectangles drawn again there and where the drawn items may paint.
    std::vector<RectInt> _repairs;
    DamageArea _repaired;
    std::vector<RectInt> _keptBounds;
};

}  // namespace platform
