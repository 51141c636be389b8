#pragma once

namespace Alpha::Help {

// The way back from any screen to the world map: stops the weather effects, disables the
// central button, closes the open screen and, once it has closed, opens the map animated in
// (with `endTurn` the map ends the turn). Without an open screen the map opens at once;
// without a gameplay root nothing happens. A close that ends after the root is gone opens
// nothing.
void ExitToMap(bool endTurn, int lastAudienceRegion);

}  // namespace Alpha::Help
