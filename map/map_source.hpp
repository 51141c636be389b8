#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The text source of a map scene asset ("assets/maps/Default.json"): the map-wide values
// and, in world order, one entry per region with its outline polygons (several islands
// allowed, each closed implicitly) and the places other parts aim at, all in content units.
namespace Alpha {

struct MapRegionSource {
    int Id = 0;
    std::vector<std::vector<platform::Vector3>> Outlines;
    platform::Vector2 ZoomInCenter;
    float ZoomInSize = 0.0f;
    platform::Vector2 RocketPlace;
    platform::Vector2 Name;
    platform::Vector2 Pin;
    platform::Vector2 Icons;
    std::optional<platform::Color> Color1;
    std::optional<platform::Color> Color2;
    std::optional<platform::Color> EdgeColor;
    std::optional<platform::Vector3> EdgeOffset;
};

struct MapSource {
    platform::Vector2 ContentSize;
    platform::Vector2 MinScale{1.0f, 1.0f};
    platform::Vector2 MaxScale{2.0f, 2.0f};
    float Padding = 100.0f;
    // The edge strip's offset and colour of every region that names none of its own.
    std::optional<platform::Vector3> EdgeOffset;
    std::optional<platform::Color> EdgeColor;
    std::vector<MapRegionSource> Regions;
};

// Reads a map source. `file` names it in the messages. Anything wrong is described in
// `problems`, naming the file and the region: a source that is not a map (bad JSON, no or
// a zero content size) answers none; a region whose outlines are unusable (fewer than 4
// points, not simple) or whose zoom square has no size keeps its entry with no outlines,
// so the map loads without that region's mesh.
std::optional<MapSource> ReadMapSource(std::span<const std::uint8_t> bytes, const std::string& file,
                                       std::vector<std::string>& problems);

// No two edges of the closed outline cross or touch, other than neighbours at their shared
// corner.
bool IsSimplePolygon(std::span<const platform::Vector3> outline);

}  // namespace Alpha
