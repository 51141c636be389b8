/*
 * Stores named files as an active copy with an optional backup, and reads and writes them as
 * binary, XML or JSON. The typed saves wrap their serializer in an action for Save, which runs it
 * on a new StorageFileStream; given a null object they delete the file instead. The typed loads do
 * the same through Load, which tries the active copy and then the backup. Paths are built by
 * GetFilePath from the name and the scope. Activate is the step that turns a temp copy into the
 * active one.
 */
#include "framework/data/Storage.hpp"

#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "framework/data/StorageFileStream.hpp"
#include "framework/data/legacy_serializable.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/XmlDocument.hpp"
#include "platform/io/XmlReader.hpp"
#include "platform/io/XmlWriter.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/safe_write.hpp"

#include <algorithm>

namespace Ostra::IO {

namespace {

std::string ScopeName(StorageScope scope) {
    switch (scope) {
        case StorageScope::Active: return "Active";
        case StorageScope::Backup: return "Backup";
        case StorageScope::Temp: return "Temp";
    }
    // A number outside the enum is printed as digits, so ScopeSuffix can still name it in its
    // error.
    return std::to_string(static_cast<int>(scope));
}

const char* ScopeSuffix(StorageScope scope) {
    switch (scope) {
        case StorageScope::Active: return "";
        case StorageScope::Backup: return "_old";
        case StorageScope::Temp: return "_tmp";
    }
    throw platform::NotSupportedError("StorageScope '" + ScopeName(scope) + "' is not supported.");
}

platform::FileSystem& Files() { return StorageEnvironment::FileSystem(); }

// Runs `read` with the formatter given, or with the binary format when none is.
template <typename Read>
auto WithFormatter(Json::IJsonFormatter* formatter, Read&& read) {
    if (formatter != nullptr) {
        return read(*formatter);
    }
    // Lives only for this call. The function returns by value, so the result is not a reference
    // into the formatter.
    Json::JsonBinaryFormatter binary;
    return read(binary);
}

// The tree of a copy. A blank copy (nothing but white space, as a write cut short can leave)
// reads as no tree in the text form; it is damage, so the other copy is tried.
Json::JsonNodePtr ReadTree(Json::IJsonFormatter* formatter, std::span<const std::uint8_t> bytes) {
    // Parsing comes first, so a formatter that throws on its own decides the matter; the blank
    // test counts only when it returned no tree. An empty file passes that test too, because
    // all_of is true for no bytes.
    Json::JsonNodePtr root =
        WithFormatter(formatter, [&](Json::IJsonFormatter& chosen) { return chosen.Deserialize(bytes); });
    const bool blank = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
    });
    if (!root && blank) {
        throw platform::FormatError("The file is blank");
    }
    // May be null for bytes that are not blank; that counts as a successful read of no tree.
    return root;
}

}  // namespace

std::string Storage::GetFileName(const std::string& name, StorageScope scope) {
    const char* suffix = ScopeSuffix(scope);
    if (scope == StorageScope::Active) {
        return name;
    }
    // The suffix goes before the extension of the file name: "saves/profile.dat" as Backup becomes
    // "saves/profile_old.dat", and "profile" becomes "profile_old". A dot in a directory name is
    // not taken for an extension.
    const std::size_t slash = name.rfind('/');
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < fileStart) {
        dot = name.size();
    }
    return name.substr(0, dot) + suffix + name.substr(dot);
}

std::string Storage::GetFilePath(const std::string& name, StorageScope scope) {
    const std::string fileName = GetFileName(name, scope);
    return platform::JoinPath(StorageEnvironment::InternalStoragePath(), fileName);
}

bool Storage::FileExists(const std::string& name) {
    // A backup alone is enough, as Load can read it; a temp copy is not counted.
    return FileExists(name, StorageScope::Active) || FileExists(name, StorageScope::Backup);
}

bool Storage::FileExists(const std::string& name, StorageScope scope) {
    return Files().Exists(GetFilePath(name, scope));
}

void Storage::Copy(const std::string& srcName, const std::string& dstName, bool overwrite) {
    Copy(srcName, StorageScope::Active, dstName, StorageScope::Active, overwrite);
    // The target's backup must match its new active copy. The source's backup replaces it whatever
    // `overwrite` says, and without one the old backup is deleted, or a later load could fall back
    // to content of the file that was replaced.
    if (FileExists(srcName, StorageScope::Backup)) {
        Copy(srcName, StorageScope::Backup, dstName, StorageScope::Backup, true);
    } else {
        Delete(dstName, StorageScope::Backup);
    }
}

void Storage::Copy(const std::string& srcName, StorageScope srcScope, const std::string& dstName,
                   StorageScope dstScope, bool overwrite) {
    const std::string source = GetFilePath(srcName, srcScope);
    const std::string target = GetFilePath(dstName, dstScope);
    // The file system's copy refuses an existing target; an overwrite replaces it in one
    // step, so a copy that fails half-way never costs the target its old content.
    if (overwrite && Files().Exists(target)) {
        platform::SafeWriteFile(Files(), target, Files().ReadAll(source));
    } else {
        Files().Copy(source, target);
    }
}

void Storage::Move(const std::string& srcName, const std::string& dstName) {
    Files().Rename(GetFilePath(srcName, StorageScope::Active), GetFilePath(dstName, StorageScope::Active));
    // The target's old backup has to go first: the next move does not overwrite and would leave it
    // beside the new active copy. That move's answer is ignored because the source need not have a
    // backup.
    Delete(dstName, StorageScope::Backup);
    Move(srcName, StorageScope::Backup, dstName, StorageScope::Backup, false);
}

// False means nothing was moved: the source is missing, or the target exists and `overwrite` is
// not set.
bool Storage::Move(const std::string& srcName, StorageScope srcScope, const std::string& dstName,
                   StorageScope dstScope, bool overwrite) {
    const std::string source = GetFilePath(srcName, srcScope);
    const std::string target = GetFilePath(dstName, dstScope);
    if (!Files().Exists(source)) {
        return false;
    }
    if (!Files().Exists(target)) {
        Files().Rename(source, target);
    } else if (overwrite) {
        Files().Replace(source, target);
    } else {
        return false;
    }
    return true;
}

void Storage::Delete(const std::string& name) {
    Delete(name, StorageScope::Active);
    Delete(name, StorageScope::Backup);
}

void Storage::Delete(const std::string& name, StorageScope scope) {
    const std::string path = GetFilePath(name, scope);
    // Makes deleting a missing copy a quiet no-op, which Copy, Move and the null saves count on.
    if (Files().Exists(path)) {
        Files().Delete(path);
    }
}

// With A active, Z as backup and B as temp, the first move puts A over Z and the second makes B
// active. The order matters, since the second move first would overwrite A before it was kept.
// Without an active copy the old backup stays. The temp copy must already be there: without it the
// active copy still becomes the backup and nothing takes its place.
void Storage::Activate(const std::string& name) {
    Move(name, StorageScope::Active, name, StorageScope::Backup, true);
    Move(name, StorageScope::Temp, name, StorageScope::Active, true);
}

void Storage::Save(const std::string& name, const WriteAction& action) {
    StorageFileStream stream = StorageFileStream::Create(name);
    action(stream);
    // Reached only when the action returns; an exception from it goes to the caller without this
    // Close.
    stream.Close();
}

Storage::LoadResult Storage::Load(const std::string& name, StorageScope scope, const ReadAction& action,
                                  const ErrorCallback& onError) {
    // A missing copy is an answer of its own, with no log entry and no callback, so that the
    // caller can tell it from a damaged one.
    if (!FileExists(name, scope)) {
        return LoadResult::Missing;
    }
    try {
        StorageFileStream stream = StorageFileStream::Open(name, scope);
        action(stream);
        // Inside the try, so an error on closing also makes the copy count as failed.
        stream.Close();
        platform::Log::Info("File '" + name + "' is loaded");
        return LoadResult::Loaded;
    } catch (const platform::NotSupportedError&) {
        // Passes through instead of being taken for damage: the error callback is not called and
        // the backup is not tried.
        throw;
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + name + "' is corrupted. Take a look to the next message for more information");
        platform::Log::Exception(error);
        if (onError) {
            onError(error);
        }
        return LoadResult::Failed;
    }
}

bool Storage::Load(const std::string& name, const ReadAction& action, const ErrorCallback& onFailedToLoadActive,
                   const ErrorCallback& onFailedToLoadBackup) {
    // The action may run twice, first on an active copy that fails part-way and then on the
    // backup, so it must cope with what its first run left behind.
    const LoadResult active = Load(name, StorageScope::Active, action, onFailedToLoadActive);
    if (active == LoadResult::Loaded) {
        return true;
    }
    const LoadResult backup = Load(name, StorageScope::Backup, action, onFailedToLoadBackup);
    // A copy that exists but could not be read is a failure unless the other copy was read
    // in its place: a corrupt active copy without a backup is not a successful load.
    if (backup == LoadResult::Failed) {
        return false;
    }
    // Active failed and backup loaded gives true; active failed and backup missing gives false.
    // Both missing gives true although the action never ran, so true does not prove that anything
    // was read.
    return backup == LoadResult::Loaded || active == LoadResult::Missing;
}

void Storage::SaveBinary(const std::string& name, IBinarySerializable* instance) {
    // Null means no content: both copies go, so that a later load cannot bring back the backup.
    if (instance == nullptr) {
        Delete(name);
        return;
    }
    Save(name, [&](StorageFileStream& stream) {
        platform::BinaryWriter writer(stream.Buffer());
        instance->Serialize(writer);
    });
}

bool Storage::LoadBinary(const std::string& name, IBinarySerializable& instance,
                         const ErrorCallback& onFailedToLoadActive, const ErrorCallback& onFailedToLoadBackup) {
    // The same instance is filled on both attempts, so its Deserialize should set everything it
    // reads and not add to what is there.
    return Load(name, [&](StorageFileStream& stream) {
        platform::BinaryReader reader(stream.Bytes());
        instance.Deserialize(reader, -1);
    }, onFailedToLoadActive, onFailedToLoadBackup);
}

void Storage::SaveXml(const std::string& name, IXmlSerializable* instance) {
    if (instance == nullptr) {
        Delete(name);
        return;
    }
    Save(name, [&](StorageFileStream& stream) {
        platform::XmlWriter writer(stream.Buffer());
        instance->Serialize(writer);
        // Closed within the action, and so before Save closes the stream that owns the buffer.
        writer.Close();
    });
}

bool Storage::LoadXml(const std::string& name, IXmlSerializable& instance, const ErrorCallback& onFailedToLoadActive,
                      const ErrorCallback& onFailedToLoadBackup) {
    return Load(name, [&](StorageFileStream& stream) {
        platform::XmlReader reader(stream.Bytes());
        instance.Deserialize(reader, -1);
    }, onFailedToLoadActive, onFailedToLoadBackup);
}

void Storage::SaveXmlDocument(const std::string& name, IXmlDocumentSerializable* instance) {
    if (instance == nullptr) {
        Delete(name);
        return;
    }
    // The document is built before Save creates the stream, so an exception from Serialize leaves
    // the stored file alone.
    platform::XmlDocument document;
    instance->Serialize(document);
    Save(name, [&](StorageFileStream& stream) { document.Save(stream.Buffer()); });
}

bool Storage::LoadXmlDocument(const std::string& name, IXmlDocumentSerializable& instance,
                              const ErrorCallback& onFailedToLoadActive, const ErrorCallback& onFailedToLoadBackup) {
    return Load(name, [&](StorageFileStream& stream) {
        platform::XmlDocument document;
        document.Load(stream.Bytes());
        // The document is loaded by now and the stream no longer needed. Load closes it again
        // after the action, so Close has to accept a second call.
        stream.Close();
        instance.Deserialize(document);
    }, onFailedToLoadActive, onFailedToLoadBackup);
}

void Storage::SaveJson(const std::string& name, const Json::JsonNodePtr& node, Json::IJsonFormatter* formatter) {
    if (!node) {
        Delete(name);
        return;
    }
    Save(name, [&](StorageFileStream& stream) {
        WithFormatter(formatter, [&](Json::IJsonFormatter& chosen) { chosen.Serialize(stream.Buffer(), node); });
    });
}

// Adds the loaded tree to the caller's node. The result of Load is dropped, so a caller learns of
// a failed copy only through the callbacks.
void Storage::LoadJson(const std::string& name, const Json::JsonNodePtr& node, Json::IJsonFormatter* formatter,
                       const ErrorCallback& onFailedToLoadActive, const ErrorCallback& onFailedToLoadBackup) {
    if (!node) {
        return;
    }
    Load(name, [&](StorageFileStream& stream) {
        // The whole tree is parsed before the node is touched, so a damaged active copy adds
        // nothing before the backup is tried.
        const Json::JsonNodePtr root = ReadTree(formatter, stream.Bytes());
        if (root) {
            node->AddRange(root);
        }
    }, onFailedToLoadActive, onFailedToLoadBackup);
}

Json::JsonNodePtr Storage::LoadJson(const std::string& name, Json::IJsonFormatter* formatter) {
    Json::JsonNodePtr result;
    Load(name, [&](StorageFileStream& stream) {
        // Assigned only once ReadTree succeeds. Null therefore stands for a missing file, for
        // copies that could not be read and for a file that holds no tree alike.
        result = ReadTree(formatter, stream.Bytes());
    }, {}, {});
    return result;
}

}  // namespace Ostra::IO
