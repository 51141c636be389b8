#pragma once

namespace bench {

// SDL's floor under the game: SDL (events), SDL_image (PNG) and SDL_ttf started as the game
// starts them, a software renderer on a 640x1136 picture, one frame cleared, drawn,
// presented and read back. Answers false, with the reason printed, when SDL cannot start.
// What it makes is left for the process's end, as the benchmarks end there.
bool DrawSdlFloorFrame();

}  // namespace bench
