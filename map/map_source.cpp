/*
 * Turns the JSON text of a map into a MapSource and checks it on the way. ReadMapSource parses the
 * bytes, takes the content size first because decorations fall back to it, then reads the
 * decorations and the regions in list order. The small readers answer none or a fallback for a bad
 * value, and the callers decide whether that is worth a line in problems. Outlines also go through
 * IsSimplePolygon, which tests their edges in pairs. Two faults end the reading without a map: a
 * root that is not an object and an unusable content size.
 */
#include "map/map_source.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Alpha {

namespace {

using nlohmann::json;

// Integers count as numbers too, so 3 and 3.0 both pass. Finiteness is asked of the double, before
// a caller narrows the value to float.
bool IsNumber(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A missing key and a malformed value give the same answer, none, so a caller that reports it
// cannot tell the two apart. The length must be exactly 2: [1, 2, 3] is refused, not cut short.
std::optional<platform::Vector2> ReadVector2(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 2 || !IsNumber((*it)[0]) || !IsNumber((*it)[1])) {
        return std::nullopt;
    }
    return platform::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::optional<platform::Vector3> ReadVector3(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 3) {
        return std::nullopt;
    }
    for (const json& c : *it) {
        if (!IsNumber(c)) {
            return std::nullopt;
        }
    }
    return platform::Vector3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<platform::Color> ReadColor(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    const std::string text = it->get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour written without its last two digits is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Channel c takes the characters at 1 + 2c and 2 + 2c. Seven characters give c = 0 to 2, nine
    // give 0 to 3.
    for (std::size_t c = 0; 1 + 2 * c < text.size(); ++c) {
        int value = 0;
        for (std::size_t k = 1 + 2 * c; k < 3 + 2 * c; ++k) {
            const char h = text[k];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // The first digit ends up as the sixteens: "80" gives 8, then 8 * 16 + 0 = 128, which
            // becomes about 0.502 as a channel.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return platform::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Twice the signed area of the triangle a, b, c in the xy plane; z is ignored. The sign tells on
// which side of the line a-b the point c lies, and 0 means on that line. For (0,0), (4,0), (0,3)
// it is 4 * 3 - 0 * 0 = 12; with b and c exchanged it is -12.
float Orientation(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tests just the box around a and b, so the answer is right only for a p already known to lie on
// their line. Callers therefore ask for an Orientation of 0 first.
bool OnSegment(platform::Vector3 a, platform::Vector3 b, platform::Vector3 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, platform::Vector3 d) {
    const float o1 = Orientation(a, b, c);
    const float o2 = Orientation(a, b, d);
    const float o3 = Orientation(c, d, a);
    const float o4 = Orientation(c, d, b);
    // A true crossing: the ends of each segment lie strictly on opposite sides of the other's
    // line. For (0,0)-(4,4) and (0,4)-(4,0) the four values are 16, -16, -16 and 16.
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) {
        return true;
    }
    // A zero puts an end of one segment on the other's line. If it also lies within the other
    // segment, the two touch or overlap, and that counts as meeting.
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
           (o4 == 0 && OnSegment(c, d, b));
}

std::string Where(const std::string& file, std::size_t index, const json& entry) {
    std::string where = "Map '" + file + "': region " + std::to_string(index);
    // find answers end() for a value that is not an object, so ReadRegion can build this text
    // before it has checked the entry.
    if (const auto it = entry.find("Label"); it != entry.end() && it->is_string()) {
        where += " (" + it->get<std::string>() + ")";
    }
    return where;
}

// All or nothing: one bad point refuses the whole outline, since dropping it would change the
// shape. An empty list passes here; the callers check the number of points.
std::optional<std::vector<platform::Vector3>> ReadOutline(const json& outline) {
    if (!outline.is_array()) {
        return std::nullopt;
    }
    std::vector<platform::Vector3> points;
    points.reserve(outline.size());
    for (const json& point : outline) {
        if (!point.is_array() || point.size() != 2 || !IsNumber(point[0]) || !IsNumber(point[1])) {
            return std::nullopt;
        }
        points.push_back({point[0].get<float>(), point[1].get<float>(), 0.0f});
    }
    return points;
}

// A value of the wrong type falls back as silently as a missing one; nothing is reported from
// here.
float NumberOr(const json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    return it != object.end() && IsNumber(*it) ? it->get<float>() : fallback;
}

// The pointer leads into root, so it must not outlive the parsed document.
const json* ObjectAt(const json& root, const char* key) {
    const auto it = root.find(key);
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

std::vector<MapSpriteSource> ReadSprites(const json& root, const char* key, const std::string& file,
                                         std::vector<std::string>& problems) {
    std::vector<MapSpriteSource> sprites;
    const auto list = root.find(key);
    // A missing list is normal and gives no sprites without a message; a value of another type is
    // reported.
    if (list == root.end()) {
        return sprites;
    }
    if (!list->is_array()) {
        problems.push_back("Map '" + file + "': \"" + key + "\" is not a list");
        return sprites;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::optional<platform::Vector2> at = entry.is_object() ? ReadVector2(entry, "Position") : std::nullopt;
        const auto sprite = entry.is_object() ? entry.find("Sprite") : entry.end();
        // For an entry that is not an object, at is empty and the test stops there, so sprite is
        // never dereferenced.
        if (!at || sprite == entry.end() || !sprite->is_string()) {
            problems.push_back("Map '" + file + "': \"" + key + "\" entry " + std::to_string(i) +
                               " needs a \"Position\" and a \"Sprite\"; it is left out");
            continue;
        }
        sprites.push_back({*at, sprite->get<std::string>(), NumberOr(entry, "Scale", 1.0f)});
    }
    return sprites;
}

std::vector<MapWavesSource> ReadWaves(const json& root, const std::string& file, std::vector<std::string>& problems) {
    std::vector<MapWavesSource> groups;
    const auto list = root.find("Waves");
    if (list == root.end()) {
        return groups;
    }
    for (std::size_t i = 0; list->is_array() && i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = "Map '" + file + "': wave group " + std::to_string(i);
        MapWavesSource group;
        const std::optional<platform::Vector2> at = entry.is_object() ? ReadVector2(entry, "Position") : std::nullopt;
        const std::optional<platform::Vector3> offset = entry.is_object() ? ReadVector3(entry, "Offset") : std::nullopt;
        const auto outline = entry.is_object() ? entry.find("Outline") : entry.end();
        std::optional<std::vector<platform::Vector3>> points;
        if (outline != entry.end()) {
            points = ReadOutline(*outline);
        }
        // The order matters: points is dereferenced only after it is known to hold an outline. A
        // wave outline may be a triangle, while a region's needs 4 points.
        if (!at || !offset || !points || points->size() < 3 || !IsSimplePolygon(*points)) {
            problems.push_back(where + " needs a \"Position\", an \"Offset\" and a simple \"Outline\"; it is left out");
            continue;
        }
        group.Position = *at;
        group.Offset = *offset;
        group.Outline = std::move(*points);
        // The fraction is cut off before the clamp: 2.9 gives 2, 0 gives 1 and 20 gives 8.
        group.Count = std::clamp(static_cast<int>(NumberOr(entry, "Count", 3.0f)), 1, 8);
        group.Color = ReadColor(entry, "Color").value_or(group.Color);
        groups.push_back(std::move(group));
    }
    return groups;
}

// The decorations: anything malformed is described and left out.
void ReadDecorations(const json& root, const std::string& file, MapSource& map, std::vector<std::string>& problems) {
    if (const json* background = ObjectAt(root, "Background")) {
        MapGradientSource gradient;
        // A missing or malformed colour keeps the default the struct already holds, with no
        // message. The same pattern is used for the other optional values below.
        gradient.Color1 = ReadColor(*background, "Color1").value_or(gradient.Color1);
        gradient.Color2 = ReadColor(*background, "Color2").value_or(gradient.Color2);
        gradient.Opacity = NumberOr(*background, "Opacity", 1.0f);
        gradient.UvShift = NumberOr(*background, "UvShift", 0.0f);
        gradient.UvSpread = NumberOr(*background, "UvSpread", 0.0f);
        map.Background = gradient;
    }
    if (const auto picture = root.find("Picture"); picture != root.end() && picture->is_string()) {
        map.Picture = picture->get<std::string>();
    }
    if (const json* dots = ObjectAt(root, "Dots")) {
        // Layers that name no size of their own cover the whole content, so map.ContentSize must
        // be set before this function runs.
        map.DotsContentSize = ReadVector2(*dots, "ContentSize").value_or(map.ContentSize);
        map.DotSize = NumberOr(*dots, "DotSize", map.DotSize);
        map.DotSpace = ReadVector2(*dots, "Space").value_or(map.DotSpace);
        map.DotColor = ReadColor(*dots, "Color").value_or(map.DotColor);
        if (!(map.DotSpace.x > 0.0f) || !(map.DotSpace.y > 0.0f)) {
            problems.push_back("Map '" + file + "': the dots' \"Space\" is not above 0");
        }
    }
    if (const json* clouds = ObjectAt(root, "Clouds")) {
        map.CloudsContentSize = ReadVector2(*clouds, "ContentSize").value_or(map.ContentSize);
        // Never below 1: a factor of 0.5 is cut to 0 and then raised to 1, and 2.7 becomes 2.
        map.CloudsParallax = std::max(1, static_cast<int>(NumberOr(*clouds, "ParallaxFactor", 1.0f)));
    }
    if (const json* birds = ObjectAt(root, "Birds")) {
        map.BirdsContentSize = ReadVector2(*birds, "ContentSize").value_or(map.ContentSize);
    }
    if (const json* mask = ObjectAt(root, "Mask")) {
        map.MaskSize = ReadVector2(*mask, "Size").value_or(map.MaskSize);
    }
    map.Waves = ReadWaves(root, file, problems);
    map.OilWells = ReadSprites(root, "OilWells", file, problems);
    map.Fish = ReadSprites(root, "Fish", file, problems);
}

// Answers an entry in every case, even for a useless one, because a region's place in the list is
// its number in the world; skipping one would shift those after it. Empty Outlines mark a region
// without a mesh.
MapRegionSource ReadRegion(const json& entry, std::size_t index, const std::string& file,
                           std::vector<std::string>& problems) {
    MapRegionSource region;
    const std::string where = Where(file, index, entry);
    if (!entry.is_object()) {
        problems.push_back(where + " is not an object; the region has no mesh");
        region.Id = static_cast<int>(index);
        return region;
    }
    const auto id = entry.find("Id");
    region.Id = id != entry.end() && id->is_number_integer() ? id->get<int>() : -1;
    // A missing Id was read as -1, which no index equals, so it is reported too. The index wins:
    // an entry at place 2 that says 5 is reported and gets 2.
    if (region.Id != static_cast<int>(index)) {
        problems.push_back(where + ": \"Id\" is not " + std::to_string(index) + ", its place in world order");
        region.Id = static_cast<int>(index);
    }
    // A missing point is reported and becomes zero, but it does not cost the region its mesh.
    const auto required = [&](const char* key) {
        std::optional<platform::Vector2> value = ReadVector2(entry, key);
        if (!value) {
            problems.push_back(where + ": \"" + key + "\" is missing or not a point");
        }
        return value.value_or(platform::Vector2::Zero());
    };
    region.ZoomInCenter = required("ZoomInCenter");
    region.RocketPlace = required("RocketPlace");
    region.Name = required("Name");
    region.Pin = required("Pin");
    region.Icons = required("Icons");
    const auto size = entry.find("ZoomInSize");
    // Anything unusable becomes 0 and is caught by the check at the end, after the outlines.
    region.ZoomInSize = size != entry.end() && IsNumber(*size) ? size->get<float>() : 0.0f;
    region.Color1 = ReadColor(entry, "Color1");
    region.Color2 = ReadColor(entry, "Color2");
    region.EdgeColor = ReadColor(entry, "EdgeColor");
    region.EdgeOffset = ReadVector3(entry, "EdgeOffset");

    const auto outlines = entry.find("Outlines");
    if (outlines == entry.end() || !outlines->is_array() || outlines->empty()) {
        problems.push_back(where + ": no \"Outlines\"; the region has no mesh");
        return region;
    }
    // One bad outline drops the whole region's mesh. A good one is stored and continues the loop;
    // every other branch falls through to the clear below. If outline 2 is bad, outlines 0 and 1,
    // already stored, are dropped with it.
    for (std::size_t k = 0; k < outlines->size(); ++k) {
        std::optional<std::vector<platform::Vector3>> outline = ReadOutline((*outlines)[k]);
        const std::string which = where + ": outline " + std::to_string(k);
        if (!outline) {
            problems.push_back(which + " is not a list of [x, y] points; the region has no mesh");
        } else if (outline->size() < 4) {
            problems.push_back(which + " has fewer than 4 points; the region has no mesh");
        } else if (!IsSimplePolygon(*outline)) {
            problems.push_back(which + " is not a simple polygon; the region has no mesh");
        } else {
            region.Outlines.push_back(std::move(*outline));
            continue;
        }
        region.Outlines.clear();
        return region;
    }
    if (!(region.ZoomInSize > 0.0f)) {
        problems.push_back(where + ": \"ZoomInSize\" is not above 0; the region has no mesh");
        region.Outlines.clear();
    }
    return region;
}

}  // namespace

// Takes each pair of edges once, so the work grows with the square of the number of points. Edge i
// runs from point i to the next, and the modulo closes the last edge to point 0.
bool IsSimplePolygon(std::span<const platform::Vector3> outline) {
    const std::size_t n = outline.size();
    if (n < 3) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const platform::Vector3 a = outline[i];
        const platform::Vector3 b = outline[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // The first and last edges are neighbours as well. With 4 points, edge 0 borders edges
            // 1 and 3, so only edge 2 is tested against it with SegmentsMeet.
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) {
                // Neighbours share a corner; they may meet nowhere else (no folding back).
                const platform::Vector3 far = j == i + 1 ? outline[(j + 1) % n] : outline[n - 1];
                const platform::Vector3 shared = j == i + 1 ? b : a;
                const platform::Vector3 other = j == i + 1 ? a : b;
                // The path (0,0), (4,0), (2,0) fails, as its second edge runs back over the first;
                // the straight path (0,0), (2,0), (4,0) passes this test. A corner given twice in
                // a row fails too, since far then equals shared. So an outline must not repeat its
                // first point at the end.
                if (Orientation(shared, other, far) == 0 && OnSegment(shared, other, far)) {
                    return false;
                }
                continue;
            }
            if (SegmentsMeet(a, b, outline[j], outline[(j + 1) % n])) {
                return false;
            }
        }
    }
    return true;
}

std::optional<MapSource> ReadMapSource(std::span<const std::uint8_t> bytes, const std::string& file,
                                       std::vector<std::string>& problems) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // turns into a message.
    const json root = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("Map '" + file + "' is not a JSON object");
        return std::nullopt;
    }
    MapSource map;
    const std::optional<platform::Vector2> content = ReadVector2(root, "ContentSize");
    // A map without a positive size in both directions is refused as a whole, unlike a faulty
    // region or decoration.
    if (!content || !(content->x > 0.0f) || !(content->y > 0.0f)) {
        problems.push_back("Map '" + file + "': \"ContentSize\" is missing or not above 0");
        return std::nullopt;
    }
    map.ContentSize = *content;
    map.MinScale = ReadVector2(root, "MinScale").value_or(map.MinScale);
    map.MaxScale = ReadVector2(root, "MaxScale").value_or(map.MaxScale);
    if (const auto padding = root.find("Padding"); padding != root.end() && IsNumber(*padding)) {
        map.Padding = padding->get<float>();
    }
    map.EdgeOffset = ReadVector3(root, "EdgeOffset");
    map.EdgeColor = ReadColor(root, "EdgeColor");
    ReadDecorations(root, file, map, problems);
    const auto regions = root.find("Regions");
    if (regions == root.end() || !regions->is_array()) {
        problems.push_back("Map '" + file + "': no \"Regions\" list");
        // The map is still answered, with its size and decorations but no regions.
        return map;
    }
    for (std::size_t i = 0; i < regions->size(); ++i) {
        map.Regions.push_back(ReadRegion((*regions)[i], i, file, problems));
        // Taken anew on each pass, because push_back may move the regions stored before.
        MapRegionSource& region = map.Regions.back();
        // The map-wide values fill in only what the region left out, so a region's own offset or
        // colour wins. Both stay empty if neither level gives one.
        region.EdgeOffset = region.EdgeOffset ? region.EdgeOffset : map.EdgeOffset;
        region.EdgeColor = region.EdgeColor ? region.EdgeColor : map.EdgeColor;
    }
    return map;
}

}  // namespace Alpha
