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

// The map controller's background gradient.
struct MapGradientSource {
    platform::Color Color1 = platform::Color::White();
    platform::Color Color2 = platform::Color::White();
    float Opacity = 1.0f;
    float UvShift = 0.0f;
    float UvSpread = 0.0f;
};

// A group of waves rolling at a coast: copies of one outline resting at Position, rolling
// along Offset (seaward).
struct MapWavesSource {
    platform::Vector2 Position;
    platform::Vector3 Offset;
    std::vector<platform::Vector3> Outline;
    int Count = 3;
    platform::Color Color = platform::Color::White();
};

// A sprite of the map atlas placed on the map.
struct MapSpriteSource {
    platform::Vector2 Position;
    std::string Sprite;
    float Scale = 1.0f;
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

    // Decorations; each is left out when not given.
    std::optional<MapGradientSource> Background;
    // The sea picture laid over the content, a sprite of the map atlas.
    std::optional<std::string> Picture;
    platform::Vector2 DotsContentSize;
    float DotSize = 10.0f;
    platform::Vector2 DotSpace{20.0f, 20.0f};
    platform::Color DotColor = platform::Color::White();
    platform::Vector2 CloudsContentSize;
    int CloudsParallax = 1;
    platform::Vector2 BirdsContentSize;
    std::vector<MapWavesSource> Waves;
    std::vector<MapSpriteSource> OilWells;
    std::vector<MapSpriteSource> Fish;
    // The mask above the screen's top edge.
    platform::Vector2 MaskSize;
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
