#pragma once

#include "platform/io/ticks.hpp"

#include <cstdint>

namespace platform {

class Clock;

enum class DateTimeKind { Utc, Local };

// A point in time as ticks (ticks.hpp) together with the zone they are counted in, so that
// a UTC stamp read from the profile and a local wall-clock time for a reminder are never
// mixed up. Conversions between the kinds go through the process's local zone.
class DateTime {
public:
    // Raises ArgumentOutOfRangeError for ticks outside 0..Ticks::MaxValue.
    DateTime(std::int64_t ticks, DateTimeKind kind);

    static DateTime FromFields(const Ticks::CalendarFields& fields, DateTimeKind kind) {
        return DateTime(Ticks::FromFields(fields), kind);
    }
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds) {
        return DateTime(Ticks::FromUnixMilliseconds(milliseconds), DateTimeKind::Utc);
    }
    static DateTime UtcNow(const Clock& clock);
    static DateTime Now(const Clock& clock) { return UtcNow(clock).ToLocalTime(); }

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    // Fields of the time in its own kind.
    Ticks::CalendarFields Fields() const { return Ticks::ToFields(_ticks); }
    // Midnight at the start of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % Ticks::PerDay, _kind); }
    // Raises ArgumentOutOfRangeError when the result leaves the tick range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(int days) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Of the instant, whatever the kind: a local time is converted to UTC first.
    std::int64_t ToUnixMilliseconds() const { return Ticks::ToUnixMilliseconds(ToUniversalTime()._ticks); }

    // Equal when both the ticks and the kind are. There is no ordering across kinds: compare
    // ToUniversalTime().Ticks().
    bool operator==(const DateTime&) const = default;

private:
    std::int64_t _ticks;
    DateTimeKind _kind;
};

}  // namespace platform
