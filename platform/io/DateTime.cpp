/*
 * Builds range-checked times and does arithmetic and zone conversion on them, each result being a
 * new value that passes through the checking constructor.
 */
#include "platform/io/DateTime.hpp"

#include "platform/io/Clock.hpp"
#include "platform/io/errors.hpp"

namespace platform {

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > Ticks::MaxValue) {
        throw ArgumentOutOfRangeError("ticks");
    }
}

DateTime DateTime::UtcNow(const Clock& clock) {
    return DateTime(clock.UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // _ticks is never negative, so neither test can overflow.
    if ((ticks > 0 && _ticks > Ticks::MaxValue - ticks) || (ticks < 0 && _ticks + ticks < 0)) {
        throw ArgumentOutOfRangeError("ticks");
    }
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddDays(int days) const {
    // Keeps the product below within about a day of the tick range, so it cannot overflow;
    // AddTicks then makes the exact check. The + 1 makes up for the part day the division drops.
    constexpr std::int64_t kMaxDays = Ticks::MaxValue / Ticks::PerDay + 1;
    if (days > kMaxDays || days < -kMaxDays) {
        throw ArgumentOutOfRangeError("days");
    }
    return AddTicks(days * Ticks::PerDay);
}

DateTime DateTime::ToUniversalTime() const {
    // A time already in UTC comes back unchanged, so converting twice shifts it only once.
    return _kind == DateTimeKind::Utc ? *this : DateTime(Ticks::LocalToUtc(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : DateTime(Ticks::UtcToLocal(_ticks), DateTimeKind::Local);
}

}  // namespace platform
