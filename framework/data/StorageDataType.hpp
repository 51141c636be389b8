#pragma once

#include "framework/data/IStorageFileData.hpp"
#include "platform/io/errors.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ostra::Serializers {

// The JSON model of the object serializers: members keep their order of writing.
using StoredJson = nlohmann::ordered_json;

// What the storages know of a stored class, in place of reflection: its simple name and its
// conversion to and from JSON. A stored class T derives from IStorageFileData, is default-
// constructible, names itself with `static constexpr std::string_view StorageTypeName`, and
// has to_json(StoredJson&, const T&) and from_json(const StoredJson&, T&) beside it, found by
// argument-dependent lookup. (nlohmann-json's member macros serve plain json only, whose
// objects are sorted, so they are not used.)
struct StorageDataType {
    std::string_view Name;
    // Raises InvalidCastError for an object of another class.
    std::function<StoredJson(const IO::StorageFiles::IStorageFileData&)> ToJson;
    std::function<std::shared_ptr<IO::StorageFiles::IStorageFileData>(const StoredJson&)> FromJson;
};

template <typename T>
const StorageDataType& StorageDataTypeOf() {
    static const StorageDataType type{
        T::StorageTypeName,
        [](const IO::StorageFiles::IStorageFileData& value) {
            const T* typed = dynamic_cast<const T*>(&value);
            if (typed == nullptr) {
                throw platform::InvalidCastError();
            }
            return StoredJson(*typed);
        },
        [](const StoredJson& json) -> std::shared_ptr<IO::StorageFiles::IStorageFileData> {
            auto made = std::make_shared<T>();
            json.get_to(*made);
            return made;
        },
    };
    return type;
}

}  // namespace Ostra::Serializers
