/*
 * Hands one clock to the code that reads the time and, when that clock is set, also ties SDK
 * replies, worker results and random numbers to the run. The constructor stops early on a clock
 * that is not set; the destructor takes the same steps either way, with _stepHandler still 0 if no
 * handler was added.
 */
#include "app/RunClock.hpp"

#include "core/RandomGenerator.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "platform/io/ticks.hpp"
#include "platform/sdk/ReplyThread.hpp"
#include "platform/worker/WorkerDelivery.hpp"
#include "quests/QuestManager.hpp"

#include <cmath>
#include <memory>

namespace app {

RunClock::RunClock(platform::Engine& engine, GameClock& clock) : _engine(engine) {
    engine.Time().SetUtcClock(clock);
    Alpha::Player::SetClock(&clock);
    Alpha::QuestManager::SetClock(&clock);
    if (!clock.IsSet()) {
        return;
    }
    _stepHandler = engine.FrameStarted().Add([&engine, &clock] {
        // Rounded to the nearest tick: the frame's time is a fraction of a second, and cutting it
        // off would lose a tick whenever it falls just short.
        clock.Advance(std::llround(static_cast<double>(engine.Time().UnscaledDeltaTime()) * platform::Ticks::PerSecond));
    });
    platform::sdk::ReplyThread::SetGameTime(&engine);
    platform::DeliveryOfNewJobs() = platform::WorkerDelivery::FirstPoll;
    Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(StartSeed));
    Ostra::FrameworkHelp::SetRandom(std::make_unique<platform::RandomGenerator>(StartSeed));
    platform::Random::InitState(StartSeed);
}

RunClock::~RunClock() {
    platform::sdk::ReplyThread::SetGameTime(nullptr);
    platform::DeliveryOfNewJobs() = platform::WorkerDelivery::AsReady;
    _engine.FrameStarted().Remove(_stepHandler);
    Alpha::Player::SetClock(nullptr);
    Alpha::QuestManager::SetClock(nullptr);
}

}  // namespace app
