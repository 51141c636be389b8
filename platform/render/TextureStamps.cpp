/*
 * Keeps, for a sequence of draw items, which textures each drew with and at what version, so that
 * a later list's item can be compared with an earlier one. The stamps of all entries lie in one
 * flat vector, and a second vector holds where each entry stops; an entry starts where the one
 * before it ends, or at 0. Adding, inserting and erasing must therefore keep both vectors in step.
 */
#include "platform/render/TextureStamps.hpp"

#include "platform/render/Texture.hpp"

#include <span>
#include <vector>

namespace platform {

namespace {

// A null texture gets the pair {0, 0}, so an untextured run still takes a place in its entry.
std::pair<std::uint64_t, std::uint64_t> StampOf(const Texture* texture) {
    return texture != nullptr ? std::pair{texture->InstanceId(), texture->Version()}
                              : std::pair<std::uint64_t, std::uint64_t>{0, 0};
}

}  // namespace

void TextureStamps::Clear() {
    _stamps.clear();
    _ends.clear();
}

void TextureStamps::Add(const DrawList& list, int item) {
    list.VisitItemTextures(item, [this](const Texture* texture) { _stamps.push_back(StampOf(texture)); });
    _ends.push_back(_stamps.size());
}

void TextureStamps::AddAll(const DrawList& list) {
    Clear();
    const std::vector<DrawBatch>& batches = list.Batches();
    std::size_t batch = 0;
    const auto batchEnd = [&] {
        return static_cast<std::size_t>(batches[batch].firstIndex + batches[batch].indexCount);
    };
    for (int item = 0; item < list.ItemCount(); ++item) {
        const std::span<const int> indices = list.ItemIndices(item);
        auto at = static_cast<std::size_t>(indices.data() - list.Indices().data());
        const std::size_t end = at + indices.size();
        // Once per run of its triangles that share a batch, as VisitItemTextures visits them.
        while (at < end) {
            // The batch index carries over from item to item and only moves forward, which relies
            // on items and batches both following index order. With batches ending at 6 and 18, an
            // item over indices 3 to 12 stamps both, and an item starting at 12 stamps the second
            // again.
            while (batchEnd() <= at) {
                ++batch;
            }
            _stamps.push_back(StampOf(batches[batch].texture));
            at = batchEnd();
        }
        _ends.push_back(_stamps.size());
    }
}

void TextureStamps::Append(const TextureStamps& other, std::size_t entry) {
    const std::size_t from = entry > 0 ? other._ends[entry - 1] : 0;
    _stamps.insert(_stamps.end(), other._stamps.begin() + static_cast<std::ptrdiff_t>(from),
                   other._stamps.begin() + static_cast<std::ptrdiff_t>(other._ends[entry]));
    _ends.push_back(_stamps.size());
}

// With ends {2, 5}, inserting three textures as entry 1 writes stamps 2 to 4, moves the old end 5
// to 8, and gives {2, 5, 8}. The later ends shift before the new one goes in, so that it is not
// shifted too.
void TextureStamps::Insert(std::size_t entry, const DrawList& list, int item) {
    const std::size_t from = entry > 0 ? _ends[entry - 1] : 0;
    std::size_t at = from;
    list.VisitItemTextures(item, [&](const Texture* texture) {
        _stamps.insert(_stamps.begin() + static_cast<std::ptrdiff_t>(at), StampOf(texture));
        ++at;
    });
    const std::size_t count = at - from;
    for (std::size_t i = entry; i < _ends.size(); ++i) {
        _ends[i] += count;
    }
    _ends.insert(_ends.begin() + static_cast<std::ptrdiff_t>(entry), at);
}

bool TextureStamps::Match(std::size_t entry, const DrawList& list, int item) const {
    std::size_t at = entry > 0 ? _ends[entry - 1] : 0;
    const std::size_t end = _ends[entry];
    bool same = true;
    list.VisitItemTextures(item, [&](const Texture* texture) {
        // The bound is tested before the stamp is read. `at` counts on after a mismatch, so an
        // item with more or fewer textures than the entry fails the final test.
        same = same && at < end && _stamps[at] == StampOf(texture);
        ++at;
    });
    return same && at == end;
}

void TextureStamps::Erase(std::size_t entry) {
    const std::size_t from = entry > 0 ? _ends[entry - 1] : 0;
    const std::size_t count = _ends[entry] - from;
    _stamps.erase(_stamps.begin() + static_cast<std::ptrdiff_t>(from),
                  _stamps.begin() + static_cast<std::ptrdiff_t>(from + count));
    _ends.erase(_ends.begin() + static_cast<std::ptrdiff_t>(entry));
    for (std::size_t i = entry; i < _ends.size(); ++i) {
        _ends[i] -= count;
    }
}

}  // namespace platform
