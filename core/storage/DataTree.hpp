#pragma once

#include "core/storage/DataTreeNode.hpp"
#include "core/storage/ISerializable.hpp"

namespace Alpha {

// The root of a key tree and its file form: an int32 version (always written as 1) and
// then the root node. The player profile is one such tree.
class DataTree : public DataTreeNode, public ISerializable {
public:
    void Serialize(platform::BinaryWriter& writer) override;
    // A version below 1 reads nothing and leaves the tree as it was; any higher version
    // reads as version 1. Entries read before a "Data corrupted" stop are kept.
    void Deserialize(platform::BinaryReader& reader) override;
    void ResetForReload() override { Clear(); }

    // Whether the last Deserialize read a whole tree: false after a version below 1, a
    // stop at "Data corrupted" or bytes left after the root node, which the tree itself
    // accepts but a caller may not.
    bool LastReadComplete() const { return _lastReadComplete; }

private:
    bool _lastReadComplete = true;
};

}  // namespace Alpha
