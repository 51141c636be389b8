#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostra::IO::StorageFiles {

// Values by text key, enumerated in the order of first addition (replacing keeps the place),
// so that what the registries do in turn, and log, follows the order of registration. Meant
// for the few entries of the storage registries: look-ups are linear.
template <typename V>
class InsertionOrderedMap {
public:
    V* Find(std::string_view key) {
        for (auto& [k, v] : _entries) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    bool Contains(std::string_view key) { return Find(key) != nullptr; }
    void Set(const std::string& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }
    bool Erase(std::string_view key) {
        return std::erase_if(_entries, [&](const auto& entry) { return entry.first == key; }) > 0;
    }
    void Clear() { _entries.clear(); }
    const std::vector<std::pair<std::string, V>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, V>> _entries;
};

}  // namespace Ostra::IO::StorageFiles
