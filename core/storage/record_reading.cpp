/*
 * Refuses corrupt counts and indexes with a FormatError. The reading functions take an int from
 * the reader and hand it to the matching check, which a caller that already holds the value can
 * use directly.
 */
#include "core/storage/record_reading.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/errors.hpp"

#include <string>

namespace Alpha {

void CheckCount(platform::BinaryReader& reader, int count, std::size_t minItemBytes, std::string_view what) {
    // A negative count becomes 0 here because the cast to unsigned would make it huge; the test
    // below still refuses it. A count of 5 with items of at least 4 bytes needs 20, so 19 bytes
    // left fail and 20 pass.
    const auto needed = static_cast<unsigned long long>(count < 0 ? 0 : count) * minItemBytes;
    if (count < 0 || needed > reader.Remaining()) {
        throw platform::FormatError("Corrupted record: " + std::string(what) + " " + std::to_string(count) +
                                    " does not fit the " + std::to_string(reader.Remaining()) +
                                    " bytes left.");
    }
}

int ReadCount(platform::BinaryReader& reader, std::size_t minItemBytes, std::string_view what) {
    const int count = reader.ReadInt32();
    CheckCount(reader, count, minItemBytes, what);
    return count;
}

void CheckInRange(int value, int first, int last, std::string_view what) {
    if (value < first || value > last) {
        throw platform::FormatError("Corrupted record: " + std::string(what) + " " + std::to_string(value) +
                                    " is outside " + std::to_string(first) + ".." + std::to_string(last) +
                                    ".");
    }
}

int ReadInRange(platform::BinaryReader& reader, int first, int last, std::string_view what) {
    const int value = reader.ReadInt32();
    CheckInRange(value, first, last, what);
    return value;
}

}  // namespace Alpha
