#include "core/storage/DataTree.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

namespace Alpha {

namespace {
constexpr std::int32_t kFileVersion = 1;
}

void DataTree::Serialize(platform::BinaryWriter& writer) {
    writer.WriteInt32(kFileVersion);
    SaveToStream(writer);
}

void DataTree::Deserialize(platform::BinaryReader& reader) {
    _lastReadComplete = false;
    if (reader.ReadInt32() < kFileVersion) {
        return;
    }
    // Bytes after the root node mean a count smaller than the entries written: whatever
    // follows the counted entries was never read.
    _lastReadComplete = LoadFromStream(reader) && reader.Remaining() == 0;
}

}  // namespace Alpha
