#pragma once

#include "framework/data/InMemoryKeyValueDataProvider.hpp"
#include "framework/data/JsonKeyValueStorage.hpp"

namespace Ostra::IO::Storages::InMemoryKeyValue {

// Stored objects in a dictionary that lives as long as the storage (the run) and is never
// written anywhere. Loading a key never saved logs "Failed to get data by key {0}" and gives
// no object.
class InMemoryKeyValueStorage final
    : public JsonKeyValueStorage<InMemoryKeyValueStorage, DataProviders::InMemoryKeyValueDataProvider> {
public:
    static constexpr const char* ID = "InMemoryKeyValue_StorageId";
};

using InMemoryKeyValueStorageFileDefinition = InMemoryKeyValueStorage::Definition;

}  // namespace Ostra::IO::Storages::InMemoryKeyValue
