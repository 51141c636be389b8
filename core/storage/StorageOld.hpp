#pragma once

#include "core/storage/IStorage.hpp"

#include <exception>
#include <functional>
#include <string>

namespace platform {
class FileSystem;
}

namespace Alpha {

class ISerializable;

// The game's save-file layer: every game file ("player", "session", "scenario", "quests")
// is written and read through it, so that a crash or a kill during a save never loses the
// last good file. A save writes "{name}_tmp.dat" to the disk, keeps the previous
// "{name}.dat" as "{name}_old.dat" and renames the temporary file into place; a load that
// fails on the main file falls back to the old copy. Main thread only.
class StorageOld {
public:
    enum class Postfix {
        None = 0,     // ""
        Old = 1,      // "_old"
        Temp = 2,     // "_tmp"
        Damaged = 3,  // "_damaged": a file set aside after it failed to load
    };
    using ErrorHandler = std::function<void(const std::exception&)>;

    // The file system and the directory of the game's files. Until this is called they are
    // the disk and the current directory.
    static void Configure(platform::FileSystem& fileSystem, std::string internalStoragePath);
    static const std::string& InternalStoragePath();
    static IStorage& Storage();

    // Returns false when the object could not be written or a file operation failed; the
    // previous main file or old copy then still holds the last good content. The first
    // failed save of a file since the configuration is logged as an error with its cause,
    // later ones as warnings. A directory lying at the main file's or the old copy's name
    // is renamed out of the way ("{file}.blocked", logged) rather than failing every save.
    // The temporary file is flushed before it is renamed into place, so a crash never
    // leaves a torn main file; the folder is flushed once, after the last rename, to make
    // the save durable (the renames before it need no flush of their own: until the last
    // one lands, the old copy or the main file holds the previous content, which a load
    // finds). Inside a SaveSet that flush is left to the set.
    static bool Save(ISerializable& instance, const std::string& name);

    // Saves made while a set is open share one flush per folder at the set's end, as the
    // profile and the session saved together at the end of a turn do. Sets may nest: the
    // outermost one flushes. A set that is not closed closes when it goes.
    class SaveSet {
    public:
        SaveSet();
        ~SaveSet();
        SaveSet(const SaveSet&) = delete;
        SaveSet& operator=(const SaveSet&) = delete;

        // Flushes the folders of the set's saves (the outermost set). False, logging why,
        // when a flush failed: the new files are in place but not known to be durable.
        bool Close();

    private:
        bool _open = true;
    };
    // One attempt: the main file, or the old copy when forceOld or when the main file is
    // missing. True with the object untouched when neither file exists; false, after
    // logging and calling onError, when the file could not be read or read itself. A file
    // system failure while finding or reading the file is tried once more before it counts;
    // onError then receives an error for which IsReadError is true.
    static bool Load(ISerializable& instance, const std::string& name, bool forceOld,
                     const ErrorHandler& onError = {});
    // The load the game uses: the first attempt and, only when it fails, a second one on
    // the old copy into the object reset for it. False when the first attempt failed and
    // there is no old copy: a file that could not be read is never reported as loaded.
    static bool Load(ISerializable& instance, const std::string& name,
                     const ErrorHandler& onFirstAttemptFailed = {},
                     const ErrorHandler& onSecondAttemptFailed = {});
    // Whether an error given to a load's handler says the file could not be read, which is
    // no proof that its content is damaged.
    static bool IsReadError(const std::exception& error);

    // True when the main file or the old copy exists.
    static bool FileExists(const std::string& name);
    // Deletes the main file and the old copy; a temporary file stays.
    static void Delete(const std::string& name);
    // Moves the file of name and postfix that failed to load out of the way of later saves,
    // to the Damaged postfix of its short name ("player_damaged.dat", "player_old_damaged.dat"),
    // replacing an earlier one. Returns false, logging why, when that failed.
    static bool SetAside(const std::string& name, Postfix postfix);

    static std::string GetFileName(const std::string& name, Postfix postfix);
    static std::string GetShortFileName(const std::string& name, Postfix postfix);

    // Moves the profile and session files from the engine's persistent data directory to
    // the internal storage path when the two differ (see FixLoadingIssue).
    static void FixLoadingIssues(const std::string& persistentDataPath);
    // Moves one file from oldPath to newPath unless newPath already holds one created no
    // earlier than it; an older target is first set aside under the Temp postfix of its
    // short name ("player.dat_tmp.dat"). File operation errors reach the caller.
    static void FixLoadingIssue(const std::string& oldPath, const std::string& newPath,
                                const std::string& name, Postfix postfix);
};

}  // namespace Alpha
