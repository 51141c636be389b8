#pragma once

namespace platform {
class Resources;
}

namespace Alpha {
struct GameplayNeighbours;
}

namespace app {

// The audience of a turn as the gameplay root opens it: the audience screen, the petition
// (also the home-invasion tutorial's), the region management it opens in place, the splash's
// stripes, and the petition's reach into the turn screens (the report it hands its answer
// to, the management's build step and the jail's upgrade dialog).
void InstallAudience(Alpha::GameplayNeighbours& gameplay, platform::Resources& resources);

}  // namespace app
