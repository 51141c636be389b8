#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class RenderDevice;

// Checks that a render device draws a part of a frame alone as it draws it within the whole
// frame, whatever renderer is behind it. The items are those a game's renderers make: quads
// copied 1:1 at whole and half pixels, stretched, tinted, faded or flipped copies, fills,
// turned quads and lone triangles, of textures point and linear, opaque and see-through.

// Draws frames of random items moving, coming and going under see-through covers (a faded
// veil of one texel, a faded glow stretched past the screen's edges) and an opaque panel that
// moves now and then (the map's pass told what the covers hide, RenderDevice::Occluders, as
// RenderSystem tells it), and items moving under an opaque panel of the map's own that moves
// and turns see-through now and then, on `part` through a CachedLayer, over the whole last frame only
// where they changed, and on `whole` drawn in full, both devices of the same kind and size;
// fails the running test at the first frame whose pixels differ at all. With `colourSteps`,
// only the colours are compared, and each channel may differ by that many steps (devices
// drawing onto screens of other formats: one without alpha reads as opaque where one with
// it keeps what blending leaves there, and SDL's paths for other formats round otherwise).
struct RandomFrames {
    // Frames the layer drew in part.
    int partial = 0;
    // Frames whose map pass was told of hidden areas.
    int hidden = 0;
};
RandomFrames DrawRandomFramesBothWays(RenderDevice& part, RenderDevice& whole, int frames,
                                      std::optional<int> colourSteps = std::nullopt);

// Draws frames of a picture of flat regions with edges and specks between them, larger than
// the screen, copied 1:1 over it and drifting by random whole pixels (its corners now and
// then a hair off them, its far texels a hair inside, as the game's views leave them),
// under a faded veil and glow over the whole screen, with items moving over it and under
// it and a dashed line marching along an arc across the screen over it; now and then the
// picture's pixels change, or it stands at half a pixel for a frame.
// The layer knows where the picture's regions meet (CachedLayer::KnowSeams). Drawn on
// `part` through a CachedLayer and on `whole` in full, as DrawRandomFramesBothWays; fails the
// running test at the first frame whose pixels differ.
struct DriftFrames {
    // Frames in which the picture moved by whole pixels, those of them the layer drew in
    // part, and the share of the screen they drew again, summed.
    int moved = 0;
    int movedInPart = 0;
    double redrawnShare = 0.0;
};
DriftFrames DrawDriftingPictureBothWays(RenderDevice& part, RenderDevice& whole, int frames);

// Draws each kind of item alone over a clear ground on `screen` whole, into an off-screen
// target of its size whole, and into that target under clips that cut it at several places,
// each grown until it holds what the device's ClipMustHold asks for, and the target's pixels
// copied again under the clip into another target, each copied onto the screen: fails the
// running test where the pixels differ from the whole drawing's on the screen within the
// clip. Returns the cases ("kind, where cut") whose clip had to grow.
std::vector<std::string> CheckClippedItems(RenderDevice& screen);

}  // namespace platform
