/*
 * Pins the stored form of a tagged value: one type byte, then a little-endian payload whose size
 * depends on the type. One table of values and their bytes drives both the round trip and the
 * truncation test, so an entry added there is covered by both. The other tests build values by
 * hand and fix how a plain C++ value picks its kind, what an unknown type byte means and which
 * mismatches raise on writing.
 */
#include "core/storage/SerializableValue.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Alpha {
namespace {

using Bytes = std::vector<uint8_t>;
using Types = SerializableValue::Types;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Works on its own copy of the value, so const table entries and temporaries can both be passed
// in.
Bytes Write(SerializableValue value) {
    Bytes bytes;
    platform::BinaryWriter writer(bytes);
    value.Serialize(writer);
    return bytes;
}

// value and bytes must describe the same record, since they are compared in both directions; name
// only labels a failure.
struct Encoded {
    const char* name;
    SerializableValue value;
    Bytes bytes;
};

// Each kind with the exact bytes the session file holds for it.
std::vector<Encoded> EveryKind() {
    // Float 1.5 is 0x3FC00000, so its bytes after the type byte 0 run 00 00 C0 3F. The string's
    // length of 5 counts UTF-8 bytes, not its three characters.
    return {
        {"Float", 1.5f, {0x00, 0x00, 0x00, 0xC0, 0x3F}},
        {"String", "\xC3\xA9t\xC3\xA9", {0x01, 0x05, 0xC3, 0xA9, 't', 0xC3, 0xA9}},
        {"Int32", int32_t{-2}, {0x02, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"Double", 0.5, {0x03, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"UInt32", uint32_t{0x80000001u}, {0x04, 0x01, 0x00, 0x00, 0x80}},
        {"Vector3",
         SerializableValue::Vector3{1, 2, -2},
         {0x05, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
        {"Vector2", SerializableValue::Vector2{0.5f, 1}, {0x06, 0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F}},
        // w first: x 1, y 2, z 3, w 4 is stored as 4, 1, 2, 3.
        {"Quaternion",
         SerializableValue::Quaternion{1, 2, 3, 4},
         {0x07, 0, 0, 0x80, 0x40, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}},
        {"Color",
         SerializableValue::Color{1, 0.5f, 0, 2},
         {0x08, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        {"Boolean", true, {0x09, 0x01}},
        {"Byte", uint8_t{200}, {0x0A, 0xC8}},
    };
}

TEST(SerializableValueTest, EveryKindWritesItsLayoutAndReadsBack) {
    for (const Encoded& kind : EveryKind()) {
        SCOPED_TRACE(kind.name);
        EXPECT_THAT(Write(kind.value), ElementsAreArray(kind.bytes));

        platform::BinaryReader reader(kind.bytes);
        const SerializableValue read(reader);
        EXPECT_EQ(read, kind.value);
        // A read that left bytes behind would make the next record start in the wrong place.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
    // The table holds only true, so the zero byte of false is checked here.
    EXPECT_THAT(Write(false), ElementsAreArray(Bytes{0x09, 0x00}));
}

TEST(SerializableValueTest, PlainValuesTakeTheirKind) {
    // The number stays 7 throughout; the C++ type of the argument alone decides the kind.
    EXPECT_EQ(SerializableValue(7).Type, Types::Int32);
    EXPECT_EQ(SerializableValue(7u).Type, Types::UInt32);
    EXPECT_EQ(SerializableValue(uint8_t{7}).Type, Types::Byte);
    EXPECT_EQ(SerializableValue(true).Type, Types::Boolean);
    EXPECT_EQ(SerializableValue(7.0f).Type, Types::Float);
    EXPECT_EQ(SerializableValue(7.0).Type, Types::Double);
    // A string literal must not decay into the Boolean kind.
    EXPECT_EQ(SerializableValue("Region").Type, Types::String);
    EXPECT_EQ(SerializableValue("Region").As<std::string>(), "Region");
}

TEST(SerializableValueTest, UnknownTypeByteHasNoPayload) {
    // Three records back to back: 0B and FF are consumed as single bytes, then 02 07 00 00 00 is
    // an Int32 of 7. If an unknown type took a payload, the third read would start too late.
    const Bytes bytes = {0x0B, 0xFF, 0x02, 0x07, 0x00, 0x00, 0x00};
    platform::BinaryReader reader(bytes);
    const SerializableValue first(reader);
    const SerializableValue second(reader);
    const SerializableValue third(reader);

    EXPECT_EQ(static_cast<int>(first.Type), 11);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(first.Value));
    EXPECT_EQ(static_cast<int>(second.Type), 255);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(second.Value));
    EXPECT_EQ(third, SerializableValue(7));

    // Written back, an unknown kind is its type byte alone, whatever the value holds.
    EXPECT_THAT(Write(first), ElementsAreArray(Bytes{0x0B}));
    EXPECT_THAT(Write(SerializableValue(int32_t{5}, static_cast<Types>(12))), ElementsAreArray(Bytes{0x0C}));
}

TEST(SerializableValueTest, ValueOfAnotherKindFailsToWriteAndWritesNothing) {
    Bytes bytes;
    platform::BinaryWriter writer(bytes);

    // The two-argument constructor accepts a type that does not fit the value, so the mismatch
    // comes to light only in Serialize.
    SerializableValue intAsFloat(int32_t{1}, Types::Float);
    EXPECT_THROW(intAsFloat.Serialize(writer), platform::InvalidCastError);
    SerializableValue byteAsBoolean(uint8_t{1}, Types::Boolean);
    EXPECT_THROW(byteAsBoolean.Serialize(writer), platform::InvalidCastError);
    SerializableValue nullInt32(std::monostate{}, Types::Int32);
    EXPECT_THROW(nullInt32.Serialize(writer), platform::InvalidCastError);
    // An empty value raises a null argument error for String, where Int32 raises a cast error.
    SerializableValue nullString(std::monostate{}, Types::String);
    EXPECT_THROW(nullString.Serialize(writer), platform::ArgumentNullError);
    SerializableValue nullPointer(static_cast<const char*>(nullptr));
    EXPECT_THROW(nullPointer.Serialize(writer), platform::ArgumentNullError);
    // All five attempts share one writer, so this also shows that no type byte goes out before the
    // value is checked.
    EXPECT_THAT(bytes, IsEmpty());

    // As wants the exact held type: 7 would fit a uint32_t but is held as int32_t.
    EXPECT_THROW(SerializableValue(7).As<uint32_t>(), platform::InvalidCastError);
}

// A short record never yields a value: the session file reading it counts as corrupted.
TEST(SerializableValueTest, EveryTruncationFailsCleanly) {
    for (const Encoded& kind : EveryKind()) {
        // Stops one byte short of the full record. For Float the lengths are 0 to 4, where 0 lacks
        // even the type byte.
        for (std::size_t length = 0; length < kind.bytes.size(); ++length) {
            SCOPED_TRACE(std::string(kind.name) + " cut to " + std::to_string(length));
            const Bytes cut(kind.bytes.begin(), kind.bytes.begin() + static_cast<std::ptrdiff_t>(length));
            platform::BinaryReader reader(cut);
            SerializableValue value;
            EXPECT_THROW(value.Deserialize(reader), std::runtime_error);
        }
    }
}

}  // namespace
}  // namespace Alpha
