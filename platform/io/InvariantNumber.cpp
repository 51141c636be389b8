#include "platform/io/InvariantNumber.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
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

}  // namespace

InvariantNumber::IntegerText InvariantNumber::ScanInteger(std::string_view text) {
    text = TrimWhite(text);
    IntegerText result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return result;
    }
    for (char c : text) {
        if (!IsDigit(c)) {
            return result;
        }
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
        const auto digit = static_cast<std::uint64_t>(c - '0');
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
    std::int64_t integerDigits = 0;  // significant digits before the point
    std::int64_t leadingFractionZeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            sawDigit = true;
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
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j) {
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
    if (sawGroup || plusSign || clamped) {
        for (char c : text.substr(mantissaStart, mantissaEnd - mantissaStart)) {
            if (c != ',') {
                result.cleaned.push_back(c);
            }
        }
        result.cleaned += 'e';
        result.cleaned += std::to_string(exponent);
    } else {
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
    if (scanned.allZero) {
        return {zero, ParseError::None};
    }
    T value{};
    const std::string_view number =
        scanned.cleaned.empty() ? scanned.text : std::string_view(scanned.cleaned);
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        if (scanned.decimalExponent > 0) {
            return {T{}, ParseError::Overflow};
        }
        return {zero, ParseError::None};
    }
    if (ec != std::errc{} || end != last) {
        return {T{}, ParseError::Format};
    }
    return {scanned.negative && !scanned.signInText ? -value : value, ParseError::None};
}

template InvariantNumber::ParseResult<float> InvariantNumber::ConvertFloat<float>(const FloatText&);
template InvariantNumber::ParseResult<double> InvariantNumber::ConvertFloat<double>(const FloatText&);

std::string InvariantNumber::Format(std::int64_t value) {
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
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    significantDigits = std::clamp(significantDigits, 1, 17);
    if (value == 0) {
        return "0";
    }

    // to_chars rounds the exact binary value correctly to the asked digits: d.ddde[+-]xx.
    char buffer[40];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                       significantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(printed.ptr - buffer));
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos)) {
        if (IsDigit(c)) {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(ePos + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text = value < 0 ? "-" : "";
    const auto digitCount = static_cast<int>(digits.size());
    if (exponent > -5 && exponent < significantDigits) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (digitCount <= exponent + 1) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
        } else {
            text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            text += '.';
            text.append(digits, static_cast<std::size_t>(exponent + 1));
        }
        return text;
    }
    text += digits[0];
    if (digitCount > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2) {
        text += '0';
    }
    text += magnitude;
    return text;
}

double InvariantNumber::RoundHalfToEven(double value) {
    return std::nearbyint(value);
}

float InvariantNumber::RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

}  // namespace platform
