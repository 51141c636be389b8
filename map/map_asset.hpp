#pragma once

#include <functional>
#include <string>

namespace platform {
class Resources;
class SceneObject;
}  // namespace platform

namespace Alpha {

struct MapSource;

// The world's map scene asset, read from its text source "maps/Default.json" under the
// asset root at every instantiation. The instance holds the map's root node, its content
// ("Content", with the map content's pan and zoom) and under it one region per world region
// in world order, each named after the region with its view ("View", the mesh built from
// the outlines), its name label ("Name"), its pin and icons places ("Pin", "Icons") and one
// 2D polygon collider per outline as its tap area. A missing or damaged source is logged
// with the file and the region and gives a map without what could not be read; it never
// throws.
inline constexpr const char* DefaultMapAsset = "Prefabs/Maps/Default";
inline constexpr const char* DefaultMapSource = "maps/Default.json";

// Registers the map's scene assets. Answers what starts reading the default map's source on
// a thread of its own, for a screen that will build the map a few frames later: the next
// instantiation takes that reading (and logs its problems) instead of reading the file
// again; the one after reads it anew.
std::function<void()> RegisterMapAssets(platform::Resources& resources);

// Builds the map described by `source` into `object`.
void BuildMap(platform::SceneObject& object, const MapSource& source);

}  // namespace Alpha
