#pragma once

namespace platform {
class Resources;
}  // namespace platform

namespace Alpha {

// The scene assets of the three event icons ("Prefabs/MapIconWar", "Prefabs/MapIconCataclysm",
// "Prefabs/MapIconPlague"): their sprites of the map atlas, placed and faded as the icons'
// animations expect them.
void RegisterMapIconAssets(platform::Resources& resources);

}  // namespace Alpha
