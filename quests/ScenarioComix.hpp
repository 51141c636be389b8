#pragma once

#include "game/root/actions/ActionObject.hpp"
#include "platform/engine/RoutineHandle.hpp"

#include <functional>

namespace platform {
class Routine;
struct GestureStateChange;
}  // namespace platform

namespace Alpha {

class ContextButton;
class KText;
class Scenario;

// A scenario's comic before it starts: photo-framed slides slide in from the right and pile
// up, each with its caption and, where the scenario has one, its voice clip. A slide stays
// for its clip plus a second (8 s without one) or until a tap; the skip button ends the
// comic at once. The end action runs once; taps and skips after it do nothing.
class ScenarioComix : public ActionObject {
public:
    static constexpr float SLIDE_SECONDS_WITHOUT_VOICE = 8.0f;

    // A new object "Comix" at the screen centre, one unit nearer the camera, with the comic
    // loaded; hides the quest panel's pin button. `scenario` must outlive the comic.
    static ScenarioComix& Show(const Scenario& scenario, std::function<void()> callback);

    // Builds the caption, its tap area and the skip button; the first slide comes after 1 s.
    void Load(const Scenario& scenario, std::function<void()> callback);
    // Shows the next slide at once.
    void Step();
    void Skip();

    int Steps() const { return _step; }
    bool Ended() const { return _ended; }
    bool Waiting() const { return _nextStep.IsRunning(); }

private:
    platform::Routine NextStep(float delay);
    void OnTap(const platform::GestureStateChange& change);
    void CancelWait();
    void End();

    KText* _text = nullptr;
    ContextButton* _skipButton = nullptr;
    const Scenario* _scenario = nullptr;
    std::function<void()> _callback;
    int _step = 0;
    platform::RoutineHandle _nextStep;
    bool _ended = false;
};

}  // namespace Alpha
