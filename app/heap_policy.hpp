#pragma once

namespace app {

// Blocks of 4 MiB and more (atlas pages and their decoded copies, sound clips) are mapped
// from the system each of their own and given back the moment they are freed. By default
// the C library raises that bound to the size of each large block freed, so after the first
// atlas page every later one came from the heap, and the heap, fragmented by the pages
// decoded on worker threads, kept their memory resident long after the pages had gone.
// Smaller blocks (a frame's scratch surfaces, up to a tablet screen's size) still reuse the
// heap, as mapping them anew every frame costs drawing time. Nothing where the C library
// offers no such setting.
void SetHeapPolicy();

}  // namespace app
