#pragma once

#include "platform/io/Clock.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The program's one clock, for every reading of the date and time (the quests' day and
// countdown, notifications, the profile's stamps, the time texts): the composition root owns
// it and installs it everywhere the time is read. A window reads the system clock. A headless
// run stands on a set local time (--now, else DefaultStart) and moves only by Advance, which
// the root calls with every fixed step and a script's `clock` calls too, so that a script
// reads the same times every run.
class GameClock final : public platform::Clock {
public:
    // The set start of a headless run without --now: a plain weekday afternoon, well past the
    // quests' 04:00.
    static constexpr const char* DefaultStart = "2021-03-10 14:00:00";

    // The system clock.
    GameClock() = default;
    // A set clock standing at `localTicks` (ticks.hpp) of the process's local zone.
    explicit GameClock(std::int64_t localTicks);
    // A set clock at DefaultStart.
    static GameClock AtDefaultStart();

    std::int64_t UtcNowTicks() const override;
    std::int64_t LocalNowTicks() const;
    bool IsSet() const { return _utcTicks.has_value(); }
    // Moves a set clock on by `ticks` (0 or more); the system clock is left as it is.
    void Advance(std::int64_t ticks);

    // "YYYY-MM-DD HH:MM:SS" as local ticks; none for any other text or a date that does not
    // exist.
    static std::optional<std::int64_t> ParseLocal(std::string_view text);
    static std::string FormatLocal(std::int64_t localTicks);

private:
    std::optional<std::int64_t> _utcTicks;
};

}  // namespace app
