#pragma once

#include "platform/render/DrawList.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// The textures of items at their versions, item after item.
class TextureStamps {
public:
    void Clear();
    void Add(const DrawList& list, int item);
    // Clears, then adds every item of the list, in one pass over its batches.
    void AddAll(const DrawList& list);
    // Entry `entry` of `other`, as it stamped it.
    void Append(const TextureStamps& other, std::size_t entry);
    // As Add, but as entry `entry`, before the one there.
    void Insert(std::size_t entry, const DrawList& list, int item);
    // Whether the list's item draws with the textures of entry `entry`, at their versions.
    bool Match(std::size_t entry, const DrawList& list, int item) const;
    void Erase(std::size_t entry);

private:
    using Stamp = std::pair<std::uint64_t, std::uint64_t>;

    std::vector<Stamp> _stamps;
    std::vector<std::size_t> _ends;
};

}  // namespace platform
