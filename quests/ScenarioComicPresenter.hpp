#pragma once

#include "screens/shell/IScenarioComic.hpp"

namespace Alpha {

// The scenario page's way to the comic: shows a ScenarioComix.
class ScenarioComicPresenter final : public IScenarioComic {
public:
    platform::SceneObject& Show(const Scenario& scenario, std::function<void()> onEnd) override;
};

}  // namespace Alpha
