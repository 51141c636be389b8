/*
 * Checks JsonValue, a node that holds one scalar together with a type code. The tests convert
 * values between types, replace them through setters, parse text into the narrowest fitting type
 * and print numbers. Conversions come in forms that differ only on failure: a To method throws,
 * the same method with an argument returns that argument, and an As method returns a default.
 * Parse is also compared with std::from_chars over many generated decimals, since its rounding has
 * to agree exactly.
 */
#include "framework/data/JsonValue.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Ostra::Json {
namespace {

TEST(JsonValueTest, ConvertsBetweenScalarTypes) {
    JsonValue five(5);
    EXPECT_EQ(five.NodeType(), JsonNodeType::Numeric);
    EXPECT_TRUE(five.ToBoolean());
    EXPECT_EQ(five.ToString(), "5");
    EXPECT_EQ(five.ToDouble(), 5.0);
    // The setter changes the kind of the node along with its value, so the numeric node is now a
    // string node.
    five.SetString("abc");
    EXPECT_EQ(five.NodeType(), JsonNodeType::String);
    EXPECT_EQ(five.ValueTypeCode(), JsonTypeCode::String);
    // "abc" is no number, so the fallback passed in comes back and nothing is thrown.
    EXPECT_EQ(five.ToInt32(7), 7);

    JsonValue twelve("12");
    EXPECT_EQ(twelve.ToInt32(), 12);
    EXPECT_EQ(twelve.ToSingle(), 12.0f);
    JsonValue fraction("1.5");
    // Text with a fraction is not rounded to an integer; it is malformed for ToInt32, and AsInt32
    // turns the same failure into 0.
    EXPECT_THROW(fraction.ToInt32(), platform::FormatError);
    EXPECT_EQ(fraction.AsInt32(), 0);
    EXPECT_THROW(JsonValue("yes").ToBoolean(), platform::FormatError);
    // Surrounding spaces and letter case do not matter for a boolean, but other words such as
    // "yes" are refused.
    EXPECT_TRUE(JsonValue(" TRUE ").ToBoolean());
    EXPECT_EQ(JsonValue("1,000.5").ToDouble(), 1000.5);

    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(JsonValue(2.5).ToInt32(), 2);
    EXPECT_EQ(JsonValue(3.5).ToInt32(), 4);
    EXPECT_EQ(JsonValue(-2.5f).ToInt64(), -2);
    // 2^40 is far above the Int32 maximum of 2^31 - 1. Integers out of range throw and do not wrap
    // around, and the form with a fallback returns that instead.
    EXPECT_THROW(JsonValue(std::int64_t{1} << 40).ToInt32(), platform::OverflowError);
    EXPECT_EQ(JsonValue(std::int64_t{1} << 40).ToInt32(-1), -1);
    EXPECT_THROW(JsonValue(-1).ToUInt32(), platform::OverflowError);
    // NaN has no integer value and counts as an overflow, yet as a boolean it is true, because it
    // is not equal to zero.
    EXPECT_THROW(JsonValue(std::nan("")).ToInt32(), platform::OverflowError);
    EXPECT_TRUE(JsonValue(std::nan("")).ToBoolean());
    EXPECT_FALSE(JsonValue(0.0f).ToBoolean());

    // ToString capitalizes booleans, unlike the lowercase true and false of written JSON.
    EXPECT_EQ(JsonValue(true).ToString(), "True");
    EXPECT_EQ(JsonValue(false).ToString(), "False");
    EXPECT_EQ(JsonValue(true).ToInt32(), 1);
    EXPECT_EQ(JsonValue(false).ToDouble(), 0.0);

    // Widening keeps the exact value of the Single nearest to 0.1, so the extra digits appear.
    EXPECT_EQ(JsonValue(0.1f).ToDouble(), 0.10000000149011612);
    // Unlike the integer conversions, a Double too large for a Single becomes infinity with the
    // same sign and does not throw.
    EXPECT_EQ(JsonValue(1e300).ToSingle(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonValue(-1e300).ToSingle(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonValue(std::uint64_t{18446744073709551615u}).ToString(), "18446744073709551615");
}

TEST(JsonValueTest, NothingAndNoText) {
    // Without a value the node still reports itself as a string node; only the type code tells
    // that it is empty. ToString throws, while AsString and the fallback form absorb the failure.
    JsonValue empty;
    EXPECT_EQ(empty.ValueTypeCode(), JsonTypeCode::Empty);
    EXPECT_EQ(empty.NodeType(), JsonNodeType::String);
    EXPECT_THROW(empty.ToString(), platform::InvalidCastError);
    EXPECT_EQ(empty.AsString(), std::nullopt);
    EXPECT_EQ(empty.ToInt32(3), 3);

    // A string without text is a different state: its code is String and ToString returns nothing
    // without throwing. A conversion to a number is an invalid cast here, not a format error.
    JsonValue noText(JsonText{});
    EXPECT_EQ(noText.ValueTypeCode(), JsonTypeCode::String);
    EXPECT_EQ(noText.ToString(), std::nullopt);
    EXPECT_THROW(noText.ToInt32(), platform::InvalidCastError);
    // The cast selects the constructor for C strings, where a null pointer means the same absence
    // of text.
    EXPECT_EQ(JsonValue(static_cast<const char*>(nullptr)).ToString(), std::nullopt);
}

TEST(JsonValueTest, SettersReplaceValueAndCodeTogether) {
    JsonValue value(1);
    value.SetAsBoolean(true);
    EXPECT_EQ(value.ValueTypeCode(), JsonTypeCode::Boolean);
    value.Set(std::uint32_t{4});
    EXPECT_EQ(value.ValueTypeCode(), JsonTypeCode::UInt32);
    value.SetDouble(0.5);
    EXPECT_EQ(value.ValueTypeCode(), JsonTypeCode::Double);
    EXPECT_EQ(value.ToString(), "0.5");
}

TEST(JsonValueTest, ParseTakesTheNarrowestFittingType) {
    // Integers try Int32, UInt32, Int64 and UInt64 in that order. 2^31 goes to UInt32, 2^32 to
    // Int64 and 2^63 to UInt64, while -2^31 - 1 skips the unsigned type and goes to Int64. Other
    // numbers are Single unless they are too large for it: 3.4028236e38 becomes a Double, but
    // 1e-50 stays a Single and turns into zero. What matches no number or boolean is a string.
    const struct {
        const char* text;
        JsonTypeCode code;
    } cases[] = {
        {"42", JsonTypeCode::Int32},
        {"2147483648", JsonTypeCode::UInt32},
        {"4294967296", JsonTypeCode::Int64},
        {"-2147483649", JsonTypeCode::Int64},
        {"18446744073709551615", JsonTypeCode::UInt64},
        {"-2147483648", JsonTypeCode::Int32},
        {"9223372036854775807", JsonTypeCode::Int64},
        {"9223372036854775808", JsonTypeCode::UInt64},
        {"-9223372036854775808", JsonTypeCode::Int64},
        {"-0", JsonTypeCode::Int32},
        {"007", JsonTypeCode::Int32},
        {"+7", JsonTypeCode::Int32},
        {"0.1", JsonTypeCode::Single},
        {"-1.5E-3", JsonTypeCode::Single},
        {"1e-50", JsonTypeCode::Single},
        {"1,000.5", JsonTypeCode::Single},
        {"3.4028236e38", JsonTypeCode::Double},
        {"1e39", JsonTypeCode::Double},
        {"NaN", JsonTypeCode::Single},
        {"Infinity", JsonTypeCode::Single},
        {"True", JsonTypeCode::Boolean},
        {"abc", JsonTypeCode::String},
        {"", JsonTypeCode::String},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonValue::Parse(c.text)->ValueTypeCode(), c.code) << '"' << c.text << '"';
    }
    // Choosing the narrowest type costs precision: 0.1 is stored as a Single and shows that when
    // widened.
    EXPECT_EQ(JsonValue::Parse("0.1")->ToDouble(), 0.10000000149011612);
    EXPECT_EQ(JsonValue::Parse("abc")->ToString(), "abc");
    EXPECT_EQ(JsonValue::Parse("")->ToString(), "");
    EXPECT_EQ(JsonValue::Parse("-2147483648")->ToInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(JsonValue::Parse("-9223372036854775808")->ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(JsonValue::Parse("1e-50")->ToSingle(), 0.0f);
    // With a decimal point the negative zero is a Single and keeps its sign; "-0" in the table is
    // an Int32, which has none.
    EXPECT_TRUE(std::signbit(JsonValue::Parse("-0.0")->ToSingle()));
    EXPECT_EQ(JsonValue::Parse("1,000.5")->ToSingle(), 1000.5f);
    // Integers beyond the 64-bit types are an error and do not fall back to Double, and neither do
    // numbers beyond Double become infinity.
    EXPECT_THROW(JsonValue::Parse("18446744073709551616"), platform::FormatError);
    EXPECT_THROW(JsonValue::Parse("-9223372036854775809"), platform::FormatError);
    EXPECT_THROW(JsonValue::Parse("1e400"), platform::FormatError);
}

// Short decimals take a faster road to their Single than from_chars: both must round alike,
// near halfway points between Singles too (16777217 is one, and so is its neighbourhood).
TEST(JsonValueTest, SinglesRoundAsFromCharsRoundsThem) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::vector<std::string> texts{"16777217.0", "16777217.0000001", "16777216.9999999", "33554435",
                                   "1.00000005960464477539", "0.000000000000000000000000000000000000011754944",
                                   "3.4028234e38", "340282346638528859811704183484516925440.0"};
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = random();
        // Shifting by 0 to 47 bits varies the number of digits, so both short and long decimals
        // occur.
        std::string digits = std::to_string(r >> (r % 48));
        const std::size_t point = static_cast<std::size_t>(random() % (digits.size() + 1));
        std::string text = (r & 1 ? "-" : "") + digits.substr(0, point);
        // Puts a digit on both sides of the point. With the digits 123, point 0 gives 0.123, point
        // 1 gives 1.23 and point 3 gives 123.0.
        text += (point == 0 ? "0." : ".") + digits.substr(point) + (point == digits.size() ? "0" : "");
        if (r & 2) {
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        float expected = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const JsonValuePtr parsed = JsonValue::Parse(text);
        // Only Singles are compared. The text 33554435 has no point and parses as Int32, and
        // values too large for a Single come back as Double.
        if (parsed->ValueTypeCode() == JsonTypeCode::Single) {
            ASSERT_EQ(parsed->ToSingle(), expected) << text;
        }
    }
}

TEST(JsonValueTest, NumbersPrintInTheGeneralFormats) {
    // A Double changes to an exponent at 1e15, so the fifteen digits of the next value are still
    // written out.
    EXPECT_EQ(JsonValue(1e15).ToString(), "1E+15");
    EXPECT_EQ(JsonValue(123456789012345.0).ToString(), "123456789012345");
    // Small numbers change to an exponent below 0.0001, and the exponent has at least two digits.
    EXPECT_EQ(JsonValue(1e-5f).ToString(), "1E-05");
    EXPECT_EQ(JsonValue(0.0001f).ToString(), "0.0001");
    // A Single prints at most seven significant digits, so the value is rounded to 1.234568E+08.
    EXPECT_EQ(JsonValue(123456789.0f).ToString(), "1.234568E+08");
    // Printing drops the sign of a negative zero.
    EXPECT_EQ(JsonValue(-0.0).ToString(), "0");
    EXPECT_EQ(JsonValue(std::numeric_limits<double>::infinity()).ToString(), "Infinity");
}

}  // namespace
}  // namespace Ostra::Json
