#include "framework/data/JsonValue.hpp"

#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/NearestSingle.hpp"
#include "platform/io/InvariantNumber.hpp"
#include "platform/io/errors.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace Ostra::Json {

namespace {

using platform::InvariantNumber;

// A bare word's text: in the read's arena when there is one.
JsonCell TextCell(std::string_view s, JsonNodeArena* arena) {
    return arena != nullptr ? JsonCell::BorrowedText(arena->CopyText(s)) : JsonCell::Of(s);
}

JsonCell ParseFloatToken(std::string_view s, JsonNodeArena* arena) {
    const auto single = InvariantNumber::ParseFloat<float>(s);
    if (single.error == InvariantNumber::ParseError::None) {
        return JsonCell::Of(single.value);
    }
    if (single.error == InvariantNumber::ParseError::Format) {
        bool flag = false;
        if (JsonCell::ParseBoolean(s, flag)) {
            return JsonCell::Of(flag);
        }
        return TextCell(s, arena);
    }
    const auto wide = InvariantNumber::ParseFloat<double>(s);
    if (wide.error != InvariantNumber::ParseError::None) {
        throw platform::FormatError();
    }
    return JsonCell::Of(wide.value);
}

template <typename T>
bool TryInteger(const InvariantNumber::IntegerText& scanned, JsonCell& node) {
    const auto fitted = InvariantNumber::FitInteger<T>(scanned);
    if (fitted.error != InvariantNumber::ParseError::None) {
        return false;
    }
    node = JsonCell::Of(fitted.value);
    return true;
}

// Eight characters as one word, the first in the lowest byte.
std::uint64_t LoadEight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

bool IsEightDigits(std::uint64_t word) {
    // Every byte 0x30..0x39: its high half is 3, and adding 6 keeps it 3.
    return ((word & 0xF0F0F0F0F0F0F0F0u) | (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
           0x3333333333333333u;
}

// The value of eight decimal digits, the first the most significant: pairs, then fours,
// then all eight combined in three multiplications.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = ((word & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((word & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// Mantissas are summed while one more digit still fits in 64 bits.
constexpr std::uint64_t kMantissaLimit = 1'000'000'000'000'000'000u;

// The Single nearest to mantissa * 10^scale, the way from_chars rounds it, when that is
// certain from one double operation: a mantissa of at most 53 bits and a power of ten up to
// 10^22 are exact doubles, so their product or quotient is the double nearest to the
// number; rounding that double to a Single gives the Single nearest to the number unless
// the double is exactly halfway between two Singles (the number may lie off the halfway
// point) or outside the range of normal Singles. False then, for from_chars to decide.
bool FastSingle(std::uint64_t mantissa, std::int64_t scale, float& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) {
        return false;
    }
    const double wide =
        scale < 0 ? static_cast<double>(mantissa) / kPowers[-scale] : static_cast<double>(mantissa) * kPowers[scale];
    if (wide < static_cast<double>(std::numeric_limits<float>::min()) ||
        wide >= static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    // A Single has 29 fewer fraction bits than a double: halfway is the top one of them alone.
    constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 29) - 1;
    if ((std::bit_cast<std::uint64_t>(wide) & kDroppedBits) == std::uint64_t{1} << 28) {
        return false;
    }
    value = static_cast<float>(wide);
    return true;
}

// A token in strict JSON number syntax, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read
// in one pass that sums the digits (eight at a time where they run) and the exponent; the
// Single comes from one double operation where that is exact, else from the Eisel-Lemire
// method, and from from_chars only where that cannot decide or more than 19 digits count.
// Answers false, leaving the token to the lenient path below, for every other form and for
// every value that path treats specially (an integer beyond 64 bits, a float that overflows
// or underflows a Single), so both paths always give the same node.
bool ParseStrictNumber(std::string_view s, JsonCell& node) {
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const digits = p;
    if (p == end || *p < '0' || *p > '9' || (*p == '0' && p + 1 != end && p[1] >= '0' && p[1] <= '9')) {
        return false;
    }
    std::uint64_t magnitude = 0;
    for (std::uint64_t eight; end - p >= 8 && IsEightDigits(eight = LoadEight(p)); p += 8) {
        magnitude = magnitude * 100'000'000 + EightDigitsValue(eight);
    }
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    // 19 digits always fit in 64 bits; longer integers take the lenient path's checks.
    if (p == end) {
        if (p - digits > 19) {
            return false;
        }
        if (negative) {
            if (magnitude <= 0x8000'0000u) {
                node = JsonCell::Of(static_cast<std::int32_t>(0 - magnitude));
            } else if (magnitude <= 0x8000'0000'0000'0000u) {
                node = JsonCell::Of(static_cast<std::int64_t>(0 - magnitude));
            } else {
                return false;
            }
        } else if (magnitude <= 0x7FFF'FFFFu) {
            node = JsonCell::Of(static_cast<std::int32_t>(magnitude));
        } else if (magnitude <= 0xFFFF'FFFFu) {
            node = JsonCell::Of(static_cast<std::uint32_t>(magnitude));
        } else if (magnitude <= 0x7FFF'FFFF'FFFF'FFFFu) {
            node = JsonCell::Of(static_cast<std::int64_t>(magnitude));
        } else {
            node = JsonCell::Of(magnitude);
        }
        return true;
    }
    // The digits as one integer and a power of ten, while they fit (`exact`), for the fast
    // conversion below.
    bool exact = p - digits <= 19;
    std::uint64_t mantissa = magnitude;
    std::int64_t scale = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        // Eight digits more keep a mantissa below 10^11 under 10^19.
        for (std::uint64_t eight;
             mantissa < 100'000'000'000u && end - p >= 8 && IsEightDigits(eight = LoadEight(p)); p += 8) {
            mantissa = mantissa * 100'000'000 + EightDigitsValue(eight);
            scale -= 8;
        }
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            exact = exact && mantissa < kMantissaLimit;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            --scale;
        }
        if (p == fraction) {
            return false;
        }
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) {
            ++p;
        }
        const char* const exponent = p;
        int power = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            if (power < 10'000) {
                power = power * 10 + (*p - '0');
            } else {
                exact = false;
            }
        }
        if (p == exponent) {
            return false;
        }
        scale += negativeExponent ? -power : power;
    }
    if (p != end) {
        return false;
    }
    float value = 0.0f;
    if (!(exact && (FastSingle(mantissa, scale, value) || NearestSingle(mantissa, scale, value)))) {
        const auto [stop, error] = std::from_chars(s.data(), end, value);
        if (error != std::errc{} || stop != end) {
            return false;
        }
    } else if (negative) {
        value = -value;
    }
    // Zero is left to the lenient path too: from_chars may give it for an underflow.
    if (value == 0.0f || !std::isfinite(value)) {
        return false;
    }
    node = JsonCell::Of(value);
    return true;
}

JsonCell ParseToken(std::string_view s, JsonNodeArena* arena) {
    if (JsonCell node; ParseStrictNumber(s, node)) {
        return node;
    }
    const InvariantNumber::IntegerText integer = InvariantNumber::ScanInteger(s);
    if (!integer.valid) {
        return ParseFloatToken(s, arena);
    }
    JsonCell node;
    if (TryInteger<std::int32_t>(integer, node) ||
        TryInteger<std::uint32_t>(integer, node) ||
        TryInteger<std::int64_t>(integer, node) ||
        TryInteger<std::uint64_t>(integer, node)) {
        return node;
    }
    throw platform::FormatError();
}

}  // namespace

JsonNodeType JsonValue::NodeType() const {
    return NodeTypeOf(ValueTypeCode());
}

JsonNodeType JsonValue::NodeTypeOf(JsonTypeCode code) {
    switch (code) {
        case JsonTypeCode::Boolean:
            return JsonNodeType::Boolean;
        case JsonTypeCode::Int32:
        case JsonTypeCode::UInt32:
        case JsonTypeCode::Int64:
        case JsonTypeCode::UInt64:
        case JsonTypeCode::Single:
        case JsonTypeCode::Double:
            return JsonNodeType::Numeric;
        case JsonTypeCode::Empty:
        case JsonTypeCode::String:
            break;
    }
    return JsonNodeType::String;
}

JsonValuePtr JsonValue::Parse(std::string_view s) {
    return std::make_shared<JsonValue>(ParseToken(s, nullptr));
}

JsonCell JsonValue::ParseCell(std::string_view s, JsonNodeArena* arena) {
    return ParseToken(s, arena);
}

}  // namespace Ostra::Json
