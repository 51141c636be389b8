#pragma once

#include <string_view>

namespace Alpha {

class DataTree;

// The profile's key tree read from and written to the file "player" through the safe-save
// layer, with the old copy as the fall-back. The profile owns the tree and the changed flag;
// this only moves the bytes and decides what happens to a file that does not read back.
class PlayerFile {
public:
    static constexpr std::string_view FILE_NAME = "player";

    explicit PlayerFile(DataTree& tree) : _tree(tree) {}

    // Reads the main file, or the old copy when the main one is missing or fails; a damaged
    // file is set aside so no later save overwrites it. Returns false when the file system
    // could not read a file: nothing is set aside then, and the profile must not be saved
    // this run. The tree is left empty when no file read.
    bool Load();
    // Writes the tree; false when the write failed.
    bool Save();

private:
    DataTree& _tree;
};

}  // namespace Alpha
