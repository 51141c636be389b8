#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/Image.hpp"

#include <cstddef>
#include <memory>
#include <optional>

namespace platform {

class DrawList;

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
    // Where, among the list's indices, the last quad starts that hides everything visible
    // (the target cut by the clip) under opaque pixels; what comes before it need not be
    // drawn. None when no quad does, or the device cannot tell.
    virtual std::optional<std::size_t> CoverIndex(const DrawList& /*list*/) { return std::nullopt; }
    // The pixels of the rectangle as drawn so far this frame, clipped to the target.
    virtual Image ReadPixels(RectInt area) = 0;
    // Shows the frame (a window) or does nothing (off-screen).
    virtual void Present() = 0;
    // A device of the same backend drawing into memory of that size, for cameras that draw
    // into textures; none when the backend cannot.
    virtual std::unique_ptr<RenderDevice> CreateOffscreen(int /*width*/, int /*height*/) { return nullptr; }
};

}  // namespace platform
