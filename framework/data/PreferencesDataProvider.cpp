/*
 * Passes key-value calls on to a preferences store, with each key going through RequireKey before
 * it is looked up.
 */
#include "framework/data/PreferencesDataProvider.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::IO::DataProviders {

// Resolved on every call and not kept, so without a given store the provider follows whichever
// engine is running.
platform::Preferences& PreferencesDataProvider::Store() {
    return _preferences != nullptr ? *_preferences : platform::Engine::Get().Preferences();
}

bool PreferencesDataProvider::ContainsKey(const std::string& key) { return Store().HasKey(RequireKey(key)); }

bool PreferencesDataProvider::Remove(const std::string& key) {
    if (!Store().HasKey(RequireKey(key))) {
        return false;
    }
    // The key already passed RequireKey in the test above.
    Store().DeleteKey(key);
    return true;
}

bool PreferencesDataProvider::TryGetValue(const std::string& key, std::string& value) {
    if (!Store().HasKey(RequireKey(key))) {
        // Clears the caller's text, so a value from an earlier call is not mistaken for this
        // key's.
        value.clear();
        return false;
    }
    value = Store().GetString(key);
    return true;
}

std::string PreferencesDataProvider::Get(const std::string& key) { return Store().GetString(RequireKey(key)); }

void PreferencesDataProvider::Set(const std::string& key, std::string value) {
    Store().SetString(RequireKey(key), std::move(value));
}

void PreferencesDataProvider::Save() { Store().Save(); }

}  // namespace Ostra::IO::DataProviders
