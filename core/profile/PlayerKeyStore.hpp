#pragma once

#include "core/profile/player_keys.hpp"
#include "core/storage/DataTree.hpp"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace Alpha {

// The profile's key tree read and written by key: a key's stored value, or its default when
// there is none; the keys player_keys.hpp marks cached are read once and then served from
// memory, which storing through the key keeps up to date. The profile decides when a value
// is stored and whether that changes it.
class PlayerKeyStore {
public:
    DataTree& Tree() { return _tree; }

    // The value of a key by its table entry, with its default, through its cache.
    template <typename T>
    T Get(const ProfileKey<T>& key) const;
    // Stores the value and, for a cached key, its cache.
    template <typename T>
    void Store(const ProfileKey<T>& key, T value);

    // The stored value, or the default when there is none or it has another type (which
    // is logged: a damaged key must not stop the game).
    template <typename T>
    T Read(std::string_view path, T defaultValue) const;
    template <typename T>
    void Store(std::string_view path, T value);

    // After the tree was read anew.
    void DropCaches() { _caches.clear(); }

private:
    DataTree _tree;
    // Values of the cached keys by key path, bools as 0 and 1.
    mutable std::unordered_map<std::string_view, std::int64_t> _caches;
};

}  // namespace Alpha
