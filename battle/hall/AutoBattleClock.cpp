/*
 * Sets the engine's time scale to 1.5 or 1 when the flag changes; repeated values leave it alone.
 */
#include "battle/hall/AutoBattleClock.hpp"

#include "platform/engine/Engine.hpp"

namespace Alpha {

AutoBattleClock::~AutoBattleClock() {
    Set(false);
}

void AutoBattleClock::Set(bool on) {
    if (on == _on) {
        return;
    }
    _on = on;
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->Time().SetTimeScale(on ? AutoScale : 1.0f);
    }
}

}  // namespace Alpha
