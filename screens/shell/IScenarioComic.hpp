#pragma once

#include <functional>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class Scenario;

// The slide show of a scenario's comic, played before the scenario starts. The scenario
// page shows it and parents the returned object under itself; the comic never removes
// itself, it goes with its parent.
class IScenarioComic {
public:
    virtual ~IScenarioComic() = default;
    // Builds the comic at the screen centre and hides the quest panel's pin button.
    // `onEnd` runs once, when the last slide's wait ends, at a tap after it, or at the skip
    // button; later taps and skips do nothing. `scenario` must outlive the comic.
    virtual platform::SceneObject& Show(const Scenario& scenario, std::function<void()> onEnd) = 0;
};

}  // namespace Alpha
