/*
 * Starts the comic and returns its scene object, so the caller needs no knowledge of the comic's
 * class.
 */
#include "quests/ScenarioComicPresenter.hpp"

#include "quests/ScenarioComix.hpp"

#include <utility>

namespace Alpha {

platform::SceneObject& ScenarioComicPresenter::Show(const Scenario& scenario, std::function<void()> onEnd) {
    return ScenarioComix::Show(scenario, std::move(onEnd)).Object();
}

}  // namespace Alpha
