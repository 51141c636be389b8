#pragma once

#include "framework/data/JsonObject.hpp"

#include <memory>
#include <string>

namespace Ostra::IO {

// A JSON object kept in one legacy Storage file (binary JSON), with a dirty mark. Load
// replaces the data by what the file holds (empty when it is missing or unreadable), Save
// writes a loaded object when it is dirty or forced. The cached properties read and write
// values at paths of Data().
class UserData {
public:
    // An empty name raises NullReferenceError "Filename must be not null!".
    explicit UserData(std::string filename);
    virtual ~UserData() = default;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    const std::string& Filename() const { return _filename; }
    // The object in use; Load replaces it by a new one.
    Json::JsonObject& Data() { return *_data; }
    bool IsLoaded() const { return _loaded; }
    bool IsDirty() const { return _dirty; }
    void SetDirty() { _dirty = true; }

    // Never fails for a missing or damaged file: a backup is tried, else the data is empty.
    void Load();
    // Does nothing before the first Load. A write error passes on with the object still dirty.
    void Save(bool force);
    // Deletes the file's active and backup copies; the data in memory stays.
    void Delete();

protected:
    virtual void OnLoaded() {}
    virtual void OnSaving() {}

private:
    std::string _filename;
    bool _loaded = false;
    bool _dirty = false;
    Json::JsonObjectPtr _data;
};

}  // namespace Ostra::IO
