#pragma once

#include "framework/data/JsonNode.hpp"
#include "framework/data/StorageScope.hpp"

#include <exception>
#include <functional>
#include <string>

namespace Ostra::Json {
class IJsonFormatter;
}

namespace Ostra::IO {

class IBinarySerializable;
class IXmlDocumentSerializable;
class IXmlSerializable;
class StorageFileStream;

// The framework's older file storage: named files in the foundation's internal storage
// directory, each with an active, a backup ("_old") and a temporary ("_tmp") copy. A save
// writes the temporary copy and activates it (the active copy becomes the backup); a load
// reads the active copy and falls back to the backup. On top of that: objects in a binary,
// an XML and an XML-document form, and JSON trees (the binary JSON format by default).
// Used by UserData and PlayerData; nothing in the game writes such a file.
//
// Names are relative to the internal storage directory, which is asked for anew for every
// path. Errors of writing pass to the caller with the active and backup copies unchanged;
// unreadable copies are logged and reported to the callbacks.
class Storage {
public:
    // Given the error that made a copy fail; may be empty.
    using ErrorCallback = std::function<void(const std::exception&)>;

    // The copy's name: "player.dat" gives "player_old.dat" and "player_tmp.dat"; the folder
    // part is kept; of several dots the last starts the extension. An unknown scope raises
    // NotSupportedError "StorageScope '{0}' is not supported.".
    static std::string GetFileName(const std::string& name, StorageScope scope);
    static std::string GetFilePath(const std::string& name, StorageScope scope);

    // The active or the backup copy exists.
    static bool FileExists(const std::string& name);
    static bool FileExists(const std::string& name, StorageScope scope);

    // Copies the active copy (the file system's errors pass on) and mirrors the backup: the
    // source's backup over the destination's, or the destination's removed.
    static void Copy(const std::string& srcName, const std::string& dstName, bool overwrite);
    static void Copy(const std::string& srcName, StorageScope srcScope, const std::string& dstName,
                     StorageScope dstScope, bool overwrite);
    // Moves the active copy (errors pass on), then the destination's backup is replaced by
    // the source's, or removed.
    static void Move(const std::string& srcName, const std::string& dstName);
    // False when the source is missing, or the destination exists and `overwrite` is false.
    static bool Move(const std::string& srcName, StorageScope srcScope, const std::string& dstName,
                     StorageScope dstScope, bool overwrite);
    // The active and backup copies; the temporary copy stays.
    static void Delete(const std::string& name);
    static void Delete(const std::string& name, StorageScope scope);
    // The active copy becomes the backup and the temporary copy the active one.
    static void Activate(const std::string& name);

    // An absent instance deletes the file. LoadX answers false when a copy that exists could
    // not be read and no other copy could be read in its place.
    static void SaveBinary(const std::string& name, IBinarySerializable* instance);
    static bool LoadBinary(const std::string& name, IBinarySerializable& instance,
                           const ErrorCallback& onFailedToLoadActive = {},
                           const ErrorCallback& onFailedToLoadBackup = {});
    static void SaveXml(const std::string& name, IXmlSerializable* instance);
    static bool LoadXml(const std::string& name, IXmlSerializable& instance,
                        const ErrorCallback& onFailedToLoadActive = {},
                        const ErrorCallback& onFailedToLoadBackup = {});
    static void SaveXmlDocument(const std::string& name, IXmlDocumentSerializable* instance);
    static bool LoadXmlDocument(const std::string& name, IXmlDocumentSerializable& instance,
                                const ErrorCallback& onFailedToLoadActive = {},
                                const ErrorCallback& onFailedToLoadBackup = {});

    // JSON trees; a null formatter means the binary JSON format. A null node deletes the file.
    static void SaveJson(const std::string& name, const Json::JsonNodePtr& node,
                         Json::IJsonFormatter* formatter = nullptr);
    // Merges the tree read into `node` (AddRange); a tree that `node` cannot take fails that
    // copy like a corrupt file. A null node does nothing.
    static void LoadJson(const std::string& name, const Json::JsonNodePtr& node,
                         Json::IJsonFormatter* formatter = nullptr,
                         const ErrorCallback& onFailedToLoadActive = {},
                         const ErrorCallback& onFailedToLoadBackup = {});
    // The tree of the active copy, else of the backup, else null.
    static Json::JsonNodePtr LoadJson(const std::string& name, Json::IJsonFormatter* formatter = nullptr);

private:
    enum class LoadResult { Loaded = 0, Missing = 1, Failed = 2 };
    using WriteAction = std::function<void(StorageFileStream&)>;
    using ReadAction = std::function<void(StorageFileStream&)>;

    static void Save(const std::string& name, const WriteAction& action);
    static LoadResult Load(const std::string& name, StorageScope scope, const ReadAction& action,
                           const ErrorCallback& onError);
    static bool Load(const std::string& name, const ReadAction& action, const ErrorCallback& onFailedToLoadActive,
                     const ErrorCallback& onFailedToLoadBackup);
};

}  // namespace Ostra::IO
