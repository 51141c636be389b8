#pragma once

#include <string_view>
#include <vector>

namespace Alpha {

class MapObject;

// The map node on the direct child object of `owner` named `name`, made a map child of
// `owner`; null when there is none.
MapObject* AdoptPart(MapObject& owner, std::string_view name);
// Every such node whose object's name begins with `prefix`, in the children's order.
std::vector<MapObject*> AdoptParts(MapObject& owner, std::string_view prefix);

}  // namespace Alpha
