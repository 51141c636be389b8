#pragma once

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha {

// The game's binary persistence contract: an object that writes itself to and reads itself
// from a save file of the safe-save layer (StorageOld). Readers raise on bad or short data
// (the layer catches, logs and reports the failed attempt).
class ISerializable {
public:
    virtual ~ISerializable() = default;

    virtual void Serialize(platform::BinaryWriter& writer) = 0;
    virtual void Deserialize(platform::BinaryReader& reader) = 0;
    // Returns the object to the state it had before any read, so that a load retried on the
    // old copy after a failed attempt never builds on the half-read first one.
    virtual void ResetForReload() = 0;
};

}  // namespace Alpha
