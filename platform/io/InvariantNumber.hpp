#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Culture-invariant number text, as the managed runtime reads and prints it: '.' is the
// decimal point, ',' the only group separator a float text may carry, no other culture
// rule applies. Saves, JSON and logs all go through here so that numbers written on one
// machine read back the same on every other.
class InvariantNumber {
public:
    enum class ParseError { None, Format, Overflow };

    template <typename T>
    struct ParseResult {
        T value{};
        ParseError error = ParseError::None;

        explicit operator bool() const { return error == ParseError::None; }
    };

    // White space in number text: space and the controls 9 to 13.
    static bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // Optional white space, optional '+' or '-', decimal digits, optional white space.
    // A value outside T (also "-1" for an unsigned T; "-0" is 0) is an overflow.
    template <std::integral T>
    static ParseResult<T> ParseInteger(std::string_view text) {
        return FitInteger<T>(ScanInteger(text));
    }

    // Integer text read once and fitted to several types in turn (ParseInteger in two steps).
    struct IntegerText {
        bool valid = false;
        bool negative = false;
        bool tooLarge = false;  // the magnitude exceeds 64 bits
        std::uint64_t magnitude = 0;
    };
    static IntegerText ScanInteger(std::string_view text);
    template <std::integral T>
    static ParseResult<T> FitInteger(const IntegerText& scanned);

    // Optional white space and sign, digits with ',' group separators after the first digit,
    // an optional '.' and fraction, an optional exponent ('e' or 'E', optional sign, digits),
    // optional white space; or exactly "NaN", "Infinity", "-Infinity" inside the white space.
    // Beyond the range of T is an overflow; below its smallest subnormal the value is a zero
    // of the text's sign.
    template <std::floating_point T>
    static ParseResult<T> ParseFloat(std::string_view text);

    static std::string Format(std::int64_t value);
    static std::string Format(std::uint64_t value);

    // The general format with `significantDigits` digits (1 to 17): rounded to that many
    // significant digits, trailing zeros and point dropped, plain notation while the decimal
    // exponent e satisfies -5 < e < significantDigits, else d.dddE+XX with at least two
    // exponent digits. NaN, Infinity and -Infinity are spelled so; a negative zero prints 0.
    static std::string FormatGeneral(double value, int significantDigits);
    // The same text written at `out`, which has room for GeneralTextCapacity characters;
    // answers the end of the text. For writers that print many numbers into one buffer.
    static constexpr std::size_t GeneralTextCapacity = 32;
    static char* FormatGeneral(double value, int significantDigits, char* out);
    // How the runtime prints a Single ("G7") and a Double ("G15").
    static std::string FormatSingle(float value) { return FormatGeneral(value, 7); }
    static std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

    // Banker's rounding under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    static double RoundHalfToEven(double value);
    static float RoundHalfToEven(float value);

    // Rounds half to even and converts; nothing when the rounded value lies outside T or the
    // value is not a number (the runtime raises its overflow error there).
    template <std::integral T>
    static std::optional<T> ToIntegerHalfToEven(double value);

private:
    // The float grammar checked and reduced to what std::from_chars reads: the number
    // itself when it has no group separator, '+' or oversized exponent, else a cleaned copy
    // without the sign. `decimalExponent` tells an overflow from an underflow.
    struct FloatText {
        enum class Kind { Invalid, Number, NaN, PositiveInfinity, NegativeInfinity } kind = Kind::Invalid;
        bool negative = false;
        bool signInText = false;  // `text` still carries the '-'
        std::string_view text;    // the number as given, when usable as it is
        std::string cleaned;      // otherwise the copy to read
        std::int64_t decimalExponent = 0;
        bool allZero = true;
    };
    static FloatText ScanFloat(std::string_view text);
    template <std::floating_point T>
    static ParseResult<T> ConvertFloat(const FloatText& scanned);
};

template <std::integral T>
InvariantNumber::ParseResult<T> InvariantNumber::FitInteger(const IntegerText& scanned) {
    if (!scanned.valid) {
        return {T{}, ParseError::Format};
    }
    using Limits = std::numeric_limits<T>;
    const auto maxMagnitude = static_cast<std::uint64_t>(Limits::max());
    if (scanned.tooLarge) {
        return {T{}, ParseError::Overflow};
    }
    if (!scanned.negative) {
        if (scanned.magnitude > maxMagnitude) {
            return {T{}, ParseError::Overflow};
        }
        return {static_cast<T>(scanned.magnitude), ParseError::None};
    }
    if constexpr (Limits::is_signed) {
        if (scanned.magnitude > maxMagnitude + 1) {
            return {T{}, ParseError::Overflow};
        }
        // Two's complement negation in unsigned arithmetic keeps the minimum representable.
        return {static_cast<T>(~scanned.magnitude + 1), ParseError::None};
    } else {
        return scanned.magnitude == 0 ? ParseResult<T>{T{}, ParseError::None}
                                      : ParseResult<T>{T{}, ParseError::Overflow};
    }
}

template <std::floating_point T>
InvariantNumber::ParseResult<T> InvariantNumber::ParseFloat(std::string_view text) {
    return ConvertFloat<T>(ScanFloat(text));
}

template <std::integral T>
std::optional<T> InvariantNumber::ToIntegerHalfToEven(double value) {
    const double rounded = RoundHalfToEven(value);
    // Both bounds are powers of two (or zero), so they are exact doubles; NaN fails both tests.
    const auto lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double upperExclusive = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    if (!(rounded >= lowest && rounded < upperExclusive)) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

}  // namespace platform
