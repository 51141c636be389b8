#include "core/profile/PlayerFile.hpp"

#include "core/storage/DataTree.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <string>

namespace Alpha {

namespace {

// The profile's view of its file: the key tree itself accepts a file of a version below 1
// or one that stops between two entries, but loading either as the profile would lose the
// player's coins, cards and statistics at the next save. Both count as a failed attempt,
// so the safe-save layer tries the old copy.
class ProfileFile final : public ISerializable {
public:
    explicit ProfileFile(DataTree& tree) : _tree(tree) {}

    void Serialize(platform::BinaryWriter& writer) override { _tree.Serialize(writer); }
    void Deserialize(platform::BinaryReader& reader) override {
        _tree.Deserialize(reader);
        if (!_tree.LastReadComplete()) {
            throw platform::FormatError("The profile file is incomplete or of an unknown version.");
        }
    }
    void ResetForReload() override { _tree.Clear(); }

private:
    DataTree& _tree;
};

}  // namespace

bool PlayerFile::Load() {
    const std::string name(FILE_NAME);
    bool mainFailed = false;
    bool oldFailed = false;
    bool readFailed = false;
    const auto failed = [this, &readFailed](bool& attemptFailed) {
        return [this, &readFailed, attempt = &attemptFailed](const std::exception& error) {
            *attempt = true;
            readFailed = readFailed || StorageOld::IsReadError(error);
            _tree.Clear();
        };
    };
    ProfileFile file(_tree);
    StorageOld::Load(file, name, failed(mainFailed), failed(oldFailed));
    if (readFailed) {
        // A file that could not be read is not known to be damaged: moving it aside or
        // saving over it could lose the player's profile for good.
        platform::Log::Error(
            "The profile files could not be read; they stay as they are and the profile "
            "is not saved until the next start");
    } else {
        // A damaged file is moved out of the way, so the next save neither overwrites it
        // nor pushes the sound old copy out. When the main file is missing the first
        // attempt read the old copy, and setting aside the main file then does nothing.
        if (mainFailed) {
            StorageOld::SetAside(name, StorageOld::Postfix::None);
        }
        if (oldFailed) {
            StorageOld::SetAside(name, StorageOld::Postfix::Old);
        }
    }
    return !readFailed;
}

bool PlayerFile::Save() {
    ProfileFile file(_tree);
    return StorageOld::Save(file, std::string(FILE_NAME));
}

}  // namespace Alpha
