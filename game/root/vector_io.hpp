#pragma once

#include "platform/engine/Vector2.hpp"

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha::Help {

// A 2-vector in the game's binary files (the map view in the session file): x, then y,
// each a 4-byte little-endian IEEE 754 float.
void Write(platform::BinaryWriter& writer, platform::Vector2 v);
// Raises the reader's end-of-stream error when fewer than 8 bytes are left.
platform::Vector2 ReadVector2(platform::BinaryReader& reader);

}  // namespace Alpha::Help
