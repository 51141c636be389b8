#pragma once

#include "framework/data/JsonKeyValueStorage.hpp"
#include "framework/data/PreferencesDataProvider.hpp"

namespace Ostra::IO::Storages::Preferences {

// Stored objects in the engine's preferences store. A missing key reads as no object,
// without a message. Saving does not write the store to disk; the engine does so when it
// quits.
class PreferencesStorage final : public JsonKeyValueStorage<PreferencesStorage, DataProviders::PreferencesDataProvider> {
public:
    static constexpr const char* ID = "Preferences_StorageId";
};

// An entry of the preferences store; its Key is the preferences key.
using PreferencesStorageFileDefinition = PreferencesStorage::Definition;

}  // namespace Ostra::IO::Storages::Preferences
