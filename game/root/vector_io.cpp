/*
 * Stores a 2-vector as two consecutive floats; both functions must keep the order x then y, or
 * saved vectors come back swapped.
 */
#include "game/root/vector_io.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

namespace Alpha::Help {

void Write(platform::BinaryWriter& writer, platform::Vector2 v) {
    writer.WriteSingle(v.x);
    writer.WriteSingle(v.y);
}

platform::Vector2 ReadVector2(platform::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    return {x, y};
}

}  // namespace Alpha::Help
