/*
 * Pins down the stored JSON and BSON forms of one sample object, and what the serializers do with
 * input they cannot use. Objects go in as a pointer with a type descriptor and come back as a base
 * pointer, which the tests cast down to GameCenterCache. The byte-vector form and the string form
 * are compared with each other, so a change to one has to be matched in the other.
 */
#include "framework/data/ObjectSerializer.hpp"
#include "platform/io/base64.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Ostra::Serializers::BsonObjectSerializer;
using Ostra::Serializers::JsonObjectSerializer;
using Ostra::Serializers::SerializerSettings;
using Ostra::Serializers::StorageDataTypeOf;
using storage_test::GameCenterCache;

namespace {

// The channels 0.5, 0.25 and 1.0 are exact in binary, so the printed text and the equality check
// after a round trip need no tolerance. A separate object comes from each call, so comparing with
// a second Sample() compares values and not pointers.
std::shared_ptr<GameCenterCache> Sample() {
    auto cache = std::make_shared<GameCenterCache>();
    cache->score = 42;
    cache->player = "Ana";
    cache->tint = platform::Color(0.5f, 0.25f, 1.0f, 1.0f);
    return cache;
}

const Ostra::Serializers::StorageDataType& CacheType() { return StorageDataTypeOf<GameCenterCache>(); }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

TEST(ObjectSerializerTest, AColourIsAnObjectOfRgbaInThatOrderAndReadsBack) {
    JsonObjectSerializer serializer;
    std::vector<std::uint8_t> stream;
    serializer.Serialize(stream, Sample(), CacheType());
    // The whole text is compared, so member order, the absence of spaces and the ".0" on whole
    // channel values are all part of the format.
    EXPECT_EQ(Text(stream), R"({"score":42,"player":"Ana","tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0}})");

    const auto read = std::dynamic_pointer_cast<GameCenterCache>(serializer.Deserialize(stream, CacheType()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *Sample());
}

TEST(ObjectSerializerTest, ColoursThatCannotBeReadFail) {
    JsonObjectSerializer serializer;
    const std::string withoutAlpha = R"({"score":1,"tint":{"r":0.5,"g":0.25,"b":1.0}})";
    // A missing channel is not filled with a default: the read throws, although score alone could
    // have been read.
    EXPECT_THROW(serializer.Deserialize(withoutAlpha, CacheType()), platform::ArgumentNullError);
    const std::string notAnObject = R"({"tint":7})";
    EXPECT_THROW(serializer.Deserialize(notAnObject, CacheType()), platform::ArgumentNullError);
    // Other members are ignored.
    const std::string extra = R"({"tint":{"r":0,"g":0,"b":0,"a":0.5,"x":3}})";
    // Integer zeros are accepted for the float channels, and the absent score and player do not
    // make the read fail.
    const auto read = std::dynamic_pointer_cast<GameCenterCache>(serializer.Deserialize(extra, CacheType()));
    EXPECT_EQ(read->tint, platform::Color(0.0f, 0.0f, 0.0f, 0.5f));
}

TEST(ObjectSerializerTest, TextAndStreamFormsAgreeAndSettingsDoNotGrowWithUse) {
    JsonObjectSerializer serializer(SerializerSettings{true});
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    serializer.Serialize(first, Sample(), CacheType());
    // The same serializer is used again, so anything the first call left behind in it would show
    // as a difference in the bytes.
    serializer.Serialize(second, Sample(), CacheType());
    EXPECT_EQ(first, second);
    EXPECT_EQ(Text(first), serializer.Serialize(Sample(), CacheType()));
    EXPECT_NE(Text(first).find("\n  \"score\": 42"), std::string::npos) << Text(first);
    EXPECT_NE(first.front(), 0xEF) << "no byte-order mark";
}

TEST(ObjectSerializerTest, NothingReadsAsNoObject) {
    JsonObjectSerializer serializer;
    EXPECT_EQ(serializer.Deserialize(std::string(), CacheType()), nullptr);
    EXPECT_EQ(serializer.Deserialize(std::string(" \n"), CacheType()), nullptr);
    // Empty text, whitespace and a JSON null give a null pointer without an error, while malformed
    // text throws.
    EXPECT_EQ(serializer.Deserialize(std::string("null"), CacheType()), nullptr);
    EXPECT_EQ(serializer.Serialize(nullptr, CacheType()), "null");
    const std::vector<std::uint8_t> withBom = {0xEF, 0xBB, 0xBF, '{', '"', 's', 'c', 'o', 'r', 'e', '"', ':', '3', '}'};
    const auto read = std::dynamic_pointer_cast<GameCenterCache>(serializer.Deserialize(withBom, CacheType()));
    EXPECT_EQ(read->score, 3);
    EXPECT_ANY_THROW(serializer.Deserialize(std::string("{broken"), CacheType()));
}

TEST(ObjectSerializerTest, BsonTextIsBase64AndRoundTrips) {
    BsonObjectSerializer serializer;
    const std::string text = serializer.Serialize(Sample(), CacheType());
    std::vector<std::uint8_t> stream;
    serializer.Serialize(stream, Sample(), CacheType());
    EXPECT_EQ(platform::Base64Decode(text), stream);
    // A BSON document starts with its own little-endian length.
    ASSERT_GE(stream.size(), 4u);
    // The length is put together low byte first: bytes 0x2C 0x01 0x00 0x00 would give 44 + 256 =
    // 300. It counts the whole document, its own four bytes included, so it must equal the stream
    // size.
    EXPECT_EQ(stream[0] | (stream[1] << 8) | (stream[2] << 16) | (stream[3] << 24), static_cast<int>(stream.size()));

    const auto read = std::dynamic_pointer_cast<GameCenterCache>(serializer.Deserialize(text, CacheType()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *Sample());
    EXPECT_ANY_THROW(serializer.Deserialize(std::string("not base64!"), CacheType()));
}

TEST(ObjectSerializerTest, AnObjectOfAnotherClassIsAnInvalidCast) {
    JsonObjectSerializer serializer;
    // The descriptor decides which class is expected, so an object of another class is refused
    // instead of being written in its own form.
    EXPECT_THROW(serializer.Serialize(std::make_shared<storage_test::Achievements>(), CacheType()),
                 platform::InvalidCastError);
}
