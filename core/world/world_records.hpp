#pragma once

// The world as the session file stores it: the capital, then every region with its six
// factions, troubles, events, missile in flight and four buildings; and the missile record
// the session's list of hits reuses. The writer always writes the newest layout; the reader
// follows the version read at the head of the file. What the file does not hold (map asset,
// neighbours, avatars, battle parameters, taunts) stays as the world tables built it, so the
// reader expects the world of the session's scenario to exist already.
//
// Reading raises on short data (EndOfStreamError) and on a count, index or type code no
// writer produces (FormatError); a world that raised may be half overwritten and is dropped
// by the session loader.

namespace platform {
class BinaryReader;
class BinaryWriter;
class Version;
}  // namespace platform

namespace Alpha {

class Missile;
class World;

void WriteWorld(platform::BinaryWriter& writer, const World& world);
// Into the world's existing regions, whose number must match the file's; a world without
// regions gets new ones built from the records.
void ReadWorld(platform::BinaryReader& reader, World& world, const platform::Version& fileVersion);

void WriteMissile(platform::BinaryWriter& writer, const Missile& missile);
// Origin and target must be region indexes below `regionCount`.
Missile ReadMissile(platform::BinaryReader& reader, int regionCount);

}  // namespace Alpha
