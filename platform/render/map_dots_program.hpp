#pragma once

namespace platform {

class DrawList;
struct ProgramInput;

// The map's dot grid ("Materials/MapDots"): over a quad whose uvs run from 0 to 1, round
// dots "_dotSizeX" by "_dotSizeY" wide (in uv units) at the centres of cells "_spaceSizeX"
// by "_spaceSizeY", in "_color" x the vertex colour with alpha x "_opacity". Cells of no
// size draw nothing. Each dot is a quad of one small round picture (a hard-edged disc).
void DrawMapDots(const ProgramInput& input, DrawList& out);

}  // namespace platform
