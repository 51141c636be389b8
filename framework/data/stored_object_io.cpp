/*
 * Moves one object between memory and a provider, through whichever side its serializer offers.
 * Every function first picks that side with ContractOf, then writes serialize and hand over the
 * result, while reads fetch and deserialize. Files take the serializer's bytes or text directly;
 * entries hold text, so bytes pass through Base64 there. A failure is logged where it is caught
 * and becomes false or null, so callers can't tell a failed read from a missing file by the answer
 * alone.
 */
#include "framework/data/stored_object_io.hpp"

#include "framework/data/IDataProvider.hpp"
#include "framework/data/ISerializer.hpp"
#include "framework/data/type_names.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/base64.hpp"
#include "platform/io/errors.hpp"

#include <optional>

namespace Ostra::IO::Storages {

namespace {

// The contract a serializer is used through: its stream side when it has one, else its
// text side.
struct Contract {
    // ContractOf sets exactly one of the two pointers, so testing `stream` is enough to know which
    // one to use.
    Serializers::IStreamSerializer* stream = nullptr;
    Serializers::IStringSerializer* text = nullptr;
};

// The stream side is tried first, so a serializer with both sides uses it for writing and reading
// alike. Changing the order would change the stored form and leave existing data of such a
// serializer unreadable through the other side.
std::optional<Contract> ContractOf(Serializers::ISerializer& serializer) {
    if (auto* stream = dynamic_cast<Serializers::IStreamSerializer*>(&serializer)) {
        return Contract{stream, nullptr};
    }
    if (auto* text = dynamic_cast<Serializers::IStringSerializer*>(&serializer)) {
        return Contract{nullptr, text};
    }
    platform::Log::Error("Unsupported serializer type: " + DynamicTypeName(serializer));
    return std::nullopt;
}

void LogWithException(const std::string& message, const std::exception& error) {
    platform::Log::Error(message);
    platform::Log::Exception(error);
}

}  // namespace

bool WriteStoredFile(Serializers::ISerializer& serializer, DataProviders::IFileSystemDataProvider& provider,
                     const std::string& path, const StoredObject& data, const Serializers::StorageDataType& type) {
    const auto contract = ContractOf(serializer);
    if (!contract) {
        return false;
    }
    // The full content is collected here before the provider is called, so a partial result never
    // reaches the disk.
    std::vector<std::uint8_t> bytes;
    try {
        if (contract->stream != nullptr) {
            contract->stream->Serialize(bytes, data, type);
        } else {
            const std::string text = contract->text->Serialize(data, type);
            bytes.assign(text.begin(), text.end());
        }
    } catch (const std::exception& error) {
        LogWithException("Failed to serialize object to file " + path, error);
        return false;
    }
    // A second try block, so that the log tells a provider failure from a serializer failure.
    try {
        provider.CreateFile(path, bytes);
    } catch (const std::exception& error) {
        LogWithException("Failed to save file " + path, error);
        return false;
    }
    return true;
}

StoredObject ReadStoredFile(Serializers::ISerializer& serializer, DataProviders::IFileSystemDataProvider& provider,
                            const std::string& path, const Serializers::StorageDataType& type) {
    // Tested before the serializer, so a missing file stays silent even when the serializer is
    // unsupported.
    if (!provider.FileExists(path)) {
        return nullptr;
    }
    const auto contract = ContractOf(serializer);
    if (!contract) {
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = provider.OpenFile(path);
    } catch (const std::exception& error) {
        LogWithException("Failed to load file " + path, error);
        return nullptr;
    }
    try {
        if (contract->stream != nullptr) {
            return contract->stream->Deserialize(bytes, type);
        }
        // Text is UTF-8; a byte-order mark is not part of it.
        const bool bom = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
        // The bytes EF BB BF 7B 7D, for example, reach the serializer as the two characters {};
        // without the mark, copying starts at the first byte.
        return contract->text->Deserialize(std::string(bytes.begin() + (bom ? 3 : 0), bytes.end()), type);
    } catch (const std::exception& error) {
        LogWithException("Failed to deserialize object from file " + path, error);
        return nullptr;
    }
}

bool WriteStoredEntry(Serializers::ISerializer& serializer, DataProviders::IKeyValueDataProvider& provider,
                      const std::string& key, const StoredObject& data, const Serializers::StorageDataType& type) {
    const auto contract = ContractOf(serializer);
    if (!contract) {
        return false;
    }
    // One block covers serializing, encoding and storing; the class of the exception alone chooses
    // the message.
    try {
        std::string text;
        if (contract->stream != nullptr) {
            std::vector<std::uint8_t> bytes;
            contract->stream->Serialize(bytes, data, type);
            text = platform::Base64Encode(bytes);
        } else {
            text = contract->text->Serialize(data, type);
        }
        provider.Set(key, std::move(text));
        return true;
    } catch (const platform::ArgumentNullError& error) {
        // The narrower class must come before std::exception, which would otherwise catch it and
        // log the general message.
        LogWithException("Failed to set data. Key is null", error);
    } catch (const std::exception& error) {
        LogWithException("Failed to serialize object. Storage key = " + key, error);
    }
    return false;
}

StoredObject ReadStoredEntry(Serializers::ISerializer& serializer, DataProviders::IKeyValueDataProvider& provider,
                             const std::string& key, const Serializers::StorageDataType& type) {
    const auto contract = ContractOf(serializer);
    if (!contract) {
        return nullptr;
    }
    try {
        // There is no separate check for the key: its absence arrives as KeyNotFoundError and is
        // logged below, unlike a missing file.
        const std::string value = provider.Get(key);
        if (contract->stream != nullptr) {
            // Text that is not valid Base64 ends in the last handler, as a failure to deserialize.
            return contract->stream->Deserialize(platform::Base64Decode(value), type);
        }
        return contract->text->Deserialize(value, type);
    } catch (const platform::ArgumentNullError& error) {
        LogWithException("Failed to get data. Key is null", error);
    } catch (const platform::KeyNotFoundError& error) {
        LogWithException("Failed to get data by key " + key, error);
    } catch (const std::exception& error) {
        LogWithException("Failed to deserialize object from data by key " + key, error);
    }
    return nullptr;
}

}  // namespace Ostra::IO::Storages
