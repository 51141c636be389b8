#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class RenderDevice;

// The still bottom of the screen's picture, kept off-screen. A frame is drawn as passes, one
// per camera in order. What the frame draws first and drew alike in the last frame - whole
// passes and then the leading items of one more (same vertices, same textures at the same
// versions, same camera, area and clear) - is drawn once into an off-screen target of the
// device's size and copied back for as long as it stays alike, and the frame draws only the
// rest over it. What settles above the kept part is added to the target; any change within
// it draws it afresh. A pass with an image effect ends the kept part (the effect reads what
// its camera drew). The picture is the one drawing every pass in full gives; only the work
// differs.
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
    // Without keeping anything, nor forgetting what is kept.
    static void DrawInFull(RenderDevice& device, bool black, const std::vector<Pass>& passes,
                           const std::function<void(std::size_t)>& after);

    // Per pass of the last Draw, the leading items taken from the target (0: drawn).
    const std::vector<int>& KeptItems() const { return _keptDrawn; }

private:
    using TextureStamp = std::pair<std::uint64_t, std::uint64_t>;

    // A pass as the target or the last frame holds it.
    struct Held {
        Pass pass;
        DrawList items;
        std::vector<TextureStamp> textures;
    };
    // Where the still part of a frame ends: whole passes, then items of one more.
    struct Mark {
        std::size_t pass = 0;
        int items = 0;
    };

    bool KeptStillLead(const RenderDevice& device, bool black, const std::vector<Pass>& passes) const;
    Mark StillPart(const RenderDevice& device, bool black, const std::vector<Pass>& passes) const;
    // Draws the passes into the target from where it ends up to `until`.
    void Keep(bool black, const std::vector<Pass>& passes, Mark until);
    static std::vector<TextureStamp> Stamps(const DrawList& list, std::size_t batches);
    static bool Alike(const Held& held, const Pass& pass, bool whole);

    std::unique_ptr<RenderDevice> _target;
    bool _black = false;
    // Drawn into the target: whole passes, then the items of the last.
    std::vector<Held> _kept;
    std::vector<Held> _last;
    bool _lastBlack = false;
    DrawList _rest;
    std::vector<int> _keptDrawn;
};

}  // namespace platform
