#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class RenderDevice;

// The still bottom of one camera's picture, kept off-screen. A camera that clears with a
// colour draws its clear and its list's leading items into an off-screen target of the
// device's size once those items have drawn alike two frames running, and then copies the
// target back whole for as long as they stay alike (same vertices, same textures at the same
// versions), drawing only the rest of the list over it. Items that stay still above the
// kept ones are added to the target as they settle; any change among the kept ones draws
// them afresh. The picture is the one drawing the whole list gives; only the work differs.
class CachedLayer {
public:
    // Clears `area` with `background` and draws the list of the camera (by its instance id)
    // into it, the clip already set to `area`.
    void Draw(RenderDevice& device, std::uint64_t camera, RectInt area, Color32 background, const DrawList& list);

    // The leading items the last Draw took from the target (0: drawn in full).
    int KeptItems() const { return _keptDrawn; }
    // Forgets the target and the last frame's list: the next frames draw in full until
    // their items settle again.
    void Reset();

private:
    using TextureStamp = std::pair<std::uint64_t, std::uint64_t>;

    // Whether the last frame's list was drawn by the same camera into the same area.
    bool SameCamera(const RenderDevice& device, std::uint64_t camera, RectInt area, Color32 background) const;
    // The kept items still lead the list alike, their textures unchanged.
    bool KeptStillLead(const DrawList& list) const;
    // Draws the list's items from _kept.ItemCount() up to `items` into the target.
    void Keep(const DrawList& list, int items);
    // The identities and versions of the textures of the list's first `batches` batches.
    static std::vector<TextureStamp> Stamps(const DrawList& list, std::size_t batches);

    std::unique_ptr<RenderDevice> _target;
    // The items drawn into the target, and their textures' identities and versions.
    DrawList _kept;
    std::vector<TextureStamp> _keptTextures;
    DrawList _last;
    DrawList _rest;
    std::uint64_t _camera = 0;
    RectInt _area;
    Color32 _background;
    int _keptDrawn = 0;
};

}  // namespace platform
