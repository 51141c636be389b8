#pragma once

// Checked reads of the counts and indexes in the session file. The file is outside input:
// a count decides how much is read (and reserved) next and an index picks a region or a
// faction, so a value no writer produces fails the file as corrupted (FormatError) before
// anything is allocated or looked up with it.

#include <cstddef>
#include <string_view>

namespace platform {
class BinaryReader;
}

namespace Alpha {

// A count of items that follow, each taking at least `minItemBytes`; negative counts and
// counts the bytes left cannot hold are refused.
int ReadCount(platform::BinaryReader& reader, std::size_t minItemBytes, std::string_view what);
void CheckCount(platform::BinaryReader& reader, int count, std::size_t minItemBytes, std::string_view what);

// An int that must lie in first..last (both included).
int ReadInRange(platform::BinaryReader& reader, int first, int last, std::string_view what);
void CheckInRange(int value, int first, int last, std::string_view what);

}  // namespace Alpha
