#pragma once

#include "framework/data/IStorage.hpp"
#include "framework/data/type_names.hpp"
#include "platform/io/Log.hpp"

namespace Ostra::IO::Storages {

// The definition as the storage's own class, or null after logging
// "Unsupported file definition type: {0}" with the class it has.
template <typename TFileDefinition>
const TFileDefinition* RetriveFileDefinition(const IStorageFileDefinition& definition) {
    const auto* fd = dynamic_cast<const TFileDefinition*>(&definition);
    if (fd == nullptr) {
        platform::Log::Error("Unsupported file definition type: " + DynamicTypeName(definition));
    }
    return fd;
}

}  // namespace Ostra::IO::Storages
