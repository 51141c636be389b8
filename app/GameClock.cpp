/*
 * Gives the time from a stored count of UTC ticks or, while `_utcTicks` is empty, from the system
 * clock. A local time is converted to UTC when the clock is set and back when it is read, so
 * Advance works on UTC alone. ParseLocal and FormatLocal carry local ticks from and to text.
 */
#include "app/GameClock.hpp"

#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"

#include <charconv>
#include <cstdio>

namespace app {

namespace {

// Every one of the `digits` characters must be used up: "3 " stops the parse early and gives none.
// The caller must have checked the text's length, as the range is not tested here.
std::optional<int> Field(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    return error == std::errc() && end == first + digits ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

GameClock::GameClock(std::int64_t localTicks) : _utcTicks(platform::Ticks::LocalToUtc(localTicks)) {}

// The result is dereferenced unchecked, so DefaultStart must remain a text that ParseLocal
// accepts.
GameClock GameClock::AtDefaultStart() { return GameClock(*ParseLocal(DefaultStart)); }

std::int64_t GameClock::UtcNowTicks() const {
    if (_utcTicks) {
        return *_utcTicks;
    }
    static const platform::SystemClock system;
    return system.UtcNowTicks();
}

std::int64_t GameClock::LocalNowTicks() const { return platform::Ticks::UtcToLocal(UtcNowTicks()); }

void GameClock::Advance(std::int64_t ticks) {
    // Zero and negative steps are dropped, so Advance never turns a set clock back.
    if (_utcTicks && ticks > 0) {
        *_utcTicks += ticks;
    }
}

std::optional<std::int64_t> GameClock::ParseLocal(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = Field(text, 0, 4);
    const auto month = Field(text, 5, 2);
    const auto day = Field(text, 8, 2);
    const auto hour = Field(text, 11, 2);
    const auto minute = Field(text, 14, 2);
    const auto second = Field(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    platform::Ticks::CalendarFields fields;
    fields.year = *year;
    fields.month = *month;
    fields.day = *day;
    fields.hour = *hour;
    fields.minute = *minute;
    fields.second = *second;
    try {
        // Well-formed numbers can still name no date: 2021-02-30 passes every test above and is
        // refused only here.
        return platform::Ticks::FromFields(fields);
    } catch (const platform::ArgumentOutOfRangeError&) {
        return std::nullopt;
    }
}

std::string GameClock::FormatLocal(std::int64_t localTicks) {
    const platform::Ticks::CalendarFields f = platform::Ticks::ToFields(localTicks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

}  // namespace app
