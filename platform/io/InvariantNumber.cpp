/*
 * Reads and prints numbers without consulting the locale. Parsing runs in two steps: a scan checks
 * the grammar and records sign, magnitude or decimal exponent, then a conversion fits that record
 * to the wanted type and decides between a format error, an overflow and a value. Printing with
 * the general format first tries plain double arithmetic in RoundToDigitsQuickly and falls back to
 * std::to_chars when the rounding is not certain; both ways deliver digits and a decimal exponent,
 * and the layout is shared. No state is kept between calls.
 */
#include "platform/io/InvariantNumber.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && InvariantNumber::IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && InvariantNumber::IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Exponents this large only ever mean an overflow or an underflow; clamping keeps the
// arithmetic on them safe.
constexpr std::int64_t kExponentClamp = 1'000'000;

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// Scaling steps by exact powers: each rounds once more.
constexpr int kMaxScaleSteps = 3;

// |value| rounded to `count` significant digits (at most 9) with double arithmetic, for
// the short general formats (G7) that print most numbers: scaling by at most three exact
// powers of ten rounds at most three times, so the scaled value is off by less than
// 10^count * 2^-50 and the rounding to an integer is certain unless the fraction lies within
// 10^count * 2^-48 of one half. The digits, not
// trimmed, and the decimal exponent of the first; false, with nothing written, when the
// shortcut cannot be sure (near a tie, or beyond three scaling steps), and the caller
// rounds the exact value itself.
bool RoundToDigitsQuickly(double value, int count, char* digits, int& digitCount, int& exponent) {
    // FormatDouble asks for 15 digits and so goes straight to the exact rounding.
    if (count > 9) {
        return false;
    }
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    // floor(log10(magnitude)), or one less: log10(2) is a little above 0.30103.
    int decimal = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    const double low = kExactPowersOfTen[count - 1];
    const double high = kExactPowersOfTen[count];
    double scaled = 0.0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int shift = count - 1 - decimal;
        // Three steps of 10^22 reach a shift of 66 at most. With 7 digits that leaves values below
        // about 1e-60 to the caller.
        if (shift > kMaxScaleSteps * kLargestExactPower || shift < -kMaxScaleSteps * kLargestExactPower) {
            return false;
        }
        scaled = magnitude;
        for (; shift > kLargestExactPower; shift -= kLargestExactPower) {
            scaled *= kExactPowersOfTen[kLargestExactPower];
        }
        for (; shift < -kLargestExactPower; shift += kLargestExactPower) {
            scaled /= kExactPowersOfTen[kLargestExactPower];
        }
        scaled = shift >= 0 ? scaled * kExactPowersOfTen[shift] : scaled / kExactPowersOfTen[-shift];
        if (scaled < high) {
            break;
        }
        ++decimal;
    }
    // A value outside [low, high) would not have exactly `count` digits. Zero ends here too, as no
    // scaling lifts it to `low`.
    if (scaled < low || scaled >= high) {
        return false;
    }
    const double margin = high * 0x1p-48;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= margin) {
        return false;
    }
    // A fraction of exactly one half has already been refused, so a plain comparison decides the
    // direction.
    auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // Rounding up can carry into one more digit: 9.9999999 with 7 digits scales to 9999999.9 and
    // rounds to 10000000, which becomes 1000000 with the exponent raised from 0 to 1.
    if (static_cast<double>(rounded) >= high) {
        rounded /= 10;
        ++decimal;
    }
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    }
    digitCount = count;
    exponent = decimal;
    return true;
}

}  // namespace

InvariantNumber::IntegerText InvariantNumber::ScanInteger(std::string_view text) {
    text = TrimWhite(text);
    IntegerText result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Empty text and a lone sign stay invalid.
    if (text.empty()) {
        return result;
    }
    // The loop goes on after an overflow, so that a later character that is no digit still makes
    // the text a format error.
    for (char c : text) {
        if (!IsDigit(c)) {
            return result;
        }
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. For
        // 18446744073709551616 the first 19 digits equal kMax / 10 and the last digit 6 exceeds
        // kMax % 10, which is 5. Once tooLarge is set, the magnitude has no meaning.
        if (result.magnitude > kMax / 10 || (result.magnitude == kMax / 10 && digit > kMax % 10)) {
            result.tooLarge = true;
        } else {
            result.magnitude = result.magnitude * 10 + digit;
        }
    }
    result.valid = true;
    return result;
}

InvariantNumber::FloatText InvariantNumber::ScanFloat(std::string_view text) {
    text = TrimWhite(text);
    FloatText result;
    using Kind = FloatText::Kind;
    // These spellings are matched whole and with exact case, so "nan" or "+Infinity" falls through
    // to the digit scan and is invalid.
    if (text == "NaN") {
        result.kind = Kind::NaN;
        return result;
    }
    if (text == "Infinity") {
        result.kind = Kind::PositiveInfinity;
        return result;
    }
    if (text == "-Infinity") {
        result.kind = Kind::NegativeInfinity;
        return result;
    }

    std::size_t i = 0;
    bool plusSign = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        plusSign = !result.negative;
        ++i;
    }
    const std::size_t mantissaStart = i;
    bool sawDigit = false;
    bool sawPoint = false;
    bool sawGroup = false;
    // The two counters locate the first significant digit. "00120.5" counts 3 integer digits,
    // giving decimal exponent 2; "0.0012" counts 2 zeros after the point, giving -3.
    std::int64_t integerDigits = 0;  // significant digits before the point
    std::int64_t leadingFractionZeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            sawDigit = true;
            // Cleared before the counting below, so the first nonzero digit counts as significant
            // and not as a leading zero.
            if (c != '0' && result.allZero) {
                result.allZero = false;
            }
            if (!sawPoint && !result.allZero) {
                ++integerDigits;
            } else if (sawPoint && result.allZero) {
                ++leadingFractionZeros;
            }
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else if (c == ',' && sawDigit && !sawPoint) {
            // Group sizes are not checked: "1,2,3" reads as 123. A comma before the first digit or
            // after the point ends the mantissa and so makes the text invalid.
            sawGroup = true;
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return result;
    }
    const std::size_t mantissaEnd = i;

    std::int64_t exponent = 0;
    bool clamped = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // Without a digit after the 'e' the cursor stays on it, and the check for leftover text
        // rejects input such as "1e" or "1e+".
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                // Clamping at each digit bounds the intermediate result to about ten million,
                // however long the exponent is.
                exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentClamp);
            }
            clamped = exponent == kExponentClamp;
            if (negativeExponent) {
                exponent = -exponent;
            }
            i = j;
        }
    }
    if (i != text.size()) {
        return result;
    }

    result.kind = Kind::Number;
    // std::from_chars takes neither ',' nor a leading '+'. "+1,234.5" is rewritten as "1234.5e0";
    // a '-' is left out as well and restored by ConvertFloat.
    if (sawGroup || plusSign || clamped) {
        for (char c : text.substr(mantissaStart, mantissaEnd - mantissaStart)) {
            if (c != ',') {
                result.cleaned.push_back(c);
            }
        }
        result.cleaned += 'e';
        result.cleaned += std::to_string(exponent);
    } else {
        // This is a view into the caller's characters, which must stay alive until ConvertFloat
        // has read them.
        result.text = text;
        result.signInText = result.negative;
    }
    // The value is about 10^decimalExponent: from the first significant digit's place.
    result.decimalExponent = (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
    return result;
}

template <std::floating_point T>
InvariantNumber::ParseResult<T> InvariantNumber::ConvertFloat(const FloatText& scanned) {
    using Kind = FloatText::Kind;
    using Limits = std::numeric_limits<T>;
    switch (scanned.kind) {
        case Kind::Invalid:
            return {T{}, ParseError::Format};
        case Kind::NaN:
            return {Limits::quiet_NaN(), ParseError::None};
        case Kind::PositiveInfinity:
            return {Limits::infinity(), ParseError::None};
        case Kind::NegativeInfinity:
            return {-Limits::infinity(), ParseError::None};
        case Kind::Number:
            break;
    }
    const T zero = scanned.negative ? -T{0} : T{0};
    // A mantissa of zeros is settled whatever its exponent: "-0e999" is a negative zero, not an
    // overflow.
    if (scanned.allZero) {
        return {zero, ParseError::None};
    }
    T value{};
    const std::string_view number =
        scanned.cleaned.empty() ? scanned.text : std::string_view(scanned.cleaned);
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars reports the same error for too large and too small and leaves `value` untouched,
    // so the scanned exponent decides. For a double, "1e400" is an overflow and "1e-400" a zero.
    if (ec == std::errc::result_out_of_range) {
        if (scanned.decimalExponent > 0) {
            return {T{}, ParseError::Overflow};
        }
        return {zero, ParseError::None};
    }
    if (ec != std::errc{} || end != last) {
        return {T{}, ParseError::Format};
    }
    // When the text kept its '-', from_chars has applied it already and negating again would undo
    // it. "-1,234" was read as "1234e0" and needs the negation here.
    return {scanned.negative && !scanned.signInText ? -value : value, ParseError::None};
}

// ParseFloat in the header calls ConvertFloat, whose body is visible only here, so each type it is
// used with needs an instantiation.
template InvariantNumber::ParseResult<float> InvariantNumber::ConvertFloat<float>(const FloatText&);
template InvariantNumber::ParseResult<double> InvariantNumber::ConvertFloat<double>(const FloatText&);

std::string InvariantNumber::Format(std::int64_t value) {
    // The longest 64-bit texts take 20 characters, sign included. to_chars writes no terminator,
    // hence the end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string InvariantNumber::Format(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string InvariantNumber::FormatGeneral(double value, int significantDigits) {
    char text[GeneralTextCapacity];
    return std::string(text, FormatGeneral(value, significantDigits, text));
}

char* InvariantNumber::FormatGeneral(double value, int significantDigits, char* out) {
    // Copies the text to the current `out` and answers its end without moving `out`; a caller that
    // writes more must assign the result back.
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    };
    if (std::isnan(value)) {
        return put("NaN");
    }
    if (std::isinf(value)) {
        return put(value > 0 ? "Infinity" : "-Infinity");
    }
    // RoundToDigitsQuickly indexes its table with count - 1, so the lower bound matters there; the
    // upper one keeps the digits within `digits`.
    significantDigits = std::clamp(significantDigits, 1, 17);
    // Also true for a negative zero, which therefore prints without a sign.
    if (value == 0) {
        return put("0");
    }

    // The significant digits without the sign and the point, trailing zeros dropped, and
    // the decimal exponent of the first.
    char digits[20];
    int digitCount = 0;
    int exponent = 0;
    // A refusal has written nothing, so digitCount still starts at 0 in the fallback.
    if (!RoundToDigitsQuickly(value, significantDigits, digits, digitCount, exponent)) {
        // to_chars rounds the exact binary value correctly to the asked digits: d.ddde[+-]xx.
        char scientific[40];
        const char* const printedEnd = std::to_chars(scientific, scientific + sizeof scientific, value,
                                                     std::chars_format::scientific, significantDigits - 1)
                                           .ptr;
        const char* const ePos = std::find(static_cast<const char*>(scientific), printedEnd, 'e');
        for (const char* c = scientific; c != ePos; ++c) {
            // Skips the sign and the point, leaving the same bare digits the quick way delivers.
            if (IsDigit(*c)) {
                digits[digitCount++] = *c;
            }
        }
        const char* exponentText = ePos + 1;
        // from_chars accepts a '-' but not a '+'.
        if (*exponentText == '+') {
            ++exponentText;
        }
        std::from_chars(exponentText, printedEnd, exponent);
    }
    // At least one digit stays. 1234.5 with 7 digits arrives as 1234500 and leaves as 12345.
    while (digitCount > 1 && digits[digitCount - 1] == '0') {
        --digitCount;
    }

    if (value < 0) {
        *out++ = '-';
    }
    const std::string_view digitText(digits, static_cast<std::size_t>(digitCount));
    // With 7 digits, 0.00012345 has exponent -4 and stays plain: "0.", three zeros, "12345". One
    // place smaller it prints as 1.2345E-05.
    if (exponent > -5 && exponent < significantDigits) {
        if (exponent < 0) {
            out = put("0.");
            out = std::fill_n(out, -exponent - 1, '0');
            return put(digitText);
        }
        // No fraction is left, but zeros may be missing before the point: 1200 has the digits "12"
        // and exponent 3, so two zeros follow.
        if (digitCount <= exponent + 1) {
            out = put(digitText);
            return std::fill_n(out, exponent + 1 - digitCount, '0');
        }
        // The point goes after exponent + 1 digits: "12345" with exponent 3 gives 1234.5.
        out = put(digitText.substr(0, static_cast<std::size_t>(exponent + 1)));
        *out++ = '.';
        return put(digitText.substr(static_cast<std::size_t>(exponent + 1)));
    }
    *out++ = digits[0];
    if (digitCount > 1) {
        *out++ = '.';
        out = put(digitText.substr(1));
    }
    out = put(exponent < 0 ? "E-" : "E+");
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        *out++ = '0';
    }
    // A double's decimal exponent has at most three digits, so four characters suffice. The
    // longest text, sign, 17 digits, point and exponent, takes 24.
    return std::to_chars(out, out + 4, magnitude).ptr;
}

double InvariantNumber::RoundHalfToEven(double value) {
    // nearbyint follows the current rounding mode, while std::round would take halves away from
    // zero. NaN and infinities pass through, and ToIntegerHalfToEven relies on its range test to
    // refuse them.
    return std::nearbyint(value);
}

float InvariantNumber::RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

}  // namespace platform
