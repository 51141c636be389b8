#pragma once

#include "platform/backend/sdl/SdlFill.hpp"
#include "platform/backend/sdl/SdlPartPlan.hpp"
#include "platform/backend/sdl/SdlPreparedDrawing.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"

struct SDL_Renderer;

namespace platform {

// Axis quads on SDL's software renderer, cut to what is visible and copied as rectangles:
// a colour or a 1x1 texture as a fill, a copy made ready where SDL would take the long way
// (SdlPreparedDrawing), else SDL's own copy, unblended where it is opaque; each only where
// the plan leaves it uncovered, where that paints its pixels alike.
class SdlQuadDrawing {
public:
    SdlQuadDrawing(SDL_Renderer* renderer, const RectInt& visible, SdlFill& fill, SdlPreparedDrawing& prepared)
        : _renderer(renderer), _visible(visible), _fill(fill), _prepared(prepared) {}

    // The plan's part, a quad, of the upload (none for a colour). A large opaque copy may be
    // held (SdlScreenCopy::Hold): the caller settles it before it draws anything but quads.
    void DrawQuad(const SdlPartPlan& plan, const SdlPartPlan::Part& part, const SdlUploads::Upload* upload);
    // Whether the quad's copy of the upload paints alike cut by a clip.
    bool CopyAlikeClipped(const AxisQuad& quad, const SdlUploads::Upload& upload) const;

private:
    // Fills the rectangle with a colour, blended unless opaque, over any copy held.
    int FillRect(RectInt area, Color32 color);

    SDL_Renderer* _renderer;
    const RectInt& _visible;
    SdlFill& _fill;
    SdlPreparedDrawing& _prepared;
};

}  // namespace platform
