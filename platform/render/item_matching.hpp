#pragma once

#include "platform/render/DrawList.hpp"

#include <vector>

namespace platform {

// Which item of `last` each item of `now` stands for, into `match` (-1: none): the one of
// the same producer at the same place among that producer's items (DrawList::ItemProducer),
// so an item that comes or goes leaves the others matched. Of the items so paired, only
// those on a longest run that keeps its order stay matched: of two items whose drawing order
// changed, at least one is left unmatched. Lists without producers pair by place.
void MatchItems(const DrawList& now, const DrawList& last, std::vector<int>& match);

}  // namespace platform
