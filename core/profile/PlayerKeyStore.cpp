/*
 * Reads and writes profile values of three types, bool, int32 and int64, in the key tree, with a
 * cache in front for the keys that ask for one. A read by key tries the cache first and falls back
 * to the tree; a store by key writes the tree and then refreshes the cache. The overloads that
 * take a bare path bypass the cache, so a cached key written that way keeps returning its earlier
 * value.
 */
#include "core/profile/PlayerKeyStore.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <string>
#include <type_traits>

namespace Alpha {

template <typename T>
T PlayerKeyStore::Read(std::string_view path, T defaultValue) const {
    try {
        if constexpr (std::is_same_v<T, bool>) {
            return _tree.GetBoolean(path, defaultValue);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return _tree.GetInt32(path, defaultValue);
        } else {
            static_assert(std::is_same_v<T, std::int64_t>);
            return _tree.GetInt64(path, defaultValue);
        }
    } catch (const platform::InvalidCastError& error) {
        // Only a value of the wrong type ends here; other exceptions pass to the caller.
        platform::Log::Warning("Profile key '" + std::string(path) +
                               "' is unreadable, its default is used: " + error.what());
        return defaultValue;
    }
}

template <typename T>
void PlayerKeyStore::Store(std::string_view path, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        _tree.SetBoolean(path, value, true);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        _tree.SetInt32(path, value, true);
    } else {
        _tree.SetInt64(path, value, true);
    }
}

template <typename T>
T PlayerKeyStore::Get(const ProfileKey<T>& key) const {
    if (!key.Cached) {
        return Read(key.Path, key.Default);
    }
    const auto cached = _caches.find(key.Path);
    if (cached != _caches.end()) {
        return static_cast<T>(cached->second);
    }
    const T value = Read(key.Path, key.Default);
    // A default returned for an unreadable value is cached too, so the warning is not repeated on
    // each read. Widening to int64 loses nothing: true is held as 1 and cast back to true.
    _caches.emplace(key.Path, static_cast<std::int64_t>(value));
    return value;
}

template <typename T>
void PlayerKeyStore::Store(const ProfileKey<T>& key, T value) {
    // The tree goes first: if it throws, the cache still holds the earlier value.
    Store(key.Path, value);
    if (key.Cached) {
        _caches[key.Path] = static_cast<std::int64_t>(value);
    }
}

// The template bodies are visible only in this source file, so other files link against these
// instantiations; a further value type needs its own lines here and a branch in Read and Store.
template bool PlayerKeyStore::Read(std::string_view, bool) const;
template std::int32_t PlayerKeyStore::Read(std::string_view, std::int32_t) const;
template std::int64_t PlayerKeyStore::Read(std::string_view, std::int64_t) const;
template void PlayerKeyStore::Store(std::string_view, bool);
template void PlayerKeyStore::Store(std::string_view, std::int32_t);
template void PlayerKeyStore::Store(std::string_view, std::int64_t);
template bool PlayerKeyStore::Get(const ProfileKey<bool>&) const;
template std::int32_t PlayerKeyStore::Get(const ProfileKey<std::int32_t>&) const;
template std::int64_t PlayerKeyStore::Get(const ProfileKey<std::int64_t>&) const;
template void PlayerKeyStore::Store(const ProfileKey<bool>&, bool);
template void PlayerKeyStore::Store(const ProfileKey<std::int32_t>&, std::int32_t);
template void PlayerKeyStore::Store(const ProfileKey<std::int64_t>&, std::int64_t);

}  // namespace Alpha
