/*
 * Counts down by the frame time while running, with _timer as the time left and _lastWarning as
 * the next second to announce. Running out takes precedence over a warning, so second 0 is not
 * announced.
 */
#include "screens/gameplay/hud/GameTimer.hpp"

#include "core/events/Events.hpp"
#include "core/events/TimerWarningEvent.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Time.hpp"

namespace Alpha {

void GameTimer::SetTimerMax(float seconds) {
    _timerMax = seconds;
    _timer = seconds;
}

void GameTimer::SetWarningStart(int seconds) {
    _warningStart = seconds;
    _lastWarning = seconds;
}

void GameTimer::Stop() {
    _timer = _timerMax;
    _lastWarning = _warningStart;
    _isRunning = false;
}

void GameTimer::Restart() {
    Stop();
    _isRunning = true;
}

void GameTimer::Update() {
    if (!_isRunning) {
        return;
    }
    _timer -= platform::Engine::Get().Time().DeltaTime();
    if (_timer <= 0.0f) {
        // Cleared before the event, so that a listener calling Restart leaves the timer running.
        _isRunning = false;
        TimeReached.Raise(*this);
    } else if (EnableWarnings && _timer <= static_cast<float>(_lastWarning)) {
        // With _lastWarning at 3, a frame leaving 2.98 raises 3 and the next warning waits for 2.
        Events::Instance().Raise(TimerWarningEvent(_lastWarning));
        --_lastWarning;
    }
    if (Action) {
        Action();
    }
}

}  // namespace Alpha
