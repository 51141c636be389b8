#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/Image.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class DrawList;
class Texture;

// What the renderer needs of a drawing backend (a window, or an off-screen surface). All
// rectangles are in device pixels from the upper left. Textures are the backend's
// business: it uploads each one it meets and again whenever its Version() changes.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Fills the rectangle with the colour, ignoring the clip.
    virtual void Clear(Color32 color, RectInt area) = 0;
    // Limits drawing to the rectangle; none: the whole target.
    virtual void SetClip(std::optional<RectInt> area) = 0;
    // Draws the list's batches in order, blending by alpha.
    virtual void Draw(const DrawList& list) = 0;
    // What of the list's item a clip `clip` must hold for the item, drawn with its list under
    // it, to paint inside it the very pixels it paints drawn without it, so that part of a
    // frame can be drawn again alone: empty where it does so anyway. A device that cannot
    // tell answers its whole screen, and its frames are drawn whole.
    virtual RectInt ClipMustHold(const DrawList& /*list*/, int /*item*/, RectInt /*clip*/) const {
        return {0, 0, Width(), Height()};
    }
    // Rectangles the list paints over with opaque pixels whatever lies under them (its large
    // opaque quads, cut to the clip): what is drawn earlier wholly inside one need not be
    // drawn. None when the device cannot tell.
    virtual std::vector<RectInt> Occluders(const DrawList& /*list*/) { return {}; }
    // One of the Occluders and the list's item that paints it.
    struct ItemCover {
        int item = 0;
        RectInt area;
    };
    // The list's Occluders, each with its item, from the last item to the first: what an item
    // paints wholly inside those of items after it does not show. None when the device cannot
    // tell.
    virtual std::vector<ItemCover> ItemOccluders(const DrawList& /*list*/) { return {}; }
    // Rectangles that drawing later in the frame paints over opaquely (other lists'
    // Occluders): what the lists drawn from now on put wholly inside one is left out. Empty:
    // everything is drawn. A device that cannot tell draws everything anyway.
    virtual void SetHidden(std::vector<RectInt> /*areas*/) {}
    // The pixels of the rectangle as drawn so far this frame, clipped to the target.
    virtual Image ReadPixels(RectInt area) = 0;
    // Shows the frame (a window) or does nothing (off-screen).
    virtual void Present() = 0;
    // A device of the same backend drawing into memory of that size, for cameras that draw
    // into textures; none when the backend cannot.
    virtual std::unique_ptr<RenderDevice> CreateOffscreen(int /*width*/, int /*height*/) { return nullptr; }
    // A device of the same backend drawing straight into the backend's own copy of
    // `texture`, made at its size (or kept from the last call for it), which the backend then
    // draws wherever the texture is drawn, while the texture stays at the Version() it has
    // now: a picture drawn off-screen and shown without its pixels read back or uploaded, and
    // without the texture's memory copy. With `opaque` the caller clears what it draws there
    // with an opaque colour first, so every pixel of it is opaque and copies of it need no
    // blending. To be let go before the next frame is drawn; none when the backend cannot.
    virtual std::unique_ptr<RenderDevice> DrawIntoTexture(const Texture& /*texture*/, bool /*opaque*/) {
        return nullptr;
    }
    // Whether CopyOffscreen gives the very pixels drawing here would (not so where a window
    // scales its picture to its size, or where the backend cannot copy at all).
    virtual bool CanCopyOffscreen() const { return false; }
    // Copies the rectangle of an off-screen device of this one's size that it made
    // (CreateOffscreen) onto the same rectangle here, pixel for pixel, replacing what was
    // there. False, with nothing copied, when it cannot.
    virtual bool CopyOffscreen(RenderDevice& /*offscreen*/, RectInt /*area*/) { return false; }
    // Grows each time the backend lost what its off-screen targets and uploads held (a
    // window renderer's reset): pictures drawn off-screen before are to be drawn again.
    virtual std::uint64_t Resets() const { return 0; }
    // Where the frame drawn here stays as drawn through Present() for the next frame to be
    // drawn over (a window's own surface, a headless one): a number that changes whenever what it held was
    // lost (the surface made anew at a resize, a reset). None where it does not stay, or
    // where a frame is better kept off-screen and copied here whole.
    virtual std::optional<std::uint64_t> KeptFrame() const { return std::nullopt; }
    // A texture whose picture is still to be made (an atlas page just loaded): a device that
    // makes it off the drawing thread straight into its own memory answers true, and starts
    // when it sees fit (now, while the scene that loaded it is built, or once a screen holds
    // it); others answer false and leave it to the texture.
    virtual bool MakeAhead(const Texture& /*texture*/) { return false; }
};

}  // namespace platform
