/*
 * Converts a date to and from the text that is stored in its place. Before saving, Format fills
 * the text field; after loading, TryParse rebuilds the date from it. The parser is a chain of
 * small readers that each consume the front of one shared view, so their order follows the text:
 * date, separator, time, trailing white space. The readers check the form, and the range of most
 * fields is left to FromFields.
 */
#include "framework/core/UDateTime.hpp"

#include "platform/io/InvariantNumber.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace Ostra::TimeUtils {

namespace {

// Reads the digits at the front of `text` (at most `maxDigits`), or nothing.
std::optional<int> Number(std::string_view& text, std::size_t maxDigits, std::size_t* digits = nullptr) {
    std::size_t length = 0;
    // The digit limit also keeps the int below from overflowing; the callers ask for at most 4.
    while (length < text.size() && length < maxDigits && std::isdigit(static_cast<unsigned char>(text[length]))) {
        ++length;
    }
    if (length == 0) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(length);
    if (digits != nullptr) {
        *digits = length;
    }
    return value;
}

bool Take(std::string_view& text, char c) {
    if (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

void SkipWhite(std::string_view& text) {
    while (!text.empty() && platform::InvariantNumber::IsWhite(text.front())) {
        text.remove_prefix(1);
    }
}

// Reads the three parts of the date into `fields`. On failure the view may already be partly
// consumed, so the caller has to give up rather than try another form.
bool ReadDate(std::string_view& text, platform::Ticks::CalendarFields& fields) {
    std::size_t firstDigits = 0;
    const std::optional<int> first = Number(text, 4, &firstDigits);
    if (!first || text.empty()) {
        return false;
    }
    const char separator = text.front();
    if (separator != '/' && separator != '-' && separator != '.') {
        return false;
    }
    text.remove_prefix(1);
    const std::optional<int> second = Number(text, 2);
    // The second separator must equal the first: "2024-01/05" is refused.
    if (!second || !Take(text, separator)) {
        return false;
    }
    const std::optional<int> third = Number(text, 4);
    if (!third) {
        return false;
    }
    // Exactly four leading digits mean year first, so "2024-3-5" and "3/5/2024" are the same day.
    // A short year is taken literally: "3/5/24" is the year 24.
    if (firstDigits == 4) {
        fields.year = *first;
        fields.month = *second;
        fields.day = *third;
    } else {
        fields.month = *first;
        fields.day = *second;
        fields.year = *third;
    }
    return true;
}

bool ReadTime(std::string_view& text, platform::Ticks::CalendarFields& fields) {
    const std::optional<int> hour = Number(text, 2);
    if (!hour || !Take(text, ':')) {
        return false;
    }
    const std::optional<int> minute = Number(text, 2);
    if (!minute) {
        return false;
    }
    fields.hour = *hour;
    fields.minute = *minute;
    if (Take(text, ':')) {
        const std::optional<int> second = Number(text, 2);
        if (!second) {
            return false;
        }
        fields.second = *second;
        if (Take(text, '.')) {
            std::size_t digits = 0;
            const std::optional<int> fraction = Number(text, 3, &digits);
            if (!fraction) {
                return false;
            }
            // Scales by the number of digits read: ".5" is 500 ms and ".25" is 250 ms. Digits
            // after the third are dropped, so ".1239" is 123 ms.
            fields.millisecond = *fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
            while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
                text.remove_prefix(1);
            }
        }
    }
    SkipWhite(text);
    // Mixed case such as "Pm" is not matched here; it stays in the view and makes TryParse fail on
    // the leftover text.
    const bool am = text.starts_with("AM") || text.starts_with("am");
    const bool pm = text.starts_with("PM") || text.starts_with("pm");
    if (am || pm) {
        // With a marker the hour must be on the 12-hour clock, so "15:00 PM" is refused.
        if (fields.hour < 1 || fields.hour > 12) {
            return false;
        }
        // The remainder turns 12 into 0 before the offset: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        fields.hour = fields.hour % 12 + (pm ? 12 : 0);
        text.remove_prefix(2);
    }
    return true;
}

}  // namespace

void UDateTime::OnBeforeSerialize() {
    _dateTime = Format(dateTime);
}

void UDateTime::OnAfterDeserialize() {
    if (!TryParse(_dateTime, dateTime)) {
        dateTime = platform::DateTime(0, platform::DateTimeKind::Local);
    }
}

// Fractions of a second are not written, so a date that is stored and loaded comes back cut to
// whole seconds.
std::string UDateTime::Format(const platform::DateTime& value) {
    const platform::Ticks::CalendarFields f = value.Fields();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour, f.minute,
                  f.second);
    return text;
}

bool UDateTime::TryParse(const std::string& text, platform::DateTime& value) {
    std::string_view rest(text);
    SkipWhite(rest);
    platform::Ticks::CalendarFields fields;
    if (!ReadDate(rest, fields)) {
        return false;
    }
    // Any other character after the date stays in the view and is refused by the check for
    // leftovers.
    if (!rest.empty() && (rest.front() == 'T' || platform::InvariantNumber::IsWhite(rest.front()))) {
        rest.remove_prefix(1);
        SkipWhite(rest);
        if (!rest.empty() && !ReadTime(rest, fields)) {
            return false;
        }
    }
    SkipWhite(rest);
    if (!rest.empty()) {
        return false;
    }
    try {
        // Impossible values such as month 13 pass the readers and are caught here. `value` is
        // assigned only on success, so a failed parse leaves the caller's date as it was.
        value = platform::DateTime::FromFields(fields, platform::DateTimeKind::Local);
    } catch (const platform::ArgumentOutOfRangeError&) {
        return false;
    }
    return true;
}

}  // namespace Ostra::TimeUtils
