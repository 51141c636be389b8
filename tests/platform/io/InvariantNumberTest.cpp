/*
 * Pins how numbers turn into text and back independently of locale, and how they round to
 * integers. Formatting is compared with literal strings for several digit counts. Parsing reports
 * a value and an error code instead of throwing, so the checks look at the code first and at the
 * value only where parsing succeeded. Conversion to an integer reports a result out of range as an
 * empty optional.
 */
#include "platform/io/InvariantNumber.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using platform::InvariantNumber;
using Error = InvariantNumber::ParseError;

namespace {

TEST(InvariantNumberTest, SinglePrintsWithSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    // Scientific form starts when the decimal exponent is below -4 or reaches the digit count:
    // 0.0001 and 1234567 stay plain, while 1e-5 and 12345678 do not. The literal 9999999.5f is
    // already 10000000 as a float, because floats of that size are whole numbers. Negative zero
    // loses its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {9999999.5f, "1E+07"},
        {100.0f, "100"},
        {-2.25f, "-2.25"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatSingle(c.value), c.text) << c.text;
    }
}

// The short formats round with double arithmetic where that is certain; values at and near
// decimal ties, at the powers of ten and at the ends of the range must still print as the
// exact binary value rounds.
TEST(InvariantNumberTest, ShortFormatsRoundTheExactValue) {
    // The notation is chosen after rounding: 9999999.5 at seven digits carries to 10000000, whose
    // exponent 7 reaches the digit count, so it prints as 1E+07. The value just below it rounds
    // down and stays plain.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"},  // an exact tie goes to even
        {0.375, 2, "0.38"},
        {2.5, 1, "2"},
        {1234567.5, 7, "1234568"},
        {1234566.5, 7, "1234566"},
        {1234566.5000000002, 7, "1234567"},  // just above the tie
        {0.30000001192092896, 7, "0.3"},     // 0.3f
        {9999999.4999999981, 7, "9999999"},
        {9999999.5, 7, "1E+07"},
        {999999.95, 7, "999999.9"},  // the double lies below the tie
        {1e22, 7, "1E+22"},
        {1.5e-40, 7, "1.5E-40"},
        {3.4028234663852886e38, 7, "3.402823E+38"},
        {1e300, 7, "1E+300"},
        {4.9406564584124654e-324, 7, "4.940656E-324"},
        {-8.5, 1, "-8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatGeneral(c.value, c.digits), c.text) << c.text;
    }
    // This overload writes into the caller's array and returns the end of the text, so the string
    // is built from the range and not from a terminator. A sign, 17 digits, a point and an
    // exponent such as E-100 come to 24 characters, which the capacity must hold.
    char text[InvariantNumber::GeneralTextCapacity];
    const double widest = -1.2345678901234567e-100;
    const char* end = InvariantNumber::FormatGeneral(widest, 17, text);
    // The cast gives both range arguments the same type, as the string constructor requires.
    EXPECT_EQ(std::string(static_cast<const char*>(text), end), InvariantNumber::FormatGeneral(widest, 17));
}

TEST(InvariantNumberTest, DoublePrintsWithFifteenSignificantDigits) {
    // Fifteen digits hide the usual binary noise, so 0.1 + 0.2 prints as 0.3. A float widened to
    // double keeps its larger error, which shows up from the ninth decimal on.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {1e-5, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
        {2.5, "2.5"},
        {5.0, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatDouble(c.value), c.text) << c.text;
    }
}

TEST(InvariantNumberTest, IntegersPrintPlainDigits) {
    // The minimum is written as a subtraction because 9223372036854775808 alone does not fit the
    // signed type.
    EXPECT_EQ(InvariantNumber::Format(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_EQ(InvariantNumber::Format(std::uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(InvariantNumber::Format(std::int64_t{1234567}), "1234567");
}

// Compares the value only when no error is expected, so the 0 passed along with Overflow or Format
// is just a filler.
template <typename T>
void ExpectInteger(const char* text, T value, Error error) {
    const auto result = InvariantNumber::ParseInteger<T>(text);
    EXPECT_EQ(result.error, error) << '"' << text << '"';
    if (error == Error::None) {
        EXPECT_EQ(result.value, value) << '"' << text << '"';
    }
}

TEST(InvariantNumberTest, IntegerTextAllowsWhiteSpaceAndOneSign) {
    ExpectInteger<std::int32_t>(" 42 ", 42, Error::None);
    ExpectInteger<std::int32_t>("\t\n+7\r", 7, Error::None);
    ExpectInteger<std::int32_t>("-2147483648", std::numeric_limits<std::int32_t>::min(), Error::None);
    ExpectInteger<std::int32_t>("007", 7, Error::None);
    ExpectInteger<std::int32_t>("2147483648", 0, Error::Overflow);
    // This number exceeds even 64 bits, so overflow must be noticed while digits are gathered, not
    // by a range check at the end.
    ExpectInteger<std::int32_t>("99999999999999999999999", 0, Error::Overflow);
    // A negative number for an unsigned type is well formed but out of range, hence Overflow and
    // not Format. Minus zero fits and is accepted.
    ExpectInteger<std::uint32_t>("-1", 0, Error::Overflow);
    ExpectInteger<std::uint32_t>("-0", 0, Error::None);
    ExpectInteger<std::uint64_t>("18446744073709551615", std::numeric_limits<std::uint64_t>::max(),
                                 Error::None);
    ExpectInteger<std::uint64_t>("18446744073709551616", 0, Error::Overflow);
    ExpectInteger<std::int64_t>("-9223372036854775808", std::numeric_limits<std::int64_t>::min(),
                                Error::None);
    // Several of these, such as "1.5", "1,000" and "1e3", use forms that only the float parser
    // takes.
    for (const char* bad : {"", " ", "-", "+-1", "1.5", "1 2", "0x10", "1,000", "1e3"}) {
        ExpectInteger<std::int32_t>(bad, 0, Error::Format);
    }
}

TEST(InvariantNumberTest, FloatTextFollowsTheInvariantGrammar) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"1,234.5", 1234.5}, {"1,", 1.0},    {"1,,2", 12.0},         {".5", 0.5}, {"5.", 5.0},
        {"1e5", 1e5},        {"1E+05", 1e5}, {" -2.5e-3 ", -0.0025}, {"+3", 3.0}, {"0012.50", 12.5},
    };
    for (const auto& n : numbers) {
        const auto parsed = InvariantNumber::ParseFloat<double>(n.text);
        EXPECT_EQ(parsed.error, Error::None) << n.text;
        // Exact equality is intended: the parser must yield the same nearest double as the
        // compiler does for the literal.
        EXPECT_EQ(parsed.value, n.value) << n.text;
    }
    // The special words are case-sensitive and take no plus sign, so "nan", "inf" and "+Infinity"
    // are refused.
    for (const char* bad :
         {"", ".", ",5", "1e", "1e+", "1.2.3", "1e5.5", "nan", "+Infinity", "inf", "1 2", "- 1"}) {
        EXPECT_EQ(InvariantNumber::ParseFloat<double>(bad).error, Error::Format) << '"' << bad << '"';
    }
}

TEST(InvariantNumberTest, FloatRangeLimitsAndSpecialWords) {
    EXPECT_EQ(InvariantNumber::ParseFloat<float>("0.1").value, 0.1f);
    // 1e39 is above the largest float, about 3.4e38, but well within double, so the limit depends
    // on the target type.
    EXPECT_EQ(InvariantNumber::ParseFloat<float>("1e39").error, Error::Overflow);
    EXPECT_EQ(InvariantNumber::ParseFloat<double>("1e39").value, 1e39);
    EXPECT_EQ(InvariantNumber::ParseFloat<double>("1e400").error, Error::Overflow);
    // The exponent itself does not fit a 64-bit integer, and that must still end as Overflow and
    // not wrap round.
    EXPECT_EQ(InvariantNumber::ParseFloat<double>("-1e99999999999999999999").error, Error::Overflow);

    // A value too small for the type is no error; it becomes zero and keeps its sign. Since -0.0
    // == 0.0, only signbit can tell the two apart.
    const auto underflow = InvariantNumber::ParseFloat<float>("-1e-50");
    EXPECT_EQ(underflow.error, Error::None);
    EXPECT_EQ(underflow.value, 0.0f);
    EXPECT_TRUE(std::signbit(underflow.value));
    // With zero digits the huge exponent does not matter, so the result is 0 and not Overflow.
    EXPECT_EQ(InvariantNumber::ParseFloat<double>("0e99999999999").value, 0.0);

    EXPECT_TRUE(std::isnan(InvariantNumber::ParseFloat<float>(" NaN ").value));
    EXPECT_EQ(InvariantNumber::ParseFloat<float>("Infinity").value, std::numeric_limits<float>::infinity());
    EXPECT_EQ(InvariantNumber::ParseFloat<double>("-Infinity").value,
              -std::numeric_limits<double>::infinity());
}

TEST(InvariantNumberTest, RoundingGoesHalfToEven) {
    // Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 and 3.5 gives 4. The
    // last two rows are no ties and go to the nearest integer.
    const struct {
        double value;
        double rounded;
    } cases[] = {{2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {0.5, 0.0}, {1.5, 2.0}, {2.6, 3.0}, {-1.4, -1.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::RoundHalfToEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(InvariantNumber::RoundHalfToEven(static_cast<float>(c.value)),
                  static_cast<float>(c.rounded));
    }
}

TEST(InvariantNumberTest, IntegerConversionRoundsThenChecksTheRange) {
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::int32_t>(2.5), 2);
    // Rounding first brings -2147483648.5 to the even -2147483648, which fits, whereas
    // 2147483647.5 goes up to 2147483648, one too many.
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::int32_t>(-2147483648.5),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::int32_t>(2147483647.5), std::nullopt);
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::int32_t>(std::nan("")), std::nullopt);
    // -0.5 rounds to zero and fits an unsigned type; -0.6 rounds to -1 and does not.
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::uint32_t>(-0.6), std::nullopt);
    // This is 2^63. The int64 maximum itself becomes 2^63 when converted to double, so the upper
    // bound has to be compared strictly.
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::int64_t>(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::uint64_t>(18446744073709551616.0), std::nullopt);
    EXPECT_EQ(InvariantNumber::ToIntegerHalfToEven<std::uint64_t>(9223372036854775808.0),
              9223372036854775808u);
}

}  // namespace
