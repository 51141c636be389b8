#pragma once

#include "framework/core/Event.hpp"
#include "game/root/SceneComponent.hpp"

#include <functional>

namespace Alpha {

// A countdown in scaled game seconds. When it runs out it stops and raises TimeReached;
// with EnableWarnings it raises TimerWarningEvent on the event bus once for each whole
// second from WarningStart down. Action runs on every running frame, the last one included.
class GameTimer : public SceneComponent {
public:
    // Raised with the timer as the sender.
    Ostra::Event<GameTimer&> TimeReached;
    std::function<void()> Action;
    bool EnableWarnings = false;

    float TimeLeft() const { return _timer; }
    void SetTimeLeft(float seconds) { _timer = seconds; }
    float TimerMax() const { return _timerMax; }
    // Also refills the timer.
    void SetTimerMax(float seconds);
    int WarningStart() const { return _warningStart; }
    // Also makes it the next second to warn about.
    void SetWarningStart(int seconds);
    bool IsRunning() const { return _isRunning; }

    void Run() { _isRunning = true; }
    void Pause() { _isRunning = false; }
    // Refills the timer, resets the warnings and stops.
    void Stop();
    // Refills the timer, resets the warnings and runs.
    void Restart();

protected:
    void Update() override;

private:
    float _timer = 3.0f;
    bool _isRunning = false;
    float _timerMax = 3.0f;
    int _warningStart = 3;
    int _lastWarning = 3;
};

}  // namespace Alpha
