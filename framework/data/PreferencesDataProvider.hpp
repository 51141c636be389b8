#pragma once

#include "framework/data/IDataProvider.hpp"

namespace platform {
class Preferences;
}

namespace Ostra::IO::DataProviders {

// The engine's preferences store as a key-value provider: a missing key reads as the empty
// text, Save writes the store to its file.
class PreferencesDataProvider final : public IKeyValueDataProvider {
public:
    // `preferences` (not owned), or null for the running engine's store, asked for on every
    // call (InvalidOperationError when no engine runs).
    explicit PreferencesDataProvider(platform::Preferences* preferences = nullptr) : _preferences(preferences) {}

    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, std::string value) override;
    void Save() override;

private:
    platform::Preferences& Store();

    platform::Preferences* _preferences;
};

}  // namespace Ostra::IO::DataProviders
