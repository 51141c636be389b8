/*
 * These tests write values into a byte vector, compare the exact bytes and read them back with the
 * reader. Checking the bytes as well as the round trip matters, since a writer and reader sharing
 * the same mistake would still agree with each other. The reader's tests then feed it hand-made
 * bytes and pin down which error each kind of bad input raises.
 */
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using platform::BinaryReader;
using platform::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs the writes on a fresh buffer and returns the bytes. A plain function pointer is enough
// because the lambdas passed in capture nothing.
Bytes Written(void (*write)(BinaryWriter&)) {
    Bytes bytes;
    BinaryWriter writer(bytes);
    write(writer);
    return bytes;
}

}  // namespace

TEST(BinaryWriterTest, SevenBitPrefixesAndTheirReadBack) {
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    // Each byte holds seven bits, lowest first, and its high bit says that more follow. 200 is 1 *
    // 128 + 72, so it becomes 0x48 with the high bit set, 0xC8, and then 0x01. -1 is written as
    // its 32 unsigned bits: four full bytes carry 28, and 0x0F the last four.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        BinaryWriter(bytes).Write7BitEncodedInt(c.value);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.Read7BitEncodedInt(), c.value);
        // Nothing may be left over, or the next value in a stream would start at the wrong byte.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(BinaryWriterTest, EveryPrimitiveIsLittleEndianOfItsWidth) {
    // The values are chosen so that byte order and sign show: -2 is 0xFE followed by 0xFF up to
    // its width, and 0x1234 must come out as 0x34, 0x12.
    const Bytes bytes = Written([](BinaryWriter& w) {
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteByte(0xAB);
        w.WriteSByte(-2);
        w.WriteInt16(-2);
        w.WriteUInt16(0x1234);
        w.WriteInt32(-2);
        w.WriteUInt32(0x12345678u);
        w.WriteInt64(-2);
        w.WriteUInt64(0x0102030405060708ull);
        w.WriteSingle(1.0f);
        w.WriteDouble(-2.0);
    });
    const Bytes expected = {
        0x01, 0x00, 0xAB, 0xFE,                          // bools, byte, sbyte
        0xFE, 0xFF, 0x34, 0x12,                          // int16, uint16
        0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12,  // int32, uint32
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // uint64
        0x00, 0x00, 0x80, 0x3F,                          // single 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // double -2.0
    };
    EXPECT_EQ(bytes, expected);

    // The reads must follow the order of the writes, since the bytes carry no type marks.
    BinaryReader r(bytes);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadSByte(), -2);
    EXPECT_EQ(r.ReadInt16(), -2);
    EXPECT_EQ(r.ReadUInt16(), 0x1234);
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadUInt32(), 0x12345678u);
    EXPECT_EQ(r.ReadInt64(), -2);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_EQ(r.ReadDouble(), -2.0);
    EXPECT_EQ(r.Position(), bytes.size());
}

TEST(BinaryWriterTest, ExtremeValuesSurviveARoundTrip) {
    const Bytes bytes = Written([](BinaryWriter& w) {
        w.WriteInt32(std::numeric_limits<std::int32_t>::min());
        w.WriteInt64(std::numeric_limits<std::int64_t>::min());
        w.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
        w.WriteSingle(std::numeric_limits<float>::denorm_min());
        w.WriteSingle(-0.0f);
        w.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    });
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.ReadInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.ReadSingle(), std::numeric_limits<float>::denorm_min());
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. NaN equals
    // nothing, not even itself, so it needs its own check too.
    EXPECT_TRUE(std::signbit(r.ReadSingle()));
    EXPECT_TRUE(std::isnan(r.ReadDouble()));
}

TEST(BinaryReaderTest, AnyNonZeroByteReadsAsTrue) {
    const Bytes bytes = {0x02, 0xFF, 0x00};
    BinaryReader r(bytes);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
}

TEST(BinaryWriterTest, StringsCountUtf8BytesInTheirPrefix) {
    struct Case {
        std::string text;
        Bytes prefix;
    };
    // The prefix counts bytes and not characters: three Cyrillic letters give 6, one emoji gives
    // 4. At 200 bytes the prefix itself grows to two bytes.
    const Case cases[] = {
        {"", {0x00}},
        {"abc", {0x03}},
        {"\xC3\xA9", {0x02}},                  // é
        {"\xD0\x9C\xD0\xB8\xD1\x80", {0x06}},  // Мир
        {"\xF0\x9F\x8E\xB2", {0x04}},          // a die, outside the BMP
        {std::string(200, 'x'), {0xC8, 0x01}},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        BinaryWriter(bytes).WriteString(c.text);
        Bytes expected = c.prefix;
        expected.insert(expected.end(), c.text.begin(), c.text.end());
        EXPECT_EQ(bytes, expected) << c.text;
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), c.text);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(BinaryReaderTest, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        Bytes stored;
        std::string read;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // Decoding never fails: each ill-formed piece becomes one U+FFFD, and reading goes on at the
    // next byte that can start a character. In E2 82 41 the "A" is therefore kept. C0 can start
    // nothing, and ED may not be followed by A0, so in those cases every byte is replaced by
    // itself.
    const Case cases[] = {
        {{0x61, 0xFF, 0x62}, "a" + fffd + "b"},
        {{0xC3}, fffd},                            // truncated two-byte sequence
        {{0xE2, 0x82, 0x41}, fffd + "A"},          // one U+FFFD for the valid prefix E2 82
        {{0xC0, 0xAF}, fffd + fffd},               // overlong '/'
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},  // a UTF-16 surrogate
    };
    for (const auto& c : cases) {
        // One byte is enough as a prefix because every stored sequence is shorter than 128 bytes.
        Bytes bytes = {static_cast<std::uint8_t>(c.stored.size())};
        bytes.insert(bytes.end(), c.stored.begin(), c.stored.end());
        EXPECT_EQ(BinaryReader(bytes).ReadString(), c.read);
    }
}

TEST(BinaryReaderTest, TruncatedInputRaisesEndOfStreamWithoutConsuming) {
    const Bytes three = {0x01, 0x02, 0x03};
    BinaryReader r(three);
    EXPECT_THROW(r.ReadInt32(), platform::EndOfStreamError);
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_THROW(r.ReadBytes(4), platform::EndOfStreamError);
    // All three bytes are still there, so neither failed read above moved the position.
    EXPECT_EQ(r.ReadBytes(3), three);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_THROW(r.ReadByte(), platform::EndOfStreamError);
    EXPECT_THROW(r.ReadBoolean(), platform::EndOfStreamError);

    // Both bytes have the high bit set and promise another one, so the data ends inside the
    // number.
    const Bytes openPrefix = {0x80, 0x80};
    EXPECT_THROW(BinaryReader(openPrefix).Read7BitEncodedInt(), platform::EndOfStreamError);
    EXPECT_THROW(BinaryReader(Bytes{}).ReadString(), platform::EndOfStreamError);
}

TEST(BinaryReaderTest, MalformedPrefixesAreFormatErrors) {
    // The first two fail while the prefix is decoded. The other three decode to 2147483647, 5 and
    // -1, and it is ReadString that refuses them as lengths. A length past the end counts as a
    // format error here, unlike a plain read past the end.
    const Bytes cases[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},        // bits beyond 32
        {0xFF, 0xFF, 0xFF, 0xFF, 0x07},        // a length of 2^31 - 1 with nothing behind it
        {0x05, 'a', 'b'},                      // a length past the end
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // a negative length
    };
    for (const auto& bytes : cases) {
        EXPECT_THROW(BinaryReader(bytes).ReadString(), platform::FormatError);
    }
    // The six-byte prefix is refused by the number reader itself, not only when read as a string
    // length.
    EXPECT_THROW(BinaryReader(cases[0]).Read7BitEncodedInt(), platform::FormatError);
}

TEST(BinaryWriterTest, AppendsToWhatTheBufferHeld) {
    Bytes bytes = {0x42};
    BinaryWriter writer(bytes);
    const Bytes payload = {0x01, 0x02};
    writer.WriteBytes(payload);
    EXPECT_EQ(bytes, (Bytes{0x42, 0x01, 0x02}));
    // The length counts the whole buffer, including the byte that was there before the writer.
    EXPECT_EQ(writer.Length(), 3u);
}
