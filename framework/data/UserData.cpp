/*
 * Load fills a fresh object and swaps it in only once reading is over, then calls OnLoaded; Save
 * calls OnSaving before writing, so a subclass can still put its values into the data.
 */
#include "framework/data/UserData.hpp"

#include "framework/data/Storage.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::IO {

UserData::UserData(std::string filename)
    : _filename(std::move(filename)), _data(std::make_shared<Json::JsonObject>()) {
    if (_filename.empty()) {
        throw platform::NullReferenceError("Filename must be not null!");
    }
}

void UserData::Load() {
    _loaded = false;
    const auto object = std::make_shared<Json::JsonObject>();
    // A copy that fails may have merged part of itself; the backup then starts from empty.
    const Storage::ErrorCallback empty = [&object](const std::exception&) { object->Clear(); };
    Storage::LoadJson(_filename, object, nullptr, empty, empty);
    _data = object;
    _loaded = true;
    // Cleared before OnLoaded, so a mark that the hook sets survives the load.
    _dirty = false;
    OnLoaded();
}

void UserData::Save(bool force) {
    if (!_loaded) {
        return;
    }
    if (_dirty || force) {
        OnSaving();
        Storage::SaveJson(_filename, _data);
    }
    // A throwing SaveJson never gets here, which keeps the mark for another try.
    _dirty = false;
}

void UserData::Delete() { Storage::Delete(_filename); }

}  // namespace Ostra::IO
