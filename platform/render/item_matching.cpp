#include "platform/render/item_matching.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// The items from `from` on by producer, each producer's in order.
std::vector<std::pair<std::uint64_t, int>> ByProducer(const DrawList& list, std::size_t from) {
    std::vector<std::pair<std::uint64_t, int>> items;
    const std::vector<std::uint64_t>& producers = list.Producers();
    for (std::size_t item = from; item < producers.size(); ++item) {
        items.emplace_back(producers[item], static_cast<int>(item));
    }
    std::sort(items.begin(), items.end());
    return items;
}

// Leaves matched only the items on a longest run of `match` (from `from` on) that rises.
void KeepOrder(std::vector<int>& match, std::size_t from) {
    // Per length of run, the item ending the run of that length whose match is lowest.
    std::vector<std::size_t> ends;
    std::vector<std::size_t> before(match.size(), match.size());
    for (std::size_t item = from; item < match.size(); ++item) {
        if (match[item] < 0) {
            continue;
        }
        const auto at = std::lower_bound(ends.begin(), ends.end(), match[item],
                                         [&](std::size_t end, int value) { return match[end] < value; });
        if (at != ends.begin()) {
            before[item] = *(at - 1);
        }
        if (at == ends.end()) {
            ends.push_back(item);
        } else {
            *at = item;
        }
    }
    std::vector<char> kept(match.size(), 0);
    for (std::size_t item = ends.empty() ? match.size() : ends.back(); item < match.size(); item = before[item]) {
        kept[item] = 1;
    }
    for (std::size_t item = from; item < match.size(); ++item) {
        if (kept[item] == 0) {
            match[item] = -1;
        }
    }
}

}  // namespace

void MatchItems(const DrawList& now, const DrawList& last, std::vector<int>& match) {
    const std::vector<std::uint64_t>& producers = now.Producers();
    const std::vector<std::uint64_t>& lastProducers = last.Producers();
    match.assign(producers.size(), -1);
    // The leading items whose producers are alike in both lists pair by place; so do all
    // when one list's producers lead the other's.
    const std::size_t common = std::min(producers.size(), lastProducers.size());
    const std::size_t alike = static_cast<std::size_t>(
        std::mismatch(producers.begin(), producers.begin() + static_cast<std::ptrdiff_t>(common),
                      lastProducers.begin())
            .first -
        producers.begin());
    for (std::size_t item = 0; item < alike; ++item) {
        match[item] = static_cast<int>(item);
    }
    if (alike == common) {
        return;
    }
    // Past them each producer's items are paired in order: the leading items hold as many
    // of each producer in both lists.
    const auto mine = ByProducer(now, alike);
    const auto theirs = ByProducer(last, alike);
    for (std::size_t a = 0, b = 0; a < mine.size() && b < theirs.size();) {
        if (mine[a].first < theirs[b].first) {
            ++a;
        } else if (theirs[b].first < mine[a].first) {
            ++b;
        } else {
            match[static_cast<std::size_t>(mine[a].second)] = theirs[b].second;
            ++a;
            ++b;
        }
    }
    KeepOrder(match, alike);
}

}  // namespace platform
