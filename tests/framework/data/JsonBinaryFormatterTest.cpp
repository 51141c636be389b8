/*
 * Holds JsonBinaryFormatter to hand-written byte records in both directions, so a change of the
 * stored form shows up as a differing byte. A record starts with a node type byte; containers go
 * on with a four-byte count and their children's records, scalars with a type code and a payload.
 * The tests then cover what fixed records miss: exact types after a round trip, the bytes left
 * behind by a failed write, the error for each kind of bad input, how long nodes live, how far a
 * reader advances, and the nesting limit.
 */
#include "framework/data/JsonBinaryFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Ostra::Json {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(JsonBinaryFormatterTest, WritesTheDocumentedRecords) {
    JsonBinaryFormatter formatter;
    auto object = std::make_shared<JsonObject>();
    object->AddInt32("a", 1);
    // The count and the Int32 payload are little-endian: 1 is written as 01 00 00 00. The key is a
    // length byte followed by its text, and the member's value is a complete scalar record of its
    // own.
    EXPECT_EQ(formatter.Serialize(object),
              (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x61, 0x03, 0x09, 0x01, 0x00, 0x00, 0x00}));
    // A null root has no type of its own: it is written as an object whose count is -1.
    EXPECT_EQ(formatter.Serialize(nullptr), (Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(formatter.Serialize(std::make_shared<JsonValue>(true)), (Bytes{0x02, 0x03, 0x01}));
    EXPECT_EQ(formatter.Serialize(std::make_shared<JsonValue>("\xC3\xA9")),
              (Bytes{0x04, 0x12, 0x02, 0xC3, 0xA9}));

    // Text lengths take seven bits a byte, low bits first, with the high bit set while more
    // follow. 200 is 72 + 1 * 128, so the bytes are 0x48 | 0x80 = 0xC8 and then 0x01. A length
    // below 128 fits in one byte, as in the records above.
    const Bytes long200 = formatter.Serialize(std::make_shared<JsonValue>(std::string(200, 'x')));
    ASSERT_EQ(long200.size(), 2u + 2u + 200u);
    EXPECT_EQ(long200[2], 0xC8);
    EXPECT_EQ(long200[3], 0x01);
}

TEST(JsonBinaryFormatterTest, ReadsTheDocumentedRecords) {
    JsonBinaryFormatter formatter;
    const JsonNodePtr object = formatter.Deserialize(
        Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x61, 0x03, 0x09, 0x01, 0x00, 0x00, 0x00});
    EXPECT_EQ(object->GetInt32("a"), 1);
    EXPECT_EQ(formatter.Deserialize(Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF}), nullptr);
    EXPECT_TRUE(formatter.Deserialize(Bytes{0x02, 0x03, 0x01})->ToBoolean());
    EXPECT_EQ(formatter.Deserialize(Bytes{0x04, 0x12, 0x02, 0xC3, 0xA9})->ToString(), "\xC3\xA9");

    // A null child uses the same five bytes as a null root, and it still counts as an element.
    const JsonNodePtr nullElement =
        formatter.Deserialize(Bytes{0x01, 0x01, 0, 0, 0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(nullElement->Count(), 1);
    EXPECT_EQ(nullElement->GetNode(0), nullptr);

    // A count of -1 means null under the object type alone; under the array type it reads as an
    // empty array.
    const JsonNodePtr emptyArray = formatter.Deserialize(Bytes{0x01, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_NE(emptyArray, nullptr);
    EXPECT_EQ(emptyArray->NodeType(), JsonNodeType::Array);
    EXPECT_EQ(emptyArray->Count(), 0);
    // The count here is -2. Among the negative counts tried for an object, -1 gives null while
    // this one gives an empty object.
    const JsonNodePtr emptyObject = formatter.Deserialize(Bytes{0x00, 0xFE, 0xFF, 0xFF, 0xFF});
    ASSERT_NE(emptyObject, nullptr);
    EXPECT_EQ(emptyObject->Count(), 0);

    // The node type byte is not checked against the code: the code decides.
    const JsonNodePtr mislabelled = formatter.Deserialize(Bytes{0x04, 0x09, 0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(mislabelled->NodeType(), JsonNodeType::Numeric);
    EXPECT_EQ(mislabelled->ToInt32(), 5);
}

TEST(JsonBinaryFormatterTest, KeepsExactTypesAndValues) {
    auto array = std::make_shared<JsonArray>();
    array->AddInt64(std::numeric_limits<std::int64_t>::min());
    array->AddUInt64(std::numeric_limits<std::uint64_t>::max());
    array->AddUInt32(4000000000u);
    array->AddSingle(0.1f);
    array->AddDouble(0.1);
    // Negative zero compares equal to zero, so the equality checks cannot tell whether its sign
    // was kept; the signbit check further down does.
    array->AddDouble(-0.0);
    array->AddSingle(std::numeric_limits<float>::denorm_min());
    array->AddString("");
    JsonBinaryFormatter formatter;
    const JsonNodePtr back = formatter.Deserialize(formatter.Serialize(array));
    // Stops the test on a differing count, because the loop below indexes both arrays by the same
    // positions.
    ASSERT_EQ(back->Count(), array->Count());
    for (int i = 0; i < array->Count(); ++i) {
        // Comparing the codes as well as the text catches a number that comes back with the right
        // value in another type, such as a Single stored as a Double.
        EXPECT_EQ(back->GetNode(i)->AsValue()->ValueTypeCode(), array->GetNode(i)->AsValue()->ValueTypeCode())
            << i;
        EXPECT_EQ(back->GetString(i), array->GetString(i)) << i;
    }
    EXPECT_EQ(back->GetInt64(0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(back->GetUInt64(1), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(back->GetSingle(3), 0.1f);
    EXPECT_EQ(back->GetDouble(4), 0.1);
    EXPECT_TRUE(std::signbit(back->GetDouble(5)));
    EXPECT_EQ(back->GetSingle(6), std::numeric_limits<float>::denorm_min());
}

TEST(JsonBinaryFormatterTest, WritingFailsAfterTheBytesAlreadyWritten) {
    auto object = std::make_shared<JsonObject>();
    // The member exists but its string is null. That comes to light after the count, the key, the
    // node type and the code are out, so the caller's vector keeps those nine bytes when the error
    // arrives.
    object->AddString("k", std::nullopt);
    Bytes stream;
    EXPECT_THROW(JsonBinaryFormatter().Serialize(stream, object), platform::ArgumentNullError);
    EXPECT_EQ(stream, (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 'k', 0x04, 0x12}));

    stream.clear();
    // A value constructed without content has type code 0, which is refused after that code has
    // been written.
    EXPECT_THROW(JsonBinaryFormatter().Serialize(stream, std::make_shared<JsonValue>()),
                 platform::FormatError);
    EXPECT_EQ(stream, (Bytes{0x04, 0x00}));
}

TEST(JsonBinaryFormatterTest, BadRecordsRaiseTheirErrors) {
    JsonBinaryFormatter formatter;
    EXPECT_THROW(formatter.Deserialize(Bytes{0x05}), platform::FormatError);
    EXPECT_THROW(formatter.Deserialize(Bytes{0x03, 15}), platform::FormatError);
    EXPECT_THROW(formatter.Deserialize(Bytes{0x03, 0}), platform::FormatError);
    EXPECT_THROW(formatter.Deserialize(Bytes{}), platform::EndOfStreamError);
    // An Int32 payload needs four bytes and one is present.
    EXPECT_THROW(formatter.Deserialize(Bytes{0x03, 0x09, 0x01}), platform::EndOfStreamError);
    // A count far beyond the bytes runs out of records instead of reserving space.
    EXPECT_THROW(formatter.Deserialize(Bytes{0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x03, 0x01}),
                 platform::EndOfStreamError);
    // A repeated key is refused on reading with ArgumentError, not settled by letting the later
    // value win.
    EXPECT_THROW(formatter.Deserialize(
                     Bytes{0x00, 0x02, 0, 0, 0, 0x01, 'a', 0x02, 0x03, 0x01, 0x01, 'a', 0x02, 0x03, 0x00}),
                 platform::ArgumentError);
}

// Nodes read from the binary form live in the read's arena too: one kept alone keeps it.
TEST(JsonBinaryFormatterTest, ANodeOutlivesTheDocumentItWasReadFrom) {
    const JsonNodePtr source = JsonNode::ParseJsonString(
        "[{\"name\": \"a text long enough to leave the small-string buffer\", \"n\": 7}, [1, 2.5, true]]");
    const std::vector<std::uint8_t> bytes = JsonBinaryFormatter().Serialize(source);
    // These two pointers are declared outside the block so that they are the remaining owners once
    // the document pointer is gone.
    JsonNodePtr name;
    JsonNodePtr list;
    {
        const JsonNodePtr document = JsonBinaryFormatter().Deserialize(bytes);
        name = document->GetObject(0)->GetNode("name");
        list = document->GetNode(1);
    }
    EXPECT_EQ(name->ToString(), "a text long enough to leave the small-string buffer");
    // Growing the list after its document is released shows that the kept node can still be
    // changed, not merely read.
    list->Add(std::string("grown"));
    EXPECT_EQ(list->ToJsonString(true), "[1,2.5,true,\"grown\"]");
    EXPECT_EQ(JsonBinaryFormatter().Serialize(JsonBinaryFormatter().Deserialize(bytes)), bytes);
}

TEST(JsonBinaryFormatterTest, ReadsOneRecordAndLeavesTheRest) {
    const Bytes bytes{0x02, 0x03, 0x01, 0xAA, 0xBB};
    platform::BinaryReader reader(bytes);
    EXPECT_TRUE(JsonBinaryFormatter().Deserialize(reader)->ToBoolean());
    // The record takes three bytes and the reader stops right behind it, so a caller can go on
    // with whatever follows, here 0xAA and 0xBB.
    EXPECT_EQ(reader.Position(), 3u);
}

TEST(JsonBinaryFormatterTest, NestingDeeperThanTheLimitIsAFormatError) {
    // Builds one-element arrays inside each other around a single boolean, five bytes a level plus
    // three: a depth of 2 gives 13 bytes.
    const auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i) {
            bytes.insert(bytes.end(), {0x01, 0x01, 0x00, 0x00, 0x00});
        }
        bytes.insert(bytes.end(), {0x02, 0x03, 0x01});
        return bytes;
    };
    JsonBinaryFormatter formatter;
    // The limit counts the arrays, not the scalar within them: exactly MaxDepth levels are read
    // and one more is refused.
    EXPECT_NE(formatter.Deserialize(nested(IJsonFormatter::MaxDepth)), nullptr);
    EXPECT_THROW(formatter.Deserialize(nested(IJsonFormatter::MaxDepth + 1)), platform::FormatError);
    EXPECT_THROW(formatter.Deserialize(nested(200'000)), platform::FormatError);
    // EXPECT_THROW cannot look at the message, so the error is caught by hand.
    try {
        formatter.Deserialize(nested(IJsonFormatter::MaxDepth + 1));
        ADD_FAILURE() << "no error";
    } catch (const platform::FormatError& error) {
        EXPECT_STREQ(error.what(), "Invalid format.");
    }
}

}  // namespace
}  // namespace Ostra::Json
