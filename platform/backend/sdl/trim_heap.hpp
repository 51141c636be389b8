#pragma once

namespace platform {

// Gives the system back the pages of memory freed inside the C library's heap. The library
// returns only what is freed at the heap's top: pages unloaded, the copies SDL's software
// renderer kept ready, its scratch surfaces and an atlas page's decode, freed below blocks
// still in use, would stay resident. A tenth of a millisecond for the game's heap. Nothing
// where the C library has no such call.
void TrimHeap();

}  // namespace platform
