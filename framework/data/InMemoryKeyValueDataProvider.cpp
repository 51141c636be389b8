/*
 * Keeps text values in a map; each keyed method passes its key through RequireKey first, so an
 * empty key raises before the map is searched or changed.
 */
#include "framework/data/InMemoryKeyValueDataProvider.hpp"

#include "platform/io/errors.hpp"

namespace Ostra::IO::DataProviders {

bool InMemoryKeyValueDataProvider::ContainsKey(const std::string& key) { return _values.contains(RequireKey(key)); }

bool InMemoryKeyValueDataProvider::Remove(const std::string& key) { return _values.erase(RequireKey(key)) > 0; }

bool InMemoryKeyValueDataProvider::TryGetValue(const std::string& key, std::string& value) {
    const auto found = _values.find(RequireKey(key));
    if (found == _values.end()) {
        // A miss empties the caller's string, so text left from an earlier look-up cannot be taken
        // for a result.
        value.clear();
        return false;
    }
    value = found->second;
    return true;
}

std::string InMemoryKeyValueDataProvider::Get(const std::string& key) {
    const auto found = _values.find(RequireKey(key));
    if (found == _values.end()) {
        throw platform::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    }
    return found->second;
}

void InMemoryKeyValueDataProvider::Set(const std::string& key, std::string value) {
    // The map's operator[] inserts a missing key, so this one assignment both adds and replaces.
    _values[RequireKey(key)] = std::move(value);
}

}  // namespace Ostra::IO::DataProviders
