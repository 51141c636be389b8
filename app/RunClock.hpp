#pragma once

#include "app/GameClock.hpp"
#include "platform/engine/Signal.hpp"

namespace platform {
class Engine;
}

namespace app {

// What the composition root sets up so that a run's time comes from one place: `clock` is
// installed wherever the date and time are read (the engine's UTC clock, the profile, the
// quests). A run on a set clock is a headless fixed-step run, made repeatable whatever the
// machine's load: the clock moves with the engine's steps, the stand-in SDKs' replies count
// game time and arrive on the main thread, a worker's result arrives on the first poll after
// its start, and the random generators start from a fixed seed rather than the clock.
// Everything is put back when this goes; `clock` outlives the engine, which reads it to the
// end.
class RunClock {
public:
    // The seed of every generator at the start of a set-clock run (a script's `seed` reseeds).
    static constexpr std::uint64_t StartSeed = 1;

    RunClock(platform::Engine& engine, GameClock& clock);
    ~RunClock();
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;

private:
    platform::Engine& _engine;
    platform::Signal<>::Token _stepHandler = 0;
};

}  // namespace app
