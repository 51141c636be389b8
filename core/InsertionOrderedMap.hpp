#pragma once

#include "platform/io/errors.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Alpha {

// A map from text keys to values that enumerates in the order keys were first added, for
// the maps whose order reaches a save file or a report. Entries are never removed one by
// one (only cleared together), so a replaced value keeps its key's place.
template <class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // Stores the value under the key, replacing the one stored before in place.
    void Set(std::string key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        Append(std::move(key), std::move(value));
    }
    // Adds a new key; a key already there raises ArgumentError (a read of a map with a
    // repeated key is a corrupted record).
    void Add(std::string key, V value) {
        if (Find(key) != nullptr) {
            throw platform::ArgumentError("An item with the same key has already been added. Key: " + key);
        }
        Append(std::move(key), std::move(value));
    }
    // The entry of the key, added with a value-initialised V when missing.
    V& operator[](const std::string& key) {
        if (V* existing = Find(key)) {
            return *existing;
        }
        Append(key, V{});
        return _entries.back().second;
    }

    V* Find(std::string_view key) {
        const auto found = _index.find(std::string(key));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(std::string_view key) const {
        const auto found = _index.find(std::string(key));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _index.reserve(count);
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    void Append(std::string key, V value) {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
    }

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace Alpha
