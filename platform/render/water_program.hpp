#pragma once

namespace platform {

class DrawList;
struct ProgramInput;

// The screen water's program ("ImageEffects/ScreenWater"): the main texture (the camera's
// image) drawn over the mesh with each vertex's uv moved by the flow texture "_Splat"
// (red and green a direction, 0.5 none), scrolled along v by "_Speed" per second of game
// time, times the mask "_Flow" (red) and the strength "_Intens". A strength of 0 draws the
// image unchanged. The finer the mesh, the smoother the ripples.
void DrawScreenWater(const ProgramInput& input, DrawList& out);

}  // namespace platform
