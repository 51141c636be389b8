#pragma once

#include "platform/io/DateTime.hpp"

#include <string>

namespace Ostra::TimeUtils {

// A date the engine's asset serializer can keep: stored as text, in the invariant general
// date-and-time form "MM/dd/yyyy HH:mm:ss". There are no cultures here, so writing and
// reading use that form; the reader is lenient (below).
class UDateTime {
public:
    platform::DateTime dateTime{0, platform::DateTimeKind::Local};
    std::string _dateTime;

    UDateTime() = default;
    UDateTime(const platform::DateTime& value) : dateTime(value) {}
    operator platform::DateTime() const { return dateTime; }

    // Before the engine stores it: the text of the date.
    void OnBeforeSerialize();
    // After the engine loads it: the date of the text, or the minimum date (0001-01-01,
    // local) for text that does not read as one.
    void OnAfterDeserialize();

    // "MM/dd/yyyy HH:mm:ss" in the date's own kind.
    static std::string Format(const platform::DateTime& value);
    // Month/day/year or year-month-day (with '/', '-' or '.'), optionally followed by a
    // time h:mm[:ss[.fff]] (after a space or a 'T') with an optional AM or PM, inside white
    // space. The date is local; false for anything else.
    static bool TryParse(const std::string& text, platform::DateTime& value);
};

}  // namespace Ostra::TimeUtils
